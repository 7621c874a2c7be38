// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Quindle.h"

// Whether a stored game, already within the records' field limits, is one that
// play can reach as a whole: the turn's flags, dice, candidates and tentative box
// agree with its throws, and every seat has filled one box per finished turn.
bool IsReachable(const Quindle& game);

// Older copies stored a game while its dice rolled: some die still had ticks
// to go, or "End Turn" stood with its box taken back by the throw. Such a throw
// settles when the game is restored.
bool StoredMidThrow(const TurnMgr& turn);

// Such a copy went on taking clicks on a throw it had restored under way. Before
// the throw settles, a die held since keeps its face, and a box taken with the
// candidate of the throw before goes back out of the sheet, as a new throw takes it.
void ReadyStoredThrowToSettle(TurnMgr& turn);
