// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/Reachability.h"

#include "storage/InputNameBuffer.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <iterator>

namespace {

constexpr int MOST_A_BOX_HOLDS = FIVE_OF_A_KIND_SCORE;

using RowValues = std::array<std::bitset<MOST_A_BOX_HOLDS + 1>, ROW_COUNT>;

// Every score that each row can be given, as the turn's own scoring works it out
// over all throws of five dice, with and without a five of a kind's joker.
RowValues ScorableValues()
{
    RowValues values;
    for (int code = 0; code < ORDERED_THROW_COUNT; ++code) {
        DiceData dice;
        for (int i = 0, rest = code; i < DICE_COUNT; ++i, rest /= FACE_COUNT)
            dice.Die[i].value = static_cast<std::int16_t>(rest % FACE_COUNT + 1);
        const bool fiveAlike = std::all_of(std::begin(dice.Die), std::end(dice.Die),
                                           [&](const DieData& die) { return die.value == dice.Die[0].value; });
        for (const bool joker : {false, true}) {
            if (joker && !fiveAlike)
                continue;
            PData sheet;
            if (joker) {
                sheet.AddItem(0, dice.Die[0].value - 1, 0);
                sheet.AddItem(0, FIVE_OF_A_KIND, 0);
            }
            TurnMgr turn;
            turn.Init(&sheet);
            turn.diceData = dice;
            turn.EvalDice(SINGLE_MODE);
            for (int row = 0; row < ROW_COUNT; ++row)
                if (!sheet.RowFilled(SINGLE_MODE, row))
                    values[static_cast<std::size_t>(row)].set(static_cast<std::size_t>(turn.scoreData.ScoreData[row]));
        }
    }
    return values;
}

bool Scorable(int row, int box)
{
    static const RowValues values = ScorableValues();
    return box == EMPTY_BOX ||
           (box >= 0 && box <= MOST_A_BOX_HOLDS && values[static_cast<std::size_t>(row)].test(static_cast<std::size_t>(box)));
}

// Before its first throw a turn is exactly as it started; the face counts are
// the previous turn's and nothing reads them.
bool TurnAsItStarted(const TurnMgr& stored)
{
    PData sheet;
    TurnMgr started;
    started.Init(&sheet);
    return stored.diceData == started.diceData && stored.enable == started.enable &&
           stored.scoreData == started.scoreData && stored.Selection.row == started.Selection.row;
}

// After a throw has settled, the counts, candidates and flags are what scoring
// the dice on the sheet as it was then gives; a box taken since holds its row's
// candidate and opens "End Turn".
bool TurnAfterItsLastThrow(const Quindle& game)
{
    const TurnMgr& stored = game.turnMgr;
    PData sheet = game.PlayerData[game.PlayerTurn];
    const SelItem& chosen = stored.Selection;
    const bool tentative = chosen.row != -1;
    if (tentative) {
        if (sheet.ScoreInfo[chosen.col].ScoreData[chosen.row] != stored.scoreData.ScoreData[chosen.row])
            return false;
        sheet.DelItem(chosen.col, chosen.row);
    }
    TurnMgr settled = stored;
    settled.PlayerData = &sheet;
    settled.RollNum = static_cast<std::int16_t>(stored.RollNum - 1);
    settled.EvalDice(game.Mode);
    if (tentative)
        settled.enable.EndSel = 1;
    return stored.diceInfo == settled.diceInfo && stored.scoreData == settled.scoreData &&
           stored.enable == settled.enable;
}

// A throw under way was started from an open roll button, took back the turn's
// tentative box and left the flags as they were; held dice do not roll.
bool ThrowUnderwayReachable(const TurnMgr& stored)
{
    const Enable& flags = stored.enable;
    const std::int16_t thrown = stored.RollNum > 0 ? 1 : 0;
    if (stored.RollNum >= MAX_THROWS || flags.RollSel != 1 || flags.BoxSel != thrown || flags.DieSel != thrown ||
        flags.EndSel > thrown || stored.Selection.row != -1)
        return false;
    bool rolling = false;
    bool anyHeld = false;
    bool allHeld = true;
    for (const DieData& die : stored.diceData.Die) {
        const bool held = die.selected != 0;
        if (held && die.tossCount > 0)
            return false;
        rolling = rolling || die.tossCount > 0;
        anyHeld = anyHeld || held;
        allHeld = allHeld && held;
    }
    // no die is held before the turn's first throw; with every die held the
    // throw is one tick that changes no die
    return (thrown == 1 || !anyHeld) && (rolling || allHeld);
}

bool TurnReachable(const Quindle& game)
{
    const TurnMgr& stored = game.turnMgr;
    if (StoredMidThrow(stored))
        return ThrowUnderwayReachable(stored);
    return stored.RollNum == 0 ? TurnAsItStarted(stored) : TurnAfterItsLastThrow(game);
}

int FilledBoxes(const PData& sheet, int mode)
{
    int filled = 0;
    for (int col = 0; col < mode; ++col)
        filled += static_cast<int>(std::count_if(std::begin(sheet.ScoreInfo[col].ScoreData),
                                                 std::end(sheet.ScoreInfo[col].ScoreData),
                                                 [](int box) { return box != EMPTY_BOX; }));
    return filled;
}

bool BoxesScorable(const PData& sheet, int mode)
{
    for (int col = 0; col < mode; ++col)
        for (int row = 0; row < ROW_COUNT; ++row)
            if (!Scorable(row, sheet.ScoreInfo[col].ScoreData[row]))
                return false;
    return true;
}

// Each finished turn filled one box: the seats before the one in turn have
// played TurnCount turns, the others one fewer, and the seat in turn also holds
// its tentative entry. Each seat came from a dialog line of its own with a name.
bool SeatsReachable(const Quindle& game)
{
    const bool tentative = game.turnMgr.Selection.row != -1;
    bool lineTaken[NAME_LINES] = {};
    for (int seat = 0; seat < game.PlayerCount; ++seat) {
        const PData& sheet = game.PlayerData[seat];
        const int finished = game.TurnCount - (seat >= game.PlayerTurn ? 1 : 0);
        const int filled = finished + (seat == game.PlayerTurn && tentative ? 1 : 0);
        if (FilledBoxes(sheet, game.Mode) != filled || !BoxesScorable(sheet, game.Mode) || sheet.Name[0] == '\0' ||
            lineTaken[sheet.ColorIndx])
            return false;
        lineTaken[sheet.ColorIndx] = true;
    }
    return true;
}

}  // namespace

bool StoredMidThrow(const TurnMgr& turn)
{
    const bool diceRolling = std::any_of(std::begin(turn.diceData.Die), std::end(turn.diceData.Die),
                                         [](const DieData& die) { return die.tossCount > 0; });
    return diceRolling || (turn.enable.EndSel == 1 && turn.Selection.row == -1);
}

bool IsReachable(const Quindle& game)
{
    return TurnReachable(game) && SeatsReachable(game);
}
