/*
 * Presents a LineField to Qt's accessibility layer as an editable text with a cursor and at most
 * one selection. Factory() gives Qt an adapter for a LineField and null for other objects. The
 * adapter keeps no text or positions of its own: it reads them from the field when asked, and
 * makes changes through the field's replace() and setSelection(), so that they scroll, repaint and
 * are reported as the user's own are.
 */
#include "line_field_accessible.h"

#include "line_field.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace platform::qt {

namespace {

class LineFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit LineFieldAccessible(LineField* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? field()->text() : QAccessibleWidget::text(kind);
    }

    // Replaces the full range instead of calling LineField::setText(), which would forget the undo
    // history and skip the conversion to the code page.
    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind == QAccessible::Value)
            field()->replace(0, field()->contents().size(), text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Each interface is a separate base at its own address inside the object. The cast has to
        // come before the pointer turns into void*, or the caller would use the wrong base.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override
    {
        // Both ends are set to 0 first, so an index other than 0 or a field without a selection
        // yields an empty range.
        const LineText& contents = field()->contents();
        *start = *end = 0;
        if (index == 0 && contents.hasSelection()) {
            *start = contents.selectionStart();
            *end = contents.selectionEnd();
        }
    }
    int selectionCount() const override { return field()->contents().hasSelection() ? 1 : 0; }
    // The field has a single selection, so adding one replaces the one there is.
    void addSelection(int start, int end) override { field()->setSelection(start, end); }
    void removeSelection(int index) override
    {
        // Anchor and cursor both go to the present cursor, which drops the selection without
        // moving the caret.
        if (index == 0)
            field()->setSelection(cursorPosition(), cursorPosition());
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            field()->setSelection(start, end);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setSelection(position, position); }
    // mid() takes a length: start 3 and end 7 ask for 4 characters.
    QString text(int start, int end) const override { return field()->text().mid(start, end - start); }
    int characterCount() const override { return field()->contents().size(); }
    QRect characterRect(int offset) const override
    {
        const QRect rect = field()->characterRect(offset);
        // The field answers in its own coordinates, while accessibility clients expect those of
        // the screen.
        return rect.isNull() ? rect : QRect(field()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return field()->positionAt(field()->mapFromGlobal(point)); }
    // Brings the part into view and leaves the caret and selection alone.
    void scrollToSubstring(int start, int end) override { field()->scrollTo(start, end); }

    // Answered from the part asked for: the default ones look at the whole
    // text on every caret move.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const LineText& t = field()->contents();
        // An offset equal to the size stays valid: it is the place after the last character, where
        // CharBoundary yields an empty part.
        offset = std::clamp(offset, 0, t.size());
        switch (type) {
        case QAccessible::CharBoundary:
            return Part(offset, std::min(offset + 1, t.size()), start, end);
        case QAccessible::WordBoundary: {
            // Searching back from one past the offset lets a word that begins right at the offset
            // be found, rather than the one before it.
            const int word = t.previousWord(std::min(offset + 1, t.size()));
            return Part(word, t.nextWord(word), start, end);
        }
        default:  // one line, one sentence, one paragraph
            return Part(0, t.size(), start, end);
        }
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const LineText& t = field()->contents();
        offset = std::clamp(offset, 0, t.size());
        switch (type) {
        case QAccessible::CharBoundary:
            // Offset 3 gives the character from 2 to 3; offset 0 gives an empty part.
            return Part(std::max(offset - 1, 0), offset, start, end);
        case QAccessible::WordBoundary: {
            int at = 0, atEnd = 0;
            textAtOffset(offset, type, &at, &atEnd);
            // The word before ends where the word at the offset begins, so textAtOffset() finds
            // that start first.
            return Part(t.previousWord(at), at, start, end);
        }
        default:
            // The whole text is one line, so nothing comes before it.
            return Part(0, 0, start, end);
        }
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const LineText& t = field()->contents();
        offset = std::clamp(offset, 0, t.size());
        switch (type) {
        case QAccessible::CharBoundary:
            // Each end is limited on its own: in a text of 5 characters, offset 3 gives 4 to 5 and
            // offset 4 an empty part at 5.
            return Part(std::min(offset + 1, t.size()), std::min(offset + 2, t.size()), start, end);
        case QAccessible::WordBoundary: {
            int at = 0, atEnd = 0;
            textAtOffset(offset, type, &at, &atEnd);
            return Part(atEnd, t.nextWord(atEnd), start, end);
        }
        default:
            return Part(t.size(), t.size(), start, end);
        }
    }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { field()->replace(start, end, {}); }
    // The empty range at the offset makes the replacement a pure insertion.
    void insertText(int offset, const QString& text) override { field()->replace(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override { field()->replace(start, end, text); }

private:
    // The cast holds because the constructor accepts nothing but a LineField.
    LineField* field() const { return static_cast<LineField*>(widget()); }
    // Reports the bounds and cuts the text from the same pair, so the two agree.
    QString Part(int from, int to, int* start, int* end) const
    {
        *start = from;
        *end = to;
        return field()->text().mid(from, to - from);
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    // LineField has no Q_OBJECT, so the class name Qt passes is that of its base and qobject_cast
    // could not tell it apart; only the C++ type can. Qt's accessibility cache owns the adapter
    // returned.
    auto* field = dynamic_cast<LineField*>(object);
    return field ? new LineFieldAccessible(field) : nullptr;
}

}  // namespace

void InstallLineFieldAccessibility()
{
    // A static local is initialised once, so later calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace platform::qt
