// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/GameRecorder.h"
#include "history/HistoryDatabase.h"

#include <QString>

#include <array>
#include <optional>

class StoredFiles;

// The board window's history of games: opened beside the three files, fed what the
// board shows while a game is played, and written once the game has ended. Play
// never waits on it: a history that could not be opened records nothing.
//
// A restored game is recorded from the restore on and marked so (its earlier turns
// are not known): its final totals are those of a game played to its end, so they
// count in the statistics, and the review says it cannot replay it. A restore that
// leaves its saved game on the disk (it could not be removed) records nothing, since
// the same game could be restored and finished again and count twice.
class KeptHistory {
public:
    explicit KeptHistory(const StoredFiles& files);

    // what opening the history found, in the player's words; empty when there is nothing to tell
    QString OpenReport() const;
    bool IsOpen() const { return database.IsOpen(); }
    const HistoryDatabase& Database() const { return database; }

    // who plays each seat of a game, in its seat order
    using SeatKinds = std::array<SeatKind, MAX_PLAYERS>;
    // a new game, after its first seat is drawn
    void GameStarted(const Quindle& game, const SeatKinds& seats);
    // a game restored, before a throw it was saved in settles
    void GameRestored(const Quindle& game, const SeatKinds& seats);
    // the game on the board is not recorded
    void StopRecording() { recorder.reset(); }
    // the throw has come to rest and its dice are evaluated
    void Throw(const TurnMgr& turn);
    // End Turn, before the next seat's turn starts
    void TurnEnded(const Quindle& game);
    // The game has ended: it is recorded; what the player must be told, empty when it was recorded.
    QString GameFinished(const Quindle& game);
    // the game that ended last, recorded or not; none before a game has ended
    const std::optional<GameRecord>& LastFinished() const { return lastFinished; }

private:
    void Seat(const SeatKinds& seats);

    HistoryDatabase database;
    std::optional<GameRecorder> recorder;
    std::optional<GameRecord> lastFinished;
};
