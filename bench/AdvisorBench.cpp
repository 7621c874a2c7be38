// SPDX-License-Identifier: GPL-3.0-or-later
// What the advice costs: solving the table of best play on two threads and the memory
// it keeps, and one hint, the dice to keep after a throw or the box to enter after the last;
// then one step of the computer at each strength, as the window asks for it.

#include "advisor/Advisor.h"
#include "advisor/SingleTable.h"
#include "advisor/Strength.h"
#include "engine/Quindle.h"
#include "engine/Rand.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double MEBIBYTE = 1024.0 * 1024.0;

const SingleTable& Table()
{
    static const SingleTable table;
    return table;
}

void TableSolvedOnTwoThreads(benchmark::State& state, TableRules rules)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        const SingleTable table(rules, 2);
        bytes = table.Bytes();
        benchmark::DoNotOptimize(table.Optimum());
    }
    state.counters["MiB"] = static_cast<double>(bytes) / MEBIBYTE;
}
BENCHMARK_CAPTURE(TableSolvedOnTwoThreads, game, TableRules::Zandrel)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(TableSolvedOnTwoThreads, variant, TableRules::FiveAlikeBonus)->Unit(benchmark::kMillisecond)->Iterations(5);

// A fresh sheet of the mode after `throws` throws, each showing 2 3 3 5 6 (nothing held).
// (the turn refers to its sheet, so the game stays where it is made)
std::unique_ptr<Quindle> Position(int mode, int throws)
{
    static SeededSource source(1);
    Pnames players;
    auto position = std::make_unique<Quindle>(mode, 1, players, Rand(source));
    Quindle& game = *position;
    game.SetNextPlayer();
    const int faces[DICE_COUNT] = {2, 3, 3, 5, 6};
    for (int t = 0; t < throws; ++t) {
        for (int i = 0; i < DICE_COUNT; ++i)
            game.turnMgr.diceData.Die[i].value = static_cast<std::int16_t>(faces[i]);
        game.EvalDice();
    }
    return position;
}

void OneHint(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const int throws = static_cast<int>(state.range(1));
    const std::unique_ptr<Quindle> game = Position(mode, throws);
    const Advisor advisor(Table());
    for (auto _ : state)
        benchmark::DoNotOptimize(advisor.Advise(*game));
}
// after the first throw the dice to keep; after the third the box, looked ahead from in two and three columns
BENCHMARK(OneHint)
    ->ArgNames({"mode", "throws"})
    ->ArgsProduct({{1, 2, 3}, {1, 3}})
    ->Unit(benchmark::kMicrosecond);

// The computer's step at a strength: the dice to keep after the first throw, the box after the third.
void OneStepOfAStrength(benchmark::State& state)
{
    const Strength strength = STRENGTHS[static_cast<std::size_t>(state.range(0))];
    const std::unique_ptr<Quindle> game = Position(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    const Advisor advisor(Table());
    const std::unique_ptr<Player> player = StrengthPlayer(strength, &advisor, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(player->Decide(*game));
}
// strength: 0 Expert, 1 Good, 2 Casual
BENCHMARK(OneStepOfAStrength)
    ->ArgNames({"strength", "mode", "throws"})
    ->ArgsProduct({{0, 1, 2}, {1, 2, 3}, {1, 3}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
