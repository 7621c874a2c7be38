// SPDX-License-Identifier: GPL-3.0-or-later
// What the history costs: recording one finished game with the file on the disk
// this runs on (not a memory file system) and synchronous writes; opening the
// history and its statistics window over 10 000 generated games; the review of a
// Single game once the table is solved.

#include "advisor/SingleTable.h"
#include "advisor/Strength.h"
#include "history/GameReview.h"
#include "history/GeneratedHistory.h"
#include "history/HistoryDatabase.h"
#include "history/HistoryStatistics.h"
#include "ui/history/StatisticsWindow.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/vfs.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int GENERATED_GAMES = 10000;
constexpr std::uint32_t SEED = 28;

const SingleTable& Table()
{
    static const SingleTable table;
    return table;
}

// beside the folder the benchmark runs in, so on its disk
const QTemporaryDir& Folder()
{
    static const QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/zandrel-history-bench-XXXXXX"));
    return folder;
}

std::string PathIn(const char* name)
{
    return (Folder().path() + QLatin1Char('/') + QLatin1String(name)).toStdString();
}

// four seats of a mode in one game, their turns in seat order
GameRecord FourSeats(int mode, std::uint32_t seed)
{
    const Advisor advisor(Table());
    GameRecord game;
    std::vector<GameRecord> seats;
    for (int s = 0; s < 4; ++s) {
        const auto player = StrengthPlayer(Strength::Good, &advisor, seed + static_cast<std::uint32_t>(s));
        seats.push_back(PlayRecordedGame(*player, mode, "Seat " + std::to_string(s + 1), seed + static_cast<std::uint32_t>(s), 0));
    }
    game = seats.front();
    game.turns.clear();
    game.seats.clear();
    for (std::size_t t = 0; t < seats.front().turns.size(); ++t)
        for (int s = 0; s < 4; ++s) {
            RecordedTurn turn = seats[static_cast<std::size_t>(s)].turns[t];
            turn.seat = s;
            game.turns.push_back(turn);
        }
    for (const GameRecord& seat : seats)
        game.seats.push_back(seat.seats.front());
    return game;
}

void RecordOneFinishedGame(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const int seatCount = static_cast<int>(state.range(1));
    const GameRecord game = seatCount == 1 ? GenerateHistory(1, SEED, Table()).front() : FourSeats(mode, SEED);
    HistoryDatabase history(PathIn("recorded.history"));
    if (!history.IsOpen()) {
        state.SkipWithError("the history could not be opened");
        return;
    }
    for (auto _ : state) {
        const HistoryStatus status = history.Record(game);
        if (!status.Ok()) {
            state.SkipWithError(status.detail.c_str());
            return;
        }
    }
    state.counters["turns"] = static_cast<double>(game.turns.size());
    struct statfs disk {};
    statfs(Folder().path().toLocal8Bit().constData(), &disk);
    // 0x01021994 is a memory file system's; an ext4 or xfs disk shows its own
    state.counters["fs_magic"] = static_cast<double>(disk.f_type);
}
BENCHMARK(RecordOneFinishedGame)->Args({1, 1})->Args({3, 4})->Unit(benchmark::kMillisecond)->Iterations(200);

// 10 000 games of four computer seats in turn, the modes in turn, made once
const std::string& GeneratedHistoryFile()
{
    static const std::string path = [] {
        const std::string file = PathIn("generated.history");
        HistoryDatabase history(file);
        history.RecordAll(GenerateHistory(GENERATED_GAMES, SEED, Table()));
        std::printf("generated %d games: %s\n", static_cast<int>(history.GameIds().size()), file.c_str());
        return file;
    }();
    return path;
}

void OpenHistoryOf10000Games(benchmark::State& state)
{
    const std::string& file = GeneratedHistoryFile();
    for (auto _ : state) {
        const HistoryDatabase history(file);
        benchmark::DoNotOptimize(history.IsOpen());
    }
}
BENCHMARK(OpenHistoryOf10000Games)->Unit(benchmark::kMillisecond)->Iterations(10);

void StatisticsOf10000Games(benchmark::State& state)
{
    const HistoryDatabase history(GeneratedHistoryFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(StatisticsOf(history).size());
}
BENCHMARK(StatisticsOf10000Games)->Unit(benchmark::kMillisecond)->Iterations(10);

// from the menu's command to the window on the screen, its plots drawn
void StatisticsWindowOver10000Games(benchmark::State& state)
{
    const HistoryDatabase history(GeneratedHistoryFile());
    for (auto _ : state) {
        StatisticsWindow window(history);
        window.show();
        window.grab();
        benchmark::DoNotOptimize(window.Figures().size());
    }
}
BENCHMARK(StatisticsWindowOver10000Games)->Unit(benchmark::kMillisecond)->Iterations(10);

void ReviewOfASingleGame(benchmark::State& state)
{
    const Advisor advisor(Table());
    const auto player = StrengthPlayer(Strength::Casual, &advisor, SEED);
    const GameRecord game = PlayRecordedGame(*player, SINGLE_MODE, "Bo", SEED, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReviewGame(game, 0, Table()).TotalCost());
}
BENCHMARK(ReviewOfASingleGame)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Table();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
