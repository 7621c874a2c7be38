// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ScoreSheet.h"
#include "platform/Geometry.h"
#include "ui/board/BoardLayout.h"

#include <algorithm>

// The keyboard's place on the score sheet: a scoring box of one of the columns in
// play. It is shown only once a key has moved it, and a click hides it again.
struct BoxCursor {
    int col = 0;
    int row = 0;
    bool shown = false;

    // one step, stopping at the sheet's edges
    void Move(int columns, int rows, int mode)
    {
        col = std::clamp(col + columns, 0, mode - 1);
        row = std::clamp(row + rows, 0, ROW_COUNT - 1);
    }
    void KeepWithin(int mode) { col = std::min(col, mode - 1); }

    // the box's rectangle on the board
    TRect Box() const { return TRect(ScoreBoxPoint(col, row), SCORE_BOX); }
};
