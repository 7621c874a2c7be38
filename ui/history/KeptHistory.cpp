// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history/KeptHistory.h"

#include "ui/history/HistoryWords.h"

KeptHistory::KeptHistory(const StoredFiles& files) : database(files) {}

QString KeptHistory::OpenReport() const
{
    return HistoryOpenReport(database.OpenStatus());
}

void KeptHistory::GameStarted(const Quindle& game)
{
    lastFinished.reset();
    recorder.emplace(game.Mode);
}

void KeptHistory::GameRestored(const Quindle& game)
{
    lastFinished.reset();
    recorder.emplace(game);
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
    lastFinished = recorder->Finished(game);
    recorder.reset();
    return HistoryRecordReport(database.Record(*lastFinished));
}
