// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/WindowFixture.h"
#include "ui/shell/QNFrame.h"

#include <QBackingStore>
#include <QScopeGuard>
#include <QWindow>

#include <cmath>

namespace {

// Runs under a scale factor of 2, 1.5 or 1.25 (the board_at_ratio_* tests set it).
class AtRatio : public WindowFixture {
protected:
    qreal Ratio() const { return window->devicePixelRatioF(); }
    // the first device pixel of logical pixel v: its edge rounded to the nearest device edge
    int Edge(int v) const { return static_cast<int>(std::floor(v * Ratio() + 0.5)); }
    // what the window system shows of the window
    QImage Screen() const
    {
        QCoreApplication::processEvents();
        const auto* shown = dynamic_cast<const QImage*>(window->backingStore()->paintDevice());
        return shown ? shown->copy() : QImage();
    }
    // each logical pixel of the area is one colour over all of its device pixels
    bool CleanBlocks(const QImage& image, const QRect& logical) const
    {
        for (int y = logical.top(); y <= logical.bottom(); ++y)
            for (int x = logical.left(); x <= logical.right(); ++x) {
                const QRgb colour = image.pixel(Edge(x), Edge(y));
                for (int dy = Edge(y); dy < Edge(y + 1); ++dy)
                    for (int dx = Edge(x); dx < Edge(x + 1); ++dx)
                        if (image.pixel(dx, dy) != colour)
                            return false;
            }
        return true;
    }
    // a left press and release on one device pixel of the window, handed in as the
    // window system hands them (qt_handleMouseEvent takes the window's own pixels)
    void PressDevicePixel(int x, int y)
    {
        static int timestamp = 0;
        timestamp += 1000;  // far enough apart never to make a double click
        QWindow* handle = window->window()->windowHandle();
        const QPointF local = window->mapTo(window->window(), QPointF(x / Ratio(), y / Ratio()));
        const QPointF global = handle->mapToGlobal(local);
        qt_handleMouseEvent(handle, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                            timestamp);
        qt_handleMouseEvent(handle, local, global, {}, Qt::LeftButton, QEvent::MouseButtonRelease, {}, timestamp + 10);
    }
};

// Every figure of the board lands on whole logical pixels, each a clean block of
// device pixels, and the screen shows exactly what was drawn: no seam or sliver
// between neighbouring areas, a tentative box included.
TEST_F(AtRatio, BoardIsSharpAndTheScreenShowsItExactly)
{
    ASSERT_GT(Ratio(), 1.0);
    StartGame({"Ann", "", "", ""}, 3, {0});
    Throw({1, 2, 3, 4, 5});
    Click(310, 50);
    ClickBox(0, 10);
    ClickBox(1, 10);
    ClickBox(0, 10);
    const QImage& image = window->Image();
    ASSERT_EQ(image.size(), QSize(Edge(CLIENT_WIDTH), Edge(CLIENT_HEIGHT)));
    for (const TPoint at : DIE_POINT)
        EXPECT_TRUE(CleanBlocks(image, QRect(at.x, at.y, 50, 50))) << at.x << "," << at.y;
    EXPECT_TRUE(CleanBlocks(image, QRect(0, 0, 29, 370)));    // the frames' left edges and the rules
    EXPECT_TRUE(CleanBlocks(image, QRect(188, 33, 80, 15)));  // boxes without numbers
    EXPECT_TRUE(CleanBlocks(image, QRect(270, 0, 30, 370)));  // the right edge of the sheet
    // the grey box of "Large Straight" and its neighbours, but for its number
    EXPECT_TRUE(CleanBlocks(image, QRect(145, 241, 17, 19)));
    EXPECT_TRUE(CleanBlocks(image, QRect(184, 241, 46, 19)));
    EXPECT_EQ(image.pixelColor(Edge(150), Edge(245)), colors::GREY);
    EXPECT_EQ(image.pixelColor(Edge(190), Edge(245)), colors::LIGHT_BLUE);

    EXPECT_EQ(Screen(), image);
}

// A press anywhere within a logical pixel counts as that pixel, so at a ratio of 2
// each edge of a die's or a button's area lies between the same two device pixels.
TEST_F(AtRatio, PressesHitUpToTheExactEdgesOfDiceAndButtons)
{
    // the board below the frame's menu bar, where it lies off the window's origin
    auto* frame = new QNFrame(window.get());
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    ASSERT_GT(window->mapTo(frame, QPoint(0, 0)).y(), 0);
    const auto release = qScopeGuard([&] {
        frame->takeCentralWidget();
        delete frame;
    });
    ASSERT_EQ(Ratio(), 2.0);
    StartGame({"Ann", "", "", ""}, 1, {0});
    int nextRow = 0;
    const auto enterABox = [&] { ClickBox(0, nextRow++); };
    // the four edges of an area: on each, the last device pixel before it and the first after it
    const auto edgePresses = [](const TRect& area) {
        const int middleX = area.left + area.right;
        const int middleY = area.top + area.bottom;
        return std::array<std::tuple<int, int, bool>, 8>{{{2 * area.left - 1, middleY, false},
                                                          {2 * area.left, middleY, true},
                                                          {2 * area.right - 1, middleY, true},
                                                          {2 * area.right, middleY, false},
                                                          {middleX, 2 * area.top - 1, false},
                                                          {middleX, 2 * area.top, true},
                                                          {middleX, 2 * area.bottom - 1, true},
                                                          {middleX, 2 * area.bottom, false}}};
    };

    for (const auto& [x, y, inside] : edgePresses(ROLL_RECT)) {
        for (int i = 0; i < DICE_COUNT; ++i)
            dice.Push(0);  // each die rolls five times, should the press throw
        PressDevicePixel(x, y);
        EXPECT_EQ(window->Throwing(), inside) << "roll button, device pixel " << x << "," << y;
        if (!inside) {
            while (dice.Left() > 0)
                dice.Below(1);
            continue;
        }
        for (int tick = 0; tick < 5; ++tick) {
            for (int i = 0; i < DICE_COUNT; ++i)
                dice.Push(i);
            Probe().Tick();
        }
        enterABox();
        Click(END_RECT.left + 10, END_RECT.top + 10);
    }

    Throw({1, 2, 3, 4, 5});
    for (int die = 0; die < DICE_COUNT; ++die) {
        const TPoint at = DIE_POINT[static_cast<std::size_t>(die)];
        for (const auto& [x, y, inside] : edgePresses(DIE_RECT.OffsetBy(at.x, at.y))) {
            const auto wasHeld = Turn().diceData.Die[die].selected;
            PressDevicePixel(x, y);
            EXPECT_EQ(Turn().diceData.Die[die].selected != wasHeld, inside)
                << "die " << die << ", device pixel " << x << "," << y;
        }
    }

    enterABox();
    for (const auto& [x, y, inside] : edgePresses(END_RECT)) {
        ASSERT_EQ(Turn().enable.EndSel, 1);
        PressDevicePixel(x, y);
        EXPECT_EQ(Turn().enable.EndSel == 0, inside) << "end button, device pixel " << x << "," << y;
        if (inside) {
            Throw({1, 2, 3, 4, 5});
            enterABox();
        }
    }
}

}  // namespace
