// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Quindle.h"
#include "engine/SeatKind.h"
#include "history/GameRecord.h"

#include <array>
#include <string>

// Builds the record of a game from what the board shows while it is played: fed
// each throw once its dice have come to rest and been evaluated, each turn as End
// Turn is pressed (before the next seat's turn starts), and the game at its end.
class GameRecorder {
public:
    // a game as it starts, or as it is restored from a saved game (then its earlier
    // turns are not known, and the record says so)
    explicit GameRecorder(const Quindle& game);
    // a new game of `mode`, before its first throw
    explicit GameRecorder(int mode);
    void SetSeatKind(int seat, const SeatKind& kind);

    void Throw(const TurnMgr& turn);
    // the box chosen is the turn's selection, its score the one on the sheet
    void TurnEnded(const Quindle& game);
    // once the last turn has ended; the record of the whole game, ended `playedAt`
    GameRecord Finished(const Quindle& game, std::int64_t playedAt) const;
    GameRecord Finished(const Quindle& game) const;

private:
    GameRecord record;
    std::array<SeatKind, MAX_PLAYERS> kinds;
    RecordedTurn current;
};
