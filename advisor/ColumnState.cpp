// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/ColumnState.h"

#include <algorithm>

// Reduces a sheet's column to what its future depends on; five alike needs a score above 0, so a
// box given up with 0 counts only as filled.
ColumnState ColumnState::Of(const SData& column)
{
    ColumnState state;
    TotData totals;
    column.GetTotals(SINGLE_MODE, totals);
    for (int row = 0; row < ROW_COUNT; ++row)
        if (column.ScoreData[row] != EMPTY_BOX)
            state.filled |= 1 << row;
    state.upperSum = std::min<int>(totals.Totals[UPPER_SUM], UPPER_BONUS_THRESHOLD);
    state.fiveAlikeScored = column.ScoreData[FIVE_OF_A_KIND] > 0;
    return state;
}

