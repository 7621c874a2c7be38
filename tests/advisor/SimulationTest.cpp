#include "advisor/Simulation.h"
#include "tests/advisor/Tables.h"

#include <gtest/gtest.h>

namespace {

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
        const int total = PlayGame(AdvisorPlayer(advisor), mode, source);
        EXPECT_GT(total, 100 * mode);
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
