// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Quindle.h"

#include "engine/Name.h"

#include <iterator>

// Runs one game from seating to final scores. The constructor seats the players in an order drawn
// by Rand and sets PlayerTurn to the last seat, so the first SetNextPlayer wraps round to seat 0
// and raises TurnCount to 1. The turn has no sheet until SetNextPlayer or, for a loaded game,
// RestoreGame gives it one.
Quindle::Quindle(int mode, int playerCount, const Pnames& player, const Rand& rand)
    : PlayerCount(static_cast<std::int16_t>(playerCount)),
      PlayerTurn(static_cast<std::int16_t>(playerCount - 1)),
      Mode(static_cast<std::int16_t>(mode))
{
    std::vector<int> ary;
    rand.RandAry(playerCount, ary);
    for (int i = 0; i < playerCount; ++i) {
        const Pname& entered = player.name[ary[static_cast<std::size_t>(i)]];
        CopyName(PlayerData[i].Name, entered.name);
        PlayerData[i].ColorIndx = entered.color_indx;
    }
}

Quindle::Quindle(const Quindle& other)
{
    *this = other;
}

Quindle& Quindle::operator=(const Quindle& other)
{
    if (this == &other)
        return *this;
    turnMgr = other.turnMgr;
    TurnCount = other.TurnCount;
    PlayerCount = other.PlayerCount;
    PlayerTurn = other.PlayerTurn;
    Mode = other.Mode;
    std::copy(std::begin(other.PlayerData), std::end(other.PlayerData), std::begin(PlayerData));
    // The copied pointer still points into the other game's sheets. Its offset there gives the
    // same seat here: a turn on the other's seat 2 becomes one on this game's seat 2.
    if (other.turnMgr.PlayerData != nullptr)
        turnMgr.PlayerData = PlayerData + (other.turnMgr.PlayerData - other.PlayerData);
    return *this;
}

int Quindle::SetNextPlayer()
{
    // TurnCount rises only when the order returns to seat 0, so it counts rounds and not single
    // turns.
    PlayerTurn = static_cast<std::int16_t>((PlayerTurn + 1) % PlayerCount);
    if (PlayerTurn == 0)
        ++TurnCount;
    turnMgr.Init(&PlayerData[PlayerTurn]);
    return GameOver();
}

int Quindle::GameOver() const
{
    // Rounds count from 1 and each fills one box, so the last round is still in play when the two
    // sides are equal.
    return TurnCount > TURNS_PER_COLUMN * Mode ? 1 : 0;
}

void Quindle::RestoreGame()
{
    turnMgr.ReInit(&PlayerData[PlayerTurn]);
}

void Quindle::GetScores(int& playerCount, std::vector<HsInfo>& score) const
{
    playerCount = PlayerCount;
    score.assign(static_cast<std::size_t>(PlayerCount), HsInfo{});
    for (int i = 0; i < PlayerCount; ++i) {
        GTotData totals;
        PlayerData[i].CalcTotals(Mode, totals);
        score[static_cast<std::size_t>(i)].Score = totals.GrandTotal;
        CopyName(score[static_cast<std::size_t>(i)].Name, PlayerData[i].Name);
    }
}

void Quindle::EvalDice()
{
    turnMgr.EvalDice(Mode);
}
