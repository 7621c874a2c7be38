// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TurnMgr.h"

#include <array>

// Turns five faces from 1 to 6 into a count per face, kept at index face - 1, or into the dice of
// a turn.
inline DiceInfo CountsOf(std::array<int, DICE_COUNT> faces)
{
    DiceInfo info;
    for (const int face : faces)
        ++info.cnt[face - 1];
    return info;
}

// Only the values change; which dice are held and how often they were thrown stay as they were.
inline void SetDice(TurnMgr& turn, std::array<int, DICE_COUNT> faces)
{
    for (int i = 0; i < DICE_COUNT; ++i)
        turn.diceData.Die[i].value = static_cast<std::int16_t>(faces[static_cast<std::size_t>(i)]);
}
