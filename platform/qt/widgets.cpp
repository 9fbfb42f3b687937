// The Qt widgets behind the layer's forms and controls.
#include "backend.h"
#include "controls.h"
#include "cp1252.h"
#include "events.h"
#include "forms.h"
#include "handle.h"
#include "ico.h"
#include "line_field.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace platform::backend {

namespace {

using qt::FromQString;
using qt::ToQString;

class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm* form) : form_(form) {}
    TForm* form() const { return form_; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        events::Closed(form_);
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
                framing_ = qt::WindowManagerRunning();
            }
            if (!framing_ || frameGeometry() != geometry()) {
                placed_ = true;
                events::Framed(form_);
            }
        }
        return result;
    }

private:
    TForm* form_;
    bool shown_ = false;
    bool framing_ = false;
    bool placed_ = false;
};

TFocusCause Cause(Qt::FocusReason reason)
{
    if (reason == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton))
        return TFocusCause::LeftClick;
    if (reason == Qt::PopupFocusReason)
        return TFocusCause::Popup;
    return reason == Qt::ActiveWindowFocusReason ? TFocusCause::Activation : TFocusCause::Other;
}

class Edit : public qt::LineField {
public:
    Edit(TControl* control, QWidget* parent) : LineField(parent), control_(control) {}

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        LineField::focusInEvent(event);
        events::FocusReceived(static_cast<TWinControl*>(control_), Cause(event->reason()));
    }

private:
    TControl* control_;
};

// Right-aligned text that squeezes itself when even the grown label cannot
// hold it (a wide substitute font).
class Label : public QLabel {
public:
    explicit Label(QWidget* parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignRight | Qt::AlignTop);
    }

    void Fit()
    {
        QFont fitted = font();
        fitted.setStretch(QFont::Unstretched);
        const int needed = QFontMetrics(fitted).horizontalAdvance(text());
        if (needed > width() && width() > 0)
            fitted.setStretch(std::max(50, width() * 100 / needed));
        QLabel::setFont(fitted);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        Fit();
    }
};

QWidget* Widget(Handle* handle) { return handle->widget; }

Handle* Wrap(QWidget* widget) { return new Handle {widget}; }

}  // namespace

Handle* CreateForm(TForm* form)
{
    auto* window = new FormWindow(form);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return Wrap(window);
}

Handle* CreateControl(Kind kind, TControl* control, Handle* form)
{
    QWidget* parent = Widget(form);
    QWidget* widget = nullptr;
    switch (kind) {
    case Kind::Label:
        widget = new Label(parent);
        widget->setFocusPolicy(Qt::NoFocus);
        break;
    case Kind::Edit:
        widget = new Edit(control, parent);
        break;
    case Kind::Button: {
        auto* button = new QPushButton(parent);
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, [control] { events::Clicked(control); });
        widget = button;
        break;
    }
    case Kind::RadioButton: {
        auto* radio = new QRadioButton(parent);
        QObject::connect(radio, &QRadioButton::clicked, [control] { events::Clicked(control); });
        QObject::connect(radio, &QRadioButton::toggled, [control] { events::Toggled(control); });
        widget = radio;
        break;
    }
    }
    widget->show();
    return Wrap(widget);
}

void Destroy(Handle* handle)
{
    delete handle->widget;
    delete handle;
}

void SetBounds(Handle* handle, const TRect& bounds)
{
    QWidget* widget = Widget(handle);
    if (!widget->isWindow())
        widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    else if (widget->property("fixedFrame").toBool())
        widget->setFixedSize(bounds.Width, bounds.Height);
    else
        widget->resize(bounds.Width, bounds.Height);
}

void SetFont(Handle* handle, const TFont& font)
{
    Widget(handle)->setFont(qt::ToQFont(font));
    if (auto* label = dynamic_cast<Label*>(Widget(handle)))
        label->Fit();
}

