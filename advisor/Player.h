// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/Advice.h"
#include "advisor/Advisor.h"
#include "engine/Quindle.h"

// Whoever decides the steps of a turn in a simulated game.
class Player {
public:
    virtual ~Player() = default;
    virtual Advice Decide(const Quindle& game) const = 0;
};

// Plays as the advisor recommends.
class AdvisorPlayer final : public Player {
public:
    explicit AdvisorPlayer(const Advisor& advising) : advisor(advising) {}
    Advice Decide(const Quindle& game) const override { return advisor.Advise(game, Advisor::Figure::Unneeded); }

private:
    const Advisor& advisor;
};

// The yardstick: throws three times keeping the most common face (the higher of
// equals), then takes the box that scores most now, counted with its multiplier.
class GreedyPlayer final : public Player {
public:
    Advice Decide(const Quindle& game) const override;
};
