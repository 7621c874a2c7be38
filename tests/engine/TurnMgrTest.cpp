#include "tests/engine/DiceHelpers.h"
#include "engine/TurnMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Flags {
    int roll, end, box, die;
};

void ExpectFlags(const TurnMgr& turn, Flags flags)
{
    EXPECT_EQ(turn.enable.RollSel, flags.roll);
    EXPECT_EQ(turn.enable.EndSel, flags.end);
    EXPECT_EQ(turn.enable.BoxSel, flags.box);
    EXPECT_EQ(turn.enable.DieSel, flags.die);
}

class Turn : public testing::Test {
protected:
    void SetUp() override { turn.Init(&sheet); }

    void Throw(std::array<int, DICE_COUNT> faces, int mode = 1)
    {
        SetDice(turn, faces);
        turn.EvalDice(mode);
    }

    PData sheet;
    TurnMgr turn;
};

TEST_F(Turn, StartsWithSixesOnlyTheRollButtonAndNoCandidates)
{
    EXPECT_EQ(turn.RollNum, 0);
    for (const DieData& die : turn.diceData.Die) {
        EXPECT_EQ(die.value, 6);
        EXPECT_EQ(die.selected, 0);
    }
    EXPECT_EQ(turn.Selection.col, -1);
    EXPECT_EQ(turn.Selection.row, -1);
    ExpectFlags(turn, {1, 0, 0, 0});
    for (int row = 0; row < ROW_COUNT; ++row) {
        EXPECT_EQ(turn.scoreData.ScoreData[row], -1);
        EXPECT_EQ(turn.HilightItem(row), 0);
    }
}

TEST_F(Turn, ThreeThrowsCloseTheRollButtonAndTheDice)
{
    Throw({1, 2, 3, 4, 5});
    EXPECT_EQ(turn.RollNum, 1);
    ExpectFlags(turn, {1, 0, 1, 1});
    Throw({1, 2, 3, 4, 5});
    ExpectFlags(turn, {1, 0, 1, 1});
    Throw({1, 2, 3, 4, 5});
    EXPECT_EQ(turn.RollNum, 3);
    ExpectFlags(turn, {0, 0, 1, 0});
}

TEST_F(Turn, CountsTheFacesAndScoresEveryRow)
{
    Throw({6, 6, 6, 6, 6});
    EXPECT_EQ(turn.diceInfo.cnt[5], 5);
    const int expected[ROW_COUNT] = {0, 0, 0, 0, 0, 30, 30, 30, 0, 0, 0, 50, 30};
    for (int row = 0; row < ROW_COUNT; ++row)
        EXPECT_EQ(turn.scoreData.ScoreData[row], expected[row]) << "row " << row;
}

TEST_F(Turn, FilledRowHasNoCandidateEvenWhenTheDiceFit)
{
    sheet.AddItem(0, 2, 0);
    Throw({3, 3, 3, 5, 6});
    EXPECT_EQ(turn.scoreData.ScoreData[2], 0);
    EXPECT_EQ(turn.scoreData.ScoreData[6], 20);
}

TEST_F(Turn, SecondFiveOfAKindIsAWildcardOnlyWhenItsRowsAreFilledInEveryColumn)
{
    for (int col = 0; col < 2; ++col) {
        sheet.AddItem(col, 3, 16);
        sheet.AddItem(col, 11, 50);
    }
    Throw({4, 4, 4, 4, 4}, 2);
    EXPECT_EQ(turn.scoreData.ScoreData[8], 25);
    EXPECT_EQ(turn.scoreData.ScoreData[9], 30);
    EXPECT_EQ(turn.scoreData.ScoreData[10], 40);
    EXPECT_EQ(turn.scoreData.ScoreData[3], 0);
    EXPECT_EQ(turn.scoreData.ScoreData[11], 0);

    sheet.DelItem(1, 3);
    Throw({4, 4, 4, 4, 4}, 2);
    EXPECT_EQ(turn.scoreData.ScoreData[8], 0);
    EXPECT_EQ(turn.scoreData.ScoreData[9], 0);
    EXPECT_EQ(turn.scoreData.ScoreData[10], 0);
    EXPECT_EQ(turn.scoreData.ScoreData[3], 20);
}

