// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/Simulation.h"
#include "advisor/Strength.h"
#include "tests/advisor/Tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Step {
    Quindle game;
    Advice advice;
};

// Decides as the player it wraps, keeping every position it was asked about and its answer.
class Recorder final : public Player {
public:
    explicit Recorder(const Player& wrapped) : player(wrapped) {}
    Advice Decide(const Quindle& game) const override
    {
        const Advice advice = player.Decide(game);
        steps.push_back(Step{game, advice});
        return advice;
    }
    // Decide is const for the simulation's sake; what it records is the test's
    mutable std::vector<Step> steps;

private:
    const Player& player;
};

std::vector<Step> StepsOfAGame(const Player& player, int mode, std::uint32_t diceSeed)
{
    const Recorder recorder(player);
    SeededSource source(diceSeed);
    PlayGame(recorder, mode, source);
    return recorder.steps;
}

bool SameAdvice(const Advice& a, const Advice& b)
{
    return a.step == b.step && a.keep == b.keep && a.col == b.col && a.row == b.row;
}

const Advisor& TheAdvisor()
{
    static const Advisor advisor(GameTable());
    return advisor;
}

TEST(Strengths, EachPlaysBetterThanTheNextInEveryMode)
{
    // the same dice for all, so that the differences are the players'
    const std::array<int, MODE_COUNT> games{160, 50, 30};
    for (int mode = SINGLE_MODE; mode <= MODE_COUNT; ++mode) {
        std::vector<SimulationResult> results;
        for (const Strength strength : STRENGTHS)
            results.push_back(Simulate(*StrengthPlayer(strength, &TheAdvisor(), 1), mode,
                                       games[static_cast<std::size_t>(mode - 1)], 21));
        results.push_back(Simulate(GreedyPlayer(), mode, games[static_cast<std::size_t>(mode - 1)], 21));
        for (std::size_t k = 0; k + 1 < results.size(); ++k) {
            const double apart = std::hypot(results[k].standardError, results[k + 1].standardError);
            EXPECT_GT(results[k].average, results[k + 1].average + 2.0 * apart)
                << "mode " << mode << ", strength " << k << " over the next";
        }
    }
}

TEST(Strengths, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother)
{
    for (const Strength strength : {Strength::Good, Strength::Casual})
        for (int mode = SINGLE_MODE; mode <= MODE_COUNT; ++mode) {
            const std::vector<Step> first = StepsOfAGame(*StrengthPlayer(strength, &TheAdvisor(), 5), mode, 11);
            const std::vector<Step> again = StepsOfAGame(*StrengthPlayer(strength, &TheAdvisor(), 5), mode, 11);
            const std::vector<Step> other = StepsOfAGame(*StrengthPlayer(strength, &TheAdvisor(), 6), mode, 11);
            ASSERT_EQ(first.size(), again.size());
            for (std::size_t s = 0; s < first.size(); ++s)
                ASSERT_TRUE(SameAdvice(first[s].advice, again[s].advice)) << "mode " << mode << ", step " << s;
            bool differs = first.size() != other.size();
            for (std::size_t s = 0; s < first.size() && s < other.size() && !differs; ++s)
                differs = !SameAdvice(first[s].advice, other[s].advice);
            EXPECT_TRUE(differs) << "mode " << mode;
        }
}

TEST(Strengths, ExpertChoosesAsTheAdvisorAdvises)
{
    // the positions of Casual's games, which stray where the advisor would not go
    const std::unique_ptr<Player> expert = StrengthPlayer(Strength::Expert, &TheAdvisor(), 1);
    const std::unique_ptr<Player> casual = StrengthPlayer(Strength::Casual, &TheAdvisor(), 1);
    int compared = 0;
    for (int mode = SINGLE_MODE; mode <= MODE_COUNT; ++mode)
        for (const Step& step : StepsOfAGame(*casual, mode, 30u + static_cast<std::uint32_t>(mode))) {
            const Advice advised = TheAdvisor().Advise(step.game);
            const Advice chosen = expert->Decide(step.game);
            EXPECT_TRUE(SameAdvice(chosen, advised)) << "mode " << mode << ", step " << compared;
            // the exact figure of one column comes with the plan; the estimate of two and three is spared
            EXPECT_EQ(chosen.expectedTotal, mode == SINGLE_MODE ? advised.expectedTotal : 0.0);
            ++compared;
        }
    EXPECT_GT(compared, 6 * ROW_COUNT * 2);
}

// The window asks again after every press: holding the chosen dice one by one, or
// entering the chosen box tentatively, must not change the answer.
TEST(Strengths, AskingAgainDuringAStepGivesTheSameAnswer)
{
    for (const Strength strength : STRENGTHS)
        for (int mode = SINGLE_MODE; mode <= DOUBLE_MODE; ++mode) {
            const std::unique_ptr<Player> player = StrengthPlayer(strength, &TheAdvisor(), 3);
            for (const Step& step : StepsOfAGame(*player, mode, 40)) {
                Quindle game = step.game;
                TurnMgr& turn = game.turnMgr;
                if (step.advice.step == Advice::Step::Keep) {
                    for (int i = 0; i < DICE_COUNT; ++i) {
                        turn.diceData.Die[i].selected = step.advice.keep[static_cast<std::size_t>(i)] ? 1 : 0;
                        ASSERT_TRUE(SameAdvice(player->Decide(game), step.advice)) << "die " << i;
                    }
                } else if (step.advice.step == Advice::Step::Enter) {
                    turn.ItemSelected(step.advice.col, step.advice.row);
                    ASSERT_TRUE(SameAdvice(player->Decide(game), step.advice));
                } else {
                    EXPECT_EQ(turn.RollNum, 0);
                }
            }
        }
}

}  // namespace
