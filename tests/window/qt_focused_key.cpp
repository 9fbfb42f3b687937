// A key seen by the focused widget, behind the layer's own filter of keys.
#include "focused_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Filters on the widget come after those on the application, the layer's.
class KeyWatch : public QObject {
public:
    explicit KeyWatch(TKey key) : key_(key) {}
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            seen |= key_ == TKey::Escape ? key == Qt::Key_Escape : key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        return false;
    }

private:
    TKey key_;
};

}  // namespace

bool FocusedControlGot(TKey key, const std::function<void()>& press)
{
    QPointer<QWidget> focused = QApplication::focusWidget();
    KeyWatch watch(key);
    if (focused)
        focused->installEventFilter(&watch);
    press();
    if (focused)
        focused->removeEventFilter(&watch);
    return watch.seen;
}
