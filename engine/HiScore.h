// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Quindle.h"

inline constexpr int HS_PLACES = 10;

// The hall of fame: the ten best grand totals of each mode, best first.
class HiScore {
public:
    HsInfo Info[MODE_COUNT][HS_PLACES];

    HiScore() { Init(); }
    void Init();
    // enters the score if it earns a place; ties go to the newer score
    int Update(int mode, int score, const char* name);
    // the place, from 0, that Update would give the score; HS_PLACES when it earns none
    int PlaceFor(int mode, int score) const;
};
