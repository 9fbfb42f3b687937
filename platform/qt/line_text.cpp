#include "line_text.h"

#include <algorithm>

namespace platform::qt {

QString LineText::selectedText() const { return text_.mid(selectionStart(), selectionEnd() - selectionStart()); }

void LineText::setText(const QString& text)
{
    text_ = text;
    cursor_ = anchor_ = 0;
    history_.clear();
    done_ = 0;
    last_ = {};
    open_ = false;
}

void LineText::moveCursor(int position, bool select)
{
    cursor_ = std::clamp(position, 0, size());
    if (!select)
        anchor_ = cursor_;
    open_ = false;
}

void LineText::setSelection(int anchor, int cursor)
{
    anchor_ = std::clamp(anchor, 0, size());
    cursor_ = std::clamp(cursor, 0, size());
    open_ = false;
}

void LineText::insert(const QString& text, bool typing)
{
    if (text.isEmpty() && !hasSelection())
        return;
    apply(selectionStart(), selectionEnd() - selectionStart(), text, typing);
}

void LineText::replace(int start, int end, const QString& text)
{
    start = std::clamp(start, 0, size());
    end = std::clamp(end, start, size());
    if (start == end && text.isEmpty())
        return;
    apply(start, end - start, text, false);
}

void LineText::removeSelection() { insert(QString()); }

void LineText::removeTo(int position, bool typing)
{
    if (hasSelection()) {
        apply(selectionStart(), selectionEnd() - selectionStart(), QString(), false);
        return;
    }
    position = std::clamp(position, 0, size());
    if (position != cursor_)
        apply(std::min(position, cursor_), std::abs(position - cursor_), QString(), typing);
}

void LineText::apply(int position, int removeCount, const QString& inserted, bool typing)
{
    Edit edit {position, text_.mid(position, removeCount), inserted, anchor_, cursor_, typing};
    last_ = {position, edit.removed, inserted};
    text_.replace(position, removeCount, inserted);
    cursor_ = anchor_ = position + static_cast<int>(inserted.size());
    history_.resize(done_);

    const bool join = typing && open_ && done_ > 0 && history_.back().typing;
    open_ = typing;
    if (join) {
        Edit& last = history_.back();
        const auto lastEnd = last.position + last.inserted.size();
        if (removeCount == 0 && lastEnd == position) {
            last.inserted += inserted;
            return;
        }
        if (inserted.isEmpty() && last.inserted.isEmpty() && position + removeCount == last.position) {
            last.position = position;  // backspace after backspace
            last.removed.prepend(edit.removed);
            return;
        }
        if (inserted.isEmpty() && last.inserted.isEmpty() && position == last.position) {
            last.removed += edit.removed;  // delete after delete
            return;
        }
    }
    history_.push_back(std::move(edit));
    ++done_;
}

void LineText::undo()
{
    if (!canUndo())
        return;
    const Edit& edit = history_[--done_];
    last_ = {edit.position, edit.inserted, edit.removed};
    text_.replace(edit.position, edit.inserted.size(), edit.removed);
    anchor_ = edit.anchorBefore;
    cursor_ = edit.cursorBefore;
    open_ = false;
}

void LineText::redo()
{
    if (!canRedo())
        return;
    const Edit& edit = history_[done_++];
    last_ = {edit.position, edit.removed, edit.inserted};
    text_.replace(edit.position, edit.removed.size(), edit.inserted);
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

int LineText::kind(int position) const
{
    const QChar c = text_[position];
    if (c.isSpace())
        return 0;
    return c.isLetterOrNumber() || c.isMark() || c == u'_' ? 1 : 2;
}

int LineText::nextWord(int position) const
{
    if (position >= size())
        return size();
    if (const int k = kind(position); k != 0)
        while (position < size() && kind(position) == k)
            ++position;
    while (position < size() && kind(position) == 0)
        ++position;
    return position;
}

int LineText::previousWord(int position) const
{
    position = std::clamp(position, 0, size());
    while (position > 0 && kind(position - 1) == 0)
        --position;
    if (position > 0)
        for (const int k = kind(position - 1); position > 0 && kind(position - 1) == k;)
            --position;
    return position;
}

std::pair<int, int> LineText::wordAt(int position) const
{
    if (size() == 0)
        return {0, 0};
    const int at = std::clamp(position, 0, size() - 1);
    const int k = kind(at);
    int start = at, end = at + 1;
    while (start > 0 && kind(start - 1) == k)
        --start;
    while (end < size() && kind(end) == k)
        ++end;
    return {start, end};
}

}  // namespace platform::qt
