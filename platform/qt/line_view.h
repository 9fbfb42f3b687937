#pragma once

// What a one-line field shows of its text: the part from the scroll start on,
// laid out only as far as the field is wide, with an input method's preedit
// at the caret. Positions here are text positions, and x is measured from the
// text's origin; no widget is needed.

#include "line_text.h"

#include <QFont>
#include <QList>
#include <QTextLayout>

#include <cstdint>
#include <optional>
#include <utility>

class QPainter;
class QPalette;
class QRect;

namespace platform::qt {

class LineView {
public:
    // The text must outlive the view; its edits are seen on the next use.
    explicit LineView(const LineText& text);

    const QFont& font() const { return font_; }
    void setFont(const QFont& font);
    // The width the text may take.
    qreal room() const { return room_; }
    void setRoom(qreal room);

    // A composition in progress, shown at the caret. `cursor` counts within it.
    struct Preedit {
        QString text;
        int cursor = 0;
        bool caretVisible = true;
        QList<QTextLayout::FormatRange> formats;
    };
    const Preedit& preedit() const { return preedit_; }
    void setPreedit(Preedit preedit);

    // The first character shown, and how many are laid out from there.
    int start() const { return start_; }
    int length() const;
    void scrollToStart() { setStart(0); }
    // Shows as much of the part as fits, its start first.
    void scrollTo(int start, int end);
    // Brings the caret into view; text taken from the end leaves no blank
    // that the text before could fill.
    void scrollToCaret();

    // Positions in the layout differ from those in the text by the preedit's
    // length. A text position at the caret is before the preedit, or after it
    // with `afterPreedit`; one inside the preedit is the caret's.
    int toShown(int position, bool afterPreedit) const;
    int fromShown(int shown) const;
    int shownCaret() const;
    int shownAt(qreal x) const;
    int positionAt(qreal x) const { return fromShown(shownAt(x)); }

    qreal caretX() const;
    bool caretInView() const;
    // The character's left and right edge; none when it is out of view.
    std::optional<std::pair<qreal, qreal>> characterSpan(int position) const;
    qreal ascent() const;
    qreal height() const;  // of the line, from its top
    qreal width() const;

    void draw(QPainter& painter, QPointF origin, const QRect& clip, const QPalette& colours) const;
    void drawCaret(QPainter& painter, QPointF origin, int width) const;

private:
    void setStart(int start);
    void stale() { valid_ = false; }
    void layOut(QTextLayout& layout, int start, int length, bool withPreedit) const;
    const QTextLayout& laidOut() const;  // a cache, filled when out of date
    QTextLine line() const { return laidOut().lineAt(0); }
    int startToFit(int end) const;

    const LineText& text_;
    QFont font_;
    qreal room_ = 0;
    Preedit preedit_;
    int start_ = 0;
    mutable int length_ = 0;
    mutable bool valid_ = false;
    mutable std::uint64_t revision_ = 0;  // the text's, when laid out
    mutable QTextLayout layout_;
};

}  // namespace platform::qt
