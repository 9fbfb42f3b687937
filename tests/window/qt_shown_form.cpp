// What the Qt widgets behind a form show, for the layout's rules.
#include "forms.h"
#include "handle.h"
#include "layout_rules.h"

#include <QFontMetrics>
#include <QLabel>

ShownForm Shown(const TForm& form)
{
    ShownForm shown;
    const QWidget* window = form.Handle()->widget;
    shown.client = {window->width(), window->height()};
    for (TComponent* component : form.Components()) {
        auto* control = dynamic_cast<TControl*>(component);
        if (!control)
            continue;
        const QWidget* widget = control->Handle()->widget;
        const QFontMetrics metrics(widget->font());
        const QRect geometry = widget->geometry();
        ShownControl& shownControl = shown.controls.emplace_back(ShownControl {.name = control->Name,
            .bounds = {geometry.x(), geometry.y(), geometry.width(), geometry.height()},
            .lineHeight = metrics.height()});
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            shownControl.label = true;
            shownControl.textWidth = metrics.horizontalAdvance(label->text());
        }
    }
    return shown;
}
