// The window behind a form: its frame, icon, placing and closing, and the
// keys it offers the layer first.

#include "backend.h"
#include "events.h"
#include "handle.h"
#include "ico.h"
#include "resources.h"
#include "x11.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

namespace platform::qt {

namespace {

class FormWindow : public QWidget {
public:
    explicit FormWindow(backend::Handle* handle) : handle_(handle) {}
    backend::Handle* handle() const { return handle_; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        events::Closed(handle_->form);
    }

    bool event(QEvent* event) override
    {
        const bool result = QWidget::event(event);
        // A window manager frames the window only once it has reparented it;
        // the window is placed then, by its outer size. Without one there is
        // no frame to wait for.
        if (!placed_ && isVisible()) {
            if (!shown_) {
                shown_ = true;
                framing_ = WindowManagerRunning();
                connect(windowHandle(), &QWindow::screenChanged, this, &FormWindow::screenChanged);
            }
            if (!framing_ || frameGeometry() != geometry()) {
                placed_ = true;
                events::Framed(handle_->form);
            }
        }
        return result;
    }

private:
    // The layout follows the screen's density as it does at start-up. On X11
    // every screen of a display has one, and no move changes it.
    void screenChanged(QScreen* screen)
    {
        const int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : handle_->asForm.dpi;
        if (dpi == handle_->asForm.dpi)
            return;
        handle_->asForm.dpi = dpi;
        events::DensityChanged(handle_->form, dpi);
    }

    backend::Handle* handle_;
    bool shown_ = false;
    bool framing_ = false;
    bool placed_ = false;
};

// A screen reader sees a form as a window (a frame), as it sees a
// QMainWindow, not as a pane of another window.
QAccessibleInterface* FormAccessible(const QString&, QObject* object)
{
    auto* window = dynamic_cast<FormWindow*>(object);
    return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

// The form whose window holds the widget, or null for a window not ours.
backend::Handle* FormOf(const QWidget* widget)
{
    const auto* window = widget ? dynamic_cast<const FormWindow*>(widget->window()) : nullptr;
    return window ? window->handle() : nullptr;
}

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

Handle* CreateForm(TForm* form)
{
    static const bool installed = [] {
        qApp->installEventFilter(new qt::KeyFilter(qApp));
        QAccessible::installFactory(qt::FormAccessible);
        return true;
    }();
    (void)installed;
    auto* handle = new Handle {.form = form, .kind = Kind::Form};
    handle->asForm.dpi = ScreenDpi();
    handle->widget = new qt::FormWindow(handle);
    handle->widget->setAttribute(Qt::WA_DeleteOnClose, false);
    return handle;
}

void SetClientSize(Handle* form, TSize size)
{
    if (form->asForm.fixedFrame)
        form->widget->setFixedSize(size.Width, size.Height);
    else
        form->widget->resize(size.Width, size.Height);
}

void SetFrame(Handle* form, const FrameStyle& style)
{
    QWidget* window = form->widget;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style.systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style.maximize)
        flags |= Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);
    form->asForm.fixedFrame = !style.sizeable;  // SetClientSize then fixes the size
    if (style.sizeable) {
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        window->setFixedSize(window->size());
    }
}

void SetIcon(Handle* form, std::string_view name)
{
    // The resource is an .ico file.
    const auto ico = platform::StoredResource(name);
    if (ico.empty())
        return;
    QImage image = qt::DecodeIco(ico);
    if (image.isNull())
        image.loadFromData(ico.data(), static_cast<int>(ico.size()), "ICO");
    if (!image.isNull())
        form->widget->setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

void Show(Handle* form) { form->widget->show(); }

void Close(Handle* form) { form->widget->close(); }

bool Visible(Handle* form) { return form->widget->isVisible(); }

TRect OuterRect(Handle* form)
{
    const QRect frame = form->widget->frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

void MoveOuter(Handle* form, int left, int top) { form->widget->move(left, top); }

}  // namespace platform::backend
