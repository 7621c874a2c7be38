// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/Advisor.h"
#include "advisor/Simulation.h"

#include <cstdint>
#include <vector>

// The total shown with a hint set against what the play scores: states taken from
// games of the advisor's play at the start, the middle and the end of the game, at
// every moment of a turn in rotation, and from each the game played on to its end.
struct CalibrationRow {
    int mode = 0;
    int turn = 0;        // 1 to the game's last
    int throwsMade = 0;  // 0 to 3
    double shown = 0.0;
    SimulationResult simulated;

    // how far the figure shown lies from the simulated average, as a fraction of it
    double Deviation() const { return (shown - simulated.average) / simulated.average; }
};

// statesPerStage states at each of the three stages; `games` endings of each
std::vector<CalibrationRow> Calibrate(const Advisor& advisor, int mode, int statesPerStage, int games,
                                      std::uint32_t seed, unsigned threads = 0);
