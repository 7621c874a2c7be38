// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/PlayEstimate.h"

#include <bit>

namespace {

// What a pair of columns' freedom adds, as a quadratic in half the harmonic mean h of
// their open boxes: linear * h + square * h * h.
struct PairWorth {
    double linear;
    double square;

    double At(int a, int b) const
    {
        const double h = a + b == 0 ? 0.0 : static_cast<double>(a) * b / (a + b);
        return linear * h + square * h * h;
    }
};

// Least squares on the final totals of 16 000 Double and 12 000 Triple games of the
// advisor's play, at the start of every turn, less the columns' values played alone;
// for Triple per pair of columns (first and second, first and third, second and third),
// and the share of a column's unsecured bonus that the other columns' boxes bring in.
constexpr PairWorth DOUBLE_CHOICE{10.049, 0.253};
constexpr double DOUBLE_BONUS_CHASE = 0.166;
constexpr std::array<PairWorth, 3> TRIPLE_CHOICE{{{10.912, -0.340}, {-0.805, 1.404}, {12.865, 0.362}}};
constexpr double TRIPLE_BONUS_CHASE = 0.249;

int OpenBoxes(const ColumnState& column)
{
    return ROW_COUNT - std::popcount(static_cast<unsigned>(column.filled));
}

}  // namespace

PlayEstimate::PlayEstimate(const SingleTable& singleTable, const PData& sheet, int playMode)
    : table(singleTable), mode(playMode)
{
    GTotData totals;
    sheet.CalcTotals(mode, totals);
    banked = totals.GrandTotal;
    for (int c = 0; c < mode; ++c) {
        const auto at = static_cast<std::size_t>(c);
        columns[at] = ColumnState::Of(sheet.ScoreInfo[c]);
        open[at] = OpenBoxes(columns[at]);
        banked += (c + 1) * table.Value(columns[at]);
    }
}

double PlayEstimate::After(int col, int row, int score) const
{
    const auto at = static_cast<std::size_t>(col);
    const ColumnState& column = columns[at];
    Columns next = columns;
    next[at] = column.After(row, score);
    Counts left = open;
    --left[at];
    const double gain = column.Earned(row, score) + table.Value(next[at]) - table.Value(column);
    return banked + (col + 1) * gain + ChoiceWorth(next, left);
}

double PlayEstimate::UnsecuredBonus(const ColumnState& column) const
{
    int most = 0;
    for (int row = 0; row < UPPER_ROW_COUNT; ++row)
        if (!column.Filled(row))
            most += DICE_COUNT * (row + 1);
    // once the open upper boxes could reach the bonus from nothing, the pairs' worth covers it
    const bool hangsOnFew = most < UPPER_BONUS_THRESHOLD && column.upperSum + most >= UPPER_BONUS_THRESHOLD;
    if (column.Full() || column.BonusEarned() || !hangsOnFew)
        return 0.0;
    ColumnState without = column;
    without.upperSum = 0;
    return UPPER_BONUS - (table.Value(column) - table.Value(without));
}

double PlayEstimate::ChoiceWorth(const Columns& state, const Counts& boxes) const
{
    if (mode == SINGLE_MODE)
        return 0.0;
    // the bonus is chased while the other columns have boxes to take what the chase throws
    double chase = 0.0;
    for (int c = 0; c < mode; ++c) {
        const auto at = static_cast<std::size_t>(c);
        int others = 0;
        for (int d = 0; d < mode; ++d)
            others += d == c ? 0 : boxes[static_cast<std::size_t>(d)];
        if (boxes[at] > 0)
            chase += (c + 1) * UnsecuredBonus(state[at]) * others / (others + boxes[at]);
    }
    if (mode == DOUBLE_MODE)
        return DOUBLE_CHOICE.At(boxes[0], boxes[1]) + DOUBLE_BONUS_CHASE * chase;
    return TRIPLE_CHOICE[0].At(boxes[0], boxes[1]) + TRIPLE_CHOICE[1].At(boxes[0], boxes[2]) +
           TRIPLE_CHOICE[2].At(boxes[1], boxes[2]) + TRIPLE_BONUS_CHASE * chase;
}
