// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DrawContext.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A pixel belongs to the disc when its centre lies within the ellipse that
// the box bounds; the rows of such a disc are symmetric and never leave the box.
std::vector<std::pair<int, int>> DiscSpans(int width, int height)
{
    // Rows are sampled at their centres. A 4 by 4 box gives row 0 a reach of 1.32 and the span
    // 1..2, row 1 a reach of 1.94 and the span 0..3. A narrow box can leave a row with first >
    // last, meaning no pixel: 2 by 10 gives 1..0 in row 0.
    std::vector<std::pair<int, int>> spans;  // first and last x of each row, relative
    const double a = width / 2.0;
    const double b = height / 2.0;
    for (int y = 0; y < height; ++y) {
        const double dy = (y + 0.5 - b) / b;
        const double reach = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        const int first = static_cast<int>(std::ceil(a - reach - 0.5));
        // Mirrored from the left end, so rounding cannot make the row lopsided.
        const int last = width - 1 - first;
        spans.emplace_back(first, last);
    }
    return spans;
}

}  // namespace

DrawContext::DrawContext(QImage& target, int pixelsPerInchY, TouchedHandler touched)
    : image(target), pixelsPerInch(pixelsPerInchY), touchedHandler(std::move(touched)), font(SystemFont())
{
}

const QFont& DrawContext::SystemFont()
{
    // Built on the first call and shared from then on, so the measuring runs once. If even 9
    // pixels is too tall, the loop runs out and the font stays at 9.
    static const QFont systemFont = [] {
        QFont chosen(QStringLiteral("DejaVu Sans"));
        chosen.setBold(true);
        chosen.setHintingPreference(QFont::PreferFullHinting);
        chosen.setStyleStrategy(QFont::NoFontMerging);
        // the largest size whose line still fits a 14-pixel row
        for (int pixelSize = 12; pixelSize > 8; --pixelSize) {
            chosen.setPixelSize(pixelSize);
            if (QFontMetrics(chosen).height() <= 14)
                break;
        }
        return chosen;
    }();
    return systemFont;
}

TPen DrawContext::SelectPen(const TPen& newPen)
{
    // The old pen goes back to the caller, who selects it again to restore it; SelectedPenAndBrush
    // depends on this.
    return std::exchange(pen, newPen);
}

TBrush DrawContext::SelectBrush(const TBrush& newBrush)
{
    return std::exchange(brush, newBrush);
}

QFont DrawContext::SelectFont(const QFont& newFont)
{
    return std::exchange(font, newFont);
}

void DrawContext::Touched(const QRect& rect) const
{
    if (touchedHandler)
        touchedHandler(rect);
}

void DrawContext::Fill(const QRect& rect, const QColor& color)
{
    // Rectangle can pass an inside that its ring has used up: a 2 by 2 box with a pen of 1 leaves
    // nothing to fill.
    if (rect.isEmpty())
        return;
    QPainter painter(&image);
    painter.fillRect(rect, color);
}

void DrawContext::Rectangle(const TRect& rect)
{
    const QRect outer = ToQRect(rect);
    const int ring = pen.width;
    // The pen colour covers the whole box and the brush then all but the ring: 10 by 10 with a pen
    // of 2 keeps a 6 by 6 inside.
    Fill(outer, pen.color);
    Fill(outer.adjusted(ring, ring, -ring, -ring), brush.color);
    Touched(outer);
}

void DrawContext::Ellipse(const TRect& rect)
{
    const auto spans = DiscSpans(rect.Width(), rect.Height());
    QPainter painter(&image);
    for (int y = 0; y < static_cast<int>(spans.size()); ++y) {
        const auto [first, last] = spans[static_cast<std::size_t>(y)];
        if (first > last)
            continue;
        painter.fillRect(QRect(rect.left + first, rect.top + y, last - first + 1, 1), pen.color);
        // the inside: pixels of this row whose neighbours above and below are in the disc too
        const bool edgeRow = y == 0 || y + 1 == static_cast<int>(spans.size());
        if (edgeRow)
            continue;
        const auto above = spans[static_cast<std::size_t>(y - 1)];
        const auto below = spans[static_cast<std::size_t>(y + 1)];
        // Cutting the span to the columns that both neighbour rows cover keeps the ring closed
        // where the outline steps. In a 4 by 4 disc row 1 spans 0..3 and the row above 1..2, so
        // the brush gets 1..2. The pen's width plays no part here.
        const int innerFirst = std::max({first + 1, above.first, below.first});
        const int innerLast = std::min({last - 1, above.second, below.second});
        if (innerFirst <= innerLast)
            painter.fillRect(QRect(rect.left + innerFirst, rect.top + y, innerLast - innerFirst + 1, 1), brush.color);
    }
    Touched(ToQRect(rect));
}

