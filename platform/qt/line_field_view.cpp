// The field's view: the part of the text it shows, laid out, scrolled to the
// caret and painted.
#include "line_field.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace platform::qt {

namespace {

// QLineEdit's margins around its text, kept so that the field looks the same.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
// Characters laid out at first, and at most, for the view or a measure: far
// more than a field shows, and few enough to cost nothing noticeable.
constexpr int kFirstChunk = 256;
constexpr int kMaxChunk = 4096;

}  // namespace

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

void LineField::scrollTo(int start, int end)
{
    start = std::clamp(start, 0, text_.size());
    end = std::clamp(end, start, text_.size());
    layOutView();
    const bool shown = start >= viewStart_ && end <= viewStart_ + viewLength_ &&
        view_.lineAt(0).cursorToX(toShown(end, false)) <= room();
    if (shown)
        return;
    viewStart_ = start < viewStart_ ? start : std::min(start, startToFit(end));
    viewValid_ = false;
    update();
}

void LineField::scrollToCaret()
{
    const int cursor = text_.cursor();
    if (cursor < viewStart_) {
        viewStart_ = cursor;
        viewValid_ = false;
    } else {
        layOutView();
        if (cursor > viewStart_ + viewLength_ || view_.lineAt(0).cursorToX(shownCaret()) > room()) {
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

int LineField::toShown(int position, bool afterPreedit) const
{
    const int shown = std::clamp(position - viewStart_, 0, viewLength_);
    const int preeditAt = text_.cursor() - viewStart_;
    if (preedit_.isEmpty() || preeditAt < 0 || preeditAt > viewLength_)
        return shown;
    const bool after = shown > preeditAt || (shown == preeditAt && afterPreedit);
    return after ? shown + static_cast<int>(preedit_.size()) : shown;
}

int LineField::fromShown(int shown) const
{
    const int preeditAt = text_.cursor() - viewStart_;
    if (!preedit_.isEmpty() && preeditAt >= 0 && preeditAt <= viewLength_ && shown > preeditAt)
        shown = std::max(preeditAt, shown - static_cast<int>(preedit_.size()));
    return viewStart_ + shown;
}

int LineField::shownCaret() const { return toShown(text_.cursor(), false) + (preedit_.isEmpty() ? 0 : preeditCursor_); }

QRect LineField::caretRect() const
{
    const QPointF origin = textOrigin();
    const int shown = shownCaret();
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
    const qreal left = line.cursorToX(toShown(position, true));
    const qreal right = line.cursorToX(toShown(text_.nextCharacter(position), false));
    return QRect(qRound(origin.x() + left), lineRect().y(), std::max(1, qRound(right - left)), lineRect().height());
}

int LineField::positionAt(QPoint point) const
{
    layOutView();
    const qreal x = point.x() - textOrigin().x();
    return fromShown(view_.lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters));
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
    view_.draw(&painter, origin, selections, contents);

    const int cursor = text_.cursor();
    if (caretOn_ && preeditCaret_ && cursor >= viewStart_ && cursor <= viewStart_ + viewLength_)
        view_.drawCursor(&painter, origin, shownCaret(), caretWidth());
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
}  // namespace platform::qt
