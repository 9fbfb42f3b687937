// The Qt widgets behind the layer's controls, and what forms and controls
// share: bounds, font, text.
#include "backend.h"
#include "cp1252.h"
#include "events.h"
#include "handle.h"
#include "line_field.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace platform::backend {

namespace {

using qt::FromQString;
using qt::ToQString;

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
        events::FocusReceived(control_, Cause(event->reason()));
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

    // The font the layer gave the label, squeezed only where its text needs it.
    void SetBaseFont(const QFont& font)
    {
        base_ = font;
        hasBase_ = true;
        Fit();
    }

    void Fit()
    {
        // Until the layer sets the font there is nothing to fit, and measuring
        // would load the toolkit's default font for nothing. The layer's font
        // stays unless the text must be squeezed: another stretch is another
        // font engine to load.
        if (!hasBase_)
            return;
        QFont fitted = base_;
        const int needed = QFontMetrics(base_).horizontalAdvance(text());
        if (needed > width() && width() > 0)
            fitted.setStretch(std::max(50, width() * 100 / needed));
        if (fitted != font() || !testAttribute(Qt::WA_SetFont))
            QLabel::setFont(fitted);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        Fit();
    }

private:
    QFont base_;
    bool hasBase_ = false;
};

QWidget* Widget(Handle* handle) { return handle->widget; }

// Each kind's own widget.
qt::LineField* AsEdit(Handle* handle)
{
    return handle->control && handle->kind == Kind::Edit ? static_cast<qt::LineField*>(handle->widget) : nullptr;
}

QAbstractButton* AsButton(Handle* handle)
{
    const bool button = handle->kind == Kind::Button || handle->kind == Kind::RadioButton;
    return handle->control && button ? static_cast<QAbstractButton*>(handle->widget) : nullptr;
}

Label* AsLabel(Handle* handle)
{
    return handle->control && handle->kind == Kind::Label ? static_cast<Label*>(handle->widget) : nullptr;
}

}  // namespace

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
    // Shown without a size, Qt would size the control to its text in the
    // default font, loading a font the window never uses; the layer sets the
    // bounds next.
    widget->setGeometry(0, 0, 0, 0);
    widget->show();
    return new Handle {.widget = widget, .control = control, .kind = kind};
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
    else if (handle->asForm.fixedFrame)
        widget->setFixedSize(bounds.Width, bounds.Height);
    else
        widget->resize(bounds.Width, bounds.Height);
}

void SetFont(Handle* handle, const TFont& font)
{
    if (Label* label = AsLabel(handle))
        label->SetBaseFont(qt::ToQFont(font));
    else
        Widget(handle)->setFont(qt::ToQFont(font));
}

void SetText(Handle* handle, const std::string& text)
{
    const QString value = ToQString(text);
    if (qt::LineField* edit = AsEdit(handle))
        edit->setText(value);  // shown from its start, as a native field does
    else if (QAbstractButton* button = AsButton(handle))
        button->setText(value);
    else if (Label* label = AsLabel(handle)) {
        label->setText(value);
        label->Fit();
    } else
        Widget(handle)->setWindowTitle(value);
}

std::string Text(Handle* handle)
{
    if (qt::LineField* edit = AsEdit(handle))
        return FromQString(edit->text());
    if (QAbstractButton* button = AsButton(handle))
        return FromQString(button->text());
    if (Label* label = AsLabel(handle))
        return FromQString(label->text());
    return FromQString(Widget(handle)->windowTitle());
}

void SetChecked(Handle* handle, bool checked)
{
    // The layer keeps the group; Qt's own exclusivity would refuse to clear
    // the checked button. A change made here is the layer's, not the user's:
    // it raises no toggled signal.
    if (QAbstractButton* button = AsButton(handle)) {
        const QSignalBlocker blocker(button);
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(checked);
        button->setAutoExclusive(exclusive);
    }
}

bool Checked(Handle* handle)
{
    QAbstractButton* button = AsButton(handle);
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
    // Screen readers read a window's controls in the order of its children:
    // each control right after the label that names it, in tab order. The
    // controls do not overlap, so raising them shows nothing different.
    for (Handle* handle : chain) {
        QWidget* widget = Widget(handle);
        for (QLabel* label : widget->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == widget)
                label->raise();
        widget->raise();
    }
}

void SetFocus(Handle* handle) { Widget(handle)->setFocus(Qt::OtherFocusReason); }

bool HasFocus(Handle* handle)
{
    QWidget* widget = Widget(handle);
    return widget->window()->focusWidget() == widget && widget->window()->isActiveWindow();
}

void SelectAll(Handle* handle)
{
    if (qt::LineField* edit = AsEdit(handle))
        edit->selectAll();
}

std::string SelectedText(Handle* handle)
{
    qt::LineField* edit = AsEdit(handle);
    return edit ? FromQString(edit->selectedText()) : std::string();
}

int CaretPosition(Handle* handle)
{
    qt::LineField* edit = AsEdit(handle);
    return edit ? edit->cursorPosition() : 0;
}

void SetLabelFor(Handle* label, Handle* control)
{
    // A buddy is what Qt's accessibility reads as the control's name.
    if (Label* widget = AsLabel(label))
        widget->setBuddy(control ? Widget(control) : nullptr);
}

}  // namespace platform::backend
