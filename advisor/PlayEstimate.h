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
// alike; and a column's open box is worth more where the other columns' boxes let the
// player wait for the throw it wants and put the misses there, most of all a box that
// is seldom filled well at the first try, and an upper bonus that hangs on the
// column's last upper boxes. Each part is weighed by factors measured on the play's
// own games (the calibration of zandrel-advisor checks them on states of every stage).
class PlayEstimate {
public:
    PlayEstimate(const SingleTable& table, const PData& sheet, int mode);

    // before the turn's first throw
    double Now() const { return banked + ChoiceWorth(waiting, open); }
    // once `score` is entered in that box, at the start of the next turn
    double After(int col, int row, int score) const;

private:
    using Columns = std::array<ColumnState, COLUMN_COUNT>;
    using Counts = std::array<int, COLUMN_COUNT>;
    using Worths = std::array<double, COLUMN_COUNT>;
    // what waiting for the right throws adds to the column's open boxes, were all the
    // boxes open elsewhere
    double Waiting(const ColumnState& column) const;
    // what choosing among the columns adds with the columns' waiting worths and so many
    // boxes open in each
    double ChoiceWorth(const Worths& worths, const Counts& boxes) const;
    // the part of the column's upper bonus that playing it alone would not bring in,
    // where the bonus is still open and hangs on a few upper boxes
    double UnsecuredBonus(const ColumnState& column) const;

    const SingleTable& table;
    int mode;
    Columns columns{};
    Counts open{};
    Worths waiting{};
    double banked = 0.0;  // the sheet's total now plus its columns' weighted values
};
