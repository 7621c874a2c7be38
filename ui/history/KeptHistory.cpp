// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history/KeptHistory.h"

#include "ui/history/HistoryWords.h"

// Follows one game at a time from its start or restore to its stored record. GameStarted or
// GameRestored makes the recorder, Throw and TurnEnded feed it, and GameFinished turns it into a
// record for the database. Without a recorder those last three do nothing.
KeptHistory::KeptHistory(const StoredFiles& files) : database(files) {}

QString KeptHistory::OpenReport() const
{
    return HistoryOpenReport(database.OpenStatus());
}

void KeptHistory::GameStarted(const Quindle& game, const SeatKinds& seats)
{
    lastFinished.reset();
    recorder.emplace(game.Mode);
    Seat(seats);
}

void KeptHistory::GameRestored(const Quindle& game, const SeatKinds& seats)
{
    lastFinished.reset();
    recorder.emplace(game);
    Seat(seats);
}

void KeptHistory::Seat(const SeatKinds& seats)
{
    for (std::size_t seat = 0; seat < seats.size(); ++seat)
        recorder->SetSeatKind(static_cast<int>(seat), seats[seat]);
}

void KeptHistory::Throw(const TurnMgr& turn)
{
    if (recorder)
        recorder->Throw(turn);
}

void KeptHistory::TurnEnded(const Quindle& game)
{
    if (recorder)
        recorder->TurnEnded(game);
}

QString KeptHistory::GameFinished(const Quindle& game)
{
    if (!recorder)
        return {};
    // The record is kept before the database is asked to store it, so LastFinished has it even
    // when the write fails.
    lastFinished = recorder->Finished(game);
    recorder.reset();
    return HistoryRecordReport(database.Record(*lastFinished));
}
