// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/GameRecord.h"

#include <cstddef>
#include <string>
#include <vector>

class SingleTable;

// One choice of a turn held against best play: the dice kept after a throw (keeping
// all five is entering now), or the box a final throw went into.
struct ReviewedDecision {
    enum class Kind { Keep, Enter };
    Kind kind = Kind::Keep;
    int turn = 0;       // the seat's own turn, from 1
    int afterThrow = 0;  // the throw it followed, 1 to 3
    std::string played;  // what the player did, in words
    std::string best;    // what best play would have done
    double cost = 0.0;   // the expected points lost against best play, 0 or more
    double expectedAfter = 0.0;  // the expected final total after the player's choice
};

// One seat's game against best play: exact in Single, the advisor's estimate in
// Double and Triple.
struct GameReview {
    int seat = 0;
    int mode = 0;
    std::string name;
    bool exact = false;
    // false for a game restored from a saved game: its first turns are not known
    bool reviewable = false;
    int finalTotal = 0;
    double expectedAtStart = 0.0;
    std::vector<ReviewedDecision> decisions;  // in the order made

    // the costliest first, ties in the order made
    std::vector<ReviewedDecision> Costliest(std::size_t count) const;
    double TotalCost() const;
    // the expected final total before the first throw and after each decision
    std::vector<double> ExpectedAlong() const;
};

GameReview ReviewGame(const GameRecord& game, int seat, const SingleTable& table);
