#include "line_field.h"

#include "line_field_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>

#include <algorithm>
#include <functional>

namespace platform::qt {

namespace {

// QLineEdit's margins around its text, kept so that the field looks the same.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
// Characters laid out at first, and at most, for the view or a measure: far
// more than a field shows, and few enough to cost nothing noticeable.
constexpr int kFirstChunk = 256;
constexpr int kMaxChunk = 4096;
// Characters each side of the caret that an input method sees.
constexpr int kImContext = 512;

QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

}  // namespace

LineField::LineField(QWidget* parent) : QWidget(parent)
{
    InstallLineFieldAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    view_.setCacheEnabled(true);
}

void LineField::setText(const QString& text)
{
    const QString old = text_.text();
    text_.setText(text);
    viewStart_ = 0;
    viewValid_ = false;
    update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, text);
        QAccessible::updateAccessibility(&event);
    }
}

void LineField::insert(const QString& text)
{
    text_.insert(text);
    edited();
}

void LineField::replace(int start, int end, const QString& text)
{
    text_.replace(start, end, text);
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

// --- the view

void LineField::initStyleOption(QStyleOptionFrame* option) const
{
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QRect LineField::lineRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int height = fontMetrics().height();
    return {contents.x() + kHorizontalMargin, contents.y() + (contents.height() - height + 1) / 2,
        contents.width() - 2 * kHorizontalMargin, height};
}

int LineField::caretWidth() const { return style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this); }

qreal LineField::room() const { return std::max(0, lineRect().width() - caretWidth()); }

void LineField::layOut(QTextLayout& layout, int start, int length, bool withPreedit) const
{
    // A surrogate pair stays whole at the end of a piece.
    if (length > 0 && start + length < text_.size() && text_.text()[start + length - 1].isHighSurrogate())
        ++length;
    QString shown = text_.text().mid(start, length);
    // Controls would show as boxes; QLineEdit shows them as blanks.
    for (QChar& c : shown)
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == QChar::ObjectReplacementCharacter)
            c = u' ';
    layout.clearLayout();
    layout.setText(shown);
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    const int caret = text_.cursor() - start;
    if (withPreedit && !preedit_.isEmpty() && caret >= 0 && caret <= length) {
        layout.setPreeditArea(caret, preedit_);
        QList<QTextLayout::FormatRange> formats = preeditFormats_;
        for (auto& format : formats)
            format.start += caret;
        layout.setFormats(formats);
    } else {
        layout.setPreeditArea(-1, QString());
        layout.clearFormats();
    }
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

void LineField::layOutView() const
{
    if (viewValid_)
        return;
    const int rest = std::max(0, text_.size() - viewStart_);
    int length = std::min(rest, kFirstChunk);
    for (;;) {
        layOut(view_, viewStart_, length, true);
        if (view_.lineAt(0).naturalTextWidth() > room() || length >= rest || length >= kMaxChunk)
            break;
        length = std::min({length * 4, kMaxChunk, rest});
    }
    viewLength_ = length;
    viewValid_ = true;
}

int LineField::startToFit(int end) const
{
    // The first character from which the text up to `end` fits the field.
    QTextLayout layout;
    for (int span = kFirstChunk;; span *= 4) {
        const int from = std::max(0, end - span);
        layOut(layout, from, end - from, false);
        const QTextLine line = layout.lineAt(0);
        const qreal total = line.cursorToX(end - from);
        if (total <= room()) {
            if (from == 0 || span >= kMaxChunk)
                return from;
            continue;
        }
        int low = 0, high = end - from;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (total - line.cursorToX(middle) <= room())
                high = middle;
            else
                low = middle + 1;
        }
        return from + low;
    }
}

