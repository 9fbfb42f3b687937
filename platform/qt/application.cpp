// The Qt application behind TApplication: start-up, loop, screen, fonts and
// keyboard.
#include "backend.h"
#include "cp1252.h"
#include "events.h"
#include "handle.h"
#include "line_field_accessible.h"
#include "start_failure.h"
#include "window_system.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QScreen>
#include <QStyleFactory>

#include <algorithm>

namespace platform::qt {

namespace {

// The family itself where it is installed, else its first installed
// substitute. Asked for a family it does not have (the designed "MS Sans
// Serif"), Qt first has fontconfig sort every installed font as fallbacks
// for it, and only then tries the substitutes.
QString InstalledFamily(const std::string& name)
{
    static QHash<QString, QString> known;
    const QString family = ToQString(name);
    if (const auto found = known.constFind(family); found != known.cend())
        return *found;
    const QStringList installed = QFontDatabase::families();
    QString chosen = family;
    if (!installed.contains(family, Qt::CaseInsensitive)) {
        const QStringList substitutes = QFont::substitutes(family);
        const auto substitute = std::find_if(substitutes.begin(), substitutes.end(),
            [&](const QString& each) { return installed.contains(each, Qt::CaseInsensitive); });
        if (substitute != substitutes.end())
            chosen = *substitute;
    }
    known.insert(family, chosen);
    return chosen;
}

}  // namespace

QFont ToQFont(const TFont& font)
{
    QFont result(InstalledFamily(font.Name));
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(font.Height);
    return result;
}

namespace {

TKey KeyOf(int key)
{
    if (key == Qt::Key_Escape)
        return TKey::Escape;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return TKey::Enter;
    return TKey::Other;
}

// Offers every key press in one of our forms to the layer before the focused
// widget sees it (Esc for the cancel button, Enter on a button).
class KeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !object->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(object);
        backend::Handle* form = FormOf(widget);
        // Qt offers an unhandled key again to each parent: take it where it
        // starts, at the focused control, or at the window when none has focus.
        if (!form || (widget != QApplication::focusWidget() && !(widget->isWindow() && !QApplication::focusWidget())))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (KeyOf(key->key()) == TKey::Other)
            return false;
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        return events::KeyDown(form->form, KeyOf(key->key()),
            {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
                modifiers.testFlag(Qt::AltModifier)});
    }
};

}  // namespace

}  // namespace platform::qt

namespace platform::backend {

void Initialize()
{
    if (qApp)
        return;
    if (!qt::ChooseWindowSystem())
        throw std::runtime_error(
            qt::NoDisplayMessage("needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set."));
    // Qt aborts when its window system cannot start (a display that is not
    // there); say so plainly and end with 1 instead.
    qt::WatchStart();
    // The layer scales the layout itself from the screen's density.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The program takes no command line: Qt sees only the program's name.
    static int argc = 1;
    static char name[] = "brenvik-quilmera";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives as long as the process
    qt::StartSucceeded();
    qt::InstallLineFieldAccessibility();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // Where the designed font is missing, substitutes narrow enough for the
    // layout come before the platform's wide default.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial", "Helvetica", "DejaVu Sans"});
    QGuiApplication::setDesktopFileName("brenvik-quilmera");
    QGuiApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(new qt::KeyFilter(qApp));
}

int ScreenDpi() { return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()); }

TRect PrimaryScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {screen.x(), screen.y(), screen.width(), screen.height()};
}

int TextHeight(const TFont& font) { return QFontMetrics(qt::ToQFont(font)).height(); }

int TextWidth(const TFont& font, const std::string& text)
{
    return QFontMetrics(qt::ToQFont(font)).horizontalAdvance(qt::ToQString(text));
}

// Each window shows its own caption; nothing else stands for the program.
void SetApplicationTitle(const std::string&) {}

void SetMainForm(Handle*) {}

void RunLoop() { QApplication::exec(); }

void QuitLoop() { QCoreApplication::quit(); }

}  // namespace platform::backend
