// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryStatistics.h"

#include "advisor/SingleOptimum.h"
#include "engine/ScoreSheet.h"
#include "history/HistoryDatabase.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// Works out each player's figures for each mode from the recorded games in one pass. StatisticsOf
// reads the rows sorted by name and mode, so that a group's games follow one another, and gathers
// totals and counts in the last element of the result. When the group ends, Complete derives the
// average, deviation and shares from them. It divides by the number of games, so a group must hold
// at least one.
void Complete(PlayerFigures& figures, int bonuses, int fiveAlikes)
{
    const double games = figures.games;
    double sum = 0.0;
    for (const TotalOnDate& game : figures.totals)
        sum += game.total;
    figures.average = sum / games;
    double squares = 0.0;
    for (const TotalOnDate& game : figures.totals)
        squares += (game.total - figures.average) * (game.total - figures.average);
    // Totals of 200 and 220 average 210; the squares add up to 200, divided by 1, and the
    // deviation is about 14.1. A single game would divide by zero.
    figures.deviation = figures.games > 1 ? std::sqrt(squares / (games - 1)) : 0.0;
    figures.bonusShare = bonuses / games;
    figures.fiveAlikeShare = fiveAlikes / games;
    if (figures.mode == SINGLE_MODE)
        figures.optimum = SINGLE_OPTIMUM;
}

}  // namespace

std::vector<PlayerFigures> StatisticsOf(const HistoryDatabase& history)
{
    std::vector<PlayerFigures> all;
    if (!history.IsOpen())
        return all;
    QSqlQuery query(history.Connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT seat.name, game.mode, game.played_at, seat.total, seat.upper_bonus, "
                                   "seat.five_alike, game.id, seat.seat FROM seat JOIN game ON game.id = seat.game_id "
                                   "ORDER BY seat.name, game.mode, game.played_at, game.id")))
        return all;
    int bonuses = 0;
    int fiveAlikes = 0;
    while (query.next()) {
        const std::string name = query.value(0).toString().toLatin1().toStdString();
        const int mode = query.value(1).toInt();
        // A change of name or mode closes the running group and starts the next with its counters
        // at 0.
        if (all.empty() || all.back().name != name || all.back().mode != mode) {
            if (!all.empty())
                Complete(all.back(), bonuses, fiveAlikes);
            PlayerFigures started;
            started.name = name;
            started.mode = mode;
            all.push_back(std::move(started));
            bonuses = fiveAlikes = 0;
        }
        PlayerFigures& figures = all.back();
        const int total = query.value(3).toInt();
        figures.totals.push_back({query.value(2).toLongLong(), total, query.value(6).toLongLong(), query.value(7).toInt()});
        // The first total is taken as it is, not compared with the initial 0.
        figures.best = figures.games == 0 ? total : std::max(figures.best, total);
        ++figures.games;
        bonuses += query.value(4).toInt();
        fiveAlikes += query.value(5).toInt();
    }
    // No row follows the last group to close it, so it is completed here.
    if (!all.empty())
        Complete(all.back(), bonuses, fiveAlikes);
    return all;
}
