// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HiScore.h"

#include "engine/Name.h"

#include <algorithm>
#include <iterator>

namespace {
// Keeps a table for each mode in descending order: Init fills it with evenly spaced scores,
// PlaceFor finds where a score belongs and Update inserts it there.
constexpr int HSMAX[MODE_COUNT] = {300, 900, 1800};
constexpr int HSDIFF[MODE_COUNT] = {10, 25, 50};
constexpr char DEFAULT_NAME[] = "XXXXXXXXXX";
}  // namespace

void HiScore::Init()
{
    for (int m = 0; m < MODE_COUNT; ++m)
        for (int i = 0; i < HS_PLACES; ++i) {
            // The first mode runs 300, 290 and so on down to 210.
            Info[m][i].Score = static_cast<std::int16_t>(HSMAX[m] - i * HSDIFF[m]);
            CopyName(Info[m][i].Name, DEFAULT_NAME);
        }
}

int HiScore::PlaceFor(int mode, int score) const
{
    const HsInfo* table = Info[mode - 1];
    return static_cast<int>(
        std::find_if(table, table + HS_PLACES, [score](const HsInfo& entry) { return entry.Score <= score; }) - table);
}

int HiScore::Update(int mode, int score, const char* name)
{
    HsInfo* table = Info[mode - 1];
    HsInfo* place = table + PlaceFor(mode, score);
    if (place == table + HS_PLACES)
        return 0;
    // Shifts the lower entries down one place and drops the last. Copying from the back keeps the
    // overlapping entries from being overwritten before they are moved.
    std::copy_backward(place, table + HS_PLACES - 1, table + HS_PLACES);
    place->Score = static_cast<std::int16_t>(score);
    CopyName(place->Name, name);
    return 1;
}
