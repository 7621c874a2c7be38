// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/ColumnState.h"
#include "advisor/SingleTable.h"
#include "engine/ScoreSheet.h"

#include <array>

// What the advisor's play in two or three columns is expected to score in the end,
// from the start of a turn: the sheet's total now, each column's exact value as if it
// were played alone, weighted, and what the freedom to choose the column of each throw
// adds to that. The freedom is worth most while the columns have many boxes open
// alike; for each pair of columns it is taken as in proportion to the harmonic mean
// of their open boxes, by factors measured on the play's own games (the calibration
// of zandrel-advisor checks them on states of every stage).
class PlayEstimate {
public:
    PlayEstimate(const SingleTable& table, const PData& sheet, int mode);

    // before the turn's first throw
    double Now() const { return banked + ChoiceWorth(open); }
    // once `score` is entered in that box, at the start of the next turn
    double After(int col, int row, int score) const;

    // what choosing among the columns adds with so many boxes open in each
    static double ChoiceWorth(int mode, const std::array<int, COLUMN_COUNT>& open);

private:
    double ChoiceWorth(const std::array<int, COLUMN_COUNT>& boxes) const { return ChoiceWorth(mode, boxes); }

    const SingleTable& table;
    int mode;
    std::array<ColumnState, COLUMN_COUNT> columns{};
    std::array<int, COLUMN_COUNT> open{};
    double banked = 0.0;  // the sheet's total now plus its columns' weighted values
};
