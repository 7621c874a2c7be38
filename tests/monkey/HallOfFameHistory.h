// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/HiScore.h"

#include <cstring>

// Whether a later hall of fame still holds every entry of an earlier one: each
// mode's list is the earlier list with new scores put in and as many pushed off
// its end, nothing else.
inline bool KeepsEveryEntry(const HiScore& before, const HiScore& after)
{
    const auto same = [](const HsInfo& a, const HsInfo& b) {
        return a.Score == b.Score && std::strncmp(a.Name, b.Name, NAME_SIZE) == 0;
    };
    for (int m = 0; m < MODE_COUNT; ++m) {
        int kept = 0;
        int added = 0;
        for (const HsInfo& entry : after.Info[m]) {
            if (kept < HS_PLACES && same(entry, before.Info[m][kept]))
                ++kept;
            else
                ++added;
        }
        if (kept != HS_PLACES - added)
            return false;
    }
    return true;
}
