// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ScoreSheet.h"

#include <algorithm>

// One column at the start of a turn, as far as the rest of its play depends on it:
// which rows are filled, the upper rows' sum (capped where the bonus is earned),
// and whether "5 of a Kind" holds its full score.
struct ColumnState {
    static constexpr int ALL_ROWS = (1 << ROW_COUNT) - 1;
    static constexpr int UPPER_ROW_SETS = 1 << UPPER_ROW_COUNT;
    static constexpr int UPPER_ROWS = UPPER_ROW_SETS - 1;

    int filled = 0;
    int upperSum = 0;
    bool fiveAlikeScored = false;

    static ColumnState Of(const SData& column);
    bool Filled(int row) const { return (filled >> row & 1) != 0; }
    bool Full() const { return filled == ALL_ROWS; }
    bool BonusEarned() const { return upperSum >= UPPER_BONUS_THRESHOLD; }
    // the state after `score` is entered in `row`, and what the entry earns with the bonus
    ColumnState After(int row, int score) const
    {
        ColumnState next = *this;
        next.filled |= 1 << row;
        if (UpperRow(row))
            next.upperSum = std::min(upperSum + std::max(score, 0), UPPER_BONUS_THRESHOLD);
        if (row == FIVE_OF_A_KIND)
            next.fiveAlikeScored = score > 0;
        return next;
    }
    int Earned(int row, int score) const
    {
        const bool reachesBonus = UpperRow(row) && !BonusEarned() && After(row, score).BonusEarned();
        return score + (reachesBonus ? UPPER_BONUS : 0);
    }

private:
    static bool UpperRow(int row) { return row < UPPER_ROW_COUNT; }
};
