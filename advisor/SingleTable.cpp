// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/SingleTable.h"

#include "advisor/KeepLattice.h"
#include "advisor/ParallelFor.h"
#include "advisor/ThrowScores.h"
#include "advisor/TurnPlan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>
#include <set>

namespace {

// Solves one column backwards into a flat array of floats. The constructor lays out a slot for
// each state that matters, then Solve runs SolveFilled level by level; each call reads, through
// EntryWorth and Value, results of sets with one more row filled, so the levels must follow in
// order while the sets within one can run side by side. IndexOf ties the layout to both the
// writing and the reading. Image turns the values into bytes, and FromImage builds the same
// layout, fills it and solves a sample again before it marks the table solved.
bool Stopped(const std::atomic<bool>* stop)
{
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// Counts five dice of the face for each upper row still open: with only the 5s and 6s open, 25 +
// 30 = 55.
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
        // A fresh set per row makes each row count once: with only the 3s filled the sums are 0,
        // 3, 6, 9, 12 and 15. Sums past the threshold are capped to it, as they all earn the same
        // bonus.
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
    // The zeroes only mark rows as filled; SolveFilled carries the upper sum and the flag apart,
    // in a ColumnState.
    PData sheet;
    for (int row = 0; row < ROW_COUNT; ++row)
        if ((filled >> row & 1) != 0)
            sheet.AddItem(0, row, 0);
    return sheet;
}

}  // namespace

SingleTable::SingleTable(TableRules tableRules, unsigned threads, const std::atomic<bool>* stop)
    : SingleTable(tableRules, Unsolved{})
{
    Solve(threads, stop);
}

