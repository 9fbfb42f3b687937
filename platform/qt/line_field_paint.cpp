// The field's geometry and painting: where its style puts the text, and the
// view drawn there.
#include "line_field.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace platform::qt {

namespace {

// QLineEdit's margins around its text, kept so that the field looks the same.
constexpr int kHorizontalMargin = 2;
// Counts only in the size hints; lineRect() centres the line in whatever height there is.
constexpr int kVerticalMargin = 1;

}  // namespace

// Painting, geometry and size hints all describe the field to the style through this one option,
// so the text is placed within the same frame that is drawn.
void LineField::initStyleOption(QStyleOptionFrame* option) const
{
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QRect LineField::editRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

QRect LineField::lineRect() const
{
    const QRect contents = editRect();
    const int height = fontMetrics().height();
    return {contents.x() + kHorizontalMargin, contents.y() + (contents.height() - height + 1) / 2,
        contents.width() - 2 * kHorizontalMargin, height};
}

int LineField::caretWidth() const { return style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this); }

void LineField::fitView()
{
    view_.setFont(font());
    // The room needs no font metrics: measuring here, before the window's
    // font is set, would load the toolkit's default font for nothing.
    view_.setRoom(std::max(0, editRect().width() - 2 * kHorizontalMargin - caretWidth()));
}

void LineField::scrollTo(int start, int end)
{
    const int before = view_.start();
    view_.scrollTo(start, end);
    if (view_.start() != before)
        update();
}

void LineField::scrollToCaret() { view_.scrollToCaret(); }

QPointF LineField::textOrigin() const
{
    const QRect line = lineRect();
    // The view's ascent can differ from the font's own. Moving the origin by the difference keeps
    // the baseline in place: 14 against 12 raises it by 2.
    return QPointF(line.x(), line.y() - (qRound(view_.ascent()) - fontMetrics().ascent()));
}

QRect LineField::caretRect() const
{
    // All the caret's drawing can touch, a blink off included: the laid-out
    // line is taller than the font's whole pixels by a fraction, which shows
    // as a row of its own from 1.75 times the size on.
    const QPointF origin = textOrigin();
    const QRectF caret(origin.x() + view_.caretX(), origin.y(), caretWidth(), view_.height());
    return caret.toAlignedRect().adjusted(-1, 0, 1, 0);
}

QRect LineField::characterRect(int position) const
{
    const QPointF origin = textOrigin();
    const auto span = view_.characterSpan(position);
    if (!span)
        return {};
    const auto [left, right] = *span;
    const QRect line = lineRect();
    // A character without width still gets a rectangle one pixel wide instead of an empty one.
    return QRect(qRound(origin.x() + left), line.y(), std::max(1, qRound(right - left)), line.height());
}

int LineField::positionAt(QPoint point) const
{
    const qreal x = point.x() - textOrigin().x();
    return view_.positionAt(x);
}

void LineField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // Set after the panel is drawn, so that characters cut off at either end do not run over the
    // frame.
    painter.setClipRect(contents);
    const QPointF origin = textOrigin();
    painter.setPen(palette().text().color());
    view_.draw(painter, origin, contents, palette());
    if (caretOn_)
        view_.drawCaret(painter, origin, caretWidth());
}

QSize LineField::sizeHint() const
{
    // Polishing may change the font, so it has to come before font() is read.
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.height(), 14) + 2 * kVerticalMargin;
    // Room for 17 letters x: at 7 pixels each, 17 * 7 + 4 = 123 before the style adds its frame.
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize LineField::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    // The font's leading takes the place of the margins where it is larger: 3 wins over 2, while 0
    // leaves 2.
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
    const int width = metrics.maxWidth();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}
}  // namespace platform::qt
