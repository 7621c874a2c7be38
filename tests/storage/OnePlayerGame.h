// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Quindle.h"

#include <cstdio>

// Ann alone at the start of turn turnCount, every turn before it given up in the
// first column: a game the readers take back as it stands.
inline Quindle OnePlayerGame(int mode, int turnCount = 1)
{
    Quindle game;
    game.TurnCount = static_cast<std::int16_t>(turnCount);
    game.PlayerCount = 1;
    game.Mode = static_cast<std::int16_t>(mode);
    std::snprintf(game.PlayerData[0].Name, NAME_SIZE, "Ann");
    for (int row = 0; row < turnCount - 1; ++row)
        game.PlayerData[0].AddItem(0, row, 0);
    game.turnMgr.Init(&game.PlayerData[0]);
    return game;
}
