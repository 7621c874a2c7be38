// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Rand.h"
#include "engine/ScoreSheet.h"

// A box of the score sheet; a row of -1 means no box is chosen.
struct SelItem {
    std::int16_t col;
    std::int16_t row;

    SelItem() { Init(); }
    void Init();
};

// Which board items accept a click: 1 accepts, 0 does not.
struct Enable {
    std::int16_t RollSel;
    std::int16_t EndSel;
    std::int16_t BoxSel;
    std::int16_t DieSel;

    Enable() { Init(); }
    void Init();
    friend bool operator==(const Enable&, const Enable&) = default;
};

inline constexpr int MAX_THROWS = 3;
// a free die shows this many faces, one a tick, before it comes to rest
inline constexpr int MIN_TOSS_COUNT = 5;
inline constexpr int MAX_TOSS_COUNT = 8;

// The turn in progress: the dice, the throws made, what each row would score now,
// the tentative box and which clicks count. Valid only after Init.
class TurnMgr {
public:
    std::int16_t RollNum = 0;
    DiceData diceData;
    DiceInfo diceInfo;
    SData scoreData;  // the candidate of every row
    SelItem Selection;
    Enable enable;
    PData* PlayerData = nullptr;  // the current player's sheet, owned by the game

    void Init(PData* pdata);
    void ReInit(PData* pdata);
    // gives every free die its ticks of rolling; returns the most, the throw's length
    int StartThrow(const Rand& rand);
    void EvalDice(int mode);
    void CalcScore(int mode);
    int HilightItem(int scoreCol) const;
    int ItemSelected(int col, int row);
    void DeleteSelection();
};
