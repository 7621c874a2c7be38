// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/TurnPlan.h"

#include <algorithm>

void TurnPlan::Complete(SetValues& values)
{
    const KeepLattice& lattice = KeepLattice::Get();
    for (int set = lattice.FirstThrow() - 1; set >= 0; --set) {
        const int* larger = lattice.Larger(set);
        double sum = 0.0;
        for (int f = 0; f < FACE_COUNT; ++f)
            sum += values[static_cast<std::size_t>(larger[f])];
        values[static_cast<std::size_t>(set)] = sum / FACE_COUNT;
    }
}

// in place: smaller sets are done first, so each set compares with their best
void TurnPlan::BestSubsets(SetValues& values)
{
    const KeepLattice& lattice = KeepLattice::Get();
    for (int set = 1; set < KeepLattice::SET_COUNT; ++set) {
        double value = values[static_cast<std::size_t>(set)];
        for (const int* without = lattice.SmallerBegin(set); without != lattice.SmallerEnd(set); ++without)
            value = std::max(value, values[static_cast<std::size_t>(*without)]);
        values[static_cast<std::size_t>(set)] = value;
    }
}

TurnPlan::TurnPlan(const ThrowValues& finalWorth) : startValue(Solve(finalWorth, &keepValue))
{
}

double TurnPlan::Solve(const ThrowValues& finalWorth, std::array<SetValues, 2>* keptAfter)
{
    // the throws' places of a table hold, after BestSubsets, what each throw is worth
    // with the best keep: the final worth one throw earlier
    const KeepLattice& lattice = KeepLattice::Get();
    const auto first = static_cast<std::ptrdiff_t>(lattice.FirstThrow());
    SetValues values{};
    std::copy(finalWorth.begin(), finalWorth.end(), values.begin() + first);
    Complete(values);
    if (keptAfter != nullptr)
        (*keptAfter)[1] = values;
    BestSubsets(values);
    Complete(values);
    if (keptAfter != nullptr)
        (*keptAfter)[0] = values;
    BestSubsets(values);
    return StartOf(values);
}

double TurnPlan::StartOf(const SetValues& bestAfterFirst)
{
    const KeepLattice& lattice = KeepLattice::Get();
    double start = 0.0;
    for (int t = 0; t < KeepLattice::THROW_COUNT; ++t)
        start += lattice.ThrowChance(t) * bestAfterFirst[static_cast<std::size_t>(lattice.FirstThrow() + t)];
    return start;
}

double TurnPlan::StartValueOf(const ThrowValues& finalWorth)
{
    return Solve(finalWorth, nullptr);
}

int TurnPlan::BestKeep(int throwsMade, int throwSet) const
{
    const KeepLattice& lattice = KeepLattice::Get();
    const SetValues& keep = keepValue[Slot(throwsMade)];
    // every subset of the throw, walked by taking dice away; the first best wins,
    // and the throw itself comes first, so a tie prefers entering it now
    int bestSet = throwSet;
    std::vector<int> pending{throwSet};
    std::vector<bool> seen(KeepLattice::SET_COUNT, false);
    seen[static_cast<std::size_t>(throwSet)] = true;
    for (std::size_t next = 0; next < pending.size(); ++next) {
        const int set = pending[next];
        if (keep[static_cast<std::size_t>(set)] > keep[static_cast<std::size_t>(bestSet)] + 1e-9)
            bestSet = set;
        for (int f = 0; f < FACE_COUNT; ++f) {
            const int without = lattice.WithoutDie(set, f);
            if (without >= 0 && !seen[static_cast<std::size_t>(without)]) {
                seen[static_cast<std::size_t>(without)] = true;
                pending.push_back(without);
            }
        }
    }
    return bestSet;
}

TurnPlan::Followed TurnPlan::Follow(const ThrowValues& measure) const
{
    const KeepLattice& lattice = KeepLattice::Get();
    const int first = lattice.FirstThrow();
    Followed followed;
    // a throw's place holds what that throw averages from the moment it lies on the
    // table: after the last throw its measure, earlier what the plan's keep of it averages
    SetValues& second = followed.keptAfter[1];
    std::copy(measure.begin(), measure.end(), second.begin() + first);
    Complete(second);
    SetValues& afterFirst = followed.keptAfter[0];
    for (int t = 0; t < KeepLattice::THROW_COUNT; ++t)
        afterFirst[static_cast<std::size_t>(first + t)] = second[static_cast<std::size_t>(BestKeep(2, first + t))];
    Complete(afterFirst);
    for (int t = 0; t < KeepLattice::THROW_COUNT; ++t) {
        const int keep = BestKeep(1, first + t);
        const double worth = keep == first + t ? measure[static_cast<std::size_t>(t)] : afterFirst[static_cast<std::size_t>(keep)];
        followed.start += lattice.ThrowChance(t) * worth;
    }
    return followed;
}
