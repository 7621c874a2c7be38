// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/ColumnState.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The rules a table is solved for: the game's own, or the common variant in which
// every further five alike earns an extra 100 while "5 of a Kind" holds its 50
// (the wildcard as in the game). The variant serves to check the solver against
// its published optimum.
enum class TableRules { Zandrel, FiveAlikeBonus };

// The exact value of every turn-start state of one column: the expected score
// still to come under the play that maximises the expected final total. Solved
// backwards from the full column, one number of filled rows at a time, each
// state's turn averaged over the throws and maximised over the kept dice.
class SingleTable {
public:
    static constexpr int FIVE_ALIKE_BONUS = 100;

    // threads 0: as many as the machine has. Once *stop is true the solving ends
    // within moments, and the table is left unsolved.
    explicit SingleTable(TableRules rules = TableRules::Zandrel, unsigned threads = 0,
                         const std::atomic<bool>* stop = nullptr);

    // false only when the solving was stopped: no value of it may be used
    bool Solved() const { return solved; }

    TableRules Rules() const { return rules; }
    // the expected score still to come from this state, bonus included
    double Value(const ColumnState& state) const;
    // the expected final total of an empty column
    double Optimum() const { return Value(ColumnState{}); }
    // what entering `score` in `row` is worth from `state`: the score, any bonus it
    // earns, and the value of the state after it
    double EntryWorth(const ColumnState& state, int row, int score, bool fiveAlike) const;
    std::size_t Bytes() const;

    // The table as bytes to keep between runs, with its format, rules and a checksum.
    std::vector<std::uint8_t> Image() const;
    static std::size_t ImageSize(TableRules rules = TableRules::Zandrel);
    // A table read back from an image; none when the bytes are not one, are damaged,
    // or hold values that this program's solving would not give (a sample of the
    // states is solved again from the values they rest on).
    static std::optional<SingleTable> FromImage(std::span<const std::uint8_t> bytes,
                                                TableRules rules = TableRules::Zandrel);

private:
    struct Unsolved {};
    // the table's layout, every value 0
    SingleTable(TableRules rules, Unsolved);

    static constexpr int SUMS = UPPER_BONUS_THRESHOLD + 1;

    std::size_t IndexOf(const ColumnState& state) const;
    void Solve(unsigned threads, const std::atomic<bool>* stop);
    void SolveFilled(int filled, const std::atomic<bool>* stop);
    int FlagCount() const { return rules == TableRules::FiveAlikeBonus ? 2 : 1; }
    int ExtraBonus(const ColumnState& state, bool fiveAlike) const;

    TableRules rules;
    bool solved = false;
    // per set of filled upper rows: which slot each upper sum uses, and one sum per slot
    std::array<std::array<std::uint8_t, SUMS>, ColumnState::UPPER_ROW_SETS> slotOfSum{};
    std::array<std::vector<int>, ColumnState::UPPER_ROW_SETS> sumOfSlot;
    std::vector<std::uint32_t> firstOfFilled;
    std::vector<float> values;
};
