// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/KeepLattice.h"
#include "engine/ScoreSheet.h"

#include <array>

// Between the dice on the board and the lattice's sets of faces.
KeepLattice::Counts FacesOf(const DiceData& dice);
// the dice that make up the kept faces; of equal dice, those already held come first
std::array<bool, DICE_COUNT> DiceToKeep(const DiceData& dice, KeepLattice::Counts kept);
