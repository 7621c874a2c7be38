// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>

// How well a computer seat plays, strongest first.
enum class Strength { Expert, Good, Casual };
inline constexpr std::array<Strength, 3> STRENGTHS{Strength::Expert, Strength::Good, Strength::Casual};

// The words each strength is shown and remembered by, strongest first.
inline constexpr std::array<const char*, STRENGTHS.size()> STRENGTH_NAME{"Expert", "Good", "Casual"};

constexpr const char* StrengthName(Strength strength)
{
    return STRENGTH_NAME[static_cast<std::size_t>(strength)];
}

// Who plays a seat: a person, or the computer at a strength.
struct SeatKind {
    std::optional<Strength> computer;  // none for a person

    bool IsComputer() const { return computer.has_value(); }
    bool operator==(const SeatKind&) const = default;
};
