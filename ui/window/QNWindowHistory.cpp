// SPDX-License-Identifier: GPL-3.0-or-later
// QNWindow: the history of games, recorded as a game ends; the statistics and the review.

#include "ui/advice/HintTable.h"
#include "ui/dialogs/ScoreDialog.h"
#include "ui/history/ReviewWindow.h"
#include "ui/history/StatisticsWindow.h"
#include "ui/window/QNWindow.h"

#include <QApplication>

void QNWindow::CeStatistics(TCommandEnabler& ce) const
{
    ce.Enable(history.IsOpen());
}

// Called while the reports are held over the final scores, so that a game that could
// not be recorded is told once they are closed.
void QNWindow::RecordFinishedGame()
{
    const QString unrecorded = history.GameFinished(*quindle);
    if (!unrecorded.isEmpty())
        kept.Report(unrecorded);
}

void QNWindow::OfferReview(ScoreDialog& finalScores)
{
    const std::optional<GameRecord>& game = history.LastFinished();
    // a restored game's first turns are not known, so there is nothing to replay
    if (!game || !game->wholeGame)
        return;
    finalScores.OfferReview([] { return HintTable::Ready(); },
                            [this, played = *game](QWidget* over) { ShowReview(played, 0, over); });
}

void QNWindow::EvStatistics()
{
    if (!history.IsOpen())
        return;
    StatisticsWindow statistics(history.Database(), this);
    connect(&statistics, &StatisticsWindow::reviewRequested, &statistics, [this, &statistics](qint64 id, int seat) {
        if (const std::optional<GameRecord> game = history.Database().Game(id))
            ShowReview(*game, seat, &statistics);
    });
    statistics.exec();
}

void QNWindow::ShowReview(const GameRecord& game, int seat, QWidget* over)
{
    const bool waits = !HintTable::Ready();
    if (waits)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const SingleTable& table = HintTable::Get();
    if (waits)
        QApplication::restoreOverrideCursor();
    ReviewWindow review(game, seat, table, over);
    review.exec();
}
