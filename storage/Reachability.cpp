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
// tentative box and left the flags as they were. Before the turn's first throw has
// settled only the roll button is open, so no die is held. An older copy restored
// such a throw with no timer to finish it, and what was open before the throw went
// on taking clicks: any die could be held or freed, ticks left or not, and a box
// could take the candidate of the throw before, which opens "End Turn".
bool ThrowUnderwayReachable(const Quindle& game)
{
    const TurnMgr& stored = game.turnMgr;
    const Enable& flags = stored.enable;
    if (stored.RollNum >= MAX_THROWS || flags.RollSel != 1)
        return false;
    if (stored.RollNum == 0)
        return flags == Enable{} && stored.Selection.row == -1 &&
               std::none_of(std::begin(stored.diceData.Die), std::end(stored.diceData.Die),
                            [](const DieData& die) { return die.selected != 0; });
    if (flags.BoxSel != 1 || flags.DieSel != 1)
        return false;
    const SelItem& chosen = stored.Selection;
    return chosen.row == -1 ||
           (flags.EndSel == 1 && game.PlayerData[game.PlayerTurn].ScoreInfo[chosen.col].ScoreData[chosen.row] ==
                                     stored.scoreData.ScoreData[chosen.row]);
}

bool TurnReachable(const Quindle& game)
{
    const TurnMgr& stored = game.turnMgr;
    if (StoredMidThrow(stored))
        return ThrowUnderwayReachable(game);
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

// Each finished turn filled at most one box: the seats before the one in turn
// have played TurnCount turns, the others one fewer, and the seat in turn also
// holds its tentative entry. An older copy could end a turn with no box filled
// ("End Turn" of a throw it had restored under way), and that turn counts all the
// same. Each seat came from a dialog line of its own with a name.
bool SeatsReachable(const Quindle& game)
{
    const bool tentative = game.turnMgr.Selection.row != -1;
    bool lineTaken[NAME_LINES] = {};
    for (int seat = 0; seat < game.PlayerCount; ++seat) {
        const PData& sheet = game.PlayerData[seat];
        const int finished = game.TurnCount - (seat >= game.PlayerTurn ? 1 : 0);
        const int mostFilled = finished + (seat == game.PlayerTurn && tentative ? 1 : 0);
        if (FilledBoxes(sheet, game.Mode) > mostFilled || !BoxesScorable(sheet, game.Mode) || sheet.Name[0] == '\0' ||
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

void ReadyStoredThrowToSettle(TurnMgr& turn)
{
    for (DieData& die : turn.diceData.Die)
        if (die.selected != 0)
            die.tossCount = 0;
    turn.DeleteSelection();
    turn.Selection.Init();
}

bool IsReachable(const Quindle& game)
{
    return TurnReachable(game) && SeatsReachable(game);
}