SingleTable::SingleTable(TableRules tableRules, Unsolved) : rules(tableRules)
{
    // A state's value depends on its upper sum only while the bonus is open: sums
    // that can no longer reach it share one slot, and so do all sums once every
    // upper row is filled. Sums no play can reach take the nearest lower one.
    for (int upper = 0; upper < ColumnState::UPPER_ROW_SETS; ++upper) {
        const std::set<int> reachable = ReachableSums(upper);
        const int most = MostUpperStillToCome(upper);
        std::vector<int>& sums = sumOfSlot[static_cast<std::size_t>(upper)];
        // Sum 0 is reachable for every set, by entering zeroes, so slot 0 always begins there and
        // the lost sums after it fall into it.
        int slot = -1;
        for (int sum = 0; sum < SUMS; ++sum) {
            // With only the 6s open at most 30 can still come, so a sum more than 30 below the
            // threshold is lost.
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
    // One entry for each set of filled rows and one past the end, so that a set's values run from
    // its own entry to the next.
    firstOfFilled.resize(ColumnState::ALL_ROWS + 2);
    std::uint32_t first = 0;
    for (int filled = 0; filled <= ColumnState::ALL_ROWS; ++filled) {
        firstOfFilled[static_cast<std::size_t>(filled)] = first;
        // Lower rows do not change the slots: sets with the same upper rows have equally many
        // values.
        first += static_cast<std::uint32_t>(sumOfSlot[static_cast<std::size_t>(filled & ColumnState::UPPER_ROWS)].size() *
                                            static_cast<std::size_t>(FlagCount()));
    }
    firstOfFilled.back() = first;
    values.assign(first, 0.0f);
}

std::size_t SingleTable::IndexOf(const ColumnState& state) const
{
    const auto upper = static_cast<std::size_t>(state.filled & ColumnState::UPPER_ROWS);
    // The clamp keeps a sum above the threshold in the threshold's own slot, and the index inside
    // the array.
    const std::size_t slot = slotOfSum[upper][static_cast<std::size_t>(std::clamp(state.upperSum, 0, SUMS - 1))];
    const std::size_t flag = FlagCount() == 2 && state.fiveAlikeScored ? 1 : 0;
    // The flag's two values lie side by side within a slot: with two flags, slot 3 and the flag
    // set, the place is 7 past the set's first.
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
    // The value of the state after the entry must be solved already, which the order of levels in
    // Solve ensures.
    return state.Earned(row, score) + ExtraBonus(state, fiveAlike) + Value(state.After(row, score));
}

void SingleTable::Solve(unsigned threads, const std::atomic<bool>* stop)
{
    // a state needs only states with one more row filled
    for (int open = 1; open <= ROW_COUNT; ++open) {
        if (Stopped(stop))
            return;
        std::vector<int> level;
        // The full set is left out: nothing is still to come there, and Value gives 0 without a
        // lookup.
        for (int filled = 0; filled < ColumnState::ALL_ROWS; ++filled)
            if (std::popcount(static_cast<unsigned>(filled)) == ROW_COUNT - open)
                level.push_back(filled);
        // Sets of one level never read each other and each writes only its own range, so no lock
        // is needed. The next level reads these values, so this one must be complete first.
        ParallelFor(level.size(), threads, [&](std::size_t i) { SolveFilled(level[i], stop); }, stop);
    }
    // A stop leaves some values at 0, so the flag is read once more after the last level.
    solved = !Stopped(stop);
}

void SingleTable::SolveFilled(int filled, const std::atomic<bool>* stop)
{
    // What a throw scores depends here on the filled rows and not on the upper sum, so the scores
    // are worked out once for all states of the set.
    const ThrowScores scores(SheetWithRows(filled), SINGLE_MODE);
    // each open row's distinct scores, and which of them each throw scores there
    std::vector<int> openRows;
    // Many throws score alike in a row, the 1s giving no more than 0 to 5, so an entry's worth is
    // computed once per distinct score instead of once per throw.
    std::vector<std::vector<int>> distinct;
    for (int row = 0; row < ROW_COUNT; ++row)
        if ((filled >> row & 1) == 0) {
            openRows.push_back(row);
            // The set leaves the scores sorted, which the binary search below relies on.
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
            // The score is always found, as the list was gathered from these same throws.
            const auto at = std::lower_bound(distinct[k].begin(), distinct[k].end(), scores.Score(t, openRows[k]));
            // Places are stored throw by throw, and within a throw by open row, the order in which
            // the loop below walks them.
            pairOf[static_cast<std::size_t>(t) * openRows.size() + k] =
                static_cast<std::uint16_t>(firstOfRow[k] + static_cast<std::size_t>(at - distinct[k].begin()));
        }

    const std::vector<int>& sums = sumOfSlot[static_cast<std::size_t>(filled & ColumnState::UPPER_ROWS)];
    TurnPlan::ThrowValues finalWorth{};
    std::vector<double> worth(pairs);
    for (int flag = 0; flag < FlagCount(); ++flag)
        for (const int sum : sums) {
            if (Stopped(stop))
                return;
            // a full "5 of a Kind" only where that row is filled; elsewhere the flag means nothing
            const ColumnState state{filled, sum, flag == 1 && (filled >> FIVE_OF_A_KIND & 1) != 0};
            // Five alike is passed as false because its extra bonus hangs on the throw and not on
            // the row; it is added once, after the best row is chosen.
            for (std::size_t k = 0; k < openRows.size(); ++k)
                for (std::size_t j = 0; j < distinct[k].size(); ++j)
                    worth[firstOfRow[k] + j] = EntryWorth(state, openRows[k], distinct[k][j], false);
            const std::uint16_t* pair = pairOf.data();
            for (int t = 0; t < KeepLattice::THROW_COUNT; ++t) {
                // Taking the first row unasked needs at least one open row, so the full set must
                // not be passed in.
                double best = worth[*pair++];
                for (std::size_t k = 1; k < openRows.size(); ++k)
                    best = std::max(best, worth[*pair++]);
                finalWorth[static_cast<std::size_t>(t)] = best + ExtraBonus(state, scores.FiveAlike(t));
            }
            // Stored under the loop's flag even where the state's own was cleared, so with "5 of a
            // Kind" open both places hold the same value and IndexOf may meet either.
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

namespace {

// "ZNDTABLE", the image's format and the solving's: raised whenever either changes,
// so that a table kept by an older program is solved again
constexpr std::array<std::uint8_t, 8> IMAGE_MAGIC{'Z', 'N', 'D', 'T', 'A', 'B', 'L', 'E'};
constexpr std::uint32_t IMAGE_FORMAT = 1;
// After the magic come the format, the rules and the number of values, four bytes each: 8 + 12 =
// 20 bytes.
constexpr std::size_t HEADER_BYTES = IMAGE_MAGIC.size() + 3 * sizeof(std::uint32_t);
constexpr std::size_t CHECK_BYTES = sizeof(std::uint64_t);
// the filled sets whose solving is done again on reading: one in so many
constexpr int CHECKED_EVERY = 127;
// what the same solving may differ by between builds
constexpr float SOLVING_TOLERANCE = 1e-3f;

// The lowest byte goes first whatever the machine's own order: 258 in four bytes is 2, 1, 0, 0.
void PutLittle(std::vector<std::uint8_t>& bytes, std::uint64_t value, std::size_t size)
{
    for (std::size_t b = 0; b < size; ++b)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
}

// The caller must make sure that at + size stays within the bytes. Each byte is widened before its
// shift, so that high ones are not lost.
std::uint64_t GetLittle(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size)
{
    std::uint64_t value = 0;
    for (std::size_t b = 0; b < size; ++b)
        value |= static_cast<std::uint64_t>(bytes[at + b]) << (8 * b);
    return value;
}

// FNV-1a, 64 bits
std::uint64_t Checksum(std::span<const std::uint8_t> bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

}  // namespace

std::size_t SingleTable::ImageSize(TableRules rules)
{
    // Building the layout is enough to count the values; nothing is solved for it.
    return HEADER_BYTES + SingleTable(rules, Unsolved{}).values.size() * sizeof(float) + CHECK_BYTES;
}

std::vector<std::uint8_t> SingleTable::Image() const
{
    std::vector<std::uint8_t> bytes(IMAGE_MAGIC.begin(), IMAGE_MAGIC.end());
    PutLittle(bytes, IMAGE_FORMAT, sizeof(std::uint32_t));
    PutLittle(bytes, static_cast<std::uint32_t>(rules), sizeof(std::uint32_t));
    PutLittle(bytes, values.size(), sizeof(std::uint32_t));
    for (const float value : values)
        PutLittle(bytes, std::bit_cast<std::uint32_t>(value), sizeof(std::uint32_t));
    // The checksum is taken before its own bytes are appended, so it covers all that precedes
    // them.
    PutLittle(bytes, Checksum(bytes), CHECK_BYTES);
    return bytes;
}

std::optional<SingleTable> SingleTable::FromImage(std::span<const std::uint8_t> bytes, TableRules rules)
{
    SingleTable table(rules, Unsolved{});
    const std::size_t valueBytes = table.values.size() * sizeof(float);
    // The length is compared first: the later tests read at fixed places and run only if it fits.
    if (bytes.size() != HEADER_BYTES + valueBytes + CHECK_BYTES ||
        !std::equal(IMAGE_MAGIC.begin(), IMAGE_MAGIC.end(), bytes.begin()) ||
        GetLittle(bytes, IMAGE_MAGIC.size(), 4) != IMAGE_FORMAT ||
        GetLittle(bytes, IMAGE_MAGIC.size() + 4, 4) != static_cast<std::uint32_t>(rules) ||
        GetLittle(bytes, IMAGE_MAGIC.size() + 8, 4) != table.values.size() ||
        GetLittle(bytes, bytes.size() - CHECK_BYTES, CHECK_BYTES) != Checksum(bytes.first(bytes.size() - CHECK_BYTES)))
        return std::nullopt;
    for (std::size_t i = 0; i < table.values.size(); ++i) {
        table.values[i] = std::bit_cast<float>(static_cast<std::uint32_t>(GetLittle(bytes, HEADER_BYTES + 4 * i, 4)));
        // A NaN must be turned away here, since it would pass the tolerance test below, where
        // every comparison with it is false.
        if (!std::isfinite(table.values[i]))
            return std::nullopt;
    }
    // a sample of the states solved again from the values they rest on: a table that
    // this solving would not give is not used
    for (int filled = ColumnState::ALL_ROWS - 1; filled >= 0; filled -= CHECKED_EVERY) {
        const auto first = table.values.begin() + table.firstOfFilled[static_cast<std::size_t>(filled)];
        const auto last = table.values.begin() + table.firstOfFilled[static_cast<std::size_t>(filled) + 1];
        // SolveFilled writes over the set's values in place, so those read from the image are
        // copied first to compare with.
        const std::vector<float> kept(first, last);
        table.SolveFilled(filled, nullptr);
        for (std::size_t k = 0; k < kept.size(); ++k)
            if (std::abs(kept[k] - *(first + static_cast<std::ptrdiff_t>(k))) > SOLVING_TOLERANCE)
                return std::nullopt;
    }
    table.solved = true;
    return table;
}
