#include "line_view.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace platform::qt {

namespace {

// Characters laid out at first, and at most, for the view or a measure: far
// more than a field shows, and few enough to cost nothing noticeable.
constexpr int kFirstChunk = 256;
constexpr int kMaxChunk = 4096;

}  // namespace

LineView::LineView(const LineText& text) : text_(text) { layout_.setCacheEnabled(true); }

void LineView::setFont(const QFont& font)
{
    if (font == font_)
        return;
    font_ = font;
    stale();
}

void LineView::setRoom(qreal room)
{
    if (room == room_)
        return;
    room_ = room;
    stale();
}

void LineView::setPreedit(Preedit preedit)
{
    preedit_ = std::move(preedit);
    stale();
}

void LineView::setStart(int start)
{
    if (start == start_)
        return;
    start_ = start;
    stale();
}

void LineView::layOut(QTextLayout& layout, int start, int length, bool withPreedit) const
{
    // A surrogate pair stays whole at the end of a piece.
    if (length > 0 && start + length < text_.size() && text_.text()[start + length - 1].isHighSurrogate())
        ++length;
    QString shown = text_.text().mid(start, length);
    // Controls would show as boxes; QLineEdit shows them as blanks.
    // A soft hyphen at the end of a piece would show as "-": it shows as
    // nothing, wherever it stands.
    for (QChar& c : shown)
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == QChar::ObjectReplacementCharacter)
            c = u' ';
        else if (c == QChar::SoftHyphen)
            c = QChar(0x2060);  // word joiner: no width, no glyph
    layout.clearLayout();
    layout.setText(shown);
    layout.setFont(font_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    const int caret = text_.cursor() - start;
    if (withPreedit && !preedit_.text.isEmpty() && caret >= 0 && caret <= length) {
        layout.setPreeditArea(caret, preedit_.text);
        QList<QTextLayout::FormatRange> formats = preedit_.formats;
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

const QTextLayout& LineView::laidOut() const
{
    if (valid_ && revision_ == text_.revision())
        return layout_;
    const int rest = std::max(0, text_.size() - start_);
    int length = std::min(rest, kFirstChunk);
    for (;;) {
        layOut(layout_, start_, length, true);
        if (layout_.lineAt(0).naturalTextWidth() > room_ || length >= rest || length >= kMaxChunk)
            break;
        length = std::min({length * 4, kMaxChunk, rest});
    }
    length_ = length;
    valid_ = true;
    revision_ = text_.revision();
    return layout_;
}

int LineView::length() const
{
    laidOut();
    return length_;
}

int LineView::startToFit(int end) const
{
    // The first character from which the text up to `end` fits the room.
    QTextLayout layout;
    for (int span = kFirstChunk;; span *= 4) {
        const int from = std::max(0, end - span);
        layOut(layout, from, end - from, false);
        const QTextLine line = layout.lineAt(0);
        const qreal total = line.cursorToX(end - from);
        if (total <= room_) {
            if (from == 0 || span >= kMaxChunk)
                return from;
            continue;
        }
        int low = 0, high = end - from;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (total - line.cursorToX(middle) <= room_)
                high = middle;
            else
                low = middle + 1;
        }
        return from + low;
    }
}

void LineView::scrollTo(int start, int end)
{
    start = std::clamp(start, 0, text_.size());
    end = std::clamp(end, start, text_.size());
    const bool shown = start >= start_ && end <= start_ + length() && line().cursorToX(toShown(end, false)) <= room_;
    if (!shown)
        setStart(start < start_ ? start : std::min(start, startToFit(end)));
}

void LineView::scrollToCaret()
{
    const int cursor = text_.cursor();
    if (cursor < start_)
        setStart(cursor);
    else if (cursor > start_ + length() || line().cursorToX(shownCaret()) > room_)
        setStart(startToFit(cursor));
    if (start_ > 0 && start_ + length() == text_.size() && line().naturalTextWidth() < room_)
        setStart(std::min(start_, startToFit(text_.size())));
}

int LineView::toShown(int position, bool afterPreedit) const
{
    const int shown = std::clamp(position - start_, 0, length());
    const int preeditAt = text_.cursor() - start_;
    if (preedit_.text.isEmpty() || preeditAt < 0 || preeditAt > length_)
        return shown;
    const bool after = shown > preeditAt || (shown == preeditAt && afterPreedit);
    return after ? shown + static_cast<int>(preedit_.text.size()) : shown;
}

int LineView::fromShown(int shown) const
{
    const int preeditAt = text_.cursor() - start_;
    if (!preedit_.text.isEmpty() && preeditAt >= 0 && preeditAt <= length() && shown > preeditAt)
        shown = std::max(preeditAt, shown - static_cast<int>(preedit_.text.size()));
    return start_ + shown;
}

int LineView::shownCaret() const
{
    return toShown(text_.cursor(), false) + (preedit_.text.isEmpty() ? 0 : preedit_.cursor);
}

int LineView::shownAt(qreal x) const { return line().xToCursor(x, QTextLine::CursorBetweenCharacters); }

qreal LineView::caretX() const { return line().cursorToX(shownCaret()); }

bool LineView::caretInView() const
{
    const int cursor = text_.cursor();
    return cursor >= start_ && cursor <= start_ + length();
}

std::optional<std::pair<qreal, qreal>> LineView::characterSpan(int position) const
{
    if (position < start_ || position >= start_ + length())
        return std::nullopt;
    const QTextLine line = this->line();
    return std::pair {
        line.cursorToX(toShown(position, true)), line.cursorToX(toShown(text_.nextCharacter(position), false))};
}

qreal LineView::ascent() const { return line().ascent(); }

qreal LineView::height() const { return line().height(); }

qreal LineView::width() const { return line().naturalTextWidth(); }

void LineView::draw(QPainter& painter, QPointF origin, const QRect& clip, const QPalette& colours) const
{
    laidOut();
    QList<QTextLayout::FormatRange> selections;
    const int start = toShown(text_.selectionStart(), true);
    const int end = toShown(text_.selectionEnd(), false);
    if (text_.hasSelection() && end > start) {
        QTextLayout::FormatRange selection;
        selection.start = start;
        selection.length = end - start;
        selection.format.setBackground(colours.brush(QPalette::Highlight));
        selection.format.setForeground(colours.brush(QPalette::HighlightedText));
        selections.append(selection);
    }
    layout_.draw(&painter, origin, selections, clip);
}

void LineView::drawCaret(QPainter& painter, QPointF origin, int width) const
{
    if (preedit_.caretVisible && caretInView())
        laidOut().drawCursor(&painter, origin, shownCaret(), width);
}

}  // namespace platform::qt
