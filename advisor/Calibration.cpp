// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/Calibration.h"

#include "advisor/Player.h"

#include <array>

namespace {

// a state of a game of the advisor's play: the turn, then so many throws of it
Quindle StateAt(const Advisor& advisor, int mode, int turn, int throwsMade, RandomSource& source)
{
    Pnames players;
    Quindle game(mode, 1, players, Rand(source));
    game.SetNextPlayer();
    // The loop ends only on reaching the wanted turn, so turn must lie between 1 and the game's
    // last. For turn 7 and two throws, six turns are played out and two throws of the seventh are
    // made.
    for (int done = 1;; ++done) {
        for (int n = 0; n < MAX_THROWS; ++n) {
            if (done == turn && n == throwsMade)
                return game;
            const Advice advice = advisor.Advise(game, Advisor::Figure::Unneeded);
            if (advice.step == Advice::Step::Enter)
                break;
            ThrowAsAdvised(advice, game, source);
        }
        // Reached when the advice was to enter before the wanted number of throws; the state is
        // returned with the entry still to be made.
        if (done == turn)
            return game;
        // Either the advice was to enter or the throws are used up, so this advice is an entry and
        // its column and row are set.
        const Advice entry = advisor.Advise(game, Advisor::Figure::Unneeded);
        game.turnMgr.ItemSelected(entry.col, entry.row);
        game.SetNextPlayer();
    }
}

}  // namespace

std::vector<CalibrationRow> Calibrate(const Advisor& advisor, int mode, int statesPerStage, int games,
                                      std::uint32_t seed, unsigned threads)
{
    const int lastTurn = mode * TURNS_PER_COLUMN;
    // First, middle and last turn: a game of 26 turns gives 1, 13 and 26.
    const std::array<int, 3> stages{1, (lastTurn + 1) / 2, lastTurn};
    const AdvisorPlayer player(advisor);
    std::vector<CalibrationRow> rows;
    std::uint32_t drawn = 0;
    for (const int turn : stages)
        for (int k = 0; k < statesPerStage; ++k) {
            CalibrationRow row;
            row.mode = mode;
            row.turn = turn;
            row.throwsMade = k % MAX_THROWS;
            // drawn goes up before use, so each state has its own number, and the same arguments
            // give the same seeds again.
            SeededSource source(seed ^ (0x9e3779b9u * ++drawn));
            Quindle state = StateAt(advisor, mode, turn, row.throwsMade, source);
            // a state whose turn has already ended by entering its throw: this turn's last moment
            row.throwsMade = state.turnMgr.RollNum;
            row.shown = advisor.Advise(state).expectedTotal;
            row.simulated = SimulateFrom(player, state, games, seed + drawn, threads);
            rows.push_back(row);
        }
    return rows;
}