void LineField::scrollToCaret()
{
    const int cursor = text_.cursor();
    if (cursor < viewStart_) {
        viewStart_ = cursor;
        viewValid_ = false;
    } else {
        layOutView();
        const int shownCaret = cursor - viewStart_ + (preedit_.isEmpty() ? 0 : preeditCursor_);
        if (cursor > viewStart_ + viewLength_ || view_.lineAt(0).cursorToX(shownCaret) > room()) {
            viewStart_ = startToFit(cursor);
            viewValid_ = false;
        }
    }
    // Text taken from the end leaves no blank the text before could fill.
    layOutView();
    if (viewStart_ > 0 && viewStart_ + viewLength_ == text_.size() && view_.lineAt(0).naturalTextWidth() < room()) {
        viewStart_ = std::min(viewStart_, startToFit(text_.size()));
        viewValid_ = false;
    }
}

QPointF LineField::textOrigin() const
{
    layOutView();
    const QRect line = lineRect();
    return QPointF(line.x(), line.y() - (qRound(view_.lineAt(0).ascent()) - fontMetrics().ascent()));
}

QRect LineField::caretRect() const
{
    const QPointF origin = textOrigin();
    const int shown =
        std::clamp(text_.cursor() - viewStart_, 0, viewLength_) + (preedit_.isEmpty() ? 0 : preeditCursor_);
    const qreal x = origin.x() + view_.lineAt(0).cursorToX(shown);
    return QRect(qRound(x) - 1, lineRect().y(), caretWidth() + 2, lineRect().height());
}

QRect LineField::characterRect(int position) const
{
    layOutView();
    if (position < viewStart_ || position >= viewStart_ + viewLength_)
        return {};
    const QPointF origin = textOrigin();
    const QTextLine line = view_.lineAt(0);
    const qreal left = line.cursorToX(position - viewStart_);
    const qreal right = line.cursorToX(text_.nextCharacter(position) - viewStart_);
    return QRect(qRound(origin.x() + left), lineRect().y(), std::max(1, qRound(right - left)), lineRect().height());
}

int LineField::positionAt(QPoint point) const
{
    layOutView();
    const qreal x = point.x() - textOrigin().x();
    return viewStart_ + view_.lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
}

void LineField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(contents);
    const QPointF origin = textOrigin();
    const QPalette& colours = palette();
    painter.setPen(colours.text().color());

    QList<QTextLayout::FormatRange> selections;
    const int start = std::max(text_.selectionStart(), viewStart_) - viewStart_;
    const int end = std::min(text_.selectionEnd(), viewStart_ + viewLength_) - viewStart_;
    if (text_.hasSelection() && end > start) {
        QTextLayout::FormatRange selection;
        selection.start = start;
        selection.length = end - start;
        selection.format.setBackground(colours.brush(QPalette::Highlight));
        selection.format.setForeground(colours.brush(QPalette::HighlightedText));
        selections.append(selection);
    }
    view_.draw(&painter, origin, selections, contents);

    if (caretOn_ && preeditCaret_) {
        const int shown = text_.cursor() - viewStart_ + (preedit_.isEmpty() ? 0 : preeditCursor_);
        view_.drawCursor(&painter, origin, shown, caretWidth());
    }
}

QSize LineField::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.height(), 14) + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize LineField::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
    const int width = metrics.maxWidth();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

// --- after a change

void LineField::edited()
{
    viewValid_ = false;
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
        Clipboard()->setText(text_.selectedText(), QClipboard::Clipboard);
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
    const QString pasted = Clipboard()->text(QClipboard::Clipboard);
    if (pasted.isEmpty() && !text_.hasSelection())
        return;
    text_.insert(pasted);
    edited();
}

