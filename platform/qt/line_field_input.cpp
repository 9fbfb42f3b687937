// The field's input: keys, input methods, the mouse, the context menu and
// the focus coming and going.
#include "line_field.h"

#include "cp1252.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyleHints>
#include <QTextCharFormat>

#include <algorithm>
#include <functional>
#include <tuple>

namespace platform::qt {

namespace {

// Characters each side of the caret that an input method sees.
constexpr int kImContext = 512;

using Kind = LineText::Kind;

// A composition as the field will hold it once committed, character for
// character so that the input method's positions in it still hold: what the
// code page has no code for shows as "?" already.
QString ShownPreedit(const QString& preedit)
{
    QString shown = preedit;
    for (QChar& c : shown) {
        const QString kept = InCodePage1252(QString(c));
        c = kept.size() == 1 ? kept[0] : QChar(u'?');
    }
    return shown;
}

}  // namespace

// --- keyboard

bool LineField::moveKey(QKeyEvent* event)
{
    const LineText& t = text_;
    const bool selection = t.hasSelection();
    // Targets are found only for the key pressed: a word can be megabytes long.
    using Target = std::function<int()>;
    const Target next = [&] { return selection ? t.selectionEnd() : t.nextCharacter(t.cursor()); };
    const Target previous = [&] { return selection ? t.selectionStart() : t.previousCharacter(t.cursor()); };
    const Target nextCharacter = [&] { return t.nextCharacter(t.cursor()); };
    const Target previousCharacter = [&] { return t.previousCharacter(t.cursor()); };
    const Target nextWord = [&] { return t.nextWord(t.cursor()); };
    const Target previousWord = [&] { return t.previousWord(t.cursor()); };
    const Target start = [] { return 0; };
    const Target end = [&] { return t.size(); };
    const Target here = [&] { return t.cursor(); };
    // Ctrl+Home and Ctrl+End move nothing, as in QLineEdit.
    const std::tuple<QKeySequence::StandardKey, const Target&, bool> moves[] = {
        {QKeySequence::MoveToNextChar, next, false},
        {QKeySequence::MoveToPreviousChar, previous, false},
        {QKeySequence::SelectNextChar, nextCharacter, true},
        {QKeySequence::SelectPreviousChar, previousCharacter, true},
        {QKeySequence::MoveToNextWord, nextWord, false},
        {QKeySequence::MoveToPreviousWord, previousWord, false},
        {QKeySequence::SelectNextWord, nextWord, true},
        {QKeySequence::SelectPreviousWord, previousWord, true},
        {QKeySequence::MoveToStartOfLine, start, false},
        {QKeySequence::MoveToStartOfBlock, start, false},
        {QKeySequence::SelectStartOfLine, start, true},
        {QKeySequence::SelectStartOfBlock, start, true},
        {QKeySequence::MoveToEndOfLine, end, false},
        {QKeySequence::MoveToEndOfBlock, end, false},
        {QKeySequence::SelectEndOfLine, end, true},
        {QKeySequence::SelectEndOfBlock, end, true},
        {QKeySequence::Deselect, here, false},
    };
    for (const auto& [key, target, select] : moves)
        if (event->matches(key)) {
            text_.moveCursor(target(), select);
            if (select)
                offerSelection();
            moved(select || selection);
            return true;
        }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        offerSelection();
        return true;
    }
    return false;
}

