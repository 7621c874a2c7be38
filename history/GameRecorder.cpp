// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/GameRecorder.h"

#include <chrono>
#include <cstring>

namespace {

// Gathers a game's turns while it is played and completes them into a record at the end. Throw
// adds to the turn in hand, TurnEnded closes that turn and moves it into the record, and Finished
// adds the seats from the final sheets. Throws not yet closed by TurnEnded are missing from the
// result. Finished works on a copy, so the recorder itself stays unchanged.
bool NothingEntered(const Quindle& game)
{
    for (int s = 0; s < game.PlayerCount; ++s)
        for (int c = 0; c < game.Mode; ++c)
            for (const std::int16_t box : game.PlayerData[s].ScoreInfo[c].ScoreData)
                if (box != EMPTY_BOX)
                    return false;
    return true;
}

}  // namespace

GameRecorder::GameRecorder(const Quindle& game)
{
    record.mode = game.Mode;
    // Empty sheets alone are not enough: a first turn restored after a throw would lack that throw
    // in the record.
    record.wholeGame = NothingEntered(game) && game.turnMgr.RollNum == 0;
}

GameRecorder::GameRecorder(int mode)
{
    record.mode = mode;
}

// A seat outside the array makes at() throw std::out_of_range. A seat that is never set counts as
// a person.
void GameRecorder::SetSeatKind(int seat, const SeatKind& kind)
{
    kinds.at(static_cast<std::size_t>(seat)) = kind;
}

void GameRecorder::Throw(const TurnMgr& turn)
{
    RecordedThrow made;
    for (int i = 0; i < DICE_COUNT; ++i) {
        // The flags must still be those the dice were thrown with, so this has to run before the
        // player changes what is held.
        made.held[static_cast<std::size_t>(i)] = turn.diceData.Die[i].selected != 0;
        made.dice[static_cast<std::size_t>(i)] = turn.diceData.Die[i].value;
    }
    current.throws.push_back(made);
}

void GameRecorder::TurnEnded(const Quindle& game)
{
    const SelItem& box = game.turnMgr.Selection;
    current.seat = game.PlayerTurn;
    current.col = box.col;
    current.row = box.row;
    // Without a chosen box the row is -1 and must not be used as an index; the score then stays 0.
    if (box.row >= 0)
        current.score = game.PlayerData[game.PlayerTurn].ScoreInfo[box.col].ScoreData[box.row];
    record.turns.push_back(current);
    // Starts afresh, or the next seat's throws would be added to this turn's.
    current = RecordedTurn{};
}

GameRecord GameRecorder::Finished(const Quindle& game, std::int64_t playedAt) const
{
    GameRecord finished = record;
    finished.playedAt = playedAt;
    for (int s = 0; s < game.PlayerCount; ++s) {
        const PData& sheet = game.PlayerData[s];
        GTotData totals;
        sheet.CalcTotals(game.Mode, totals);
        RecordedSeat seat;
        // strnlen stops after NAME_SIZE bytes, so a name that fills the array without a terminator
        // is not read beyond it.
        seat.name.assign(sheet.Name, strnlen(sheet.Name, NAME_SIZE));
        const SeatKind& kind = kinds[static_cast<std::size_t>(s)];
        seat.computer = kind.IsComputer();
        seat.strength = kind.computer ? StrengthName(*kind.computer) : "";
        seat.total = totals.GrandTotal;
        for (int c = 0; c < game.Mode; ++c) {
            const TotData& column = totals.Tots[c];
            // The bonus shows as a difference between the two sums, such as 63 and 98. The OR
            // keeps what an earlier column earned.
            seat.upperBonus = seat.upperBonus || column.Totals[UPPER_WITH_BONUS] > column.Totals[UPPER_SUM];
            // A box entered with 0 or still empty at -1 does not count.
            seat.fiveAlike = seat.fiveAlike || sheet.ScoreInfo[c].ScoreData[FIVE_OF_A_KIND] == FIVE_OF_A_KIND_SCORE;
        }
        finished.seats.push_back(seat);
    }
    return finished;
}

GameRecord GameRecorder::Finished(const Quindle& game) const
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return Finished(game, std::chrono::duration_cast<std::chrono::seconds>(now).count());
}