void LineField::removeTo(int position, bool typing)
{
    text_.removeTo(position, typing);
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
    if (text_.hasSelection() && Clipboard()->supportsSelection())
        Clipboard()->setText(text_.selectedText(), QClipboard::Selection);
}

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
        {QKeySequence::MoveToStartOfDocument, start, false},
        {QKeySequence::SelectStartOfLine, start, true},
        {QKeySequence::SelectStartOfBlock, start, true},
        {QKeySequence::SelectStartOfDocument, start, true},
        {QKeySequence::MoveToEndOfLine, end, false},
        {QKeySequence::MoveToEndOfBlock, end, false},
        {QKeySequence::MoveToEndOfDocument, end, false},
        {QKeySequence::SelectEndOfLine, end, true},
        {QKeySequence::SelectEndOfBlock, end, true},
        {QKeySequence::SelectEndOfDocument, end, true},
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
        {QKeySequence::Delete, [&] { removeTo(text_.nextCharacter(cursor), true); }},
        {QKeySequence::DeleteEndOfWord, [&] { removeTo(text_.nextWord(cursor), false); }},
        {QKeySequence::DeleteStartOfWord, [&] { removeTo(text_.previousWord(cursor), false); }},
        {QKeySequence::DeleteEndOfLine, [&] { removeTo(text_.size(), false); }},
    };
    for (const auto& [key, command] : commands)
        if (event->matches(key)) {
            command();
            return true;
        }
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        removeTo(text_.previousCharacter(cursor), true);
        return true;
    }
    // Ctrl with Alt is AltGr on some keyboards: its characters are text.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool command = (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier);
    QString typed = event->text();
    typed.removeIf([](QChar c) { return !c.isPrint() && !c.isSurrogate(); });
    if (command || typed.isEmpty())
        return false;
    text_.insert(typed, true);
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
        text_.insert(event->commitString());

    preedit_ = event->preeditString();
    preeditCursor_ = static_cast<int>(preedit_.size());
    preeditCaret_ = true;
    preeditFormats_.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = attribute.start;
            preeditCaret_ = attribute.length != 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid())
                preeditFormats_.append({attribute.start, attribute.length, format});
        } else if (attribute.type == QInputMethodEvent::Selection) {
            text_.setSelection(from + attribute.start, from + attribute.start + attribute.length);
        }
    }
    if (commit)
        edited();
    else {
        viewValid_ = false;
        moved();
    }
    event->accept();
}

// --- mouse

void LineField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!preedit_.isEmpty())
        QGuiApplication::inputMethod()->commit();
    const QPoint at = event->position().toPoint();
    if (tripleClick_.isActive() && (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        offerSelection();
        return;
    }
    text_.moveCursor(positionAt(at), event->modifiers() & Qt::ShiftModifier);
    selecting_ = true;
    moved();
}

void LineField::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return;
    // Beyond either end the view scrolls a character per move.
    const QPoint at = event->position().toPoint();
    int position = positionAt(at);
    if (at.x() < lineRect().left())
        position = text_.previousCharacter(viewStart_);
    else if (at.x() > lineRect().right())
        position = text_.nextCharacter(position);
    text_.moveCursor(position, true);
    moved();
}

void LineField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && selecting_) {
        selecting_ = false;
        offerSelection();
    } else if (event->button() == Qt::MiddleButton && Clipboard()->supportsSelection()) {
        const QString pasted = Clipboard()->text(QClipboard::Selection);
        text_.moveCursor(positionAt(event->position().toPoint()), false);
        if (!pasted.isEmpty())
            text_.insert(pasted);
        edited();
    }
}

void LineField::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto [start, end] = text_.wordAt(positionAt(event->position().toPoint()));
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
    add("&Pegar", QKeySequence::Paste, !Clipboard()->text().isEmpty(), [this] { paste(); });
    add("Borrar", QKeySequence::UnknownKey, selection, [this] { removeTo(text_.cursor(), false); });
    menu->addSeparator();
    add("Seleccionar todo", QKeySequence::SelectAll,
        text_.size() > 0 && text_.selectionEnd() - text_.selectionStart() < text_.size(), [this] { selectAll(); });
    menu->popup(event->globalPos());
}

// --- focus and state

void LineField::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    restartBlink();
    update();
}

void LineField::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (!preedit_.isEmpty()) {
        QGuiApplication::inputMethod()->commit();
        preedit_.clear();
        viewValid_ = false;
    }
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

void LineField::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActivationChange:
        restartBlink();
        update();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        viewValid_ = false;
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
    viewValid_ = false;
    scrollToCaret();
}

}  // namespace platform::qt
