// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/Advisor.h"
#include "tests/advisor/Tables.h"
#include "tests/engine/DiceHelpers.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using Dice = std::array<int, DICE_COUNT>;
using Keep = std::array<bool, DICE_COUNT>;

// a sheet with every box of the first `mode` columns filled with 0, except `open`
PData SheetOpenOnly(int mode, std::initializer_list<int> open)
{
    // Rows left out of `open` get a 0, so further points can come only from the open ones; an
    // empty list fills the columns whole.
    PData sheet;
    for (int c = 0; c < mode; ++c)
        for (int row = 0; row < ROW_COUNT; ++row)
            if (std::find(open.begin(), open.end(), row) == open.end())
                sheet.AddItem(c, row, 0);
    return sheet;
}

// GoogleTest builds a new fixture for each test, so every test starts from a fresh sheet in Single
// mode. A test that needs others sets sheet and mode before it calls After.
class Advising : public testing::Test {
protected:
    // the dice after `throws` throws, the last one showing `faces`
    Advice After(int throws, Dice faces)
    {
        // Each call starts the turn anew, so a test may ask again with another number of throws.
        turn.Init(&sheet);
        for (int n = 0; n < throws; ++n) {
            SetDice(turn, faces);
            turn.EvalDice(mode);
        }
        return advisor.Advise(sheet, mode, turn);
    }

    Advisor advisor{GameTable()};
    PData sheet;
    int mode = SINGLE_MODE;
    TurnMgr turn;
};

TEST_F(Advising, KeepsFourAlikeWhenOnlyFiveOfAKindIsOpen)
{
    sheet = SheetOpenOnly(SINGLE_MODE, {FIVE_OF_A_KIND});
    // Two throws remain, and the odd die misses a four in both with chance 25/36: the expected
    // total is about 15.28.
    const Advice advice = After(1, {4, 4, 2, 4, 4});
    EXPECT_EQ(advice.step, Advice::Step::Keep);
    EXPECT_EQ(advice.keep, (Keep{true, true, false, true, true}));
    // the fifth four comes within two throws with chance 11/36
    EXPECT_NEAR(advice.expectedTotal, 50.0 * 11.0 / 36.0, 1e-9);
}

TEST_F(Advising, KeepsTheHighDiceForChanceByTheThrowsLeft)
{
    sheet = SheetOpenOnly(SINGLE_MODE, {CHANCE});
    // with two throws to come a die is worth 4.25, with one 3.5
    Advice advice = After(1, {2, 6, 4, 1, 5});
    // A last throw averages 3.5, so with two to come a 4, 5 or 6 is kept: 15/6 + 3.5/2 = 4.25. The
    // 4 falls short of that and is thrown again; 6 and 5 stay, for 23.75 in all.
    EXPECT_EQ(advice.step, Advice::Step::Keep);
    EXPECT_EQ(advice.keep, (Keep{false, true, false, false, true}));
    EXPECT_NEAR(advice.expectedTotal, 11.0 + 3 * 4.25, 1e-9);
    // Now the 4 beats the 3.5 of a single throw and is kept too, for 22 in all.
    advice = After(2, {2, 6, 4, 1, 5});
    EXPECT_EQ(advice.keep, (Keep{false, true, true, false, true}));
    EXPECT_NEAR(advice.expectedTotal, 15.0 + 2 * 3.5, 1e-9);
}

TEST_F(Advising, EntersTheBestImmediateScoreAfterTheLastThrow)
{
    // the last turn of a Double game: the box left in column 1 counts twice
    mode = DOUBLE_MODE;
    sheet = SheetOpenOnly(DOUBLE_MODE, {});
    // After these three calls Chance in column 1 is the one box open; column 0 holds its 0 again.
    sheet.DelItem(1, CHANCE);
    sheet.DelItem(0, CHANCE);
    sheet.AddItem(0, CHANCE, 0);
    const Advice advice = After(3, {6, 6, 5, 1, 2});
    EXPECT_EQ(advice.step, Advice::Step::Enter);
    EXPECT_EQ(advice.col, 1);
    EXPECT_EQ(advice.row, CHANCE);
    // The faces add up to 20, which column 1 doubles to 40.
    EXPECT_NEAR(advice.expectedTotal, 2 * 20.0, 1e-9);
}

