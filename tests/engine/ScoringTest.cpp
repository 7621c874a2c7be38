#include "tests/engine/DiceHelpers.h"
#include "engine/ScoreSheet.h"

#include <gtest/gtest.h>

namespace {

struct RowCase {
    std::array<int, DICE_COUNT> dice;
    int row;
    int wildcard;
    int expected;
};

void PrintTo(const RowCase& c, std::ostream* out)
{
    *out << "row " << c.row << (c.wildcard ? " with wildcard" : "") << " dice " << c.dice[0] << c.dice[1] << c.dice[2]
         << c.dice[3] << c.dice[4];
}

int Evaluate(const DiceInfo& info, int row, int wildcard)
{
    if (row <= 5)
        return info.EvalNumber(row);
    if (row == 8)
        return info.EvalFullHouse(wildcard);
    if (row == 9 || row == 10)
        return info.EvalStraight(row, wildcard);
    return info.EvalOfKind(row);
}

class RowScoring : public testing::TestWithParam<RowCase> {};

TEST_P(RowScoring, ScoresTheRowByItsRule)
{
    const RowCase& c = GetParam();
    EXPECT_EQ(Evaluate(CountsOf(c.dice), c.row, c.wildcard), c.expected);
}

INSTANTIATE_TEST_SUITE_P(EveryRow, RowScoring,
    testing::Values(
        RowCase{{1, 1, 2, 3, 1}, 0, 0, 3}, RowCase{{2, 2, 2, 5, 6}, 1, 0, 6}, RowCase{{3, 3, 3, 5, 6}, 2, 0, 9},
        RowCase{{4, 1, 2, 3, 5}, 3, 0, 4}, RowCase{{1, 2, 3, 4, 6}, 4, 0, 0}, RowCase{{6, 6, 6, 6, 6}, 5, 0, 30},
        RowCase{{2, 2, 3, 3, 3}, 6, 0, 13}, RowCase{{2, 2, 3, 3, 4}, 6, 0, 0}, RowCase{{4, 4, 4, 4, 2}, 6, 0, 18},
        RowCase{{2, 2, 3, 3, 3}, 7, 0, 0}, RowCase{{5, 5, 5, 5, 1}, 7, 0, 21}, RowCase{{4, 4, 4, 4, 4}, 7, 0, 20},
        RowCase{{2, 2, 3, 3, 3}, 8, 0, 25}, RowCase{{2, 2, 3, 3, 4}, 8, 0, 0}, RowCase{{4, 4, 4, 4, 4}, 8, 0, 0},
        RowCase{{4, 4, 4, 4, 4}, 8, 1, 25}, RowCase{{1, 2, 3, 4, 6}, 9, 0, 30}, RowCase{{5, 4, 3, 2, 1}, 9, 0, 30}, RowCase{{1, 2, 3, 4, 5}, 9, 0, 30}, RowCase{{1, 2, 3, 4, 5}, 10, 0, 40}, RowCase{{1, 2, 3, 4, 6}, 10, 0, 0},
        RowCase{{1, 2, 3, 5, 6}, 9, 0, 0}, RowCase{{1, 2, 3, 5, 6}, 10, 0, 0}, RowCase{{2, 3, 4, 5, 6}, 9, 0, 30},
        RowCase{{6, 5, 4, 3, 2}, 10, 0, 40}, RowCase{{3, 4, 5, 6, 3}, 9, 0, 30}, RowCase{{4, 4, 4, 4, 4}, 9, 0, 0},
        RowCase{{4, 4, 4, 4, 4}, 9, 1, 30}, RowCase{{4, 4, 4, 4, 4}, 10, 1, 40}, RowCase{{2, 2, 3, 3, 3}, 12, 0, 13},
        RowCase{{1, 1, 1, 1, 2}, 12, 0, 6}));

TEST(FiveOfAKind, IsFoundOnlyWhenAllDiceAgree)
{
    EXPECT_EQ(CountsOf({4, 4, 4, 4, 4}).QuindleCkeck(), 3);
    EXPECT_EQ(CountsOf({1, 1, 1, 1, 1}).QuindleCkeck(), 0);
    EXPECT_EQ(CountsOf({4, 4, 4, 4, 2}).QuindleCkeck(), -1);
}

SData UpperColumn(std::array<int, 6> boxes)
{
    SData column;
    for (int row = 0; row < 6; ++row)
        column.ScoreData[row] = static_cast<std::int16_t>(boxes[static_cast<std::size_t>(row)]);
    return column;
}

TEST(ColumnTotals, BonusStartsAtSixtyThree)
{
    TotData totals;
    UpperColumn({2, 6, 9, 12, 15, 18}).GetTotals(1, totals);
    EXPECT_EQ(totals.Totals[0], 62);
    EXPECT_EQ(totals.Totals[1], 62);

    UpperColumn({3, 6, 9, 12, 15, 18}).GetTotals(1, totals);
    EXPECT_EQ(totals.Totals[0], 63);
    EXPECT_EQ(totals.Totals[1], 98);
}

TEST(ColumnTotals, EmptyBoxesAndZerosAddNothingAndTheMultiplierWeighs)
{
    SData column = UpperColumn({-1, 0, 9, -1, 0, 0});
    column.ScoreData[8] = 25;
    column.ScoreData[12] = 0;
    TotData totals;
    column.GetTotals(3, totals);
    EXPECT_EQ(totals.Totals[0], 9);
    EXPECT_EQ(totals.Totals[1], 9);
    EXPECT_EQ(totals.Totals[2], 25);
    EXPECT_EQ(totals.Totals[3], 34);
    EXPECT_EQ(totals.Totals[4], 102);
}

TEST(SheetTotals, FreshSheetTotalsZero)
{
    PData sheet;
    GTotData totals;
    sheet.CalcTotals(3, totals);
    EXPECT_EQ(totals.GrandTotal, 0);
    for (const TotData& column : totals.Tots)
        for (const std::int16_t total : column.Totals)
            EXPECT_EQ(total, 0);
}

TEST(SheetTotals, ColumnsCountOnceTwiceAndThreeTimes)
{
    PData sheet;
    for (SData& column : sheet.ScoreInfo) {
        column.ScoreData[12] = 30;
        column.ScoreData[10] = 40;
        column.ScoreData[9] = 30;
    }
    GTotData totals;
    sheet.CalcTotals(3, totals);
    EXPECT_EQ(totals.Tots[0].Totals[4], 100);
    EXPECT_EQ(totals.Tots[1].Totals[4], 200);
    EXPECT_EQ(totals.Tots[2].Totals[4], 300);
    EXPECT_EQ(totals.GrandTotal, 600);

    sheet.CalcTotals(1, totals);
    EXPECT_EQ(totals.GrandTotal, 100);
    EXPECT_EQ(totals.Tots[2].Totals[4], 0);
}

TEST(SheetBoxes, RowFilledNeedsEveryColumnInPlay)
{
    PData sheet;
    EXPECT_EQ(sheet.RowFilled(2, 4), 0);
    EXPECT_EQ(sheet.AddItem(0, 4, 0), 1);
    EXPECT_EQ(sheet.RowFilled(1, 4), 1);
    EXPECT_EQ(sheet.RowFilled(2, 4), 0);
    EXPECT_EQ(sheet.RowFilled(0, 4), 1);
}

TEST(SheetBoxes, AddItemRefusesAFilledBoxAndDelItemEmptiesAny)
{
    PData sheet;
    EXPECT_EQ(sheet.AddItem(1, 2, 9), 1);
    EXPECT_EQ(sheet.AddItem(1, 2, 12), 0);
    EXPECT_EQ(sheet.ScoreInfo[1].ScoreData[2], 9);
    sheet.DelItem(1, 2);
    EXPECT_EQ(sheet.ScoreInfo[1].ScoreData[2], EMPTY_BOX);
}

}  // namespace
