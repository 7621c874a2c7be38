// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Quindle.h"

#include <optional>

// This program as it was before a throw settled ahead of storing the game: it stored
// a game while the dice rolled, and its Restore gave back a throw with ticks of rolling
// left and no timer to deliver them, so every item open when the throw started went on
// taking clicks. The rules are the engine's; modelled here is only that copy's handling
// of its clicks, its ticks and its turns, item by item (the board's geometry aside).
class OlderCopy {
public:
    // Restore: the game read from its file goes on exactly where it was stored
    OlderCopy(const Quindle& stored, const Rand& dice) : game(stored), rand(dice) { game.RestoreGame(); }

    const Quindle& Game() const { return game; }
    bool Throwing() const { return rolling.has_value(); }
    bool GameOver() const { return over; }

    // Each press is taken only where its item is open, and while its own throw rolls
    // only the roll button is; true when it was taken.
    bool PressRoll()
    {
        if (over || game.turnMgr.enable.RollSel != 1)
            return false;
        TurnMgr& turn = game.turnMgr;
        turn.DeleteSelection();
        turn.Selection.Init();
        rolling = Timer{turn.StartThrow(rand)};
        return true;
    }
    bool PressEndTurn()
    {
        if (!Open(game.turnMgr.enable.EndSel))
            return false;
        rolling.reset();
        // the final scores follow; nothing of the game is left to store
        over = game.SetNextPlayer() == 1;
        return true;
    }
    bool PressDie(int indx)
    {
        if (!Open(game.turnMgr.enable.DieSel))
            return false;
        DieData& die = game.turnMgr.diceData.Die[indx];
        die.selected = die.selected == 0 ? 1 : 0;
        return true;
    }
    // a box that already holds a score changes nothing
    bool PressBox(int col, int row)
    {
        TurnMgr& turn = game.turnMgr;
        if (!Open(turn.enable.BoxSel) || col >= game.Mode || !turn.ItemSelected(col, row))
            return false;
        const std::int16_t throwsLeft = turn.RollNum < MAX_THROWS ? 1 : 0;
        turn.enable.RollSel = throwsLeft;
        turn.enable.DieSel = throwsLeft;
        turn.enable.EndSel = 1;
        turn.enable.BoxSel = 1;
        return true;
    }

    // one tick of its own throw: every die with ticks left shows a new face, and
    // the last tick scores the dice
    void Tick()
    {
        if (!rolling)
            return;
        const bool done = ++rolling->count >= rolling->maxCount;
        for (DieData& die : game.turnMgr.diceData.Die)
            if (die.tossCount > 0) {
                die.value = static_cast<std::int16_t>(rand.RandVal(FACE_COUNT) + 1);
                --die.tossCount;
            }
        if (!done)
            return;
        rolling.reset();
        game.EvalDice();
    }

private:
    struct Timer {
        int maxCount;
        int count = 0;
    };

    bool Open(int flag) const { return !over && !rolling && flag == 1; }

    Quindle game;
    Rand rand;
    std::optional<Timer> rolling;
    bool over = false;
};