bool LineField::editKey(QKeyEvent* event)
{
    const int cursor = text_.cursor();
    const std::pair<QKeySequence::StandardKey, std::function<void()>> commands[] = {
        {QKeySequence::Copy, [this] { copy(); }},
        {QKeySequence::Cut, [this] { cut(); }},
        {QKeySequence::Paste, [this] { paste(); }},
        {QKeySequence::Undo, [this] { undo(); }},
        {QKeySequence::Redo, [this] { redo(); }},
        {QKeySequence::Delete, [&] { removeTo(text_.nextCharacter(cursor), Kind::Delete); }},
        // With a selection, the word keys take just the selection (QLineEdit
        // stretches it by a word first, often to nothing).
        {QKeySequence::DeleteEndOfWord, [&] { removeTo(text_.nextWord(cursor), Kind::Word); }},
        {QKeySequence::DeleteStartOfWord, [&] { removeTo(text_.previousWord(cursor), Kind::Word); }},
        {QKeySequence::DeleteEndOfLine, [&] { removeTo(text_.size(), Kind::Other); }},
    };
    for (const auto& [key, command] : commands)
        if (event->matches(key)) {
            command();
            return true;
        }
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        removeTo(text_.previousCharacter(cursor), Kind::BackSpace);
        return true;
    }
    // Ctrl, Alt, Super and Meta make a letter a shortcut or nothing, never
    // text (QLineEdit refuses only Ctrl). AltGr, which the keyboard layout
    // needs for characters such as the euro sign, is none of them.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Every code from 0x20 up is a character, the soft hyphen and the
    // unassigned codes too; the DEL that Delete and BackSpace carry is not.
    const int key = event->key();
    QString typed = arriving(event->text());
    typed.removeIf([key](QChar c) {
        return c.unicode() < 0x20 || (c.unicode() == 0x7F && (key == Qt::Key_Delete || key == Qt::Key_Backspace));
    });
    if (command || typed.isEmpty())
        return false;
    text_.insert(typed, Kind::Typed);
    edited();
    return true;
}

void LineField::keyPressEvent(QKeyEvent* event)
{
    if (moveKey(event) || editKey(event))
        event->accept();
    else
        event->ignore();  // Enter, Esc and the rest belong to the window
}

// --- input methods

QVariant LineField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // An input method sees the text around the caret, not all of it.
    const int cursor = text_.cursor();
    const int from = std::max(0, cursor - kImContext);
    const int to = std::min(text_.size(), cursor + kImContext);
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
        return caretRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return cursor - from;
    case Qt::ImAnchorPosition:
        return std::clamp(text_.anchor(), from, to) - from;
    case Qt::ImSurroundingText:
        return text_.text().mid(from, to - from);
    case Qt::ImCurrentSelection: {
        const int start = std::clamp(text_.selectionStart(), from, to);
        return text_.text().mid(start, std::clamp(text_.selectionEnd(), from, to) - start);
    }
    case Qt::ImTextBeforeCursor:
        return text_.text().mid(from, cursor - from);
    case Qt::ImTextAfterCursor:
        return text_.text().mid(cursor, to - cursor);
    case Qt::ImMaximumTextLength:
        return QVariant();
    case Qt::ImReadOnly:
        return false;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void LineField::inputMethodEvent(QInputMethodEvent* event)
{
    const int from = std::max(0, text_.cursor() - kImContext);
    if (event->replacementLength() > 0) {
        const int start = text_.cursor() + event->replacementStart();
        text_.setSelection(start, start + event->replacementLength());
    }
    const bool commit = !event->commitString().isEmpty() || event->replacementLength() > 0;
    if (commit)
        text_.insert(arriving(event->commitString()), Kind::Typed);

    LineView::Preedit preedit;
    preedit.text = ShownPreedit(event->preeditString());
    preedit.cursor = static_cast<int>(preedit.text.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preedit.cursor = attribute.start;
            preedit.caretVisible = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid())
                preedit.formats.append({attribute.start, attribute.length, format});
        } else if (attribute.type == QInputMethodEvent::Selection) {
            text_.setSelection(from + attribute.start, from + attribute.start + attribute.length);
        }
    }
    view_.setPreedit(std::move(preedit));
    if (commit)
        edited();
    else
        moved();
    event->accept();
}

void LineField::finishPreedit()
{
    if (view_.preedit().text.isEmpty())
        return;
    QGuiApplication::inputMethod()->commit();
    if (view_.preedit().text.isEmpty())
        return;
    // No commit came: the composition is dropped, as QLineEdit drops it.
    QGuiApplication::inputMethod()->reset();
    view_.setPreedit({});
    moved(false);
}

