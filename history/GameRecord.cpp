// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/GameRecord.h"

// Collects pointers into turns, valid only while that vector is neither changed nor destroyed.
std::vector<const RecordedTurn*> GameRecord::TurnsOf(int seat) const
{
    std::vector<const RecordedTurn*> own;
    for (const RecordedTurn& turn : turns)
        if (turn.seat == seat)
            own.push_back(&turn);
    return own;
}
