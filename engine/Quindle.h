// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Rand.h"
#include "engine/ScoreSheet.h"
#include "engine/TurnMgr.h"

#include <vector>

inline constexpr int MAX_PLAYERS = 4;
inline constexpr int TURNS_PER_COLUMN = ROW_COUNT;

// One player's final score; also an entry of the hall of fame.
struct HsInfo {
    std::int16_t Score = 0;
    char Name[NAME_SIZE] = {};
};

// One player handed to a new game: the name and the dialog line it came from.
struct Pname {
    char name[NAME_SIZE] = {};
    std::int16_t color_indx = 0;
};

struct Pnames {
    Pname name[MAX_PLAYERS];
};

// One game: four seats, the seat order, the turns played, the mode and the turn in progress.
class Quindle {
public:
    TurnMgr turnMgr;
    std::int16_t TurnCount = 0;
    std::int16_t PlayerCount = 0;
    std::int16_t PlayerTurn = 0;
    std::int16_t Mode = 0;
    PData PlayerData[MAX_PLAYERS];

    // the empty game that a stored image is loaded into
    Quindle() = default;
    // a new game, seats drawn at random from the players
    Quindle(int mode, int playerCount, const Pnames& player, const Rand& rand = Rand());

    // a copy's turn refers to the copy's own sheets
    Quindle(const Quindle& other);
    Quindle& operator=(const Quindle& other);

    int SetNextPlayer();
    int GameOver() const;
    void RestoreGame();
    void GetScores(int& playerCount, std::vector<HsInfo>& score) const;
    void EvalDice();
};
