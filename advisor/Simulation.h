// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/Player.h"
#include "engine/Rand.h"

#include <cstdint>

struct SimulationResult {
    int games = 0;
    double average = 0.0;
    double standardError = 0.0;
};

// The dice the advice keeps held, the others thrown with dice from `source`.
void ThrowAsAdvised(const Advice& advice, Quindle& game, RandomSource& source);

// Told of a simulated game as the board would see it: each throw once its dice are
// evaluated, each turn once its box is chosen (before the next seat's turn), and the end.
class GameObserver {
public:
    virtual ~GameObserver() = default;
    virtual void Thrown(const TurnMgr& turn) = 0;
    virtual void TurnEnded(const Quindle& game) = 0;
    virtual void Finished(const Quindle& game) = 0;
};

// One game of one player in `mode`, played through the game's own turn manager
// with dice from `source`; returns the grand total.
int PlayGame(const Player& player, int mode, RandomSource& source, GameObserver* observer = nullptr);

// The rest of a one-player game from its state now, the turn in progress included;
// returns the grand total.
int PlayOn(const Player& player, Quindle game, RandomSource& source, GameObserver* observer = nullptr);

// `games` games, each with its own dice drawn from `seed` and its number, so the
// result does not depend on the number of threads.
SimulationResult Simulate(const Player& player, int mode, int games, std::uint32_t seed, unsigned threads = 0);

// `games` endings of one game from the same state, each with its own dice.
SimulationResult SimulateFrom(const Player& player, const Quindle& state, int games, std::uint32_t seed,
                              unsigned threads = 0);
