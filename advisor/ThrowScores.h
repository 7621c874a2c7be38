// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/KeepLattice.h"
#include "engine/ScoreSheet.h"

#include <array>
#include <cstdint>

// What every possible throw would score in each row of a sheet, worked out by the
// game's own turn manager, wildcard included.
class ThrowScores {
public:
    ThrowScores(const PData& sheet, int mode);

    int Score(int throwIndex, int row) const
    {
        return scores[static_cast<std::size_t>(throwIndex)][static_cast<std::size_t>(row)];
    }
    bool FiveAlike(int throwIndex) const { return fiveAlike[static_cast<std::size_t>(throwIndex)]; }

private:
    std::array<std::array<std::int16_t, ROW_COUNT>, KeepLattice::THROW_COUNT> scores{};
    std::array<bool, KeepLattice::THROW_COUNT> fiveAlike{};
};
