// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TurnMgr.h"

#include <algorithm>

void SelItem::Init()
{
    col = -1;
    row = -1;
}

void Enable::Init()
{
    RollSel = 1;
    EndSel = 0;
    BoxSel = 0;
    DieSel = 0;
}

void TurnMgr::Init(PData* pdata)
{
    PlayerData = pdata;
    RollNum = 0;
    diceData.Init();
    Selection.Init();
    enable.Init();
    scoreData.Init();
}

void TurnMgr::ReInit(PData* pdata)
{
    PlayerData = pdata;
}

int TurnMgr::StartThrow(const Rand& rand)
{
    int longest = 0;
    for (DieData& die : diceData.Die) {
        // a held die is not thrown, even with counts left from a throw that was stopped
        die.tossCount = die.selected == 0
                            ? static_cast<std::int16_t>(MIN_TOSS_COUNT + rand.RandVal(MAX_TOSS_COUNT - MIN_TOSS_COUNT + 1))
                            : 0;
        longest = std::max<int>(longest, die.tossCount);
    }
    return longest;
}

void TurnMgr::EvalDice(int mode)
{
    ++RollNum;
    const std::int16_t throwsLeft = RollNum < MAX_THROWS ? 1 : 0;
    enable.RollSel = throwsLeft;
    enable.DieSel = throwsLeft;
    enable.EndSel = 0;
    enable.BoxSel = 1;
    diceInfo.Init();
    for (const DieData& die : diceData.Die)
        ++diceInfo.cnt[die.value - 1];
    CalcScore(mode);
}

void TurnMgr::CalcScore(int mode)
{
    const int quindleVal = diceInfo.QuindleCkeck();
    // a second five of a kind is a joker for the pattern rows once its own upper row
    // and "5 of a Kind" are filled in every column in play
    const int quindleWildcard =
        quindleVal >= 0 && PlayerData->RowFilled(mode, quindleVal) && PlayerData->RowFilled(mode, FIVE_OF_A_KIND) ? 1 : 0;
    for (int i = 0; i < ROW_COUNT; ++i) {
        int candidate = 0;
        if (!PlayerData->RowFilled(mode, i)) {
            if (i < UPPER_ROW_COUNT)
                candidate = diceInfo.EvalNumber(i);
            else if (i == FULL_HOUSE)
                candidate = diceInfo.EvalFullHouse(quindleWildcard);
            else if (i == SMALL_STRAIGHT || i == LARGE_STRAIGHT)
                candidate = diceInfo.EvalStraight(i, quindleWildcard);
            else if (i == FIVE_OF_A_KIND)
                candidate = quindleVal >= 0 ? FIVE_OF_A_KIND_SCORE : 0;
            else
                candidate = diceInfo.EvalOfKind(i);
        }
        scoreData.ScoreData[i] = static_cast<std::int16_t>(candidate);
    }
}

int TurnMgr::HilightItem(int scoreCol) const
{
    const int candidate = scoreData.ScoreData[scoreCol];
    // three dice of the row's face, or a "Chance" of 25
    if (scoreCol < UPPER_ROW_COUNT)
        return candidate >= 3 * (scoreCol + 1) ? 1 : 0;
    if (scoreCol == CHANCE)
        return candidate >= 25 ? 1 : 0;
    return candidate > 0 ? 1 : 0;
}

int TurnMgr::ItemSelected(int col, int row)
{
    const int itemAdded = PlayerData->AddItem(col, row, scoreData.ScoreData[row]);
    if (itemAdded) {
        DeleteSelection();
        Selection.col = static_cast<std::int16_t>(col);
        Selection.row = static_cast<std::int16_t>(row);
    }
    return itemAdded;
}

void TurnMgr::DeleteSelection()
{
    if (Selection.row != -1)
        PlayerData->DelItem(Selection.col, Selection.row);
}
