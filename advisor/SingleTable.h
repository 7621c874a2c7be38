// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/ColumnState.h"

#include <array>
#include <cstddef>
#include <cstdint>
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

    // threads 0: as many as the machine has
    explicit SingleTable(TableRules rules = TableRules::Zandrel, unsigned threads = 0);

    TableRules Rules() const { return rules; }
    // the expected score still to come from this state, bonus included
    double Value(const ColumnState& state) const;
    // the expected final total of an empty column
    double Optimum() const { return Value(ColumnState{}); }
    // what entering `score` in `row` is worth from `state`: the score, any bonus it
    // earns, and the value of the state after it
    double EntryWorth(const ColumnState& state, int row, int score, bool fiveAlike) const;
    std::size_t Bytes() const;

private:
    static constexpr int SUMS = UPPER_BONUS_THRESHOLD + 1;

    std::size_t IndexOf(const ColumnState& state) const;
    void Solve(unsigned threads);
    void SolveFilled(int filled);
    int FlagCount() const { return rules == TableRules::FiveAlikeBonus ? 2 : 1; }
    int ExtraBonus(const ColumnState& state, bool fiveAlike) const;

    TableRules rules;
    // per set of filled upper rows: which slot each upper sum uses, and one sum per slot
    std::array<std::array<std::uint8_t, SUMS>, ColumnState::UPPER_ROW_SETS> slotOfSum{};
    std::array<std::vector<int>, ColumnState::UPPER_ROW_SETS> sumOfSlot;
    std::vector<std::uint32_t> firstOfFilled;
    std::vector<float> values;
};
