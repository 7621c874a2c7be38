// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DrawContext.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// The three colours are opaque and distinct, and an RGB32 image stores them exactly, so a plain
// comparison tells background, pen and brush apart.
const QColor PAPER(255, 255, 255);
const QColor INK(0, 0, 0);
const QColor FILL(0, 255, 0);

class Drawing : public testing::Test {
protected:
    // The canvas is 60 x 40 logical pixels at every ratio; at ratio 2 the image holds 120 x 80
    // device pixels. The ratio is set on the image before the context is built on it.
    explicit Drawing(qreal ratio = 1)
    {
        image = QImage(QSize(60, 40) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(PAPER);
        // The rectangles reported by the context are united over the whole test. Refilling the
        // image does not reset them.
        dc = std::make_unique<DrawContext>(image, 96, [this](const QRect& rect) { touched |= rect; });
        dc->SelectPen(TPen{INK, 1});
        dc->SelectBrush(TBrush{FILL});
    }

    // the colour of logical pixel (x, y)
    QColor At(int x, int y) const
    {
        // One device pixel stands for the whole logical one, its top left: at ratio 2, logical
        // (10, 5) is read at (20, 10).
        const qreal r = image.devicePixelRatio();
        return image.pixelColor(static_cast<int>(x * r), static_cast<int>(y * r));
    }
    // the logical pixels of colour (or of any other colour), as the smallest rectangle holding them
    QRect Extent(const QColor& color, bool ofThatColour = true) const
    {
        // A null rectangle united with another gives the other, so the result stays empty when no
        // pixel matches. It is only a bounding box and does not show that the pixels between are
        // filled.
        QRect extent;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                if ((At(x, y) == color) == ofThatColour)
                    extent |= QRect(x, y, 1, 1);
        return extent;
    }

    QImage image;
    std::unique_ptr<DrawContext> dc;
    QRect touched;
};

TEST_F(Drawing, RectangleRingsItsPixelsInThePenAndFillsTheInside)
{
    dc->Rectangle(TRect(10, 5, 20, 12));
    // TRect leaves out its right and bottom edges, while a QRect built from two points includes
    // both: 10 to 20 covers columns 10 to 19, and 5 to 12 covers rows 5 to 11.
    EXPECT_EQ(Extent(INK), QRect(QPoint(10, 5), QPoint(19, 11)));
    EXPECT_EQ(Extent(FILL), QRect(QPoint(11, 6), QPoint(18, 10)));
    EXPECT_EQ(At(20, 12), PAPER);
    EXPECT_EQ(touched, QRect(QPoint(10, 5), QPoint(19, 11)));
}

TEST_F(Drawing, LineCoversItsStartAndNotItsEndInEitherDirection)
{
    dc->Line(TPoint(5, 3), TPoint(15, 3));
    EXPECT_EQ(Extent(INK), QRect(QPoint(5, 3), QPoint(14, 3)));
    image.fill(PAPER);
    dc->Line(TPoint(15, 8), TPoint(5, 8));
    // Drawn backwards, the line still owns its start, column 15, and leaves out its end, column 5,
    // so it covers 6 to 15 and not 5 to 14.
    EXPECT_EQ(Extent(INK), QRect(QPoint(6, 8), QPoint(15, 8)));
    image.fill(PAPER);
    dc->Line(TPoint(7, 20), TPoint(7, 10));
    EXPECT_EQ(Extent(INK), QRect(QPoint(7, 11), QPoint(7, 20)));
}

TEST_F(Drawing, WidePenGrowsAboveAFlatLineAndLeftOfASteepOne)
{
    dc->SelectPen(TPen{INK, 2});
    dc->Line(TPoint(5, 10), TPoint(15, 10));
    // The second pixel of the width goes to the smaller coordinate: a line at row 10 covers rows 9
    // and 10, and the one at column 30 below covers columns 29 and 30.
    EXPECT_EQ(Extent(INK), QRect(QPoint(5, 9), QPoint(14, 10)));
    image.fill(PAPER);
    dc->Line(TPoint(30, 5), TPoint(30, 15));
    EXPECT_EQ(Extent(INK), QRect(QPoint(29, 5), QPoint(30, 14)));
    image.fill(PAPER);
    // a slight slope steps down once, halfway
    dc->Line(TPoint(0, 20), TPoint(40, 21));
    EXPECT_EQ(At(0, 19), INK);
    EXPECT_EQ(At(0, 20), INK);
    EXPECT_EQ(At(39, 21), INK);
    // Row 19 belongs to the line at its left end, so finding it clear here shows that the step
    // down has happened.
    EXPECT_EQ(At(39, 19), PAPER);
    EXPECT_EQ(At(40, 21), PAPER);
}

TEST_F(Drawing, EllipseIsADiscWithinItsBox)
{
    dc->SelectPen(TPen{INK, 1});
    // With pen and brush alike, ring and inside merge into one colour and the extent measures the
    // whole disc.
    dc->SelectBrush(TBrush{INK});
    dc->Ellipse(TRect(20, 10, 30, 20));
    EXPECT_EQ(Extent(INK), QRect(QPoint(20, 10), QPoint(29, 19)));
    EXPECT_EQ(At(20, 10), PAPER);  // corners stay clear
    EXPECT_EQ(At(29, 19), PAPER);
    EXPECT_EQ(At(24, 14), INK);
    EXPECT_EQ(At(20, 14), INK);
    EXPECT_EQ(At(24, 10), INK);
}

TEST_F(Drawing, EllipseRingIsInThePenAndItsInsideInTheBrush)
{
    dc->Ellipse(TRect(20, 10, 30, 20));
    EXPECT_EQ(At(20, 14), INK);
    EXPECT_EQ(At(24, 14), FILL);
}

// The ring is one pixel wide at every size: a pixel of the disc takes the brush
// exactly when its four neighbours lie in the disc too.
TEST_F(Drawing, EllipseInsideIsEveryPixelWhoseNeighboursAreAllInTheDisc)
{
    // Even, odd and unequal sides are mixed, down to 3 x 3. With the corner at (20, 10), even the
    // 16 x 16 box and its outer neighbours stay inside the 60 x 40 image.
    for (const TSize size : {TSize(10, 10), TSize(7, 7), TSize(12, 8), TSize(5, 9), TSize(16, 16), TSize(3, 3)}) {
        image.fill(PAPER);
        const TRect box(TPoint(20, 10), size);
        dc->Ellipse(box);
        // Ring and inside both count as disc, since neither is the paper colour. Neighbours beyond
        // the box read as paper and so make an edge pixel part of the ring.
        const auto inDisc = [this](int x, int y) { return At(x, y) != PAPER; };
        int discPixels = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                if (!inDisc(x, y))
                    continue;
                ++discPixels;
                const bool surrounded = inDisc(x - 1, y) && inDisc(x + 1, y) && inDisc(x, y - 1) && inDisc(x, y + 1);
                EXPECT_EQ(At(x, y), surrounded ? FILL : INK) << size.cx << "x" << size.cy << " at " << x - box.left
                                                              << ", " << y - box.top;
            }
        // a disc covers about three quarters of its box: an ellipse drawn as nothing fails here
        EXPECT_GE(2 * discPixels, size.cx * size.cy) << size.cx << "x" << size.cy;
    }
}

