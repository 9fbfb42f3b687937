#include "line_field.h"

#include "cp1252.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QStyleHints>

namespace platform::qt {

LineField::LineField(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    fitView();
}

QClipboard* LineField::clipboard() { return QGuiApplication::clipboard(); }

// Every way text comes in (typed, pasted, composed, a middle click) goes
// through here: the field holds only what the program will read.
QString LineField::arriving(const QString& text) { return FieldText(text); }

void LineField::setText(const QString& text)
{
    const QString old = text_.text();
    const qsizetype zero = text.indexOf(QChar(0));
    text_.setText(zero < 0 ? text : text.first(zero));
    view_.scrollToStart();
    update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, text_.text());
        QAccessible::updateAccessibility(&event);
    }
}

void LineField::insert(const QString& text)
{
    text_.insert(arriving(text));
    edited();
}

void LineField::replace(int start, int end, const QString& text)
{
    text_.replace(start, end, arriving(text));
    edited();
}

void LineField::selectAll()
{
    text_.selectAll();
    moved();
}

void LineField::setSelection(int anchor, int cursor)
{
    text_.setSelection(anchor, cursor);
    moved();
}

// --- after a change

void LineField::edited()
{
    scrollToCaret();
    restartBlink();
    update();
    if (QAccessible::isActive()) {
        const LineText::Change& change = text_.lastChange();
        if (!change.removed.isEmpty()) {
            QAccessibleTextRemoveEvent event(this, change.position, change.removed);
            QAccessible::updateAccessibility(&event);
        }
        if (!change.inserted.isEmpty()) {
            QAccessibleTextInsertEvent event(this, change.position, change.inserted);
            QAccessible::updateAccessibility(&event);
        }
        QAccessibleTextCursorEvent event(this, text_.cursor());
        QAccessible::updateAccessibility(&event);
    }
}

void LineField::moved(bool selectionChanged)
{
    scrollToCaret();
    restartBlink();
    update();
    if (QAccessible::isActive()) {
        if (selectionChanged) {
            QAccessibleTextSelectionEvent event(this, text_.selectionStart(), text_.selectionEnd());
            event.setCursorPosition(text_.cursor());
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextCursorEvent event(this, text_.cursor());
            QAccessible::updateAccessibility(&event);
        }
    }
}

void LineField::restartBlink()
{
    const bool active = hasFocus() && window()->isActiveWindow();
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    caretOn_ = active;
    if (active && flash >= 2)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

void LineField::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blink_.timerId()) {
        caretOn_ = !caretOn_;
        update(caretRect());
    } else if (event->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

// --- clipboard and history

void LineField::copy() const
{
    if (text_.hasSelection())
        clipboard()->setText(text_.selectedText(), QClipboard::Clipboard);
}

void LineField::cut()
{
    if (!text_.hasSelection())
        return;
    copy();
    text_.removeSelection();
    edited();
}

void LineField::paste()
{
    const QString pasted = clipboard()->text(QClipboard::Clipboard);
    if (pasted.isEmpty() && !text_.hasSelection())
        return;
    insert(pasted);
}

void LineField::removeTo(int position, LineText::Kind kind)
{
    text_.removeTo(position, kind);
    edited();
}

void LineField::undo()
{
    text_.undo();
    edited();
}

void LineField::redo()
{
    text_.redo();
    edited();
}

void LineField::offerSelection() const
{
    // X11's primary selection: what is selected is ready for a middle click.
    if (text_.hasSelection() && clipboard()->supportsSelection())
        clipboard()->setText(text_.selectedText(), QClipboard::Selection);
}

// --- state

void LineField::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActivationChange:
        restartBlink();
        update();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        fitView();
        scrollToCaret();
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void LineField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitView();
    scrollToCaret();
}

}  // namespace platform::qt
