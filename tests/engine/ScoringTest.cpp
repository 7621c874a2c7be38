// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/DiceHelpers.h"
#include "engine/ScoreSheet.h"

#include <gtest/gtest.h>

namespace {

// Checks the scoring rules from the bottom up: one throw against one row, the totals of a column,
// and the totals of a sheet. The row cases are data for a single parameterised test, which counts
// the faces with CountsOf and lets Evaluate choose the function for the row. The tests of totals
// write scores straight into the boxes, so they do not depend on the scoring of dice.
struct RowCase {
    std::array<int, DICE_COUNT> dice;
    int row;
    int wildcard;
    int expected;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// RowCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const RowCase& c, std::ostream* out)
{
    *out << "row " << c.row << (c.wildcard ? " with wildcard" : "") << " dice " << c.dice[0] << c.dice[1] << c.dice[2]
         << c.dice[3] << c.dice[4];
}

// The wildcard is passed on only for the full house and the straights, since the other functions
// take no such argument. Whatever is left at the end goes to EvalOfKind, chance included.
int Evaluate(const DiceInfo& info, int row, int wildcard)
{
    if (row < UPPER_ROW_COUNT)
        return info.EvalNumber(row);
    if (row == FULL_HOUSE)
        return info.EvalFullHouse(wildcard);
    if (row == SMALL_STRAIGHT || row == LARGE_STRAIGHT)
        return info.EvalStraight(row, wildcard);
    return info.EvalOfKind(row);
}

class RowScoring : public testing::TestWithParam<RowCase> {};

TEST_P(RowScoring, ScoresTheRowByItsRule)
{
    const RowCase& c = GetParam();
    EXPECT_EQ(Evaluate(CountsOf(c.dice), c.row, c.wildcard), c.expected);
}

// Cases come in near pairs to mark the limits of a rule. Three and four of a kind score the sum of
// all five dice, so 2 2 3 3 3 gives 13 and not 9. A small straight also counts inside a run of
// five, while 1 2 3 5 6 has no run longer than three. Five equal dice are no full house or
// straight until the wildcard is set, and then earn the full 25, 30 or 40.
INSTANTIATE_TEST_SUITE_P(EveryRow, RowScoring,
    testing::Values(
        RowCase{{1, 1, 2, 3, 1}, ONES, 0, 3}, RowCase{{2, 2, 2, 5, 6}, TWOS, 0, 6}, RowCase{{3, 3, 3, 5, 6}, THREES, 0, 9},
        RowCase{{4, 1, 2, 3, 5}, FOURS, 0, 4}, RowCase{{1, 2, 3, 4, 6}, FIVES, 0, 0}, RowCase{{6, 6, 6, 6, 6}, SIXES, 0, 30},
        RowCase{{2, 2, 3, 3, 3}, THREE_OF_A_KIND, 0, 13}, RowCase{{2, 2, 3, 3, 4}, THREE_OF_A_KIND, 0, 0}, RowCase{{4, 4, 4, 4, 2}, THREE_OF_A_KIND, 0, 18},
        RowCase{{2, 2, 3, 3, 3}, FOUR_OF_A_KIND, 0, 0}, RowCase{{5, 5, 5, 5, 1}, FOUR_OF_A_KIND, 0, 21}, RowCase{{4, 4, 4, 4, 4}, FOUR_OF_A_KIND, 0, 20},
        RowCase{{2, 2, 3, 3, 3}, FULL_HOUSE, 0, 25}, RowCase{{2, 2, 3, 3, 4}, FULL_HOUSE, 0, 0}, RowCase{{4, 4, 4, 4, 4}, FULL_HOUSE, 0, 0},
        RowCase{{4, 4, 4, 4, 4}, FULL_HOUSE, 1, 25}, RowCase{{1, 2, 3, 4, 6}, SMALL_STRAIGHT, 0, 30}, RowCase{{5, 4, 3, 2, 1}, SMALL_STRAIGHT, 0, 30}, RowCase{{1, 2, 3, 4, 5}, SMALL_STRAIGHT, 0, 30}, RowCase{{1, 2, 3, 4, 5}, LARGE_STRAIGHT, 0, 40}, RowCase{{1, 2, 3, 4, 6}, LARGE_STRAIGHT, 0, 0},
        RowCase{{1, 2, 3, 5, 6}, SMALL_STRAIGHT, 0, 0}, RowCase{{1, 2, 3, 5, 6}, LARGE_STRAIGHT, 0, 0}, RowCase{{2, 3, 4, 5, 6}, SMALL_STRAIGHT, 0, 30},
        RowCase{{6, 5, 4, 3, 2}, LARGE_STRAIGHT, 0, 40}, RowCase{{3, 4, 5, 6, 3}, SMALL_STRAIGHT, 0, 30}, RowCase{{4, 4, 4, 4, 4}, SMALL_STRAIGHT, 0, 0},
        RowCase{{4, 4, 4, 4, 4}, SMALL_STRAIGHT, 1, 30}, RowCase{{4, 4, 4, 4, 4}, LARGE_STRAIGHT, 1, 40}, RowCase{{2, 2, 3, 3, 3}, CHANCE, 0, 13},
        RowCase{{1, 1, 1, 1, 2}, CHANCE, 0, 6}));

TEST(FiveOfAKind, IsFoundOnlyWhenAllDiceAgree)
{
    // The result is the face less one, or -1 when the dice differ. Five ones give 0, so a caller
    // must compare with -1 and not test for truth.
    EXPECT_EQ(CountsOf({4, 4, 4, 4, 4}).QuindleCkeck(), 3);
    EXPECT_EQ(CountsOf({1, 1, 1, 1, 1}).QuindleCkeck(), 0);
    EXPECT_EQ(CountsOf({4, 4, 4, 4, 2}).QuindleCkeck(), -1);
}

// Sets the six upper boxes, where -1 leaves a box empty; the lower boxes keep the state of a new
// SData.
SData UpperColumn(std::array<int, UPPER_ROW_COUNT> boxes)
{
    SData column;
    for (int row = ONES; row < UPPER_ROW_COUNT; ++row)
        column.ScoreData[row] = static_cast<std::int16_t>(boxes[static_cast<std::size_t>(row)]);
    return column;
}

TEST(ColumnTotals, BonusStartsAtSixtyThree)
{
    TotData totals;
    // The ones hold 2 where three ones would give 3, which makes 62, a single point short of the
    // bonus.
    UpperColumn({2, 6, 9, 12, 15, 18}).GetTotals(SINGLE_MODE, totals);
    EXPECT_EQ(totals.Totals[UPPER_SUM], 62);
    EXPECT_EQ(totals.Totals[UPPER_WITH_BONUS], 62);

    UpperColumn({3, 6, 9, 12, 15, 18}).GetTotals(SINGLE_MODE, totals);
    EXPECT_EQ(totals.Totals[UPPER_SUM], 63);
    // 63 is the first sum to earn the bonus: 63 + 35 = 98.
    EXPECT_EQ(totals.Totals[UPPER_WITH_BONUS], 98);
}

TEST(ColumnTotals, EmptyBoxesAndZerosAddNothingAndTheMultiplierWeighs)
{
    // The two boxes at -1 must be skipped and not added, or the sum would be 7 where 9 is
    // expected.
    SData column = UpperColumn({-1, 0, 9, -1, 0, 0});
    column.ScoreData[FULL_HOUSE] = 25;
    column.ScoreData[CHANCE] = 0;
    TotData totals;
    // The first argument is the weight of the column: 9 + 25 = 34, times 3 is 102. Only the last
    // total is weighted.
    column.GetTotals(3, totals);
    EXPECT_EQ(totals.Totals[UPPER_SUM], 9);
    EXPECT_EQ(totals.Totals[UPPER_WITH_BONUS], 9);
    EXPECT_EQ(totals.Totals[LOWER_SUM], 25);
    EXPECT_EQ(totals.Totals[COMBINED_TOTAL], 34);
    EXPECT_EQ(totals.Totals[WEIGHTED_TOTAL], 102);
}

TEST(SheetTotals, FreshSheetTotalsZero)
{
    PData sheet;
    GTotData totals;
    sheet.CalcTotals(TRIPLE_MODE, totals);
    EXPECT_EQ(totals.GrandTotal, 0);
    for (const TotData& column : totals.Tots)
        for (const std::int16_t total : column.Totals)
            EXPECT_EQ(total, 0);
}

TEST(SheetTotals, ColumnsCountOnceTwiceAndThreeTimes)
{
    PData sheet;
    // All three columns are filled whatever the mode, so that the Single totals below can show
    // that the other two are left out.
    for (SData& column : sheet.ScoreInfo) {
        column.ScoreData[CHANCE] = 30;
        column.ScoreData[LARGE_STRAIGHT] = 40;
        column.ScoreData[SMALL_STRAIGHT] = 30;
    }
    GTotData totals;
    sheet.CalcTotals(TRIPLE_MODE, totals);
    EXPECT_EQ(totals.Tots[0].Totals[WEIGHTED_TOTAL], 100);
    EXPECT_EQ(totals.Tots[1].Totals[WEIGHTED_TOTAL], 200);
    EXPECT_EQ(totals.Tots[2].Totals[WEIGHTED_TOTAL], 300);
    EXPECT_EQ(totals.GrandTotal, 600);

    // The same totals object is used again on purpose. CalcTotals has to clear the columns out of
    // play, or the 300 of the third column would still stand there.
    sheet.CalcTotals(SINGLE_MODE, totals);
    EXPECT_EQ(totals.GrandTotal, 100);
    EXPECT_EQ(totals.Tots[2].Totals[WEIGHTED_TOTAL], 0);
}

TEST(SheetBoxes, RowFilledNeedsEveryColumnInPlay)
{
    PData sheet;
    EXPECT_EQ(sheet.RowFilled(2, 4), 0);
    // A score of 0 fills a box just as any other does; the row then counts as filled for one
    // column but not for two.
    EXPECT_EQ(sheet.AddItem(0, 4, 0), 1);
    EXPECT_EQ(sheet.RowFilled(1, 4), 1);
    EXPECT_EQ(sheet.RowFilled(2, 4), 0);
    // With no columns to look at, nothing is found empty and the row counts as filled.
    EXPECT_EQ(sheet.RowFilled(0, 4), 1);
}

TEST(SheetBoxes, AddItemRefusesAFilledBoxAndDelItemEmptiesAny)
{
    PData sheet;
    EXPECT_EQ(sheet.AddItem(1, 2, 9), 1);
    // The refused entry returns 0 and must leave the earlier 9 untouched.
    EXPECT_EQ(sheet.AddItem(1, 2, 12), 0);
    EXPECT_EQ(sheet.ScoreInfo[1].ScoreData[2], 9);
    sheet.DelItem(1, 2);
    EXPECT_EQ(sheet.ScoreInfo[1].ScoreData[2], EMPTY_BOX);
}

}  // namespace
