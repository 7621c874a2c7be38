#include "tests/ui/WindowFixture.h"

namespace {

// Runs with QT_SCALE_FACTOR=2 (the board_sharp_at_ratio_two test sets it): every figure
// of the board lands on whole logical pixels, each a clean 2 x 2 block.
TEST_F(WindowFixture, BoardIsSharpAtRatioTwo)
{
    ASSERT_EQ(window->devicePixelRatioF(), 2.0);
    StartGame({"Ann", "", "", ""}, 3, {0});
    Throw({1, 2, 3, 4, 5});
    Click(310, 50);
    ClickBox(2, 10);
    const QImage& image = window->Image();
    ASSERT_EQ(image.size(), QSize(1000, 740));
    const auto cleanBlocks = [&image](const QRect& logical) {
        for (int y = logical.top(); y <= logical.bottom(); ++y)
            for (int x = logical.left(); x <= logical.right(); ++x) {
                const QRgb c = image.pixel(2 * x, 2 * y);
                if (image.pixel(2 * x + 1, 2 * y) != c || image.pixel(2 * x, 2 * y + 1) != c ||
                    image.pixel(2 * x + 1, 2 * y + 1) != c)
                    return false;
            }
        return true;
    };
    for (const TPoint at : DIE_POINT)
        EXPECT_TRUE(cleanBlocks(QRect(at.x, at.y, 50, 50))) << at.x << "," << at.y;
    EXPECT_TRUE(cleanBlocks(QRect(0, 0, 29, 370)));      // the frames' left edges and the rules
    EXPECT_TRUE(cleanBlocks(QRect(188, 33, 80, 15)));    // boxes without numbers
    EXPECT_TRUE(cleanBlocks(QRect(270, 0, 30, 370)));    // the right edge of the sheet
}

}  // namespace
