#pragma once

// The contents of a one-line field: its text, caret, selection and undo
// history, without any drawing. Every operation costs what it touches, never
// a pass over the whole text beyond the copy an edit needs.

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform::qt {

class LineText {
public:
    const QString& text() const { return text_; }
    int size() const { return static_cast<int>(text_.size()); }
    int cursor() const { return cursor_; }
    int anchor() const { return anchor_; }
    bool hasSelection() const { return cursor_ != anchor_; }
    int selectionStart() const { return std::min(cursor_, anchor_); }
    int selectionEnd() const { return std::max(cursor_, anchor_); }
    QString selectedText() const;

    // Replaces everything, caret at the start, history forgotten.
    void setText(const QString& text);
    // Moves the caret; with `select` the anchor stays where it was.
    void moveCursor(int position, bool select);
    void setSelection(int anchor, int cursor);
    void selectAll() { setSelection(0, size()); }

    // Edits put the caret after what they insert. `typing` joins a run of
    // typed characters or of single deletions into one undo step.
    void insert(const QString& text, bool typing = false);
    void replace(int start, int end, const QString& text);
    void removeSelection();
    // Removes the selection, or else from the caret to `position`.
    void removeTo(int position, bool typing = false);

    // What the last edit, undo or redo replaced, for screen readers.
    struct Change {
        int position = 0;
        QString removed;
        QString inserted;
    };
    const Change& lastChange() const { return last_; }

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < history_.size(); }
    void undo();
    void redo();

    // Caret stops: one character (a surrogate pair is one), or a word.
    int nextCharacter(int position) const;
    int previousCharacter(int position) const;
    int nextWord(int position) const;
    int previousWord(int position) const;
    // The run of characters of one kind (word, blank, other) around `position`.
    std::pair<int, int> wordAt(int position) const;

private:
    struct Edit {
        int position;
        QString removed;
        QString inserted;
        int anchorBefore, cursorBefore;
        bool typing;
    };
    void apply(int position, int removeCount, const QString& inserted, bool typing);
    int kind(int position) const;

    QString text_;
    Change last_;
    int cursor_ = 0;
    int anchor_ = 0;
    std::vector<Edit> history_;
    std::size_t done_ = 0;  // steps of history_ in effect
    bool open_ = false;  // the last step may take the next typed character
};

}  // namespace platform::qt
