// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <chrono>

// How long a computer seat pauses before each step, so that a person can follow its turn.
// The fastest still leaves each step on the screen before the next one comes.
enum class Pace { Slow, Normal, Fast };
inline constexpr std::array<Pace, 3> PACES{Pace::Slow, Pace::Normal, Pace::Fast};

constexpr std::chrono::milliseconds PauseOf(Pace pace)
{
    switch (pace) {
    case Pace::Slow: return std::chrono::milliseconds(1200);
    case Pace::Normal: return std::chrono::milliseconds(600);
    case Pace::Fast: return std::chrono::milliseconds(150);
    }
    return std::chrono::milliseconds(600);
}

// the player's choice, kept in the user's settings; Normal until one is made
Pace LoadPace();
void StorePace(Pace pace);
