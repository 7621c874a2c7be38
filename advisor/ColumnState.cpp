#include "advisor/ColumnState.h"

#include <algorithm>

ColumnState ColumnState::Of(const SData& column)
{
    ColumnState state;
    TotData totals;
    column.GetTotals(1, totals);
    for (int row = 0; row < ROW_COUNT; ++row)
        if (column.ScoreData[row] != EMPTY_BOX)
            state.filled |= 1 << row;
    state.upperSum = std::min<int>(totals.Totals[0], UPPER_BONUS_THRESHOLD);
    state.fiveAlikeScored = column.ScoreData[FIVE_OF_A_KIND] > 0;
    return state;
}

