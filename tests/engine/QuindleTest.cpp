// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Quindle.h"
#include "tests/engine/ScriptedSource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Checks a whole game: the draw for seats, the passing of turns to the end, the final scores, and
// copying or restoring a game in progress. Players builds the list of names, giving each the
// colour of its line, and a ScriptedSource fixes the draw where the seating matters. A new game
// stands before its first turn, so a test calls SetNextPlayer once to open play and again for each
// turn that ends.
Pnames Players(std::initializer_list<const char*> names)
{
    Pnames players;
    std::int16_t line = 0;
    for (const char* name : names) {
        std::snprintf(players.name[line].name, NAME_SIZE, "%s", name);
        players.name[line].color_indx = line;
        ++line;
    }
    return players;
}

TEST(NewGame, SeatsFollowTheDrawAndKeepTheirColours)
{
    Pnames players = Players({"Ann", "Bob", "Cy"});
    // Colour 3 differs from Bob's line, 1, and from the seat he draws, 0, so a colour derived from
    // either would be noticed.
    players.name[1].color_indx = 3;
    ScriptedSource source{1, 1, 0};  // picks Bob, then Cy, then Ann
    Quindle game(2, 3, players, Rand(source));
    EXPECT_STREQ(game.PlayerData[0].Name, "Bob");
    EXPECT_EQ(game.PlayerData[0].ColorIndx, 3);
    EXPECT_STREQ(game.PlayerData[1].Name, "Cy");
    EXPECT_STREQ(game.PlayerData[2].Name, "Ann");
    EXPECT_STREQ(game.PlayerData[3].Name, "");
    EXPECT_EQ(game.PlayerData[3].ColorIndx, 0);
    EXPECT_EQ(game.TurnCount, 0);
    // Before play the turn rests with the last seat and the count is 0. The first SetNextPlayer
    // therefore wraps round to seat 0 and raises the count to 1, just as at the start of any later
    // round.
    EXPECT_EQ(game.PlayerTurn, 2);

    EXPECT_EQ(game.SetNextPlayer(), 0);
    EXPECT_EQ(game.PlayerTurn, 0);
    EXPECT_EQ(game.TurnCount, 1);
    EXPECT_EQ(game.turnMgr.PlayerData, &game.PlayerData[0]);
    EXPECT_EQ(game.turnMgr.RollNum, 0);
}

TEST(NewGame, LongNamesAreCutToTenCharacters)
{
    Pnames players;
    const char longName[] = "ABCDEFGHIJKLMNOP";
    // The source is longer than the field, so the field is full to its last byte. The constructor
    // has to cut by size, as a search for the end of the string would run past the field.
    std::memcpy(players.name[0].name, longName, NAME_SIZE);  // no terminator within the field
    ScriptedSource source{0};
    Quindle game(1, 1, players, Rand(source));
    EXPECT_STREQ(game.PlayerData[0].Name, "ABCDEFGHIJ");
}

TEST(GameLength, EveryPlayerGetsThirteenTurnsPerColumn)
{
    for (int players = 1; players <= MAX_PLAYERS; ++players)
        for (int mode = 1; mode <= 3; ++mode) {
            Quindle game(mode, players, Players({"A", "B", "C", "D"}));
            int turnsPlayed = 0;
            while (game.SetNextPlayer() == 0)
                ++turnsPlayed;
            // the first call starts the first turn; each later one ends a turn
            EXPECT_EQ(turnsPlayed, 13 * mode * players) << players << " players, mode " << mode;
            // The call that ends the game still wraps round to a new round, so the count stops one
            // past the last: 14 in Single, 27 in Double, 40 in Triple.
            EXPECT_EQ(game.TurnCount, 13 * mode + 1);
        }
}

TEST(GameLength, TwoPlayersInTripleEndAfterSeatOnesThirtyNinthTurn)
{
    Quindle game(3, 2, Players({"A", "B"}));
    game.SetNextPlayer();
    // The call above opened turn 1, and these 77 open turns 2 to 78. With two players and 39 turns
    // each, turn 78 is the last one and belongs to seat 1.
    for (int turn = 1; turn < 78; ++turn)
        ASSERT_EQ(game.SetNextPlayer(), 0);
    EXPECT_EQ(game.PlayerTurn, 1);
    EXPECT_EQ(game.SetNextPlayer(), 1);
    EXPECT_EQ(game.TurnCount, 40);
}

