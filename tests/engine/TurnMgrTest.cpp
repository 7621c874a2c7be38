// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/DiceHelpers.h"
#include "engine/TurnMgr.h"
#include "tests/engine/ScriptedSource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks a single turn on one sheet: the throws and the buttons they open, the candidate score of
// each row, the wildcard, the tentative entry and the highlighting. Init ties the turn to a sheet;
// SetDice then writes the faces and EvalDice counts the throw, refills the candidates and sets the
// flags. ItemSelected and DeleteSelection write through to that sheet. Most tests set the dice by
// hand, and only the test of StartThrow needs random values.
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

// GoogleTest builds a new fixture for each test, so no throw or entry carries over. The turn keeps
// a pointer to the sheet, and both live as members for the whole test.
class Turn : public testing::Test {
protected:
    void SetUp() override { turn.Init(&sheet); }

    // Stands for a finished throw without any chance in it. Each call counts towards the three
    // throws of the turn, and the mode tells how many columns are in play.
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
    // The faces do not matter here; the number of evaluations alone moves the turn on. The end
    // button stays closed throughout, since no box has been chosen.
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
    // Five sixes score 30 in the sixes, both of-a-kind rows and chance, and 50 in row 11. The full
    // house and the straights give 0, as the sheet is empty and there is no wildcard yet.
    const int expected[ROW_COUNT] = {0, 0, 0, 0, 0, 30, 30, 30, 0, 0, 0, 50, 30};
    for (int row = 0; row < ROW_COUNT; ++row)
        EXPECT_EQ(turn.scoreData.ScoreData[row], expected[row]) << "row " << row;
}

TEST_F(Turn, FilledRowHasNoCandidateEvenWhenTheDiceFit)
{
    // The box is filled with a 0, which still closes the row: the threes offer 0 instead of 9.
    // Three of a kind is open and offers 3 + 3 + 3 + 5 + 6 = 20.
    sheet.AddItem(0, 2, 0);
    Throw({3, 3, 3, 5, 6});
    EXPECT_EQ(turn.scoreData.ScoreData[2], 0);
    EXPECT_EQ(turn.scoreData.ScoreData[6], 20);
}

TEST_F(Turn, SecondFiveOfAKindIsAWildcardOnlyWhenItsRowsAreFilledInEveryColumn)
{
    // Rows 3 and 11 are the fours and "5 of a Kind", filled here in both columns of a Double game.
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

    // One empty box in the second column is enough to undo the wildcard, and the fours offer their
    // 20 again.
    sheet.DelItem(1, 3);
    Throw({4, 4, 4, 4, 4}, 2);
    EXPECT_EQ(turn.scoreData.ScoreData[8], 0);
    EXPECT_EQ(turn.scoreData.ScoreData[9], 0);
    EXPECT_EQ(turn.scoreData.ScoreData[10], 0);
    EXPECT_EQ(turn.scoreData.ScoreData[3], 20);
}

// The joker: a five of a kind whose face's upper row and "5 of a Kind" are both
// filled, with any score, in every column of the mode. It takes the pattern rows in
// full; "3 of a Kind", "4 of a Kind" and "Chance" score the dice's sum all the same.
TEST(Wildcard, NeedsTheUpperRowAndFiveOfAKindFilledInEveryColumn)
{
    struct Filled {
        const char* what;
        int upperColumns;  // how many columns, from the first, hold the face's upper row
        int fiveColumns;   // and how many hold "5 of a Kind"
    };
    for (int mode = SINGLE_MODE; mode <= MODE_COUNT; ++mode) {
        // Most cases miss the condition in one way: one of the two rows absent, present in too few
        // columns, or both a column short. In Single the last-column case leaves both rows empty.
        const Filled cases[] = {
            {"upper row only", mode, 0},
            {"5 of a Kind only", 0, mode},
            {"5 of a Kind in the first column only", mode, 1},
            {"upper row in the first column only", 1, mode},
            {"both, last column short", mode - 1, mode - 1},
            {"both in every column", mode, mode},
        };
        for (int face = 1; face <= FACE_COUNT; ++face)
            for (const Filled& c : cases) {
                PData sheet;
                for (int col = 0; col < c.upperColumns; ++col)
                    sheet.AddItem(col, face - 1, 0);
                for (int col = 0; col < c.fiveColumns; ++col)
                    sheet.AddItem(col, FIVE_OF_A_KIND, 0);
                TurnMgr turn;
                turn.Init(&sheet);
                SetDice(turn, {face, face, face, face, face});
                turn.EvalDice(mode);
                // Worked out from the counts and not from the label, because in Single the two
                // "first column only" cases fill every column and are jokers after all.
                const bool joker = c.upperColumns == mode && c.fiveColumns == mode;
                const auto& candidate = turn.scoreData.ScoreData;
                const std::string where = std::string(c.what) + ", mode " + std::to_string(mode) + ", face " +
                                          std::to_string(face);
                EXPECT_EQ(candidate[FULL_HOUSE], joker ? 25 : 0) << where;
                EXPECT_EQ(candidate[SMALL_STRAIGHT], joker ? 30 : 0) << where;
                EXPECT_EQ(candidate[LARGE_STRAIGHT], joker ? 40 : 0) << where;
                // The three sum rows are expected alike with and without the joker, 5 * face, for
                // instance 20 for fours.
                EXPECT_EQ(candidate[THREE_OF_A_KIND], 5 * face) << where;
                EXPECT_EQ(candidate[FOUR_OF_A_KIND], 5 * face) << where;
                EXPECT_EQ(candidate[CHANCE], 5 * face) << where;
            }
    }
}

