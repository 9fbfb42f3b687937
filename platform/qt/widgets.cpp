// The Qt widgets behind the layer's controls, and what forms and controls
// share: bounds, font, text.

#include "backend.h"
#include "cp1252.h"
#include "events.h"
#include "fonts.h"
#include "handle.h"
#include "line_field.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <vector>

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

// A control that takes the focus tells the layer how it came, as every
// control of every backend does.
template <class Widget> class Focusable : public Widget {
public:
    Focusable(TControl* control, QWidget* parent) : Widget(parent), control_(control) {}

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        Widget::focusInEvent(event);
        events::FocusReceived(control_, Cause(event->reason()));
    }

private:
    TControl* control_;
};

class Label : public QLabel {
public:
    explicit Label(QWidget* parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
};

QWidget* Widget(Handle* handle) { return handle->widget; }

QWidget* MakeLabel(TControl*, QWidget* parent)
{
    auto* label = new Label(parent);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QWidget* MakeEdit(TControl* control, QWidget* parent) { return new Focusable<qt::LineField>(control, parent); }

QWidget* MakeButton(TControl* control, QWidget* parent)
{
    auto* button = new Focusable<QPushButton>(control, parent);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, [control] { events::Clicked(control); });
    return button;
}

QWidget* MakeRadioButton(TControl* control, QWidget* parent)
{
    auto* radio = new Focusable<QRadioButton>(control, parent);
    // A group of its own until SetRadioGroup: Qt's default would be all of one
    // parent's. It stays auto-exclusive, which screen readers read as a radio
    // button (a check box otherwise).
    (new QButtonGroup(radio))->addButton(radio);
    QObject::connect(radio, &QRadioButton::clicked, [control] { events::Clicked(control); });
    // Each of the group's buttons whose check changed, the one cleared too.
    QObject::connect(radio, &QRadioButton::toggled, [control] { events::Toggled(control); });
    return radio;
}

void SetButtonText(QWidget* widget, const QString& text) { static_cast<QAbstractButton*>(widget)->setText(text); }
QString ButtonText(const QWidget* widget) { return static_cast<const QAbstractButton*>(widget)->text(); }

// Every kind of window, once: how a control of the kind is made, where its
// text goes, and whether it is a QAbstractButton.
struct WidgetKind {
    Kind kind;
    QWidget* (*make)(TControl* control, QWidget* parent);  // null for a form
    void (*setText)(QWidget* widget, const QString& text);
    QString (*text)(const QWidget* widget);
    bool button;
};

constexpr WidgetKind kWidgetKinds[] = {
    {Kind::Form, nullptr, [](QWidget* widget, const QString& text) { widget->setWindowTitle(text); },
        [](const QWidget* widget) { return widget->windowTitle(); }, false},
    {Kind::Label, MakeLabel, [](QWidget* widget, const QString& text) { static_cast<Label*>(widget)->setText(text); },
        [](const QWidget* widget) { return static_cast<const Label*>(widget)->text(); }, false},
    // A new text is shown from its start, as a native field does.
    {Kind::Edit, MakeEdit,
        [](QWidget* widget, const QString& text) { static_cast<qt::LineField*>(widget)->setText(text); },
        [](const QWidget* widget) { return static_cast<const qt::LineField*>(widget)->text(); }, false},
    {Kind::Button, MakeButton, SetButtonText, ButtonText, true},
    {Kind::RadioButton, MakeRadioButton, SetButtonText, ButtonText, true},
};
static_assert(OneRowPerKind(kWidgetKinds), "a row for each Kind, in its order");

const WidgetKind& WidgetKindOf(Kind kind) { return kWidgetKinds[static_cast<std::size_t>(kind)]; }

// Each kind's own widget.
qt::LineField* AsEdit(Handle* handle)
{
    return handle->kind == Kind::Edit ? static_cast<qt::LineField*>(handle->widget) : nullptr;
}

QAbstractButton* AsButton(Handle* handle)
{
    return WidgetKindOf(handle->kind).button ? static_cast<QAbstractButton*>(handle->widget) : nullptr;
}

Label* AsLabel(Handle* handle) { return handle->kind == Kind::Label ? static_cast<Label*>(handle->widget) : nullptr; }

}  // namespace

Handle* CreateControl(Kind kind, TControl* control, Handle* form)
{
    QWidget* widget = WidgetKindOf(kind).make(control, Widget(form));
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

void SetBounds(Handle* control, const TRect& bounds)
{
    Widget(control)->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void SetFont(Handle* handle, const TFont& font) { Widget(handle)->setFont(qt::ToQFont(font)); }

void SetText(Handle* handle, const std::string& text)
{
    WidgetKindOf(handle->kind).setText(Widget(handle), ToQString(text));
}

std::string Text(Handle* handle) { return FromQString(WidgetKindOf(handle->kind).text(Widget(handle))); }

void SetChecked(Handle* handle, bool checked)
{
    QAbstractButton* button = AsButton(handle);
    if (!button)
        return;
    // A change made here is the layer's, not the user's: no toggled signal,
    // from the buttons it clears either.
    QButtonGroup* group = button->group();
    std::vector<QSignalBlocker> blockers;
    for (QAbstractButton* each : group ? group->buttons() : QList<QAbstractButton*> {button})
        blockers.emplace_back(each);
    // An exclusive group keeps its checked button checked.
    if (group && !checked)
        group->setExclusive(false);
    button->setChecked(checked);
    if (group)
        group->setExclusive(true);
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

void SetRadioGroup(const std::vector<Handle*>& group)
{
    // Exclusive: a click or an arrow key checks the button it reaches and
    // clears the one checked before.
    auto* buttons = new QButtonGroup(Widget(group.front())->parentWidget());
    for (Handle* handle : group)
        if (QAbstractButton* button = AsButton(handle))
            buttons->addButton(button);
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

int SelectionStart(Handle* handle)
{
    qt::LineField* edit = AsEdit(handle);
    return edit ? edit->selectionStart() : 0;
}

void SetLabelFor(Handle* label, Handle* control)
{
    // A buddy is what Qt's accessibility reads as the control's name.
    if (Label* widget = AsLabel(label))
        widget->setBuddy(control ? Widget(control) : nullptr);
}

}  // namespace platform::backend
