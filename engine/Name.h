// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ScoreSheet.h"

#include <cstring>

// Copies at most ten characters and always terminates, whatever the source holds.
inline void CopyName(char (&destination)[NAME_SIZE], const char* source)
{
    std::size_t length = 0;
    while (length < NAME_SIZE - 1 && source[length] != '\0')
        ++length;
    std::memcpy(destination, source, length);
    std::memset(destination + length, 0, NAME_SIZE - length);
}
