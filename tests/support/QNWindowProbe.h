// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/window/QNWindow.h"

#include <QCoreApplication>

// What tests and benchmarks reach inside the board window that no player can: its
// drawing primitives and hit test, the ticks of its throw timer, its source of dice,
// and the game itself to set up a position. Everything else goes through the window
// the way a player's clicks, keys and menu commands do.
class QNWindowProbe {
public:
    explicit QNWindowProbe(QNWindow& board) : window(board) {}

    Quindle& Game() { return *window.quindle; }
    void SetRandomSource(RandomSource& source) { window.SetRandomSource(source); }
    // the tick the window's timer would deliver next
    void Tick() { window.EvTimer(THROW_TIMER_ID); }
    void RollDice() { window.RollDice(); }
    // what a click at the point would do, without the event that carries it
    void PressAt(TPoint point) { window.PressAt(point); }
    int HitTest(TPoint point, int& index, int& col) const { return window.get_selection(point, index, col); }

    // the writes asked for so far are made, and what they tell is told
    void FinishWrites()
    {
        window.kept.FinishWrites();
        QCoreApplication::sendPostedEvents(&window);
    }

    void DrawBoard() { window.DrawBoard(); }
    void DrawDice(int repaint) { window.DrawDice(repaint); }
    void DrawDie(int selected, int dieNum, int value) { window.DrawDie(selected, dieNum, value); }
    void DrawRollButton() { window.DrawRollButton(); }
    void DrawEndButton() { window.DrawEndButton(); }
    void EraseRollButton() { window.EraseRollButton(); }
    void EraseEndButton() { window.EraseEndButton(); }
    void DrawScore(PData* pdata, int mode) { window.DrawScore(pdata, mode); }
    void HilightItems(int all) { window.HilightItems(all); }

private:
    QNWindow& window;
};
