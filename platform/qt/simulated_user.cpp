// Drives the Qt backend as a user would, with Qt's own test events.
#include "backend_testing.h"

#include "backend.h"
#include "cp1252.h"
#include "handle.h"
#include "line_field.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace platform::backend::testing {

namespace {

Qt::Key QtKey(TKey key, bool shift)
{
    switch (key) {
    case TKey::Tab:
        return shift ? Qt::Key_Backtab : Qt::Key_Tab;
    case TKey::Enter:
        return Qt::Key_Return;
    case TKey::Escape:
        return Qt::Key_Escape;
    case TKey::Space:
        return Qt::Key_Space;
    case TKey::Left:
        return Qt::Key_Left;
    case TKey::Right:
        return Qt::Key_Right;
    case TKey::Up:
        return Qt::Key_Up;
    case TKey::Down:
        return Qt::Key_Down;
    default:
        return Qt::Key_unknown;
    }
}

QWidget* Target()
{
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

}  // namespace

void Start()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Initialize();
}

void ProcessEvents() { QApplication::processEvents(); }

void PressKey(TKey key, TShiftState shift)
{
    Qt::KeyboardModifiers modifiers;
    if (shift.Shift)
        modifiers |= Qt::ShiftModifier;
    if (shift.Ctrl)
        modifiers |= Qt::ControlModifier;
    if (shift.Alt)
        modifiers |= Qt::AltModifier;
    QTest::keyClick(Target(), QtKey(key, shift.Shift), modifiers);
    ProcessEvents();
}

void Type(const std::string& bytes)
{
    // One key event per character, carrying its text, as a keyboard layout
    // that has the character would send it.
    for (const QChar c : qt::ToQString(bytes)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Target(), &press);
        QApplication::sendEvent(Target(), &release);
    }
    ProcessEvents();
}

void Paste(const std::string& bytes)
{
    if (auto* edit = dynamic_cast<qt::LineField*>(QApplication::focusWidget()))
        edit->insert(qt::ToQString(bytes));
    ProcessEvents();
}

void Click(Handle* control, bool leftButton)
{
    QWidget* widget = control->widget;
    QTest::mouseClick(widget, leftButton ? Qt::LeftButton : Qt::RightButton, {}, widget->rect().center());
    ProcessEvents();
}

bool HasKeyboardFocus(Handle* control) { return control->widget == QApplication::focusWidget(); }

std::string AccessibleName(Handle* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control->widget);
    return accessible ? qt::FromQString(accessible->text(QAccessible::Name)) : std::string();
}

std::vector<MessageBoxSeen> WithMessageBoxes(const std::function<void()>& action)
{
    std::vector<MessageBoxSeen> seen;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        MessageBoxSeen entry;
        entry.caption = qt::FromQString(box->windowTitle());
        // What a screen reader reads from the box.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        entry.text = qt::FromQString(accessible ? accessible->text(QAccessible::Value) : QString());
        const auto* label = box->findChild<QWidget*>("message_text");
        entry.shown = label ? qt::FromQString(label->property("text").toString()) : std::string();
        entry.fitsOnScreen = label && box->frameGeometry().width() <= box->screen()->availableGeometry().width() &&
            label->minimumSizeHint().width() <= label->width() &&
            label->heightForWidth(label->width()) <= label->height();
        entry.stopIcon = box->icon() == QMessageBox::Critical;
        entry.modal = box->isModal() && box->windowModality() == Qt::ApplicationModal;
        for (QAbstractButton* button : box->buttons())
            entry.buttons.push_back(qt::FromQString(button->text()));
        seen.push_back(entry);
        box->buttons().front()->click();
    });
    watcher.start(5);
    action();
    ProcessEvents();
    return seen;
}

}  // namespace platform::backend::testing
