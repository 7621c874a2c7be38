// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/SeatKinds.h"

// Which lines of the new-game dialog the computer plays, and at what strength, kept
// in the user settings for the next game (the last-players file has no room for it).
// A line not remembered, or remembered in words this copy does not know, is a person's.
SeatKinds LoadSeatKinds();
void StoreSeatKinds(const SeatKinds& kinds);
