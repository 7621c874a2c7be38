// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/Simulation.h"
#include "tests/advisor/Tables.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

// Decides as the player it wraps, noting every box that player enters.
class NotingPlayer final : public Player {
public:
    explicit NotingPlayer(const Player& wrapped) : player(wrapped) {}
    Advice Decide(const Quindle& game) const override
    {
        const Advice advice = player.Decide(game);
        if (advice.step == Advice::Step::Enter)
            entered.emplace_back(advice.col, advice.row);
        return advice;
    }
    // Decide is const for the simulation's sake; what it notes is the test's
    mutable std::vector<std::pair<int, int>> entered;

private:
    const Player& player;
};

TEST(Simulation, AdvisedSingleGamesAverageTheTablesOptimum)
{
    const Advisor advisor(GameTable());
    const SimulationResult result = Simulate(AdvisorPlayer(advisor), SINGLE_MODE, 400, 15);
    ASSERT_EQ(result.games, 400);
    EXPECT_GT(result.standardError, 1.0);
    // a fixed seed: two standard errors leave room for any fair order of the dice
    EXPECT_NEAR(result.average, GameTable().Optimum(), 2.0 * result.standardError);
}

TEST(Simulation, TheAdvisorBeatsTheGreedyPlayerInEveryMode)
{
    const Advisor advisor(GameTable());
    for (int mode = SINGLE_MODE; mode <= MODE_COUNT; ++mode) {
        const SimulationResult advised = Simulate(AdvisorPlayer(advisor), mode, 40, 7);
        const SimulationResult greedy = Simulate(GreedyPlayer(), mode, 40, 7);
        EXPECT_GT(advised.average, greedy.average + 60.0 * mode) << "mode " << mode;
    }
}

TEST(Simulation, FillsEveryBoxOfEveryColumnInPlay)
{
    const Advisor advisor(GameTable());
    for (int mode = SINGLE_MODE; mode <= MODE_COUNT; ++mode) {
        SeededSource source(3);
        const AdvisorPlayer advised(advisor);
        const NotingPlayer noting(advised);
        const int total = PlayGame(noting, mode, source);
        EXPECT_GT(total, 100 * mode);
        // one entry a turn, each in a box of its own within the columns in play
        EXPECT_EQ(noting.entered.size(), static_cast<std::size_t>(ROW_COUNT * mode)) << "mode " << mode;
        const std::set<std::pair<int, int>> boxes(noting.entered.begin(), noting.entered.end());
        EXPECT_EQ(boxes.size(), noting.entered.size()) << "mode " << mode;
        for (const auto& [col, row] : boxes) {
            EXPECT_GE(col, 0);
            EXPECT_LT(col, mode);
            EXPECT_GE(row, 0);
            EXPECT_LT(row, ROW_COUNT);
        }
    }
}

TEST(Simulation, DoesNotDependOnTheNumberOfThreads)
{
    const Advisor advisor(GameTable());
    const SimulationResult one = Simulate(GreedyPlayer(), DOUBLE_MODE, 30, 99, 1);
    const SimulationResult four = Simulate(GreedyPlayer(), DOUBLE_MODE, 30, 99, 4);
    EXPECT_EQ(one.average, four.average);
    EXPECT_EQ(one.standardError, four.standardError);
}

}  // namespace
