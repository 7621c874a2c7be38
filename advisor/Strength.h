// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/Player.h"
#include "engine/SeatKind.h"

#include <cstdint>
#include <memory>

// Whether the strength plays by the advisor, whose table must be solved before it plays.
constexpr bool PlaysByTheTable(Strength strength)
{
    return strength == Strength::Expert;
}

// The player of a strength, asked step by step through Decide. Expert plays as the
// advisor advises (leaving its expected total in the advice in Single; in Double and
// Triple the estimate is spared and left 0); Good and Casual play
// by rules of thumb, their whims drawn from `seed`, so the same seed and the same dice
// give the same game. `advisor` is the one Expert plays by, which it must not outlive;
// the other strengths do not use it, and for them it may be null.
std::unique_ptr<Player> StrengthPlayer(Strength strength, const Advisor* advisor, std::uint32_t seed);
