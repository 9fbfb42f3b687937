// The Qt application behind TApplication: start-up, loop and screen.

#include "backend.h"
#include "cp1252.h"
#include "font.h"
#include "line_field_accessible.h"
#include "start_failure.h"
#include "window_system.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QStringList>
#include <QStyleFactory>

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
    // The designed font's substitutes (font.h), tried before the platform's
    // default.
    QStringList substitutes;
    for (const std::string_view family : kFontSubstitutes)
        substitutes.append(QString::fromLatin1(family.data(), static_cast<qsizetype>(family.size())));
    QFont::insertSubstitutions(qt::ToQString(TFont().Name), substitutes);
    QGuiApplication::setDesktopFileName("brenvik-quilmera");
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

int ScreenDpi() { return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()); }

// Each window shows its own caption, and one layout serves every screen.
const Abilities& Toolkit()
{
    static constexpr Abilities qt;
    return qt;
}

std::string LayoutVariant() { return {}; }

TRect PrimaryScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {screen.x(), screen.y(), screen.width(), screen.height()};
}

// Not called (Toolkit): each window shows its own caption.
void SetApplicationTitle(const std::string&) {}

void SetMainForm(Handle*) {}

void RunLoop() { QApplication::exec(); }

// Not quit(), which closes every window first: the forms still open would
// report a close nobody asked for.
void QuitLoop() { QCoreApplication::exit(0); }

}  // namespace platform::backend