int LineField::finishPreeditAt(QPoint point)
{
    // The mouse acts on the text, never on a composition in progress. The
    // point is taken where the user saw it, with the preedit shown.
    const qreal x = point.x() - textOrigin().x();
    const int shown = view_.shownAt(x);
    const int position = view_.fromShown(shown);
    const int start = view_.start();
    const int size = text_.size();
    finishPreedit();
    // A committed preedit became text where it stood.
    return text_.size() != size ? std::min(start + shown, text_.size()) : position;
}

// --- mouse

void LineField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const int position = finishPreeditAt(at);
    if (tripleClick_.isActive() && (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        offerSelection();
        selecting_ = true;  // a drag from here moves the caret, as in QLineEdit
        return;
    }
    text_.moveCursor(position, event->modifiers() & Qt::ShiftModifier);
    selecting_ = true;
    moved();
}

void LineField::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return;
    // Beyond either end the view scrolls a character per move.
    const QPoint at = event->position().toPoint();
    int position = finishPreeditAt(at);
    if (at.x() < lineRect().left())
        position = text_.previousCharacter(view_.start());
    else if (at.x() > lineRect().right())
        position = text_.nextCharacter(positionAt({lineRect().right(), at.y()}));
    text_.moveCursor(position, true);
    moved();
}

void LineField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && selecting_) {
        selecting_ = false;
        offerSelection();
    } else if (event->button() == Qt::MiddleButton && clipboard()->supportsSelection()) {
        const int position = finishPreeditAt(event->position().toPoint());
        const QString pasted = clipboard()->text(QClipboard::Selection);
        text_.moveCursor(position, false);
        if (!pasted.isEmpty())
            text_.insert(arriving(pasted));
        edited();
    }
}

void LineField::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto [start, end] = text_.wordAt(finishPreeditAt(event->position().toPoint()));
    text_.setSelection(start, end);
    moved();
    offerSelection();
    tripleClickAt_ = event->position().toPoint();
    tripleClick_.start(QApplication::doubleClickInterval(), this);
}

void LineField::contextMenuEvent(QContextMenuEvent* event)
{
    // The program speaks Spanish whether or not Qt's translations are there.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool shortcuts = QGuiApplication::styleHints()->showShortcutsInContextMenus();
    const auto add = [&](const char* words, QKeySequence::StandardKey key, bool enabled, auto command) {
        QString label = QString::fromLatin1(words);
        if (shortcuts && key != QKeySequence::UnknownKey)
            label += u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(label, command);
        action->setEnabled(enabled);
    };
    const bool selection = text_.hasSelection();
    add("&Deshacer", QKeySequence::Undo, text_.canUndo(), [this] { undo(); });
    add("&Rehacer", QKeySequence::Redo, text_.canRedo(), [this] { redo(); });
    menu->addSeparator();
    add("Cor&tar", QKeySequence::Cut, selection, [this] { cut(); });
    add("&Copiar", QKeySequence::Copy, selection, [this] { copy(); });
    add("&Pegar", QKeySequence::Paste, !clipboard()->text().isEmpty(), [this] { paste(); });
    add("Borrar", QKeySequence::UnknownKey, selection, [this] { removeTo(text_.cursor(), Kind::Selection); });
    menu->addSeparator();
    add("Seleccionar todo", QKeySequence::SelectAll,
        text_.size() > 0 && text_.selectionEnd() - text_.selectionStart() < text_.size(), [this] { selectAll(); });
    menu->popup(event->globalPos());
}

// --- focus

void LineField::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    restartBlink();
    update();
}

void LineField::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    finishPreedit();
    // As QLineEdit does: leaving by Tab or a click drops the selection, a
    // popup or another window in front keeps it.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && text_.hasSelection()) {
        text_.moveCursor(text_.cursor(), false);
        moved();
    }
    selecting_ = false;
    restartBlink();
    update();
}

}  // namespace platform::qt
