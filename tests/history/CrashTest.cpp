// SPDX-License-Identifier: GPL-3.0-or-later
// The recording process is killed at random moments while it records game after
// game. After every kill the file passes SQLite's own check, holds every game that
// was reported recorded and at most one more, and every game in it is whole.

#include "advisor/Player.h"
#include "history/GeneratedHistory.h"
#include "platform/FileOps.h"
#include "tests/history/Histories.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int GAMES_A_RUN = 8;

std::vector<GameRecord> Games()
{
    const GreedyPlayer player;
    std::vector<GameRecord> games;
    for (int g = 0; g < GAMES_A_RUN; ++g)
        games.push_back(PlayRecordedGame(player, 1 + g % MODE_COUNT, "Ada", static_cast<std::uint32_t>(g), g));
    return games;
}

// the games the child reported recorded, one byte each through the pipe; without a
// delay the child runs to its end
int RunAndKill(const std::string& path, const std::vector<GameRecord>& games,
               std::optional<std::chrono::microseconds> delay)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        HistoryDatabase history(path);
        for (const GameRecord& game : games)
            if (history.Record(game).Ok() && write(pipeEnds[1], "r", 1) != 1)
                _exit(2);
        _exit(0);
    }
    close(pipeEnds[1]);
    if (delay) {
        std::this_thread::sleep_for(*delay);
        kill(child, SIGKILL);
    }
    waitpid(child, nullptr, 0);
    int reported = 0;
    char byte = 0;
    while (read(pipeEnds[0], &byte, 1) == 1)
        ++reported;
    close(pipeEnds[0]);
    return reported;
}

TEST(HistoryCrash, EveryKillLeavesTheHistoryWhole)
{
    const std::vector<GameRecord> games = Games();
    // the span of a whole run, child start included, bounds the moments
    auto span = std::chrono::microseconds::max();
    for (int timing = 0; timing < 3; ++timing) {
        TempFolder folder;
        const auto start = std::chrono::steady_clock::now();
        RunAndKill(folder / HISTORY_FILE, games, std::nullopt);
        span = std::min(span, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
    }
    std::mt19937 random(20261225);
    std::uniform_int_distribution<long> moment(0, span.count());
    int midway = 0;
    for (int attempt = 0; attempt < 60; ++attempt) {
        TempFolder folder;
        const std::string path = folder / HISTORY_FILE;
        const int reported = RunAndKill(path, games, std::chrono::microseconds(moment(random)));
        ASSERT_GE(reported, 0);
        midway += reported > 0 && reported < GAMES_A_RUN ? 1 : 0;
        if (!fileops::FileExists(path))
            continue;
        EXPECT_EQ(IntegrityOf(path), "ok") << "attempt " << attempt;
        const HistoryDatabase history(path);
        ASSERT_TRUE(history.OpenStatus().Ok()) << history.OpenStatus().detail;
        const std::vector<std::int64_t> ids = history.GameIds();
        EXPECT_GE(static_cast<int>(ids.size()), reported);
        EXPECT_LE(static_cast<int>(ids.size()), reported + 1);
        for (std::size_t g = 0; g < ids.size(); ++g)
            EXPECT_EQ(history.Game(ids[g]), games[g]) << "attempt " << attempt << ", game " << g;
    }
    std::printf("history kills: 60, of them during the recording of a game after the first: %d\n", midway);
    EXPECT_GT(midway, 0);
}

}  // namespace
