// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/access/BoardItems.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

class QNWindow;

// What the board shows at one moment, in the words assistive technology is given.
struct BoardView {
    struct Said {
        QString name;
        QString value;
        bool held = false;
        friend bool operator==(const Said&, const Said&) = default;
    };
    QString boardName;
    QString boardDescription;
    std::map<BoardItem, Said> items;
    std::vector<BoardItem> order;
    std::optional<BoardItem> cursor;
    int throwsMade = 0;
    // the name of the computer at play, empty while a person's turn is on the board
    QString computerName;
    bool thinking = false;
    // whose turn in which round of how many players, so that a turn passed is told from a new game
    int seat = -1;
    int round = 0;
    int players = 0;

    bool FollowsOn(const BoardView& was) const
    {
        return players > 0 && players == was.players && seat == (was.seat + 1) % players &&
               round == was.round + (seat == 0 ? 1 : 0);
    }
    friend bool operator==(const BoardView&, const BoardView&) = default;

    static BoardView Of(const QNWindow& board);
};

// What a player watching the board would notice from one view to the next, in a few
// short sentences: the dice once a throw settles, a hold, a box entered and its score,
// the turn passing, the hall of fame and its new places; in a computer's turn, each of
// its steps told as its own ("Hal holds die 2, five."). Empty when nothing is worth telling.
QString NewsBetween(const BoardView& was, const BoardView& now, const QNWindow& board);
