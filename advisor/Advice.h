// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ScoreSheet.h"

#include <array>

// What the advisor recommends for the turn in progress, and the sheet's expected
// grand total when play goes on as it recommends.
struct Advice {
    enum class Step { Throw, Keep, Enter };

    Step step = Step::Throw;
    std::array<bool, DICE_COUNT> keep{};  // Keep: the dice to hold before the next throw
    int col = -1;                         // Enter: the box to choose
    int row = -1;
    double expectedTotal = 0.0;
};