void SetText(Handle* handle, const std::string& text)
{
    QWidget* widget = Widget(handle);
    const QString value = ToQString(text);
    if (auto* edit = dynamic_cast<qt::LineField*>(widget))
        edit->setText(value);  // shown from its start, as a native field does
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(value);
    else if (auto* label = dynamic_cast<Label*>(widget)) {
        label->setText(value);
        label->Fit();
    } else
        widget->setWindowTitle(value);
}

std::string Text(Handle* handle)
{
    QWidget* widget = Widget(handle);
    if (auto* edit = dynamic_cast<qt::LineField*>(widget))
        return FromQString(edit->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return FromQString(button->text());
    if (auto* label = qobject_cast<QLabel*>(widget))
        return FromQString(label->text());
    return FromQString(widget->windowTitle());
}

void SetChecked(Handle* handle, bool checked)
{
    // The layer keeps the group; Qt's own exclusivity would refuse to clear
    // the checked button. A change made here is the layer's, not the user's:
    // it raises no toggled signal.
    if (auto* button = qobject_cast<QAbstractButton*>(Widget(handle))) {
        const QSignalBlocker blocker(button);
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(checked);
        button->setAutoExclusive(exclusive);
    }
}

bool Checked(Handle* handle)
{
    auto* button = qobject_cast<QAbstractButton*>(Widget(handle));
    return button && button->isChecked();
}

void SetTabStop(Handle* handle, bool tabStop)
{
    Widget(handle)->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void SetTabOrder(const std::vector<Handle*>& chain)
{
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(Widget(chain[i - 1]), Widget(chain[i]));
}

void SetFocus(Handle* handle) { Widget(handle)->setFocus(Qt::OtherFocusReason); }

bool HasFocus(Handle* handle)
{
    QWidget* widget = Widget(handle);
    return widget->window()->focusWidget() == widget && widget->window()->isActiveWindow();
}

void SelectAll(Handle* handle)
{
    if (auto* edit = dynamic_cast<qt::LineField*>(Widget(handle)))
        edit->selectAll();
}

std::string SelectedText(Handle* handle)
{
    auto* edit = dynamic_cast<qt::LineField*>(Widget(handle));
    return edit ? FromQString(edit->selectedText()) : std::string();
}

int CaretPosition(Handle* handle)
{
    auto* edit = dynamic_cast<qt::LineField*>(Widget(handle));
    return edit ? edit->cursorPosition() : 0;
}

void SetLabelFor(Handle* label, Handle* control)
{
    // A buddy is what Qt's accessibility reads as the control's name.
    if (auto* widget = qobject_cast<QLabel*>(Widget(label)))
        widget->setBuddy(control ? Widget(control) : nullptr);
}

void SetFrame(Handle* form, const FrameStyle& style)
{
    QWidget* window = Widget(form);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style.systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style.maximize)
        flags |= Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);
    window->setProperty("fixedFrame", !style.sizeable);  // SetBounds then fixes the size
    if (style.sizeable) {
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        window->setFixedSize(window->size());
    }
}

void SetIcon(Handle* form, std::span<const unsigned char> ico)
{
    QImage image = qt::DecodeIco(ico);
    if (image.isNull())
        image.loadFromData(ico.data(), static_cast<int>(ico.size()), "ICO");
    if (!image.isNull())
        Widget(form)->setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

void Show(Handle* form) { Widget(form)->show(); }

void Close(Handle* form) { Widget(form)->close(); }

bool Visible(Handle* form) { return Widget(form)->isVisible(); }

TRect OuterRect(Handle* form)
{
    const QRect frame = Widget(form)->frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

void MoveOuter(Handle* form, int left, int top) { Widget(form)->move(left, top); }

}  // namespace platform::backend

namespace platform::qt {

TForm* FormOf(const QWidget* widget)
{
    const auto* window = widget ? dynamic_cast<const backend::FormWindow*>(widget->window()) : nullptr;
    return window ? window->form() : nullptr;
}

}  // namespace platform::qt
