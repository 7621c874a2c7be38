// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/Simulation.h"

#include "advisor/ParallelFor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// the player's steps until a box is chosen; the free dice are thrown as the game throws them
void PlayTurn(const Player& player, Quindle& game, RandomSource& source, GameObserver* observer)
{
    TurnMgr& turn = game.turnMgr;
    for (;;) {
        const Advice advice = player.Decide(game);
        if (advice.step == Advice::Step::Enter) {
            turn.ItemSelected(advice.col, advice.row);
            if (observer)
                observer->TurnEnded(game);
            return;
        }
        if (turn.RollNum == MAX_THROWS)
            return;
        for (int i = 0; i < DICE_COUNT; ++i) {
            DieData& die = turn.diceData.Die[i];
            die.selected = advice.keep[static_cast<std::size_t>(i)] ? 1 : 0;
            if (die.selected == 0)
                die.value = static_cast<std::int16_t>(source.Below(FACE_COUNT) + 1);
        }
        game.EvalDice();
        if (observer)
            observer->Thrown(turn);
    }
}

}  // namespace

int PlayGame(const Player& player, int mode, RandomSource& source, GameObserver* observer)
{
    Pnames players;
    Quindle game(mode, 1, players, Rand(source));
    for (int over = game.SetNextPlayer(); over == 0; over = game.SetNextPlayer())
        PlayTurn(player, game, source, observer);
    if (observer)
        observer->Finished(game);
    int count = 0;
    std::vector<HsInfo> scores;
    game.GetScores(count, scores);
    return scores.front().Score;
}

SimulationResult Simulate(const Player& player, int mode, int games, std::uint32_t seed, unsigned threads)
{
    std::vector<int> totals(static_cast<std::size_t>(std::max(games, 0)));
    ParallelFor(totals.size(), threads, [&](std::size_t g) {
        SeededSource source(seed * 2654435761u + static_cast<std::uint32_t>(g));
        totals[g] = PlayGame(player, mode, source);
    });

    SimulationResult result;
    result.games = games;
    if (games == 0)
        return result;
    double sum = 0.0;
    for (int total : totals)
        sum += total;
    result.average = sum / games;
    double squares = 0.0;
    for (int total : totals)
        squares += (total - result.average) * (total - result.average);
    if (games > 1)
        result.standardError = std::sqrt(squares / (games - 1) / games);
    return result;
}
