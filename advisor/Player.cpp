// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/Player.h"

// Decides from the current turn alone: the face counts pick the dice to keep while throws remain,
// and after the last throw the turn's scores pick an open box. Before the first throw the Advice
// goes back as constructed.
Advice GreedyPlayer::Decide(const Quindle& game) const
{
    const TurnMgr& turn = game.turnMgr;
    Advice advice;
    if (turn.RollNum == 0)
        return advice;
    if (turn.RollNum < MAX_THROWS) {
        int face = FACE_COUNT - 1;
        // Only a strictly larger count replaces the face, so of two 3s and two 5s the 5s are kept.
        for (int f = FACE_COUNT - 1; f >= 0; --f)
            if (turn.diceInfo.cnt[f] > turn.diceInfo.cnt[face])
                face = f;
        advice.step = Advice::Step::Keep;
        for (int i = 0; i < DICE_COUNT; ++i)
            advice.keep[static_cast<std::size_t>(i)] = turn.diceData.Die[i].value == face + 1;
        return advice;
    }
    advice.step = Advice::Step::Enter;
    // Starting below zero lets a box worth 0 be taken when nothing scores.
    int best = -1;
    for (int c = 0; c < game.Mode; ++c)
        for (int row = 0; row < ROW_COUNT; ++row) {
            const int worth = (c + 1) * turn.scoreData.ScoreData[row];
            if (turn.PlayerData->ScoreInfo[c].ScoreData[row] == EMPTY_BOX && worth > best) {
                best = worth;
                advice.col = c;
                advice.row = row;
            }
        }
    return advice;
}
