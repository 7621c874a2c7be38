// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/Records.h"
#include "tests/engine/DiceHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <tuple>

namespace {

// Stores the low byte first, the order the images use. A negative value keeps its two's complement
// bits: -2 becomes FE FF.
void PutInt16(std::span<std::uint8_t> bytes, std::size_t offset, int value)
{
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The slot is zeroed before the letters are copied without their terminator, so a name may have at
// most NAME_SIZE - 1 letters; a longer one would lose its closing zero or run into the next field.
void PutName(std::span<std::uint8_t> bytes, std::size_t offset, const char* name)
{
    std::memset(bytes.data() + offset, 0, NAME_SIZE);
    std::memcpy(bytes.data() + offset, name, std::strlen(name));
}

TEST(NamesImage, FirstRunBufferIsFourEmptyNamesAndTriple)
{
    NamesImage expected{};
    // The mode follows four names of 11 bytes, at 4 * 11 = 44. Its high byte is already zero.
    expected[44] = 3;
    EXPECT_EQ(EncodeNames(InputNameBuffer{}), expected);
}

TEST(NamesImage, LinesAndModeRoundTrip)
{
    NamesImage image{};
    PutName(image, 0, "Ann");
    // Ten letters are the longest name a slot takes: they fill bytes 33 to 42, and byte 43 stays
    // zero as the terminator.
    PutName(image, 33, "ABCDEFGHIJ");
    PutInt16(image, 44, 1);
    InputNameBuffer buffer;
    ASSERT_TRUE(DecodeNames(image, buffer));
    EXPECT_STREQ(buffer.name[0], "Ann");
    EXPECT_STREQ(buffer.name[1], "");
    EXPECT_STREQ(buffer.name[3], "ABCDEFGHIJ");
    EXPECT_EQ(buffer.mode, 1);
    EXPECT_EQ(EncodeNames(buffer), image);
}

TEST(NamesImage, ModeOutsideOneToThreeIsKeptForTheDialog)
{
    NamesImage image{};
    PutInt16(image, 44, 7);
    InputNameBuffer buffer;
    // A mode out of range is no ground for refusing a names image, unlike a game image, where 0
    // and 4 are refused.
    ASSERT_TRUE(DecodeNames(image, buffer));
    EXPECT_EQ(buffer.mode, 7);
}

TEST(HiScoreImage, DefaultTableIsThirtyEntriesOfThirteenBytes)
{
    const HiScoreImage image = EncodeHiScore(HiScore{});
    const int first[MODE_COUNT] = {300, 900, 1800};
    const int step[MODE_COUNT] = {10, 25, 50};
    for (int m = 0; m < MODE_COUNT; ++m)
        for (int i = 0; i < HS_PLACES; ++i) {
            // A two-byte score and an 11-byte name make 13 bytes, and ten entries make the 130 of
            // a mode. Mode 1, place 2 starts at 130 + 26 = 156 and holds 900 - 2 * 25 = 850.
            const auto at = static_cast<std::size_t>(130 * m + 13 * i);
            const int score = first[m] - i * step[m];
            EXPECT_EQ(image[at], score & 0xFF);
            EXPECT_EQ(image[at + 1], score >> 8);
            EXPECT_EQ(std::memcmp(image.data() + at + 2, "XXXXXXXXXX\0", NAME_SIZE), 0);
        }
}

TEST(HiScoreImage, EveryScoreComesBackUnchanged)
{
    HiScore table;
    // With 10 standing above the default 290 the table is out of order and must still be taken
    // back, so decoding does not ask for sorted places. The 2250 below needs both bytes, 0x08CA.
    table.Info[0][0].Score = 10;
    table.Info[1][4].Score = 13;
    table.Info[2][9].Score = 26;
    table.Info[2][0].Score = 2250;
    std::snprintf(table.Info[1][4].Name, NAME_SIZE, "Zoe");
    HiScore back;
    back.Init();
    ASSERT_TRUE(DecodeHiScore(EncodeHiScore(table), back));
    EXPECT_EQ(back.Info[0][0].Score, 10);
    EXPECT_EQ(back.Info[1][4].Score, 13);
    EXPECT_STREQ(back.Info[1][4].Name, "Zoe");
    EXPECT_EQ(back.Info[2][9].Score, 26);
    EXPECT_EQ(back.Info[2][0].Score, 2250);
}

// Seat 1 of two in the second round, Double, second throw made, dice 0 and 3 held,
// Chance entered tentatively.
Quindle GameInProgress()
{
    Quindle game;
    game.TurnCount = 2;
    game.PlayerCount = 2;
    game.PlayerTurn = 1;
    game.Mode = DOUBLE_MODE;
    std::snprintf(game.PlayerData[0].Name, NAME_SIZE, "Ann");
    game.PlayerData[0].ColorIndx = 0;
    std::snprintf(game.PlayerData[1].Name, NAME_SIZE, "Bob");
    game.PlayerData[1].ColorIndx = 2;
    // Seat 0 has finished both rounds and holds two boxes; seat 1 holds one and is choosing its
    // second. The later cases that add or drop a box upset this balance.
    game.PlayerData[0].ScoreInfo[1].ScoreData[FULL_HOUSE] = 25;
    game.PlayerData[0].ScoreInfo[0].ScoreData[SIXES] = 18;
    game.PlayerData[1].ScoreInfo[0].ScoreData[ONES] = 3;
    TurnMgr& turn = game.turnMgr;
    turn.Init(&game.PlayerData[1]);
    const int faces[DICE_COUNT] = {5, 2, 5, 5, 1};
    for (int i = 0; i < DICE_COUNT; ++i)
        turn.diceData.Die[i].value = static_cast<std::int16_t>(faces[i]);
    // Evaluated twice for the two throws made, which gives the 2 expected at offset 0. It must
    // precede ItemSelected, which enters a candidate worked out here: Chance is 5 + 2 + 5 + 5 + 1
    // = 18.
    turn.EvalDice(DOUBLE_MODE);
    turn.EvalDice(DOUBLE_MODE);
    turn.diceData.Die[0].selected = 1;
    turn.diceData.Die[3].selected = 1;
    turn.ItemSelected(1, CHANCE);
    turn.enable.EndSel = 1;
    return game;
}

TEST(GameImage, HoldsEveryFieldAtItsOffset)
{
    const GameImage image = EncodeGame(GameInProgress());
    GameImage expected{};
    PutInt16(expected, 0, 2);
    const int faces[DICE_COUNT] = {5, 2, 5, 5, 1};
    for (int k = 0; k < DICE_COUNT; ++k) {
        // A die takes six bytes: value, toss count, hold flag. The toss count at 4 + 6 * k stays
        // zero because no die is rolling.
        PutInt16(expected, static_cast<std::size_t>(2 + 6 * k), faces[k]);
        PutInt16(expected, static_cast<std::size_t>(6 + 6 * k), k == 0 || k == 3);
    }
    PutInt16(expected, 32, 1);  // one 1
    PutInt16(expected, 34, 1);  // one 2
    PutInt16(expected, 40, 3);  // three 5s
    // Ones score 1, Twos 2 and Fives 15. Three equal dice also let row 6 take the sum of 18, as
    // Chance does; the other rows score 0.
    const int candidates[ROW_COUNT] = {1, 2, 0, 0, 15, 0, 18, 0, 0, 0, 0, 0, 18};
    for (int r = 0; r < ROW_COUNT; ++r)
        PutInt16(expected, static_cast<std::size_t>(44 + 2 * r), candidates[r]);
    PutInt16(expected, 70, 1);
    PutInt16(expected, 72, 12);
    PutInt16(expected, 74, 1);
    PutInt16(expected, 76, 1);
    PutInt16(expected, 78, 1);
    PutInt16(expected, 80, 1);
    // Bytes 82 to 85 hold the stored reference and are skipped, so the encoder has to leave them
    // zero. From here come the turn count, the number of players, the seat in turn and the mode.
    PutInt16(expected, 86, 2);
    PutInt16(expected, 88, 2);
    PutInt16(expected, 90, 1);
    PutInt16(expected, 92, 2);
    for (int s = 0; s < MAX_PLAYERS; ++s) {
        // A seat takes 91 bytes: two for the colour, 78 for three columns of 13 boxes, 11 for the
        // name. An empty box is -1, so both its bytes are FF, in vacant seats too. This fill must
        // come before the scores below, which overwrite parts of it.
        const auto p = static_cast<std::size_t>(94 + 91 * s);
        for (std::size_t box = p + 2; box < p + 80; ++box)
            expected[box] = 0xFF;
    }
    PutInt16(expected, 185, 2);
    PutName(expected, 94 + 80, "Ann");
    PutName(expected, 185 + 80, "Bob");
    // Past the colour and the 26 bytes of column 0, row 8 is byte 138. The tentative Chance of
    // seat 1 lies likewise at 185 + 2 + 26 + 24 = 237, stored like a final score.
    PutInt16(expected, 94 + 2 + 26 + 2 * 8, 25);
    PutInt16(expected, 94 + 2 + 2 * 5, 18);
    PutInt16(expected, 185 + 2, 3);
    PutInt16(expected, 185 + 2 + 26 + 2 * 12, 18);
    for (std::size_t i = 0; i < GAME_IMAGE_SIZE; ++i)
        ASSERT_EQ(image[i], expected[i]) << "byte " << i;
}

TEST(GameImage, RoundTripsAndIgnoresTheStoredReference)
{
    const Quindle game = GameInProgress();
    GameImage image = EncodeGame(game);
    // These bytes cannot pass for a null reference, so the decoder must skip them for PlayerData
    // to come out null.
    for (std::size_t i = 82; i < 86; ++i)
        image[i] = 0xAB;
    Quindle back;
    ASSERT_TRUE(DecodeGame(image, back));
    EXPECT_EQ(back.turnMgr.PlayerData, nullptr);
    // RestoreGame turns the decoded PlayerTurn into a pointer to a sheet of this object. Until it
    // has run, the turn has no sheet to write to.
    back.RestoreGame();
    EXPECT_EQ(back.turnMgr.PlayerData, &back.PlayerData[1]);
    GameImage again = EncodeGame(back);
    for (std::size_t i = 82; i < 86; ++i)
        again[i] = 0xAB;
    EXPECT_EQ(again, image);
}

struct Damage {
    const char* what;
    std::size_t offset;
    int value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type.
void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.what << " at " << damage.offset << " = " << damage.value;
}

class DamagedGame : public testing::TestWithParam<Damage> {};

TEST_P(DamagedGame, IsRefusedAndLeavesTheGameAsItWas)
{
    GameImage image = EncodeGame(GameInProgress());
    PutInt16(image, GetParam().offset, GetParam().value);
    Quindle game;
    // 99 is beyond the 26 turns Double allows and is not in the image, so finding it afterwards
    // shows that the refused decode left it alone.
    game.TurnCount = 99;
    EXPECT_FALSE(DecodeGame(image, game));
    EXPECT_EQ(game.TurnCount, 99);
}

// Offset 26 is the value of the fifth die, 66 the candidate of row 11, 150 a box in the third
// column, which Double does not use, and 278 the first box of seat 2 in a game for two. Some
// values are within range but clash with other fields: a count of 2 at 32 makes the counts add up
// to six dice, and selecting row 5 points at a Sixes box that is still empty.
INSTANTIATE_TEST_SUITE_P(EachLimit, DamagedGame,
    testing::Values(Damage{"throws", 0, 4}, Damage{"die value", 2, 7}, Damage{"die value", 26, 0},
                    Damage{"toss count", 4, 9}, Damage{"hold flag", 6, 2}, Damage{"face count", 32, 6},
                    Damage{"counts not five", 32, 2}, Damage{"candidate", 44, 6}, Damage{"candidate", 66, -2},
                    Damage{"selection column", 70, 2}, Damage{"selection row", 72, 13},
                    Damage{"selection of an empty box", 72, 5}, Damage{"flag", 76, 2}, Damage{"turns", 86, 0},
                    Damage{"turns", 86, 27}, Damage{"players", 88, 0}, Damage{"players", 88, 5},
                    Damage{"seat in turn", 90, 2}, Damage{"mode", 92, 0}, Damage{"mode", 92, 4},
                    Damage{"colour", 94, 4}, Damage{"colour", 185, -1}, Damage{"box", 96, 6},
                    Damage{"box", 96 + 24, 31}, Damage{"column beyond the mode", 94 + 54 + 2, 3},
                    Damage{"vacant seat", 276 + 2, 1}));

// Games whose every field lies within its limits but which no play reaches.
struct Unreachable {
    const char* what;
    std::function<void(Quindle&)> change;
};

void PrintTo(const Unreachable& c, std::ostream* out)
{
    *out << c.what;
}

// Seat 0 of two in the first round, Single, before the first throw.
Quindle TurnStarted()
{
    Quindle game;
    game.TurnCount = 1;
    game.PlayerCount = 2;
    game.Mode = SINGLE_MODE;
    std::snprintf(game.PlayerData[0].Name, NAME_SIZE, "Ann");
    std::snprintf(game.PlayerData[1].Name, NAME_SIZE, "Bob");
    game.PlayerData[1].ColorIndx = 1;
    game.turnMgr.Init(&game.PlayerData[0]);
    return game;
}

// GameInProgress as an older copy stored it while its third throw rolled: die 0
// held, the tentative Chance taken back, "End Turn" still on the board.
Quindle MidThrow()
{
    Quindle game = GameInProgress();
    TurnMgr& turn = game.turnMgr;
    // The score has to leave the sheet while Selection still tells which box it is in. Clearing
    // Selection first would leave an 18 that no selection explains.
    turn.DeleteSelection();
    turn.Selection.Init();
    turn.diceData.Die[3].selected = 0;
    // Dice not held get tosses still to come, while die 0 keeps 0. RollNum stays at 2 until the
    // throw is evaluated, so faces, counts and candidates are those of the second throw.
    for (int i = 1; i < DICE_COUNT; ++i)
        turn.diceData.Die[i].tossCount = 4;
    return game;
}

// The game the changes are made to.
struct Start {
    const char* what;
    Quindle (*make)();
};

void PrintTo(const Start& start, std::ostream* out)
{
    *out << start.what;
}

class UnreachableGame : public testing::TestWithParam<std::tuple<Start, Unreachable>> {};

TEST_P(UnreachableGame, IsRefused)
{
    Quindle game = std::get<0>(GetParam()).make();
    // make() returned the game by value, so the turn may still refer to the object inside that
    // function. This points it at the local copy before a change works through it.
    game.RestoreGame();
    Quindle untouched;
    // If the start itself were refused, the refusal below would prove nothing about the change.
    ASSERT_TRUE(DecodeGame(EncodeGame(game), untouched)) << "the game before the change";
    std::get<1>(GetParam()).change(game);
    Quindle back;
    back.TurnCount = 99;
    EXPECT_FALSE(DecodeGame(EncodeGame(game), back));
    EXPECT_EQ(back.TurnCount, 99);
}

// Before the first throw the roll button is open, the boxes are closed, no die is held, five sixes
// show and there are no candidates. With seat 0 in turn in round one no box is filled yet, so a
// single point in seat 1's Ones is too much.
INSTANTIATE_TEST_SUITE_P(BeforeTheFirstThrow, UnreachableGame, testing::Combine(testing::Values(Start{"a turn started", TurnStarted}), testing::Values(
    Unreachable{"boxes open", [](Quindle& g) { g.turnMgr.enable.BoxSel = 1; }},
    Unreachable{"roll button closed", [](Quindle& g) { g.turnMgr.enable.RollSel = 0; }},
    Unreachable{"a die held", [](Quindle& g) { g.turnMgr.diceData.Die[2].selected = 1; }},
    Unreachable{"a die not a six", [](Quindle& g) { g.turnMgr.diceData.Die[4].value = 3; }},
    Unreachable{"a candidate", [](Quindle& g) { g.turnMgr.scoreData.ScoreData[CHANCE] = 30; }},
    Unreachable{"a full column in the first turn", [](Quindle& g) {
        // Each score is possible by itself, 5 being the least Chance, so what is wrong is their
        // number: 13 boxes filled in round one.
        for (int row = 0; row < ROW_COUNT; ++row)
            g.PlayerData[0].AddItem(0, row, row == CHANCE ? 5 : 0);
    }},
    Unreachable{"a box filled by the seat after", [](Quindle& g) { g.PlayerData[1].AddItem(0, ONES, 1); }},
    Unreachable{"a seat without a name", [](Quindle& g) { g.PlayerData[1].Name[0] = '\0'; }},
    Unreachable{"two seats from one line", [](Quindle& g) { g.PlayerData[1].ColorIndx = 0; }})));

// After a throw the fields must agree with the dice and with one another. A 3 on die 1 contradicts
// the count of one 2, and the tentative Chance must be 18, not 30. Sheets are held to what dice
// can give: 17 is no multiple of six, and five dice add up to at least 5. The two Chance cases
// empty Sixes first, so seat 0 still has two boxes for two rounds.
INSTANTIATE_TEST_SUITE_P(AfterAThrow, UnreachableGame, testing::Combine(testing::Values(Start{"a second throw made", GameInProgress}), testing::Values(
    Unreachable{"a fourth throw open", [](Quindle& g) { g.turnMgr.RollNum = 3; }},
    Unreachable{"dice closed with a throw left", [](Quindle& g) { g.turnMgr.enable.DieSel = 0; }},
    Unreachable{"boxes closed", [](Quindle& g) { g.turnMgr.enable.BoxSel = 0; }},
    Unreachable{"End Turn closed with a box chosen", [](Quindle& g) { g.turnMgr.enable.EndSel = 0; }},
    Unreachable{"counts of other dice", [](Quindle& g) { g.turnMgr.diceData.Die[1].value = 3; }},
    Unreachable{"a candidate the dice do not score", [](Quindle& g) { g.turnMgr.scoreData.ScoreData[SIXES] = 6; }},
    Unreachable{"a tentative box that is not its candidate", [](Quindle& g) { g.PlayerData[1].ScoreInfo[1].ScoreData[CHANCE] = 30; }},
    Unreachable{"the seat in turn one box ahead", [](Quindle& g) { g.PlayerData[1].AddItem(0, TWOS, 2); }},
    Unreachable{"Sixes holding 17", [](Quindle& g) { g.PlayerData[0].ScoreInfo[0].ScoreData[SIXES] = 17; }},
    Unreachable{"a Full House of 20", [](Quindle& g) { g.PlayerData[0].ScoreInfo[1].ScoreData[FULL_HOUSE] = 20; }},
    Unreachable{"a Chance of 0", [](Quindle& g) { g.PlayerData[0].ScoreInfo[0].ScoreData[SIXES] = EMPTY_BOX; g.PlayerData[0].AddItem(0, CHANCE, 0); }},
    Unreachable{"a Chance of 4", [](Quindle& g) { g.PlayerData[0].ScoreInfo[0].ScoreData[SIXES] = EMPTY_BOX; g.PlayerData[0].AddItem(0, CHANCE, 4); }})));

INSTANTIATE_TEST_SUITE_P(ThrowUnderway, UnreachableGame, testing::Combine(testing::Values(Start{"a third throw rolling", MidThrow}), testing::Values(
    Unreachable{"the roll button closed", [](Quindle& g) { g.turnMgr.enable.RollSel = 0; }},
    Unreachable{"no throw left", [](Quindle& g) { g.turnMgr.RollNum = 3; }},
    Unreachable{"the dice closed", [](Quindle& g) { g.turnMgr.enable.DieSel = 0; }},
    Unreachable{"a box chosen with End Turn closed", [](Quindle& g) {
        g.turnMgr.ItemSelected(1, CHANCE);
        g.turnMgr.enable.EndSel = 0;
    }},
    Unreachable{"a box chosen that is not its candidate", [](Quindle& g) {
        g.turnMgr.ItemSelected(1, CHANCE);
        g.PlayerData[1].ScoreInfo[1].ScoreData[CHANCE] = 21;
    }},
    Unreachable{"boxes open in the first throw", [](Quindle& g) {
        // RollNum 0 makes this the first throw. End Turn and the dice are closed and die 0 joins
        // the rolling dice, so the boxes are what is left open too early.
        g.turnMgr.RollNum = 0;
        g.turnMgr.enable.EndSel = 0;
        g.turnMgr.enable.DieSel = 0;
        g.turnMgr.diceData.Die[0].selected = 0;
        g.turnMgr.diceData.Die[0].tossCount = 3;
    }},
    Unreachable{"a die held in the first throw", [](Quindle& g) {
        g.turnMgr.RollNum = 0;
        // The flags go back to their defaults, and die 0 is still held from MidThrow although a
        // first throw rolls all five dice.
        g.turnMgr.enable = Enable{};
    }})));

// Games on the accepting side of every limit.
struct Reachable {
    const char* what;
    std::function<Quindle()> make;
};

void PrintTo(const Reachable& c, std::ostream* out)
{
    *out << c.what;
}

// The last turn of the mode for four players, every box but the last seat's last
// Chance given up or filled with the least a throw gives, that Chance entered now.
Quindle LastTurn(int mode)
{
    Quindle game;
    game.Mode = static_cast<std::int16_t>(mode);
    game.PlayerCount = MAX_PLAYERS;
    game.PlayerTurn = MAX_PLAYERS - 1;
    game.TurnCount = static_cast<std::int16_t>(TURNS_PER_COLUMN * mode);
    for (int seat = 0; seat < MAX_PLAYERS; ++seat) {
        PData& sheet = game.PlayerData[seat];
        std::snprintf(sheet.Name, NAME_SIZE, "P%d", seat);
        sheet.ColorIndx = static_cast<std::int16_t>(MAX_PLAYERS - 1 - seat);
        for (int col = 0; col < mode; ++col)
            for (int row = 0; row < ROW_COUNT; ++row)
                sheet.AddItem(col, row, row == CHANCE ? 5 : 0);
    }
    // Reopens the one box this turn is to fill. With it filled, the last seat would be a box ahead
    // of its turn.
    game.PlayerData[MAX_PLAYERS - 1].DelItem(mode - 1, CHANCE);
    game.turnMgr.Init(&game.PlayerData[MAX_PLAYERS - 1]);
    // Set after Init and evaluated before the choice, because ItemSelected enters the candidate,
    // here 5 * 6 = 30.
    SetDice(game.turnMgr, {6, 6, 6, 6, 6});
    game.EvalDice();
    game.turnMgr.ItemSelected(mode - 1, CHANCE);
    game.turnMgr.enable.EndSel = 1;
    return game;
}

class ReachableGame : public testing::TestWithParam<Reachable> {};

TEST_P(ReachableGame, IsAcceptedAndComesBackUnchanged)
{
    Quindle game = GetParam().make();
    game.RestoreGame();
    const GameImage image = EncodeGame(game);
    Quindle back;
    ASSERT_TRUE(DecodeGame(image, back));
    EXPECT_EQ(EncodeGame(back), image);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, ReachableGame, testing::Values(
    Reachable{"the last turn of Single", [] { return LastTurn(SINGLE_MODE); }},
    Reachable{"the last turn of Double", [] { return LastTurn(DOUBLE_MODE); }},
    Reachable{"the last turn of Triple", [] { return LastTurn(TRIPLE_MODE); }},
    Reachable{"the largest Chance and colour index 3", [] {
        Quindle game = GameInProgress();
        game.PlayerData[0].DelItem(0, SIXES);
        game.PlayerData[0].AddItem(0, CHANCE, 30);
        game.PlayerData[1].ColorIndx = 3;
        return game;
    }},
    Reachable{"a tentative 0", [] {
        Quindle game = GameInProgress();
        game.RestoreGame();
        // No die shows a four, so the candidate is 0. That is a filled box, unlike the -1 of an
        // empty one.
        game.turnMgr.ItemSelected(1, FOURS);
        return game;
    }},
    Reachable{"the largest score of every row", [] {
        Quindle game = LastTurn(SINGLE_MODE);
        const int most[ROW_COUNT] = {5, 10, 15, 20, 25, 30, 30, 30, 25, 30, 40, 50, 30};
        for (int seat = 0; seat < MAX_PLAYERS - 1; ++seat)
            std::copy(std::begin(most), std::end(most), game.PlayerData[seat].ScoreInfo[0].ScoreData);
        return game;
    }},
    Reachable{"counts left from the last turn before a throw", [] {
        Quindle game = TurnStarted();
        // Five threes are counted while the dice show sixes. Before a throw the counts are not
        // held against the dice; after one they are.
        game.turnMgr.diceInfo.cnt[2] = 5;
        return game;
    }},
    Reachable{"a throw an older copy stored while it rolled", MidThrow},
    // what that copy's clicks made of such a throw once restored, with no timer to finish it
    Reachable{"a rolling die held after the older copy's Restore", [] {
        Quindle game = MidThrow();
        game.turnMgr.diceData.Die[1].selected = 1;
        return game;
    }},
    Reachable{"a box chosen after the older copy's Restore", [] {
        Quindle game = MidThrow();
        game.RestoreGame();
        game.turnMgr.ItemSelected(1, CHANCE);
        return game;
    }},
    Reachable{"dice freed after the older copy's Restore of a throw of five held dice", [] {
        Quindle game = MidThrow();
        for (DieData& die : game.turnMgr.diceData.Die)
            die.tossCount = 0;
        return game;
    }},
    Reachable{"a turn ended with no box after the older copy's Restore", [] {
        Quindle game = GameInProgress();
        // Seat 0 now has one box after two rounds. A seat behind its turns is accepted, while one
        // ahead of them is refused.
        game.PlayerData[0].DelItem(1, FULL_HOUSE);
        return game;
    }},
    Reachable{"an older copy's throw of five held dice", [] {
        Quindle game = GameInProgress();
        game.RestoreGame();
        game.turnMgr.DeleteSelection();
        game.turnMgr.Selection.Init();
        for (DieData& die : game.turnMgr.diceData.Die)
            die.selected = 1;
        return game;
    }}));

TEST(HiScoreImage, LargestScoreOfEachModeIsKept)
{
    HiScore table;
    // The limits are 375 for one column, then 3 and 6 times that. One point more is refused in
    // each mode.
    table.Info[0][0].Score = 375;
    table.Info[1][0].Score = 1125;
    table.Info[2][0].Score = 2250;
    HiScore back;
    ASSERT_TRUE(DecodeHiScore(EncodeHiScore(table), back));
    EXPECT_EQ(EncodeHiScore(back), EncodeHiScore(table));
}

// What a refused image would have filled keeps what it held, though the image's
// other names and numbers are sound.
TEST(DamagedImages, NameWithoutItsTerminatorIsRefusedAndChangesNothing)
{
    GameImage game = EncodeGame(GameInProgress());
    std::memset(game.data() + 94 + 80, 'A', NAME_SIZE);
    Quindle quindle;
    quindle.TurnCount = 99;
    EXPECT_FALSE(DecodeGame(game, quindle));
    EXPECT_EQ(quindle.TurnCount, 99);

    NamesImage names{};
    // Slot 0 is sound and comes before the unterminated slot 2. A decoder that stored names as it
    // read them would have replaced "Ann" before refusing.
    PutName(names, 0, "Zed");
    std::memset(names.data() + 22, 'B', NAME_SIZE);
    PutInt16(names, 44, 1);
    InputNameBuffer buffer;
    std::snprintf(buffer.name[0], NAME_SIZE, "Ann");
    buffer.mode = 2;
    EXPECT_FALSE(DecodeNames(names, buffer));
    EXPECT_STREQ(buffer.name[0], "Ann");
    EXPECT_STREQ(buffer.name[2], "");
    EXPECT_EQ(buffer.mode, 2);

    HiScore zed;
    std::snprintf(zed.Info[0][0].Name, NAME_SIZE, "Zed");
    HiScoreImage table = EncodeHiScore(zed);
    std::memset(table.data() + 130 + 2, 'C', NAME_SIZE);
    HiScore hiScore;
    EXPECT_FALSE(DecodeHiScore(table, hiScore));
    EXPECT_EQ(EncodeHiScore(hiScore), EncodeHiScore(HiScore{}));
}

TEST(DamagedImages, WrongSizesAndAllOnesAreRefused)
{
    std::vector<std::uint8_t> ones(GAME_IMAGE_SIZE + 1, 0xFF);
    Quindle game;
    InputNameBuffer buffer;
    HiScore table;
    for (const std::size_t size : {std::size_t{0}, GAME_IMAGE_SIZE - 1, GAME_IMAGE_SIZE + 1})
        EXPECT_FALSE(DecodeGame(std::span(ones).first(size), game));
    // The size is right here, so the content must be refused: the throw count, for one, reads as
    // -1.
    EXPECT_FALSE(DecodeGame(std::span(ones).first(GAME_IMAGE_SIZE), game));
    EXPECT_FALSE(DecodeNames(std::span(ones).first(NAMES_IMAGE_SIZE), buffer));
    EXPECT_FALSE(DecodeNames(std::span(ones).first(NAMES_IMAGE_SIZE - 1), buffer));
    EXPECT_FALSE(DecodeHiScore(std::span(ones).first(HISCORE_IMAGE_SIZE), table));
    EXPECT_FALSE(DecodeHiScore(std::span(ones).first(HISCORE_IMAGE_SIZE + 1), table));
}

// Every place holds the default's name or a player's; a table with an empty one,
// such as a file of zeros, was written by no copy of the program.
TEST(DamagedImages, HallOfFameWithAnEmptyNameIsRefused)
{
    HiScore table;
    // The first, a middle and the last of the thirty places. Place 17 is Info[1][7], with its name
    // at 13 * 17 + 2 = 223.
    for (const std::size_t place : {std::size_t{0}, std::size_t{17}, std::size_t{29}}) {
        HiScoreImage image = EncodeHiScore(HiScore{});
        image[13 * place + 2] = 0;
        EXPECT_FALSE(DecodeHiScore(image, table)) << place;
    }
    EXPECT_FALSE(DecodeHiScore(std::vector<std::uint8_t>(HISCORE_IMAGE_SIZE, 0), table));
    // the default and a table after play are taken back
    HiScore played;
    played.Update(1, 375, "Ann");
    played.Update(3, 2000, "B");
    for (const HiScore& kept : {HiScore{}, played}) {
        ASSERT_TRUE(DecodeHiScore(EncodeHiScore(kept), table));
        EXPECT_EQ(EncodeHiScore(table), EncodeHiScore(kept));
    }
}

TEST(DamagedImages, HallOfFameScoreBeyondWhatTheModeCanHoldIsRefused)
{
    HiScore table;
    for (const auto& [mode, score] : {std::pair{1, 376}, std::pair{2, 1126}, std::pair{3, 2251}, std::pair{1, -1}}) {
        HiScoreImage image = EncodeHiScore(HiScore{});
        PutInt16(image, static_cast<std::size_t>(130 * (mode - 1)), score);
        EXPECT_FALSE(DecodeHiScore(image, table)) << mode << " " << score;
    }
}

}  // namespace