TEST(Scores, AreGrandTotalsInSeatOrder)
{
    // Drawing the first remaining name both times keeps the seats in the order of the list.
    ScriptedSource source{0, 0};
    Quindle game(1, 2, Players({"Ann", "Bob"}), Rand(source));
    game.PlayerData[1].AddItem(0, 12, 22);
    int count = 0;
    std::vector<HsInfo> scores;
    game.GetScores(count, scores);
    ASSERT_EQ(count, 2);
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].Score, 0);
    EXPECT_STREQ(scores[0].Name, "Ann");
    EXPECT_EQ(scores[1].Score, 22);
    EXPECT_STREQ(scores[1].Name, "Bob");
}

// Every column in play counts, the second twice and the third three times.
TEST(Scores, WeighEveryColumnInPlay)
{
    const int expected[MODE_COUNT] = {10, 10 + 20, 10 + 20 + 30};
    for (int mode = SINGLE_MODE; mode <= MODE_COUNT; ++mode) {
        ScriptedSource source{0};
        Quindle game(mode, 1, Players({"Ann"}), Rand(source));
        // The same 10 goes into each column in play, so the weights 1, 2 and 3 alone make the
        // difference between 10, 30 and 60.
        for (int col = 0; col < mode; ++col)
            game.PlayerData[0].AddItem(col, CHANCE, 10);
        int count = 0;
        std::vector<HsInfo> scores;
        game.GetScores(count, scores);
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0].Score, expected[mode - 1]) << "mode " << mode;
    }
}

TEST(Copies, ReferToTheirOwnSheets)
{
    // The turn holds a pointer to a sheet inside its own game. Copied as it stands, it would still
    // point into the source, so construction and assignment both have to aim it at the copy's
    // sheet of the same seat. A game without a turn keeps its null pointer.
    Quindle game(2, 2, Players({"A", "B"}));
    game.SetNextPlayer();
    game.SetNextPlayer();
    const Quindle copy = game;
    EXPECT_EQ(copy.turnMgr.PlayerData, &copy.PlayerData[1]);
    Quindle assigned;
    assigned = game;
    EXPECT_EQ(assigned.turnMgr.PlayerData, &assigned.PlayerData[1]);
    EXPECT_EQ(Quindle().turnMgr.PlayerData, nullptr);
}

TEST(Restore, ReconnectsTheTurnWithItsTentativeEntry)
{
    Quindle game(1, 2, Players({"A", "B"}));
    game.SetNextPlayer();
    game.SetNextPlayer();
    game.turnMgr.diceData.Die[0].value = 1;
    game.EvalDice();
    ASSERT_EQ(game.turnMgr.ItemSelected(0, 12), 1);
    Quindle loaded = game;
    // The pointer is the one part cleared here; the seat, the selection and the tentative score
    // remain. RestoreGame has to find the sheet again from the seat whose turn it is.
    loaded.turnMgr.PlayerData = nullptr;
    loaded.RestoreGame();
    EXPECT_EQ(loaded.turnMgr.PlayerData, &loaded.PlayerData[1]);
    EXPECT_EQ(loaded.turnMgr.Selection.row, 12);
    // Taking the entry back goes through the restored pointer, so the box empties only if that
    // pointer leads to the right sheet.
    loaded.turnMgr.DeleteSelection();
    EXPECT_EQ(loaded.PlayerData[1].ScoreInfo[0].ScoreData[12], EMPTY_BOX);
}

TEST(RandomOrder, HoldsEveryNumberOnce)
{
    Rand rand;
    std::vector<int> order;
    rand.RandAry(1, order);
    EXPECT_EQ(order, std::vector<int>{0});
    for (int attempt = 0; attempt < 20; ++attempt) {
        rand.RandAry(4, order);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
    }
    // Each value is an index into the numbers still left, which close up in order: 3 from
    // {0,1,2,3}, then 0 from {0,1,2}, then index 1 of {1,2}, which is 2, and at last 1.
    ScriptedSource source{3, 0, 1, 0};
    Rand(source).RandAry(4, order);
    EXPECT_EQ(order, (std::vector<int>{3, 0, 2, 1}));
}

}  // namespace