void DrawContext::Line(TPoint from, TPoint to)
{
    // Bresenham from the start up to, not including, the end point; a wider pen
    // grows above a flat line and to the left of a steep one
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    const bool flat = dx >= -dy;
    const QSize dot = flat ? QSize(1, pen.width) : QSize(pen.width, 1);
    // The dot is shifted back by the extra width, so a flat line at y 10 with a pen of 3 covers
    // rows 8 to 10.
    const QPoint grow = flat ? QPoint(0, pen.width - 1) : QPoint(pen.width - 1, 0);
    int x = from.x;
    int y = from.y;
    // With dy negative, one error term serves both axes. From (0,0) to (3,1) it starts at 2 and
    // the pixels are (0,0), (1,0) and (2,1). Equal ends paint nothing and report an empty
    // rectangle.
    int error = dx + dy;
    QRect touched;
    QPainter painter(&image);
    while (x != to.x || y != to.y) {
        const QRect pixel(QPoint(x, y) - grow, dot);
        painter.fillRect(pixel, pen.color);
        touched |= pixel;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
    painter.end();
    Touched(touched);
}

DrawContext::TextPlace DrawContext::PlaceText(const QString& text, const TRect& rect, TextAlign align,
                                              const QFont& inFont)
{
    const QFontMetrics metrics(inFont);
    const int cx = metrics.horizontalAdvance(text);
    const int cy = metrics.height();
    // Text wider than the rectangle is neither cut nor wrapped here: centred text hangs over both
    // sides, right-aligned text over the left. In 0..100 an advance of 41 starts at 29 when
    // centred and at 59 when right-aligned.
    const int x = align == TextAlign::Center ? (rect.left + rect.right - cx) / 2
                  : align == TextAlign::Right ? rect.right - cx
                                              : rect.left;
    const int top = rect.top + rect.Height() / 2 - cy / 2;
    const QPoint baseline(x, top + metrics.ascent());
    return {baseline, metrics.boundingRect(text).translated(baseline), QRect(x, top, cx, cy)};
}

void DrawContext::Paint(const QString& text, const TextPlace& place, const QFont& inFont, const QRect& clip)
{
    QPainter painter(&image);
    if (!clip.isNull())
        painter.setClipRect(clip);
    painter.setFont(inFont);
    painter.setPen(textColor);
    painter.drawText(place.baseline, text);
    painter.end();
    // Ink can reach outside the line box, so both are reported.
    const QRect touched = place.ink.united(place.line);
    Touched(clip.isNull() ? touched : touched & clip);
}

void DrawContext::DrawText(const QString& text, const TRect& rect, TextAlign align)
{
    Paint(text, PlaceText(text, rect, align, font), font, QRect());
}

void DrawContext::DrawTextWithin(const QString& text, const TRect& rect, TextAlign align, const TRect& room,
                                 int smallestPixelSize)
{
    const QRect within = ToQRect(room);
    const auto fits = [&](const QFont& inFont) {
        const QPoint baseline = PlaceText(text, rect, align, inFont).baseline;
        return within.contains(QFontMetrics(inFont).tightBoundingRect(text).translated(baseline));
    };
    // A copy is shrunk pixel by pixel, and the text is placed anew for each size because its
    // baseline moves with the metrics. If the smallest size still does not fit, the clip in Paint
    // cuts the rest.
    QFont fitted = font;
    while (!fits(fitted) && fitted.pixelSize() > smallestPixelSize)
        fitted.setPixelSize(fitted.pixelSize() - 1);
    const TextPlace place = PlaceText(text, rect, align, fitted);
    Paint(text, place, fitted, within);
}

void DrawContext::BitBlt(TPoint at, const QImage& source)
{
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The size is in logical pixels: a 200 by 100 image with a ratio of 2 covers 100 by 50.
    const QRect target(QPoint(at.x, at.y), source.size() / source.devicePixelRatio());
    painter.drawImage(target, source);
    painter.end();
    Touched(target);
}