TEST_F(Advising, EntersFiveAlikeAtOnceAndKeepsAFullHouseThatFillsTheSheet)
{
    sheet = SheetOpenOnly(SINGLE_MODE, {FULL_HOUSE, FIVE_OF_A_KIND});
    Advice advice = After(1, {3, 3, 3, 3, 3});
    EXPECT_EQ(advice.step, Advice::Step::Enter);
    EXPECT_EQ(advice.row, FIVE_OF_A_KIND);
    sheet = SheetOpenOnly(SINGLE_MODE, {FULL_HOUSE});
    // The dice already make the 25, so the advice is to enter although two throws are left.
    advice = After(1, {3, 5, 3, 5, 3});
    EXPECT_EQ(advice.step, Advice::Step::Enter);
    EXPECT_EQ(advice.row, FULL_HOUSE);
    EXPECT_NEAR(advice.expectedTotal, 25.0, 1e-9);
}

TEST_F(Advising, BeforeTheFirstThrowItExpectsTheTablesValue)
{
    // With no throw made the faces go unused, and the empty sheet leaves a whole column to play
    // for.
    const Advice advice = After(0, {6, 6, 6, 6, 6});
    EXPECT_EQ(advice.step, Advice::Step::Throw);
    EXPECT_NEAR(advice.expectedTotal, GameTable().Optimum(), 1e-4);
}

TEST_F(Advising, LeavesTheGameAsItWasAndLooksPastATentativeEntry)
{
    mode = TRIPLE_MODE;
    const Advice before = After(1, {1, 2, 3, 4, 6});
    // Column 2 is in play only in Triple mode. Were the entry refused, the comparisons below would
    // prove nothing, hence the assertion.
    ASSERT_TRUE(turn.ItemSelected(2, SMALL_STRAIGHT));
    // Copied after the entry and before the second question, so that the checks show the advisor
    // neither takes the entry back nor alters it.
    const PData withEntry = sheet;
    const TurnMgr turnWithEntry = turn;
    const Advice advice = advisor.Advise(sheet, mode, turn);
    EXPECT_EQ(advice.step, before.step);
    EXPECT_EQ(advice.keep, before.keep);
    EXPECT_EQ(advice.col, before.col);
    EXPECT_EQ(advice.row, before.row);
    EXPECT_DOUBLE_EQ(advice.expectedTotal, before.expectedTotal);
    for (int c = 0; c < COLUMN_COUNT; ++c)
        for (int row = 0; row < ROW_COUNT; ++row)
            EXPECT_EQ(sheet.ScoreInfo[c].ScoreData[row], withEntry.ScoreInfo[c].ScoreData[row]);
    EXPECT_EQ(turn.Selection.col, turnWithEntry.Selection.col);
    EXPECT_EQ(turn.Selection.row, turnWithEntry.Selection.row);
    EXPECT_EQ(turn.RollNum, turnWithEntry.RollNum);
}

// Of the two threes the straight keeps one: the held one, though the other comes first.
TEST_F(Advising, MarksHeldDiceFirstAmongEqualFaces)
{
    sheet = SheetOpenOnly(SINGLE_MODE, {LARGE_STRAIGHT});
    // After cannot hold a die, so the throw is set up by hand with the second three held.
    turn.Init(&sheet);
    SetDice(turn, {2, 3, 3, 4, 5});
    turn.diceData.Die[2].selected = 1;
    turn.EvalDice(mode);
    const Advice advice = advisor.Advise(sheet, mode, turn);
    EXPECT_EQ(advice.step, Advice::Step::Keep);
    // Either three would leave 2, 3, 4, 5 and the same chance of a 1 or a 6, so the hold alone
    // decides which is marked.
    EXPECT_EQ(advice.keep, (Keep{true, false, true, true, true}));
}

}  // namespace
