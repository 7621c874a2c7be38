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

// What choosing among the columns adds in one mode. Each pair of columns (first and
// second, then in Triple first and third, second and third) adds its PairWorth; and
// each column, for the share of the open boxes that lie in the other columns, adds
// what waiting is worth for each of its open boxes (a box that a good throw seldom
// fills gains most from being kept for one) and a share of its unsecured upper bonus,
// which the other columns' boxes let the player chase by taking the misses. The chase
// pays while each open upper box needs at most three of its face; four or five alike
// come too seldom for the misses to be worth taking.
struct ChoiceFactors {
    std::array<PairWorth, 3> pairs;
    std::array<double, ROW_COUNT> waiting;
    double bonusChase;
    double hardBonusChase;
    static constexpr int MOST_DICE_CHASED = 3;
};

// Least squares on the final totals of 70 000 Double and 60 000 Triple games of the
// advisor's play, at the start of every turn, less the columns' values played alone.
constexpr ChoiceFactors DOUBLE_FACTORS{
    {{{6.255, 0.163}, {0.0, 0.0}, {0.0, 0.0}}},
    {-0.612, -0.651, 1.062, 1.917, 3.035, 4.398, -0.591, 2.349, 1.081, -0.677, 4.121, 4.155, -0.824},
    0.401,
    0.067};
constexpr ChoiceFactors TRIPLE_FACTORS{
    {{{2.745, 0.180}, {2.706, 0.411}, {2.427, 0.221}}},
    {0.348, 0.615, 1.029, 2.902, 3.903, 4.825, 0.360, 4.400, 1.203, 0.733, 3.604, 6.507, 0.663},
    0.447,
    0.070};

int OpenBoxes(const ColumnState& column)
{
    return ROW_COUNT - std::popcount(static_cast<unsigned>(column.filled));
}

// how many dice of its face each open upper box needs, alike, for the bonus
int DiceNeededPerBox(const ColumnState& column)
{
    int faces = 0;
    for (int row = 0; row < UPPER_ROW_COUNT; ++row)
        faces += column.Filled(row) ? 0 : row + 1;
    const int needed = UPPER_BONUS_THRESHOLD - column.upperSum;
    return faces == 0 ? DICE_COUNT + 1 : (needed + faces - 1) / faces;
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
        waiting[at] = Waiting(columns[at]);
        banked += (c + 1) * table.Value(columns[at]);
    }
}

double PlayEstimate::After(int col, int row, int score) const
{
    const auto at = static_cast<std::size_t>(col);
    const ColumnState& column = columns[at];
    const ColumnState next = column.After(row, score);
    Worths waitingAfter = waiting;
    waitingAfter[at] = Waiting(next);
    Counts left = open;
    --left[at];
    const double gain = column.Earned(row, score) + table.Value(next) - table.Value(column);
    return banked + (col + 1) * gain + ChoiceWorth(waitingAfter, left);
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

double PlayEstimate::Waiting(const ColumnState& column) const
{
    if (mode == SINGLE_MODE || column.Full())
        return 0.0;
    const ChoiceFactors& factors = mode == DOUBLE_MODE ? DOUBLE_FACTORS : TRIPLE_FACTORS;
    const bool hardChase = DiceNeededPerBox(column) > ChoiceFactors::MOST_DICE_CHASED;
    double worth = (hardChase ? factors.hardBonusChase : factors.bonusChase) * UnsecuredBonus(column);
    for (int row = 0; row < ROW_COUNT; ++row)
        worth += column.Filled(row) ? 0.0 : factors.waiting[static_cast<std::size_t>(row)];
    return worth;
}

double PlayEstimate::ChoiceWorth(const Worths& worths, const Counts& boxes) const
{
    if (mode == SINGLE_MODE)
        return 0.0;
    const ChoiceFactors& factors = mode == DOUBLE_MODE ? DOUBLE_FACTORS : TRIPLE_FACTORS;
    double worth = 0.0;
    std::size_t pair = 0;
    for (int a = 0; a < mode; ++a)
        for (int b = a + 1; b < mode; ++b)
            worth += factors.pairs[pair++].At(boxes[static_cast<std::size_t>(a)], boxes[static_cast<std::size_t>(b)]);
    for (int c = 0; c < mode; ++c) {
        const auto at = static_cast<std::size_t>(c);
        if (boxes[at] == 0)
            continue;
        int others = 0;
        for (int d = 0; d < mode; ++d)
            others += d == c ? 0 : boxes[static_cast<std::size_t>(d)];
        worth += (c + 1) * worths[at] * others / (others + boxes[at]);
    }
    return worth;
}
