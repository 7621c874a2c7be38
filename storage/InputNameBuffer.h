// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ScoreSheet.h"

#include <cstdint>

inline constexpr int NAME_LINES = 4;
inline constexpr int DEFAULT_MODE = TRIPLE_MODE;

// The names and the mode of the new-game dialog, one name per dialog line;
// also the record of the last-players file.
struct InputNameBuffer {
    char name[NAME_LINES][NAME_SIZE] = {};
    std::int16_t mode = DEFAULT_MODE;
};
