// The window behind a form: its frame, icon, placing and closing.
#include "backend.h"
#include "events.h"
#include "handle.h"
#include "ico.h"
#include "resources.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>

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
            }
            if (!framing_ || frameGeometry() != geometry()) {
                placed_ = true;
                events::Framed(handle_->form);
            }
        }
        return result;
    }

private:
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

}  // namespace

backend::Handle* FormOf(const QWidget* widget)
{
    const auto* window = widget ? dynamic_cast<const FormWindow*>(widget->window()) : nullptr;
    return window ? window->handle() : nullptr;
}

}  // namespace platform::qt

namespace platform::backend {

Handle* CreateForm(TForm* form)
{
    static const bool accessible = (QAccessible::installFactory(qt::FormAccessible), true);
    (void)accessible;
    auto* handle = new Handle {.form = form};
    handle->widget = new qt::FormWindow(handle);
    handle->widget->setAttribute(Qt::WA_DeleteOnClose, false);
    return handle;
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
    form->asForm.fixedFrame = !style.sizeable;  // SetBounds then fixes the size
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
    const auto ico = platform::FindResource(name);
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
