// SPDX-License-Identifier: GPL-3.0-or-later
// What a full repaint, an animation tick, the settling of a throw and a box choice
// cost, in time per call and in pixels drawn; and what a computer seat's choice of its
// next press costs the window's thread once the table of best play is solved.

#include "ui/board/BoardLayout.h"
#include "ui/window/QNWindow.h"
#include "engine/Rand.h"
#include "storage/StoredFiles.h"
#include "tests/support/QNWindowProbe.h"
#include "ui/advice/HintTable.h"
#include "ui/window/ComputerSeat.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path ScratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zandrel-bench-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    return folder;
}

// A Triple game of two players, a throw made, a box chosen.
struct Board {
    Board()
    {
        Pnames players;
        std::snprintf(players.name[0].name, NAME_SIZE, "Ann");
        std::snprintf(players.name[1].name, NAME_SIZE, "Bob");
        players.name[1].color_indx = 2;
        Quindle game(TRIPLE_MODE, 2, players, Rand(source));
        game.SetNextPlayer();
        StoredFiles(ScratchFolder().string()).SaveGame(game);

        window = std::make_unique<QNWindow>(nullptr, ScratchFolder().string());
        Probe().SetRandomSource(source);
        window->show();
        window->Command(CM_RESTOREGAME);
        // the throw and the box as a player makes them, so that the board is one play reaches
        Probe().RollDice();
        while (window->Throwing())
            Probe().Tick();
        Probe().PressAt(ScoreBoxPoint(1, CHANCE).OffsetBy(3, 5));
        Flush();
    }
    void Flush() { QCoreApplication::processEvents(); }
    QNWindowProbe Probe() { return QNWindowProbe(*window); }
    long DrawnPixels()
    {
        long pixels = 0;
        for (const QRect& rect : window->DrawnSinceFlush())
            pixels += static_cast<long>(rect.width()) * rect.height();
        return pixels;
    }
    // runs draw once to count its pixels, then times it
    template <typename Draw>
    void Measure(benchmark::State& state, Draw draw)
    {
        Flush();
        draw();
        state.counters["pixels"] = static_cast<double>(DrawnPixels());
        Flush();
        for (auto _ : state)
            draw();
    }

    SeededSource source{1996};
    std::unique_ptr<QNWindow> window;
};

// run with QT_SCALE_FACTOR=2 for a device pixel ratio of 2
void Repaint(benchmark::State& state)
{
    Board board;
    state.SetLabel("device pixel ratio " + std::to_string(board.window->devicePixelRatioF()));
    board.Measure(state, [&] { board.Probe().DrawBoard(); });
}
BENCHMARK(Repaint);

void Tick(benchmark::State& state)
{
    Board board;
    const int held = static_cast<int>(state.range(0));
    for (int i = 0; i < held; ++i)
        board.Probe().Game().turnMgr.diceData.Die[i].selected = 1;
    state.SetLabel(std::to_string(DICE_COUNT - held) + " free dice");
    // a fresh throw before each tick, so that no tick is the settling one
    board.Probe().RollDice();
    board.Flush();
    board.Probe().Tick();
    state.counters["pixels"] = static_cast<double>(board.DrawnPixels());
    for (auto _ : state) {
        state.PauseTiming();
        board.Probe().RollDice();
        state.ResumeTiming();
        board.Probe().Tick();
    }
}
BENCHMARK(Tick)->Arg(0)->Arg(2);

void Settle(benchmark::State& state)
{
    Board board;
    board.Measure(state, [&] {
        board.Probe().Game().turnMgr.RollNum = 0;
        board.Probe().Game().EvalDice();
        board.Probe().HilightItems(0);
    });
}
BENCHMARK(Settle);

void BoxChosen(benchmark::State& state)
{
    Board board;
    Quindle& game = board.Probe().Game();
    board.Measure(state, [&] { board.Probe().DrawScore(game.turnMgr.PlayerData, game.Mode); });
}
BENCHMARK(BoxChosen);

// The press a computer seat chooses on the window's thread in a Triple game of two, after
// the first throw (a die to hold) and after the third (the box); strength: 0 Expert, 1 Good,
// 2 Casual.
void ComputerStep(benchmark::State& state)
{
    HintTable::Get();
    SeededSource source(1996);
    Pnames players;
    Quindle game(TRIPLE_MODE, 2, players, Rand(source));
    game.SetNextPlayer();
    for (int thrown = 0; thrown < state.range(1); ++thrown)
        game.EvalDice();
    ComputerSeat seat(STRENGTHS[static_cast<std::size_t>(state.range(0))], 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(seat.NextPress(game));
}
BENCHMARK(ComputerStep)->ArgNames({"strength", "throws"})->ArgsProduct({{0, 1, 2}, {1, 3}})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(ScratchFolder());
    return 0;
}
