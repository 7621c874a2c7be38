// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/Player.h"

#include <array>
#include <cstdint>

// What a player who knows the game but not its table goes by.
struct Habits {
    // the score a box usually gets: filling it with less is a loss, with more a gain
    std::array<double, ROW_COUNT> par{};
    // while a column's upper bonus can still be reached, what each pip above three
    // of a face (or below) counts besides itself
    double bonusChase = 0.0;
    // how far the kept dice are planned: 2 the rest of the turn, 1 only the next throw
    int throwsAhead = 2;
    // how far, in points of the sheet either way, a turn's fancy may move what the
    // player makes of a box
    double whim = 0.0;
};

// Plays by rules of thumb, as a person does: a throw goes into the box where it
// beats that box's par by most, counted with the column's multiplier, and the dice
// kept are those, of the few a person thinks of, whose throws would serve that best.
// Each turn the player fancies some boxes more and others less, by up to the whim
// either way, and plays the whole turn by that fancy, as a person who sets out for
// one box while a table would go for another. The fancy is drawn from
// the seed and the sheet, so the same seed and the same dice give the same game, and
// asking again at any step of a turn, as after holding dice one by one or after a
// restore, gives the same answer.
class RuleOfThumbPlayer final : public Player {
public:
    RuleOfThumbPlayer(const Habits& habits, std::uint32_t seed) : habit(habits), fancySeed(seed) {}

    Advice Decide(const Quindle& game) const override;
    // expectedTotal is left at 0: these habits make no estimate of the final total
    Advice Decide(const PData& sheet, int mode, const TurnMgr& turn) const;

private:
    class Sheet;

    Habits habit;
    std::uint32_t fancySeed;
};