// The joker needs both the face's upper row and "5 of a Kind" filled, with any
// score, in every column of the mode; either row alone, or a column short, is not enough.
TEST(Wildcard, NeedsTheUpperRowAndFiveOfAKindFilledInEveryColumn)
{
    struct Filled {
        const char* what;
        bool upper, fiveOfAKind, lastColumnToo, joker;
    };
    const Filled cases[] = {
        {"upper row only", true, false, true, false},
        {"5 of a Kind only", false, true, true, false},
        {"both, last column short", true, true, false, false},
        {"both in every column", true, true, true, true},
    };
    for (int mode = 1; mode <= COLUMN_COUNT; ++mode)
        for (int face = 1; face <= FACE_COUNT; ++face)
            for (const Filled& c : cases) {
                PData sheet;
                for (int col = 0; col < mode; ++col) {
                    if (col == mode - 1 && !c.lastColumnToo)
                        continue;
                    if (c.upper)
                        sheet.AddItem(col, face - 1, 0);
                    if (c.fiveOfAKind)
                        sheet.AddItem(col, 11, 0);
                }
                TurnMgr turn;
                turn.Init(&sheet);
                SetDice(turn, {face, face, face, face, face});
                turn.EvalDice(mode);
                const auto& candidate = turn.scoreData.ScoreData;
                const std::string where = std::string(c.what) + ", mode " + std::to_string(mode) + ", face " +
                                          std::to_string(face);
                EXPECT_EQ(candidate[8], c.joker ? 25 : 0) << where;
                EXPECT_EQ(candidate[9], c.joker ? 30 : 0) << where;
                EXPECT_EQ(candidate[10], c.joker ? 40 : 0) << where;
                EXPECT_EQ(candidate[12], 5 * face) << where;
            }
}

TEST_F(Turn, TentativeEntryMovesAndIsTakenBack)
{
    Throw({2, 2, 3, 3, 3}, 2);
    EXPECT_EQ(turn.ItemSelected(0, 8), 1);
    EXPECT_EQ(sheet.ScoreInfo[0].ScoreData[8], 25);
    EXPECT_EQ(turn.ItemSelected(1, 8), 1);
    EXPECT_EQ(sheet.ScoreInfo[0].ScoreData[8], EMPTY_BOX);
    EXPECT_EQ(sheet.ScoreInfo[1].ScoreData[8], 25);
    EXPECT_EQ(turn.Selection.col, 1);
    EXPECT_EQ(turn.Selection.row, 8);

    turn.DeleteSelection();
    EXPECT_EQ(sheet.ScoreInfo[1].ScoreData[8], EMPTY_BOX);
}

TEST_F(Turn, FilledBoxIsRefusedAndTheEntryStays)
{
    sheet.AddItem(0, 12, 17);
    Throw({2, 2, 3, 3, 3});
    ASSERT_EQ(turn.ItemSelected(0, 6), 1);
    EXPECT_EQ(turn.ItemSelected(0, 12), 0);
    EXPECT_EQ(turn.ItemSelected(0, 6), 0);
    EXPECT_EQ(sheet.ScoreInfo[0].ScoreData[12], 17);
    EXPECT_EQ(sheet.ScoreInfo[0].ScoreData[6], 13);
    EXPECT_EQ(turn.Selection.row, 6);
}

TEST(Highlight, PointsOutRowsWorthTaking)
{
    struct Case {
        int row, candidate, expected;
    };
    const Case cases[] = {{2, 9, 1}, {2, 6, 0}, {12, 24, 0}, {12, 25, 1}, {8, 25, 1}, {8, 0, 0}, {0, -1, 0}};
    TurnMgr turn;
    for (const Case& c : cases) {
        turn.scoreData.ScoreData[c.row] = static_cast<std::int16_t>(c.candidate);
        EXPECT_EQ(turn.HilightItem(c.row), c.expected) << "row " << c.row << " candidate " << c.candidate;
    }
}

}  // namespace
