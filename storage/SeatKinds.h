// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/Strength.h"
#include "storage/InputNameBuffer.h"

#include <array>
#include <optional>

// The words each strength is shown and remembered by, strongest first.
inline constexpr std::array<const char*, STRENGTHS.size()> STRENGTH_NAME{"Expert", "Good", "Casual"};

constexpr const char* StrengthName(Strength strength)
{
    return STRENGTH_NAME[static_cast<std::size_t>(strength)];
}

// Who plays a line of the new-game dialog, or a seat of a game: a person, or the
// computer at a strength.
struct SeatKind {
    std::optional<Strength> computer;  // none for a person

    bool IsComputer() const { return computer.has_value(); }
    bool operator==(const SeatKind&) const = default;
};

// One kind for each line of the new-game dialog, beside the names of its buffer.
using SeatKinds = std::array<SeatKind, NAME_LINES>;
