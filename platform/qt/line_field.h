#pragma once

// A one-line text field that lays out only the part of its text it shows.
// QLineEdit lays out its whole text on every change and measures it again on
// every repaint, the caret's blink included, which makes a text of megabytes
// keep a core busy; here a huge text costs what a short one does, apart from
// copying it.

#include "line_text.h"
#include "line_view.h"

#include <QBasicTimer>
#include <QWidget>

class QClipboard;
class QStyleOptionFrame;

namespace platform::qt {

class LineField : public QWidget {
public:
    explicit LineField(QWidget* parent = nullptr);

    // The field holds only characters of code page 1252: what is typed,
    // pasted or composed becomes its code page form as it arrives, so that
    // what the field shows is what the program reads. A code 0 ends the
    // program's texts, so whatever arrives ends before its first one.
    const QString& text() const { return text_.text(); }
    // Replaces the text and forgets the undo history; shown from its start.
    // The program's own text, already in the code page (up to a code 0).
    void setText(const QString& text);
    // Replaces the selection, as a paste does.
    void insert(const QString& text);
    void replace(int start, int end, const QString& text);
    void selectAll();
    void setSelection(int anchor, int cursor);
    QString selectedText() const { return text_.selectedText(); }
    int cursorPosition() const { return text_.cursor(); }
    int selectionStart() const { return text_.selectionStart(); }
    const LineText& contents() const { return text_; }

    // Shows as much of the part as fits, its start first; the caret and the
    // selection stay where they are.
    void scrollTo(int start, int end);

    // In widget coordinates; null when the character is out of view.
    QRect characterRect(int position) const;
    int positionAt(QPoint point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    bool editKey(QKeyEvent* event);
    bool moveKey(QKeyEvent* event);
    void copy() const;
    void cut();
    void paste();
    void removeTo(int position, LineText::Kind kind);
    void undo();
    void redo();
    void offerSelection() const;

    // After an edit or a move: scroll to the caret, repaint, tell screen readers.
    void edited();
    void moved(bool selectionChanged = true);

    void initStyleOption(QStyleOptionFrame* option) const;
    QRect editRect() const;  // the style's room for text, margins included
    QRect lineRect() const;  // one line of text in the font, inside it
    int caretWidth() const;
    QRect caretRect() const;
    QPointF textOrigin() const;
    // Tells the view the font and the room the field's style and size leave
    // it: whenever one of them changes.
    void fitView();

    // Commits the preedit, or drops it when the input method does not.
    void finishPreedit();
    // Finishes the preedit; the text position at `point` as it was shown.
    int finishPreeditAt(QPoint point);
    void scrollToCaret();
    void restartBlink();
    static QClipboard* clipboard();
    // What arrives from outside as the field will hold it.
    static QString arriving(const QString& text);

    LineText text_;
    LineView view_ {text_};

    QBasicTimer blink_;
    bool caretOn_ = false;
    QBasicTimer tripleClick_;
    QPoint tripleClickAt_;
    bool selecting_ = false;
};

}  // namespace platform::qt
