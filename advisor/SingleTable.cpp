// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/SingleTable.h"

#include "advisor/KeepLattice.h"
#include "advisor/ParallelFor.h"
#include "advisor/ThrowScores.h"
#include "advisor/TurnPlan.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <set>

namespace {

int MostUpperStillToCome(int filledUpper)
{
    int most = 0;
    for (int row = 0; row < UPPER_ROW_COUNT; ++row)
        if ((filledUpper >> row & 1) == 0)
            most += DICE_COUNT * (row + 1);
    return most;
}

// the capped upper sums that the filled upper rows can hold
std::set<int> ReachableSums(int filledUpper)
{
    std::set<int> sums{0};
    for (int row = 0; row < UPPER_ROW_COUNT; ++row) {
        if ((filledUpper >> row & 1) == 0)
            continue;
        std::set<int> more;
        for (int sum : sums)
            for (int n = 0; n <= DICE_COUNT; ++n)
                more.insert(std::min(sum + n * (row + 1), UPPER_BONUS_THRESHOLD));
        sums = std::move(more);
    }
    return sums;
}

PData SheetWithRows(int filled)
{
    PData sheet;
    for (int row = 0; row < ROW_COUNT; ++row)
        if ((filled >> row & 1) != 0)
            sheet.AddItem(0, row, 0);
    return sheet;
}

}  // namespace

SingleTable::SingleTable(TableRules tableRules, unsigned threads) : rules(tableRules)
{
    // A state's value depends on its upper sum only while the bonus is open: sums
    // that can no longer reach it share one slot, and so do all sums once every
    // upper row is filled. Sums no play can reach take the nearest lower one.
    for (int upper = 0; upper < ColumnState::UPPER_ROW_SETS; ++upper) {
        const std::set<int> reachable = ReachableSums(upper);
        const int most = MostUpperStillToCome(upper);
        std::vector<int>& sums = sumOfSlot[static_cast<std::size_t>(upper)];
        int slot = -1;
        for (int sum = 0; sum < SUMS; ++sum) {
            const bool lost = sum + most < UPPER_BONUS_THRESHOLD;
            const bool shared = !sums.empty() && (upper == ColumnState::UPPER_ROWS || lost);
            if (reachable.count(sum) != 0 && !shared) {
                sums.push_back(sum);
                slot = static_cast<int>(sums.size()) - 1;
            }
            slotOfSum[static_cast<std::size_t>(upper)][static_cast<std::size_t>(sum)] =
                static_cast<std::uint8_t>(std::max(slot, 0));
        }
    }
    firstOfFilled.resize(ColumnState::ALL_ROWS + 2);
    std::uint32_t first = 0;
    for (int filled = 0; filled <= ColumnState::ALL_ROWS; ++filled) {
        firstOfFilled[static_cast<std::size_t>(filled)] = first;
        first += static_cast<std::uint32_t>(sumOfSlot[static_cast<std::size_t>(filled & ColumnState::UPPER_ROWS)].size() *
                                            static_cast<std::size_t>(FlagCount()));
    }
    firstOfFilled.back() = first;
    values.assign(first, 0.0f);
    Solve(threads);
}

std::size_t SingleTable::IndexOf(const ColumnState& state) const
{
    const auto upper = static_cast<std::size_t>(state.filled & ColumnState::UPPER_ROWS);
    const std::size_t slot = slotOfSum[upper][static_cast<std::size_t>(std::clamp(state.upperSum, 0, SUMS - 1))];
    const std::size_t flag = FlagCount() == 2 && state.fiveAlikeScored ? 1 : 0;
    return firstOfFilled[static_cast<std::size_t>(state.filled)] + slot * static_cast<std::size_t>(FlagCount()) + flag;
}

double SingleTable::Value(const ColumnState& state) const
{
    return state.Full() ? 0.0 : static_cast<double>(values[IndexOf(state)]);
}

int SingleTable::ExtraBonus(const ColumnState& state, bool fiveAlike) const
{
    const bool earns = rules == TableRules::FiveAlikeBonus && fiveAlike &&
                       state.Filled(FIVE_OF_A_KIND) && state.fiveAlikeScored;
    return earns ? FIVE_ALIKE_BONUS : 0;
}

