// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ScoreSheet.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One throw of a turn: the dice held as it was made, and the faces after it.
struct RecordedThrow {
    std::array<bool, DICE_COUNT> held{};
    std::array<int, DICE_COUNT> dice{};
    friend bool operator==(const RecordedThrow&, const RecordedThrow&) = default;
};

// One turn: whose it was, its throws, and the box it entered with the score there.
struct RecordedTurn {
    int seat = 0;
    std::vector<RecordedThrow> throws;
    int col = -1;
    int row = -1;
    int score = 0;
    friend bool operator==(const RecordedTurn&, const RecordedTurn&) = default;
};

// A seat of the game and how it ended.
struct RecordedSeat {
    std::string name;
    bool computer = false;
    std::string strength;  // a computer seat's strength, in words; empty for a person
    int total = 0;
    bool upperBonus = false;  // earned in at least one column
    bool fiveAlike = false;   // "5 of a Kind" holds its full score in at least one column
    friend bool operator==(const RecordedSeat&, const RecordedSeat&) = default;
};

// A game played to its end.
struct GameRecord {
    std::int64_t playedAt = 0;  // when it ended, seconds since 1970 (UTC)
    int mode = SINGLE_MODE;
    std::vector<RecordedSeat> seats;
    std::vector<RecordedTurn> turns;
    // false when the game was restored from a saved game: its turns start there
    bool wholeGame = true;
    friend bool operator==(const GameRecord&, const GameRecord&) = default;

    // the turns of one seat, in order
    std::vector<const RecordedTurn*> TurnsOf(int seat) const;
};
