// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/SeatKind.h"
#include "storage/InputNameBuffer.h"

#include <array>

// One kind for each line of the new-game dialog, beside the names of its buffer.
using SeatKinds = std::array<SeatKind, NAME_LINES>;