double SingleTable::EntryWorth(const ColumnState& state, int row, int score, bool fiveAlike) const
{
    return state.Earned(row, score) + ExtraBonus(state, fiveAlike) + Value(state.After(row, score));
}

void SingleTable::Solve(unsigned threads)
{
    // a state needs only states with one more row filled
    for (int open = 1; open <= ROW_COUNT; ++open) {
        std::vector<int> level;
        for (int filled = 0; filled < ColumnState::ALL_ROWS; ++filled)
            if (std::popcount(static_cast<unsigned>(filled)) == ROW_COUNT - open)
                level.push_back(filled);
        ParallelFor(level.size(), threads, [&](std::size_t i) { SolveFilled(level[i]); });
    }
}

void SingleTable::SolveFilled(int filled)
{
    const ThrowScores scores(SheetWithRows(filled), SINGLE_MODE);
    // each open row's distinct scores, and which of them each throw scores there
    std::vector<int> openRows;
    std::vector<std::vector<int>> distinct;
    for (int row = 0; row < ROW_COUNT; ++row)
        if ((filled >> row & 1) == 0) {
            openRows.push_back(row);
            std::set<int> rowScores;
            for (int t = 0; t < KeepLattice::THROW_COUNT; ++t)
                rowScores.insert(scores.Score(t, row));
            distinct.emplace_back(rowScores.begin(), rowScores.end());
        }
    // every (row, score) pair gets a place in one flat list of entry worths
    std::vector<std::size_t> firstOfRow;
    std::size_t pairs = 0;
    for (const std::vector<int>& rowScores : distinct) {
        firstOfRow.push_back(pairs);
        pairs += rowScores.size();
    }
    std::vector<std::uint16_t> pairOf(KeepLattice::THROW_COUNT * openRows.size());
    for (int t = 0; t < KeepLattice::THROW_COUNT; ++t)
        for (std::size_t k = 0; k < openRows.size(); ++k) {
            const auto at = std::lower_bound(distinct[k].begin(), distinct[k].end(), scores.Score(t, openRows[k]));
            pairOf[static_cast<std::size_t>(t) * openRows.size() + k] =
                static_cast<std::uint16_t>(firstOfRow[k] + static_cast<std::size_t>(at - distinct[k].begin()));
        }

    const std::vector<int>& sums = sumOfSlot[static_cast<std::size_t>(filled & ColumnState::UPPER_ROWS)];
    TurnPlan::ThrowValues finalWorth{};
    std::vector<double> worth(pairs);
    for (int flag = 0; flag < FlagCount(); ++flag)
        for (const int sum : sums) {
            // a full "5 of a Kind" only where that row is filled; elsewhere the flag means nothing
            const ColumnState state{filled, sum, flag == 1 && (filled >> FIVE_OF_A_KIND & 1) != 0};
            for (std::size_t k = 0; k < openRows.size(); ++k)
                for (std::size_t j = 0; j < distinct[k].size(); ++j)
                    worth[firstOfRow[k] + j] = EntryWorth(state, openRows[k], distinct[k][j], false);
            const std::uint16_t* pair = pairOf.data();
            for (int t = 0; t < KeepLattice::THROW_COUNT; ++t) {
                double best = worth[*pair++];
                for (std::size_t k = 1; k < openRows.size(); ++k)
                    best = std::max(best, worth[*pair++]);
                finalWorth[static_cast<std::size_t>(t)] = best + ExtraBonus(state, scores.FiveAlike(t));
            }
            values[IndexOf(ColumnState{filled, sum, flag == 1})] =
                static_cast<float>(TurnPlan::StartValueOf(finalWorth));
        }
}

std::size_t SingleTable::Bytes() const
{
    return values.size() * sizeof(float) + firstOfFilled.size() * sizeof(std::uint32_t) + sizeof(slotOfSum) +
           std::accumulate(sumOfSlot.begin(), sumOfSlot.end(), std::size_t{0},
                           [](std::size_t sum, const std::vector<int>& v) { return sum + v.size() * sizeof(int); });
}
