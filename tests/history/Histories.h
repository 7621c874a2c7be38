// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/GameRecord.h"
#include "history/HistoryDatabase.h"

#include <QSqlQuery>
#include <QVariant>

#include <string>

// a game of one seat with only its totals; the turns do not matter to the figures
inline GameRecord TotalsOnly(const std::string& name, int mode, int total, std::int64_t playedAt, bool bonus = false,
                             bool fiveAlike = false)
{
    GameRecord game;
    game.mode = mode;
    game.playedAt = playedAt;
    RecordedSeat seat;
    seat.name = name;
    seat.total = total;
    seat.upperBonus = bonus;
    seat.fiveAlike = fiveAlike;
    game.seats.push_back(seat);
    return game;
}

// one turn of a new Single sheet: a full house in the first throw, entered in Chance
inline GameRecord ChanceOfTwelveOnAFullHouse()
{
    GameRecord game = TotalsOnly("Ada", SINGLE_MODE, 12, 0);
    RecordedTurn turn;
    turn.throws.push_back({{}, {2, 3, 2, 3, 2}});
    turn.col = 0;
    turn.row = CHANCE;
    turn.score = 12;
    game.turns.push_back(turn);
    return game;
}

// what SQLite's own check says of the file, through a connection of its own
inline std::string IntegrityOf(const std::string& path)
{
    const QString name = QStringLiteral("integrity-probe");
    std::string verdict;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QString::fromStdString(path));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                verdict = query.value(0).toString().toStdString();
            else
                verdict = query.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return verdict;
}
