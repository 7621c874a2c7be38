// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <compare>
#include <optional>
#include <vector>

class QNWindow;

// The parts of what the board shows, each told in words: what a screen reader reads
// out for a picture that has no widgets of its own.
enum class BoardPart { Player, Die, Box, Total, GrandTotal, RollButton, EndButton, OkButton, HallOfFameEntry };

// One part: a die by number, a box by row and column, a total by kind and column, or a
// hall of fame place by place and mode.
struct BoardItem {
    BoardPart part = BoardPart::Player;
    int index = 0;
    int col = 0;

    friend auto operator<=>(const BoardItem&, const BoardItem&) = default;
};

// what the window shows now, in reading order
std::vector<BoardItem> ShownItems(const QNWindow& board);
QString ItemName(const QNWindow& board, const BoardItem& item);
// what the item says now: a die's face and hold, a box's score, a button's nothing
QString ItemValue(const QNWindow& board, const BoardItem& item);
TRect ItemRect(const BoardItem& item);
// whether a press there would act now
bool ItemTakesPress(const QNWindow& board, const BoardItem& item);
bool ItemHeld(const QNWindow& board, const BoardItem& item);
// the box under the keyboard's cursor, while the cursor is shown
std::optional<BoardItem> CursorItem(const QNWindow& board);

// "Board" or "Hall of Fame", and whose turn it is
QString BoardName(const QNWindow& board);
QString BoardDescription(const QNWindow& board);
