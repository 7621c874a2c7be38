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
        // Keeping dice means nothing once the throws are used up, so the turn ends with no box
        // chosen and the observer hears of no entry.
        if (turn.RollNum == MAX_THROWS)
            return;
        ThrowAsAdvised(advice, game, source);
        if (observer)
            observer->Thrown(turn);
    }
}

// The error is that of the average: the spread over n - 1, divided by n, then the root. Totals of
// 200, 220 and 240 average 220, their squares sum to 800, and the error is sqrt(800 / 2 / 3),
// about 11.5.
SimulationResult Summarise(const std::vector<int>& totals)
{
    SimulationResult result;
    result.games = static_cast<int>(totals.size());
    if (totals.empty())
        return result;
    const double games = static_cast<double>(totals.size());
    double sum = 0.0;
    for (int total : totals)
        sum += total;
    result.average = sum / games;
    double squares = 0.0;
    for (int total : totals)
        squares += (total - result.average) * (total - result.average);
    // One game shows no spread and would divide by zero, so its error stays 0.
    if (totals.size() > 1)
        result.standardError = std::sqrt(squares / (games - 1) / games);
    return result;
}

// each game's dice drawn from the seed and the game's number
template <typename PlayOne>
SimulationResult Games(int games, std::uint32_t seed, unsigned threads, PlayOne play)
{
    // A negative count plays no games. Each game writes only its own element, so the threads need
    // no lock.
    std::vector<int> totals(static_cast<std::size_t>(std::max(games, 0)));
    ParallelFor(totals.size(), threads, [&](std::size_t g) {
        // The multiplier, wrapping at 32 bits, keeps neighbouring seeds apart: with a plain sum,
        // game 1 of seed 1 would repeat game 0 of seed 2.
        SeededSource source(seed * 2654435761u + static_cast<std::uint32_t>(g));
        totals[g] = play(source);
    });
    return Summarise(totals);
}

}  // namespace

void ThrowAsAdvised(const Advice& advice, Quindle& game, RandomSource& source)
{
    for (int i = 0; i < DICE_COUNT; ++i) {
        DieData& die = game.turnMgr.diceData.Die[i];
        die.selected = advice.keep[static_cast<std::size_t>(i)] ? 1 : 0;
        // Only free dice draw from the source, in index order, so what is held changes which die
        // gets the next number.
        if (die.selected == 0)
            die.value = static_cast<std::int16_t>(source.Below(FACE_COUNT) + 1);
    }
    // The scores rest on all five dice, so this comes after the last value is set.
    game.EvalDice();
}

int PlayGame(const Player& player, int mode, RandomSource& source, GameObserver* observer)
{
    Pnames players;
    Quindle game(mode, 1, players, Rand(source));
    // PlayOn plays the current turn before it asks for the next one, so the first turn must be
    // opened here.
    game.SetNextPlayer();
    return PlayOn(player, game, source, observer);
}

// The game is taken by value: SimulateFrom starts many endings, on several threads, from one state
// that must stay as it was.
int PlayOn(const Player& player, Quindle game, RandomSource& source, GameObserver* observer)
{
    // A game that is already over skips the turns and still reports its total.
    if (game.GameOver() == 0) {
        PlayTurn(player, game, source, observer);
        while (game.SetNextPlayer() == 0)
            PlayTurn(player, game, source, observer);
    }
    if (observer)
        observer->Finished(game);
    int count = 0;
    std::vector<HsInfo> scores;
    game.GetScores(count, scores);
    return scores.front().Score;
}

SimulationResult Simulate(const Player& player, int mode, int games, std::uint32_t seed, unsigned threads)
{
    // All threads share this one player, so its Decide must bear being called from several at
    // once.
    return Games(games, seed, threads, [&](RandomSource& source) { return PlayGame(player, mode, source); });
}

SimulationResult SimulateFrom(const Player& player, const Quindle& state, int games, std::uint32_t seed,
                              unsigned threads)
{
    return Games(games, seed, threads, [&](RandomSource& source) { return PlayOn(player, state, source); });
}