TEST_F(Drawing, SelectingAPenOrBrushHandsBackThePreviousOne)
{
    const TPen previous = dc->SelectPen(TPen{FILL, 2});
    EXPECT_EQ(previous.color, INK);
    {
        const SelectedPenAndBrush scoped(*dc, TPen{PAPER, 1}, TBrush{PAPER});
    }
    // Selecting is also how the current pen is read. Getting FILL and not PAPER shows that the
    // scoped object put the earlier pen back when its block ended; the brush is checked the same
    // way.
    EXPECT_EQ(dc->SelectPen(TPen{}).color, FILL);
    EXPECT_EQ(dc->SelectBrush(TBrush{}).color, FILL);
}

TEST_F(Drawing, BitBltCopiesTheImageAtItsOwnSize)
{
    QImage source(4, 3, QImage::Format_RGB32);
    source.fill(FILL);
    dc->BitBlt(TPoint(7, 9), source);
    EXPECT_EQ(Extent(FILL), QRect(7, 9, 4, 3));
}

TEST_F(Drawing, TextIsPlacedByItsAdvanceAndLineHeight)
{
    const QFontMetrics metrics(DrawContext::SystemFont());
    const int cx = metrics.horizontalAdvance(QStringLiteral("II"));
    dc->SetTextColor(INK);
    const TRect box(10, 10, 50, 30);
    dc->DrawText(QStringLiteral("II"), box, TextAlign::Right);
    const QRect right = Extent(INK);
    image.fill(PAPER);
    dc->DrawText(QStringLiteral("II"), box, TextAlign::Left);
    const QRect left = Extent(INK);
    image.fill(PAPER);
    dc->DrawText(QStringLiteral("II"), box, TextAlign::Center);
    const QRect centre = Extent(INK);
    // Comparing two placements cancels the blank space in front of the first letter's ink. With an
    // advance of 9 in this box, right alignment would shift the ink by 31 pixels and centring by
    // 15.
    EXPECT_EQ(right.left() - left.left(), box.right - cx - box.left);
    EXPECT_EQ(centre.left() - left.left(), (box.left + box.right - cx) / 2 - box.left);
    EXPECT_EQ(right.top(), left.top());
    // The text line is centred on row 20 of the box: a line height of 14 would allow ink in rows
    // 13 to 26.
    EXPECT_GE(left.top(), box.top + box.Height() / 2 - metrics.height() / 2);
    EXPECT_LT(left.bottom(), box.top + box.Height() / 2 - metrics.height() / 2 + metrics.height());
}

