#include "engine/TurnMgr.h"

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
        quindleVal >= 0 && PlayerData->RowFilled(mode, quindleVal) && PlayerData->RowFilled(mode, 11) ? 1 : 0;
    for (int i = 0; i < ROW_COUNT; ++i) {
        int candidate = 0;
        if (!PlayerData->RowFilled(mode, i)) {
            if (i <= 5)
                candidate = diceInfo.EvalNumber(i);
            else if (i == 8)
                candidate = diceInfo.EvalFullHouse(quindleWildcard);
            else if (i == 9 || i == 10)
                candidate = diceInfo.EvalStraight(i, quindleWildcard);
            else if (i == 11)
                candidate = quindleVal >= 0 ? 50 : 0;
            else
                candidate = diceInfo.EvalOfKind(i);
        }
        scoreData.ScoreData[i] = static_cast<std::int16_t>(candidate);
    }
}

int TurnMgr::HilightItem(int scoreCol) const
{
    const int candidate = scoreData.ScoreData[scoreCol];
    if (scoreCol <= 5)
        return candidate >= 3 * (scoreCol + 1) ? 1 : 0;
    if (scoreCol == 12)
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