// With every upper row and "5 of a Kind" filled, only a five of a kind is a joker.
TEST(Wildcard, OtherThrowsScoreThePatternRowsByTheirOwnRule)
{
    struct Case {
        std::array<int, DICE_COUNT> dice;
        int fullHouse, small, large;
    };
    // 3 3 3 3 5 comes closest to a joker and still earns nothing in the pattern rows. The others
    // are a plain miss, a real full house, and a small and a large straight, of which the large
    // one also counts as small.
    const Case cases[] = {
        {{1, 1, 2, 4, 6}, 0, 0, 0}, {{3, 3, 3, 3, 5}, 0, 0, 0}, {{2, 2, 3, 3, 3}, 25, 0, 0},
        {{1, 2, 3, 4, 6}, 0, 30, 0}, {{2, 3, 4, 5, 6}, 0, 30, 40},
    };
    for (int mode = SINGLE_MODE; mode <= MODE_COUNT; ++mode)
        for (const Case& c : cases) {
            PData sheet;
            for (int col = 0; col < mode; ++col) {
                for (int row = ONES; row <= SIXES; ++row)
                    sheet.AddItem(col, row, 0);
                sheet.AddItem(col, FIVE_OF_A_KIND, 50);
            }
            TurnMgr turn;
            turn.Init(&sheet);
            SetDice(turn, c.dice);
            turn.EvalDice(mode);
            const auto& candidate = turn.scoreData.ScoreData;
            const std::string where = "mode " + std::to_string(mode) + ", dice " + std::to_string(c.dice[0]) +
                                      std::to_string(c.dice[1]) + std::to_string(c.dice[2]) +
                                      std::to_string(c.dice[3]) + std::to_string(c.dice[4]);
            EXPECT_EQ(candidate[FULL_HOUSE], c.fullHouse) << where;
            EXPECT_EQ(candidate[SMALL_STRAIGHT], c.small) << where;
            EXPECT_EQ(candidate[LARGE_STRAIGHT], c.large) << where;
        }
}

TEST_F(Turn, TentativeEntryMovesAndIsTakenBack)
{
    Throw({2, 2, 3, 3, 3}, 2);
    EXPECT_EQ(turn.ItemSelected(0, 8), 1);
    EXPECT_EQ(sheet.ScoreInfo[0].ScoreData[8], 25);
    // Choosing another box moves the entry: the first box is emptied before the check that
    // follows, so a turn never leaves two scores on the sheet.
    EXPECT_EQ(turn.ItemSelected(1, 8), 1);
    EXPECT_EQ(sheet.ScoreInfo[0].ScoreData[8], EMPTY_BOX);
    EXPECT_EQ(sheet.ScoreInfo[1].ScoreData[8], 25);
    EXPECT_EQ(turn.Selection.col, 1);
    EXPECT_EQ(turn.Selection.row, 8);

    // Taking the entry back works on the box chosen last, here in the second column.
    turn.DeleteSelection();
    EXPECT_EQ(sheet.ScoreInfo[1].ScoreData[8], EMPTY_BOX);
}

TEST_F(Turn, FilledBoxIsRefusedAndTheEntryStays)
{
    sheet.AddItem(0, 12, 17);
    Throw({2, 2, 3, 3, 3});
    ASSERT_EQ(turn.ItemSelected(0, 6), 1);
    // The refusal has to come before the old entry is taken back, otherwise a wrong choice would
    // lose the 13 in row 6.
    EXPECT_EQ(turn.ItemSelected(0, 12), 0);
    // The box that holds the tentative entry counts as filled too, so choosing it a second time is
    // refused and changes nothing.
    EXPECT_EQ(turn.ItemSelected(0, 6), 0);
    EXPECT_EQ(sheet.ScoreInfo[0].ScoreData[12], 17);
    EXPECT_EQ(sheet.ScoreInfo[0].ScoreData[6], 13);
    EXPECT_EQ(turn.Selection.row, 6);
}

TEST(Throw, FreeDiceRollFiveToEightTicksAndHeldDiceNone)
{
    PData sheet;
    TurnMgr turn;
    turn.Init(&sheet);
    turn.diceData.Die[2].selected = 1;
    turn.diceData.Die[2].tossCount = 4;  // left over from a throw that was stopped
    // There are four values for the four free dice, so a draw for the held die would exhaust the
    // script and throw.
    ScriptedSource source{0, 3, 1, 2};
    // Each free die gets 5 plus its draw, in order of the dice: 5, 8, 6 and 7. The result is the
    // largest count, 8, and the held die's leftover 4 has to become 0.
    EXPECT_EQ(turn.StartThrow(Rand(source)), 8);
    const int expected[DICE_COUNT] = {5, 8, 0, 6, 7};
    for (int die = 0; die < DICE_COUNT; ++die)
        EXPECT_EQ(turn.diceData.Die[die].tossCount, expected[die]) << "die " << die;
}

TEST(Highlight, PointsOutRowsWorthTaking)
{
    struct Case {
        int row, candidate, expected;
    };
    // The threes are worth taking from three of them on, so 9 is marked and 6 is not. Chance needs
    // 25 or more, a full house is marked when it scores, and neither 0 nor the -1 of a row without
    // a candidate is marked.
    const Case cases[] = {{2, 9, 1}, {2, 6, 0}, {12, 24, 0}, {12, 25, 1}, {8, 25, 1}, {8, 0, 0}, {0, -1, 0}};
    // The turn gets no sheet here, as the candidate written in the loop is all this check needs.
    TurnMgr turn;
    for (const Case& c : cases) {
        turn.scoreData.ScoreData[c.row] = static_cast<std::int16_t>(c.candidate);
        EXPECT_EQ(turn.HilightItem(c.row), c.expected) << "row " << c.row << " candidate " << c.candidate;
    }
}

}  // namespace
