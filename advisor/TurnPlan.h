// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/KeepLattice.h"

#include <array>

// The best play within one turn once it is known what every final throw is worth
// (the best box for it): the value of each set of dice kept after the first and
// the second throw, the average over the dice still to come, and the value of the
// turn before its first throw.
class TurnPlan {
public:
    using ThrowValues = std::array<double, KeepLattice::THROW_COUNT>;

    explicit TurnPlan(const ThrowValues& finalWorth);

    double StartValue() const { return startValue; }
    // the expected worth of keeping `set` after throw `throwsMade` (1 or 2)
    double KeepValue(int throwsMade, int set) const { return keepValue[Slot(throwsMade)][static_cast<std::size_t>(set)]; }
    // the best set to keep out of `throwSet` after throw `throwsMade` (1 or 2);
    // keeping all five stands for entering the throw now
    int BestKeep(int throwsMade, int throwSet) const;

    // only the value before the first throw, without keeping the tables
    static double StartValueOf(const ThrowValues& finalWorth);

    using SetValues = std::array<double, KeepLattice::SET_COUNT>;
    // What this plan's own play averages in another measure of the final throws:
    // the kept sets' values after the first and the second throw, and the value
    // before the first, each with the dice kept as this plan keeps them.
    struct Followed {
        std::array<SetValues, 2> keptAfter{};
        double start = 0.0;
        double KeepValue(int throwsMade, int set) const { return keptAfter[Slot(throwsMade)][static_cast<std::size_t>(set)]; }
    };
    Followed Follow(const ThrowValues& measure) const;

private:
    static std::size_t Slot(int throwsMade) { return static_cast<std::size_t>(throwsMade - 1); }
    // values of every kept set, given what every throw that completes it is worth
    static void Complete(SetValues& values);
    // each set's value becomes that of its best subset
    static void BestSubsets(SetValues& values);
    static double StartOf(const SetValues& bestAfterFirst);
    // the value before the first throw; keptAfter, where given, receives the kept sets'
    // values after the first and the second throw
    static double Solve(const ThrowValues& finalWorth, std::array<SetValues, 2>* keptAfter);

    std::array<SetValues, 2> keepValue{};
    double startValue = 0.0;
};
