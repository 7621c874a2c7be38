// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HiScore.h"

#include <gtest/gtest.h>

namespace {

// Checks the best-score table of each mode: its default entries, the place a new score takes, what
// it pushes down and what clearing brings back. Update takes modes from 1 while Info is indexed
// from 0, hence the mode - 1 in the tests, and it returns 1 for a score that was entered and 0 for
// one that was not.
TEST(HallOfFame, StartsWithTheDefaultTable)
{
    const HiScore table;
    const int first[MODE_COUNT] = {300, 900, 1800};
    const int step[MODE_COUNT] = {10, 25, 50};
    for (int m = 0; m < MODE_COUNT; ++m)
        for (int i = 0; i < HS_PLACES; ++i) {
            EXPECT_EQ(table.Info[m][i].Score, first[m] - i * step[m]);
            EXPECT_STREQ(table.Info[m][i].Name, "XXXXXXXXXX");
        }
}

TEST(HallOfFame, ScoreTakesThePlaceOfTheFirstEntryItEquals)
{
    struct Case {
        int mode, score, place;
    };
    // Single starts as 300, 290 and so on down to 210, so 255 lands at index 5, between 260 and
    // 250. In Triple 1500 equals 1800 - 6 * 50 and takes index 6; in Double 675 equals the last
    // entry and takes index 9.
    const Case cases[] = {{1, 210, 9}, {1, 300, 0}, {1, 301, 0}, {1, 255, 5}, {3, 1500, 6}, {2, 675, 9}};
    for (const Case& c : cases) {
        HiScore table;
        const HiScore before;
        ASSERT_EQ(table.Update(c.mode, c.score, "New"), 1);
        const auto& entries = table.Info[c.mode - 1];
        EXPECT_EQ(entries[c.place].Score, c.score);
        EXPECT_STREQ(entries[c.place].Name, "New");
        for (int i = 0; i < c.place; ++i)
            EXPECT_EQ(entries[i].Score, before.Info[c.mode - 1][i].Score);
        // Entries from the new place on move down by one, and the former last one drops out.
        for (int i = c.place + 1; i < HS_PLACES; ++i)
            EXPECT_EQ(entries[i].Score, before.Info[c.mode - 1][i - 1].Score);
        for (int m = 0; m < MODE_COUNT; ++m) {
            if (m != c.mode - 1) {
                EXPECT_EQ(table.Info[m][0].Score, before.Info[m][0].Score);
            }
        }
    }
}

TEST(HallOfFame, ScoreBelowEveryEntryIsNotEntered)
{
    HiScore table;
    // This is one point below the last default entry, the highest score that is still refused.
    EXPECT_EQ(table.Update(1, 209, "Low"), 0);
    EXPECT_EQ(table.Info[0][9].Score, 210);
    EXPECT_STREQ(table.Info[0][9].Name, "XXXXXXXXXX");
}

TEST(HallOfFame, LaterEqualScoreGoesAbove)
{
    HiScore table;
    table.Update(1, 250, "A");
    table.Update(1, 250, "B");
    // A default entry of 250 stands at index 5. A takes its place and pushes it to 6; B then takes
    // 5, which moves A to 6 and the default entry to 7.
    EXPECT_STREQ(table.Info[0][5].Name, "B");
    EXPECT_STREQ(table.Info[0][6].Name, "A");
    EXPECT_STREQ(table.Info[0][7].Name, "XXXXXXXXXX");
}

TEST(HallOfFame, ClearingRestoresTheDefaults)
{
    HiScore table;
    table.Update(3, 2000, "Top");
    table.Init();
    EXPECT_EQ(table.Info[2][0].Score, 1800);
    EXPECT_STREQ(table.Info[2][0].Name, "XXXXXXXXXX");
}

}  // namespace
