#pragma once

// The contents of a one-line field: its text, caret, selection and undo
// history, without any drawing. Every operation costs what it touches, never
// a pass over the whole text beyond the copy an edit needs.

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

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
    // Counts the changes to the text, for what caches its layout.
    std::uint64_t revision() const { return revision_; }

    // Replaces everything, caret at the start, history forgotten.
    void setText(const QString& text);
    // Moves the caret; with `select` the anchor stays where it was.
    void moveCursor(int position, bool select);
    void setSelection(int anchor, int cursor);
    void selectAll() { setSelection(0, size()); }

    // How an edit groups into undo steps, as in QLineEdit: a run of typed
    // characters, of BackSpaces or of Deletes is one step while the caret
    // stays where the run left it; a removed selection or word is one step
    // with the run that follows it. Anything else is a step of its own.
    enum class Kind { Other, Typed, BackSpace, Delete, Selection, Word };

    // Edits put the caret after what they insert. A selection is replaced.
    void insert(const QString& text, Kind kind = Kind::Other);
    void replace(int start, int end, const QString& text);
    void removeSelection();
    // Removes the selection (a step of Kind::Selection), or else from the
    // caret to `position`. A word removed this way (Kind::Word) comes back
    // selected on undo.
    void removeTo(int position, Kind kind);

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

    // The history keeps its newest steps within this many bytes, and always
    // the newest one, so that repeated huge pastes do not pile up.
    static constexpr std::size_t kHistoryBudget = std::size_t {8} << 20;
    std::size_t historyBytes() const { return historyBytes_; }

    // Caret stops: one character (a surrogate pair is one), or a word.
    int nextCharacter(int position) const;
    int previousCharacter(int position) const;
    int nextWord(int position) const;
    int previousWord(int position) const;
    // What a double-click at `position` selects.
    std::pair<int, int> wordAt(int position) const;

private:
    struct Edit {
        int position;
        QString removed;
        QString inserted;
        int anchorBefore, cursorBefore;
        Kind run;  // what the next edit may join
        std::size_t bytes() const { return static_cast<std::size_t>(removed.size() + inserted.size()) * sizeof(QChar); }
    };
    void apply(int position, int removeCount, const QString& inserted, Kind kind, int anchor, int cursor);
    // Every change of the text goes through here.
    void change(int position, int removeCount, const QString& inserted);
    bool join(int position, const QString& removed, const QString& inserted, Kind kind);
    void keepWithinBudget();
    // What a character is to the word keys.
    enum class CharKind { Blank, Word, Punctuation };
    CharKind charKind(int position) const;

    QString text_;
    Change last_;
    int cursor_ = 0;
    int anchor_ = 0;
    std::deque<Edit> history_;
    std::size_t done_ = 0;  // steps of history_ in effect
    std::size_t historyBytes_ = 0;
    std::uint64_t revision_ = 0;
    bool open_ = false;  // nothing has moved the caret since the last step
};

}  // namespace platform::qt
