// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/KeptDice.h"

// Converts between dice on the board and counts per face; values 1 to 6 become indexes 0 to 5, so
// the dice must already show a face.
KeepLattice::Counts FacesOf(const DiceData& dice)
{
    KeepLattice::Counts faces{};
    for (const DieData& die : dice.Die)
        ++faces[static_cast<std::size_t>(die.value - 1)];
    return faces;
}

std::array<bool, DICE_COUNT> DiceToKeep(const DiceData& dice, KeepLattice::Counts kept)
{
    std::array<bool, DICE_COUNT> keep{};
    // Held dice go first, then loose ones, each using up one of its face's count.
    for (const int held : {1, 0})
        for (int i = 0; i < DICE_COUNT; ++i) {
            auto& left = kept[static_cast<std::size_t>(dice.Die[i].value - 1)];
            if ((dice.Die[i].selected != 0) == (held == 1) && left > 0) {
                keep[static_cast<std::size_t>(i)] = true;
                --left;
            }
        }
    return keep;
}
