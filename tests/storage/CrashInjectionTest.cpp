// SPDX-License-Identifier: GPL-3.0-or-later
// The writing process is killed before each step of every write in turn, between
// the pieces of a write cut short, and at random moments. After every kill each
// file is its old version or its new one, never anything else, the new one once
// the write reported success, and the next start leaves no temporary file behind.

#include "tests/storage/Scenarios.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// ZANDREL_RANDOM_KILLS asks for a longer run
int RandomKills()
{
    const char* asked = std::getenv("ZANDREL_RANDOM_KILLS");
    return asked ? std::atoi(asked) : 150;
}

struct Outcome {
    bool finished = false;  // the write ran to its end
    bool reportedSuccess = false;
};

// Runs the write in a child that kills itself before its killAt-th step (0: never),
// or that the parent kills after delay.
Outcome RunChild(const WriteScenario& scenario, const TempFolder& folder, int killAt,
                 std::optional<std::chrono::microseconds> delay = std::nullopt)
{
    const pid_t child = fork();
    if (child == 0) {
        int steps = 0;
        fileops::SetFaultHook([&steps, killAt](fileops::FileStep step, std::size_t* length) {
            if (step == fileops::FileStep::Write && *length > 64)
                *length = 64;  // a write in pieces, so that a kill can fall between them
            if (++steps == killAt)
                raise(SIGKILL);
            return 0;
        });
        StoredFiles files(folder.path.string());
        _exit(scenario.write(files) ? 0 : 1);
    }
    if (delay) {
        std::this_thread::sleep_for(*delay);
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status), WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

int CountSteps(const WriteScenario& scenario)
{
    TempFolder folder;
    Lay(folder, scenario.before);
    int steps = 0;
    fileops::SetFaultHook([&steps](fileops::FileStep step, std::size_t* length) {
        if (step == fileops::FileStep::Write && *length > 64)
            *length = 64;
        ++steps;
        return 0;
    });
    StoredFiles files(folder.path.string());
    EXPECT_TRUE(scenario.write(files));
    fileops::SetFaultHook(nullptr);
    return steps;
}

// Checks one kill's aftermath; returns the number of torn files.
int TornFiles(const WriteScenario& scenario, const TempFolder& folder, const Outcome& outcome)
{
    int torn = 0;
    for (const auto& [name, oldContent] : scenario.before) {
        const auto now = Current(folder, name);
        const auto& newContent = scenario.after.at(name);
        const bool valid = outcome.reportedSuccess ? now == newContent : (now == oldContent || now == newContent);
        if (!valid) {
            ++torn;
            ADD_FAILURE() << scenario.name << ": " << name << " is neither its old nor its new version";
        }
    }
    StoredFiles nextStart(folder.path.string());
    for (const std::string& name : FilesIn(folder.path))
        if (!scenario.before.contains(name)) {
            ++torn;
            ADD_FAILURE() << scenario.name << ": " << name << " was left behind";
        }
    return torn;
}

TEST(CrashInjection, EveryKillLeavesTheOldFileOrTheNew)
{
    std::mt19937 random(20261222);
    int kills = 0, randomKills = 0, torn = 0;
    for (const WriteScenario& scenario : AllWrites()) {
        const int steps = CountSteps(scenario);
        ASSERT_GT(steps, 0) << scenario.name;
        for (int killAt = 1; killAt <= steps + 1; ++killAt) {
            TempFolder folder;
            Lay(folder, scenario.before);
            const Outcome outcome = RunChild(scenario, folder, killAt);
            EXPECT_EQ(outcome.finished, killAt > steps) << scenario.name << " killed before step " << killAt;
            kills += outcome.finished ? 0 : 1;
            torn += TornFiles(scenario, folder, outcome);
        }

        // the quickest of a few whole writes, child start included, bounds the moments
        auto span = std::chrono::microseconds::max();
        for (int timing = 0; timing < 5; ++timing) {
            TempFolder folder;
            Lay(folder, scenario.before);
            const auto start = std::chrono::steady_clock::now();
            RunChild(scenario, folder, 0);
            span = std::min(span, std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now() - start));
        }
        std::uniform_int_distribution<long> moment(0, span.count());
        for (int attempt = 0; attempt < RandomKills(); ++attempt) {
            TempFolder folder;
            Lay(folder, scenario.before);
            const Outcome outcome = RunChild(scenario, folder, 0, std::chrono::microseconds(moment(random)));
            randomKills += outcome.finished ? 0 : 1;
            torn += TornFiles(scenario, folder, outcome);
        }
    }
    EXPECT_EQ(torn, 0);
    std::printf("crash injection: %d kills at each step, %d kills at random moments, files torn: %d\n", kills,
                randomKills, torn);
}

}  // namespace
