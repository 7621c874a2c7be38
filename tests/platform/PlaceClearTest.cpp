// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PlaceClear.h"

#include <gtest/gtest.h>

namespace {

const QRect SCREEN(0, 0, 1024, 768);
const QSize MESSAGE(300, 120);

TEST(PlaceClear, GoesBesideTheOwnerWhereTheScreenHasRoomRightLeftBelowOrAbove)
{
    struct Case {
        QRect owner;
        QPoint at;
        const char* where;
    };
    const Case cases[] = {
        {QRect(100, 100, 500, 400), QPoint(600, 100), "on the right"},
        {QRect(500, 100, 500, 400), QPoint(200, 100), "on the left"},
        // centred on 1024 x 768, as the frame opens: neither side has 300 pixels, below has
        {QRect(262, 190, 500, 390), QPoint(262, 580), "below"},
        {QRect(262, 300, 500, 390), QPoint(262, 180), "above"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const QPoint at = PlaceClear(SCREEN, c.owner, MESSAGE, {});
        EXPECT_EQ(at, c.at);
        EXPECT_FALSE(QRect(at, MESSAGE).intersects(c.owner));
    }
}

TEST(PlaceClear, WithNoRoomBesideCoversNoneOfWhatIsToStayInViewAndStaysOnTheScreen)
{
    const QRect owner(0, 0, 1024, 768);
    // the marks on the right of the board: the message goes over its left
    const std::vector<QRect> marks{QRect(600, 50, 60, 60), QRect(740, 300, 130, 50)};
    const QPoint at = PlaceClear(SCREEN, owner, MESSAGE, marks);
    for (const QRect& mark : marks)
        EXPECT_FALSE(QRect(at, MESSAGE).intersects(mark));
    EXPECT_TRUE(SCREEN.contains(QRect(at, MESSAGE)));
    // a mark in every corner but one
    const std::vector<QRect> corners{QRect(0, 0, 50, 50), QRect(974, 0, 50, 50), QRect(0, 718, 50, 50)};
    EXPECT_EQ(PlaceClear(SCREEN, owner, MESSAGE, corners), QPoint(724, 648));
}

}  // namespace
