// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/PlayEstimate.h"

#include <bit>

namespace {

// Least squares on the final totals of 20 000 Double and 10 000 Triple games of the
// advisor's play, at the start of every turn, less the columns' values played alone;
// per pair of columns (first and second, first and third, second and third).
constexpr double DOUBLE_CHOICE = 11.42;
constexpr std::array<double, 3> TRIPLE_CHOICE{8.85, 8.46, 13.47};

double HarmonicHalf(int a, int b)
{
    return a + b == 0 ? 0.0 : static_cast<double>(a) * b / (a + b);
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
        open[at] = ROW_COUNT - std::popcount(static_cast<unsigned>(columns[at].filled));
        banked += (c + 1) * table.Value(columns[at]);
    }
}

double PlayEstimate::After(int col, int row, int score) const
{
    const ColumnState& column = columns[static_cast<std::size_t>(col)];
    std::array<int, COLUMN_COUNT> left = open;
    --left[static_cast<std::size_t>(col)];
    const double gain = column.Earned(row, score) + table.Value(column.After(row, score)) - table.Value(column);
    return banked + (col + 1) * gain + ChoiceWorth(left);
}

double PlayEstimate::ChoiceWorth(int mode, const std::array<int, COLUMN_COUNT>& open)
{
    if (mode == DOUBLE_MODE)
        return DOUBLE_CHOICE * HarmonicHalf(open[0], open[1]);
    if (mode == TRIPLE_MODE)
        return TRIPLE_CHOICE[0] * HarmonicHalf(open[0], open[1]) + TRIPLE_CHOICE[1] * HarmonicHalf(open[0], open[2]) +
               TRIPLE_CHOICE[2] * HarmonicHalf(open[1], open[2]);
    return 0.0;
}