// Text too wide for its room is drawn smaller, its ink wholly within the room, while the
// font selected for later text stays as it was.
TEST_F(Drawing, TextWithinItsRoomStepsDownInSizeUntilItFits)
{
    dc->SetTextColor(INK);
    const TRect room(10, 5, 50, 35);
    dc->DrawTextWithin(QStringLiteral("WWWW"), room, TextAlign::Center, room, 8);
    // Any shade other than paper counts here, so the soft edges of the letters must lie in the
    // room too.
    const QRect fitted = Extent(PAPER, false);
    ASSERT_FALSE(fitted.isEmpty());
    EXPECT_TRUE(ToQRect(room).contains(fitted));
    image.fill(PAPER);
    // The same text at the normal size overflows the 40 pixel room. This proves both that
    // shrinking was needed and that the smaller font did not stay selected.
    dc->DrawText(QStringLiteral("WWWW"), room, TextAlign::Center);
    EXPECT_GT(Extent(PAPER, false).width(), room.Width());
}

// At the smallest size allowed, text that still does not fit is cut at its room's edges:
// nothing outside the room is painted or reported as touched.
TEST_F(Drawing, TextWithinItsRoomNeverPaintsOutsideIt)
{
    dc->SetTextColor(INK);
    const TRect room(20, 10, 40, 30);
    // The text is aligned in the full width of the image but may only show in columns 20 to 39.
    // Both are centred on 30, so the overflow is cut on both sides and the ink fills the room's
    // whole width.
    dc->DrawTextWithin(QStringLiteral("WWWWWWWWWW"), TRect(0, 10, 60, 30), TextAlign::Center, room, 8);
    const QRect painted = Extent(PAPER, false);
    ASSERT_FALSE(painted.isEmpty());
    EXPECT_TRUE(ToQRect(room).contains(painted));
    EXPECT_EQ(painted.width(), room.Width());
    EXPECT_TRUE(ToQRect(room).contains(touched));
}

TEST(Fonts, SystemFontIsDejaVuSansBoldWithinAFourteenPixelRow)
{
    const QFont& font = DrawContext::SystemFont();
    // QFontInfo describes the font actually matched, so a substitute for a missing font fails
    // here.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(QFontInfo(font).bold());
    EXPECT_LE(QFontMetrics(font).height(), 14);
    EXPECT_GE(font.pixelSize(), 11);
}

class SharpDrawing : public Drawing {
protected:
    SharpDrawing() : Drawing(2) {}
};

TEST_F(SharpDrawing, FiguresLandOnWholeLogicalPixelsAtRatioTwo)
{
    dc->Rectangle(TRect(10, 5, 20, 12));
    dc->Line(TPoint(30, 30), TPoint(40, 30));
    // every logical pixel is a clean 2 x 2 block of one colour
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            // Logical pixel x owns device columns 2x and 2x + 1, and rows likewise. The checks are
            // ASSERTs so that one misplaced figure stops the test at its first bad pixel.
            const QColor c = image.pixelColor(2 * x, 2 * y);
            ASSERT_EQ(image.pixelColor(2 * x + 1, 2 * y), c) << x << "," << y;
            ASSERT_EQ(image.pixelColor(2 * x, 2 * y + 1), c) << x << "," << y;
            ASSERT_EQ(image.pixelColor(2 * x + 1, 2 * y + 1), c) << x << "," << y;
        }
    // The rectangle ends at (19, 11) and the line runs from column 30 to 39 on row 30, so the
    // union reaches from (10, 5) to (39, 30).
    EXPECT_EQ(Extent(INK).united(Extent(FILL)), QRect(QPoint(10, 5), QPoint(39, 30)));
}

TEST_F(SharpDrawing, ImagesAreScaledWithoutSmoothing)
{
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixelColor(0, 0, INK);
    source.setPixelColor(1, 0, FILL);
    dc->BitBlt(TPoint(4, 4), source);
    // Placed at logical 4, the first source pixel fills device columns 8 and 9 and the second 10
    // and 11. Columns 9 and 10 meet at the seam, where smoothing would mix the colours.
    EXPECT_EQ(image.pixelColor(9, 9), INK);
    EXPECT_EQ(image.pixelColor(10, 8), FILL);
}

}  // namespace
