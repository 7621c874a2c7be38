// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/Advice.h"
#include "engine/Quindle.h"

#include <QString>

#include <array>
#include <optional>

// The hint of best play the player asked for, which stays marked on the board until
// the player acts: what to keep and what to free, or the box to enter, and its words.
class Hint {
public:
    // best play for the player to move now, from the table shared by every window
    static Advice BestPlay(const Quindle& game);
    // what the player is told of it: the advice, then what it is worth
    static QString Words(const Advice& advice, const Quindle& game);

    void Show(const Advice& advice, const TurnMgr& turn);
    // what was shown, if anything, now taken off
    std::optional<Advice> Clear();

    bool Shown() const { return shown.has_value(); }
    const Advice& Advised() const { return *shown; }
    // the held dice the hint shown frees
    const std::array<bool, DICE_COUNT>& Frees() const { return frees; }

private:
    std::optional<Advice> shown;
    std::array<bool, DICE_COUNT> frees{};
};
