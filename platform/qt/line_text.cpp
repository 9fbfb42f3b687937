#include "line_text.h"

#include <algorithm>
#include <string_view>

namespace platform::qt {

QString LineText::selectedText() const { return text_.mid(selectionStart(), selectionEnd() - selectionStart()); }

void LineText::setText(const QString& text)
{
    text_ = text;
    ++revision_;
    cursor_ = anchor_ = 0;
    history_.clear();
    historyBytes_ = 0;
    done_ = 0;
    last_ = {};
    open_ = false;
}

void LineText::moveCursor(int position, bool select) { setSelection(select ? anchor_ : position, position); }

void LineText::setSelection(int anchor, int cursor)
{
    anchor = std::clamp(anchor, 0, size());
    cursor = std::clamp(cursor, 0, size());
    // A key or click that leaves the caret where it was keeps a run of typing
    // open.
    if (anchor != anchor_ || cursor != cursor_)
        open_ = false;
    anchor_ = anchor;
    cursor_ = cursor;
}

void LineText::insert(const QString& text, Kind kind)
{
    if (text.isEmpty() && !hasSelection())
        return;
    apply(selectionStart(), selectionEnd() - selectionStart(), text, kind, anchor_, cursor_);
}

void LineText::replace(int start, int end, const QString& text)
{
    start = std::clamp(start, 0, size());
    end = std::clamp(end, start, size());
    if (start == end && text.isEmpty())
        return;
    apply(start, end - start, text, Kind::Other, anchor_, cursor_);
}

void LineText::removeSelection() { removeTo(cursor_, Kind::Selection); }

void LineText::removeTo(int position, Kind kind)
{
    if (hasSelection()) {
        apply(selectionStart(), selectionEnd() - selectionStart(), QString(), Kind::Selection, anchor_, cursor_);
        return;
    }
    position = std::clamp(position, 0, size());
    if (position == cursor_)
        return;
    // A word comes back selected, the caret where the removal took it to.
    const int anchor = kind == Kind::Word ? cursor_ : anchor_;
    const int cursor = kind == Kind::Word ? position : cursor_;
    apply(std::min(position, cursor_), std::abs(position - cursor_), QString(), kind, anchor, cursor);
}

void LineText::apply(int position, int removeCount, const QString& inserted, Kind kind, int anchor, int cursor)
{
    const QString removed = text_.mid(position, removeCount);
    last_ = {position, removed, inserted};
    change(position, removeCount, inserted);
    cursor_ = anchor_ = position + static_cast<int>(inserted.size());
    while (history_.size() > done_) {
        historyBytes_ -= history_.back().bytes();
        history_.pop_back();
    }
    if (!open_ || done_ == 0 || !join(position, removed, inserted, kind)) {
        history_.push_back({position, removed, inserted, anchor, cursor, kind});
        historyBytes_ += history_.back().bytes();
        ++done_;
    }
    open_ = kind != Kind::Other;
    keepWithinBudget();
}

void LineText::change(int position, int removeCount, const QString& inserted)
{
    text_.replace(position, removeCount, inserted);
    // An emptied string keeps the room its text took (the history holds a
    // copy of that text already): the memory goes back.
    if (text_.isEmpty())
        text_ = QString();
    ++revision_;
}

bool LineText::join(int position, const QString& removed, const QString& inserted, Kind kind)
{
    Edit& last = history_.back();
    const bool takesAnyRun = last.run == Kind::Selection || last.run == Kind::Word;
    if (last.run != kind && !takesAnyRun)
        return false;
    const auto lastEnd = last.position + last.inserted.size();
    if (kind == Kind::Typed && removed.isEmpty() && position == lastEnd)
        last.inserted += inserted;
    else if (kind == Kind::BackSpace && last.inserted.isEmpty() && position + removed.size() == last.position) {
        last.position = position;
        last.removed.prepend(removed);
    } else if (kind == Kind::Delete && last.inserted.isEmpty() && position == last.position)
        last.removed += removed;
    else
        return false;
    last.run = kind;
    historyBytes_ += static_cast<std::size_t>(removed.size() + inserted.size()) * sizeof(QChar);
    return true;
}

void LineText::keepWithinBudget()
{
    while (historyBytes_ > kHistoryBudget && history_.size() > 1) {
        historyBytes_ -= history_.front().bytes();
        history_.pop_front();
        --done_;
    }
}

void LineText::undo()
{
    if (!canUndo())
        return;
    const Edit& edit = history_[--done_];
    last_ = {edit.position, edit.inserted, edit.removed};
    change(edit.position, static_cast<int>(edit.inserted.size()), edit.removed);
    anchor_ = edit.anchorBefore;
    cursor_ = edit.cursorBefore;
    // Unlike QLineEdit, typing after an undo never joins the step undone:
    // one Ctrl+Z takes back one thing the user did.
    open_ = false;
}

void LineText::redo()
{
    if (!canRedo())
        return;
    const Edit& edit = history_[done_++];
    last_ = {edit.position, edit.removed, edit.inserted};
    change(edit.position, static_cast<int>(edit.removed.size()), edit.inserted);
    // After what it puts back; QLineEdit puts the caret where the next step
    // began, and lets typing join the step redone.
    cursor_ = anchor_ = edit.position + static_cast<int>(edit.inserted.size());
    open_ = false;
}

int LineText::nextCharacter(int position) const
{
    if (position >= size())
        return size();
    if (text_[position].isHighSurrogate() && position + 1 < size() && text_[position + 1].isLowSurrogate())
        return position + 2;
    return position + 1;
}

int LineText::previousCharacter(int position) const
{
    if (position <= 0)
        return 0;
    if (text_[position - 1].isLowSurrogate() && position >= 2 && text_[position - 2].isHighSurrogate())
        return position - 2;
    return position - 1;
}

LineText::CharKind LineText::charKind(int position) const
{
    // Blank, punctuation that ends a word, or part of a word, as QLineEdit
    // sees them, with one exception: the Spanish opening marks end a word.
    const QChar c = text_[position];
    if (c.isSpace())
        return CharKind::Blank;
    static constexpr std::u16string_view kEnds = u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\\u00BF\u00A1";
    return kEnds.find(c.unicode()) != std::u16string_view::npos ? CharKind::Punctuation : CharKind::Word;
}

int LineText::nextWord(int position) const
{
    if (position >= size())
        return size();
    if (const CharKind k = charKind(position); k != CharKind::Blank)
        while (position < size() && charKind(position) == k)
            ++position;
    while (position < size() && charKind(position) == CharKind::Blank)
        ++position;
    return position;
}

int LineText::previousWord(int position) const
{
    position = std::clamp(position, 0, size());
    while (position > 0 && charKind(position - 1) == CharKind::Blank)
        --position;
    if (position > 0)
        for (const CharKind k = charKind(position - 1); position > 0 && charKind(position - 1) == k;)
            --position;
    return position;
}

std::pair<int, int> LineText::wordAt(int position) const
{
    // As QLineEdit picks the word of a double-click: the one the character
    // after `position` belongs to, with the blanks after it unless they start
    // at `position`.
    position = std::clamp(position, 0, size());
    const int start = previousWord(std::min(position + 1, size()));
    int end = nextWord(start);
    while (end > position && charKind(end - 1) == CharKind::Blank)
        --end;
    return {start, end};
}

}  // namespace platform::qt
