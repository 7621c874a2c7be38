// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TurnMgr.h"
#include "platform/DrawContext.h"
#include "platform/Geometry.h"

#include <QColor>

#include <array>

// The board's fixed geometry, colours and texts. Nothing here scales with the window.

inline constexpr int CLIENT_WIDTH = 500;
inline constexpr int CLIENT_HEIGHT = 370;
// what the board and the hall of fame paint over: all but a margin of the client area
inline constexpr TRect BOARD_RECT{TPoint{1, 1}, TSize{CLIENT_WIDTH - 3, CLIENT_HEIGHT - 3}};

inline constexpr TPoint ORIGIN{25, 10};
inline constexpr TSize SCORE_BOX{40, 15};
inline constexpr TSize SCORE_TXT_BOX{35, 15};
inline constexpr TSize GRAND_TOT_BOX{35, 13};
inline constexpr TSize DESC_SIZE{120, 15};
inline constexpr TPoint L_ORIGIN = ORIGIN.OffsetBy(0, 167);
inline constexpr TSize DIE_SIZE{50, 50};
inline constexpr TRect DIE_RECT{TPoint{0, 0}, DIE_SIZE};
inline constexpr std::array<TPoint, DICE_COUNT> DIE_POINT{{{300, 35}, {425, 35}, {362, 95}, {300, 155}, {425, 155}}};
// the square die `die` (0 to 4) lies in
constexpr TRect DieRectOf(int die)
{
    const TPoint at = DIE_POINT[static_cast<std::size_t>(die)];
    return DIE_RECT.OffsetBy(at.x, at.y);
}
inline constexpr TSize BTN_SIZE{125, 40};
inline constexpr TRect ROLL_RECT{TPoint{325, 235}, BTN_SIZE};
inline constexpr TRect END_RECT{TPoint{325, 305}, BTN_SIZE};
inline constexpr TSize OKBTN_SIZE{85, 47};
inline constexpr TRect OK_RECT{TPoint{207, 311}, OKBTN_SIZE};
inline constexpr TSize DOT_SIZE{10, 10};
inline constexpr std::array<TPoint, 7> DOT_POINT{{{10, 4}, {30, 4}, {10, 16}, {20, 16}, {30, 16}, {10, 28}, {30, 28}}};
inline constexpr int DOT_MATRIX[FACE_COUNT][DOT_POINT.size()] = {
    {0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 1, 0}, {0, 1, 0, 1, 0, 1, 0},
    {1, 1, 0, 0, 0, 1, 1}, {1, 1, 0, 1, 0, 1, 1}, {1, 1, 1, 0, 1, 1, 1},
};

// The score sheet's grid. From the sheet's left edge a description column runs
// DESC_WIDTH pixels, then the score columns follow, one box and a line each; every
// row is one box and a line high. The upper block has the header bar, the six upper
// rows and two totals; the lower block the seven lower rows, three totals and the
// "GRAND TOTAL" row.
inline constexpr int COLUMN_PITCH = SCORE_BOX.cx + 1;
inline constexpr int ROW_PITCH = SCORE_BOX.cy + 1;
inline constexpr int DESC_WIDTH = 122;
inline constexpr int HEADER_HEIGHT = 22;
inline constexpr int UPPER_BOX_ROWS = UPPER_ROW_COUNT + 2;
inline constexpr int LOWER_BOX_ROWS = ROW_COUNT - FIRST_LOWER_ROW + 3;
// the first box of each block, column 0
inline constexpr TPoint UPPER_BOX_ORIGIN = ORIGIN.OffsetBy(DESC_WIDTH, HEADER_HEIGHT + 1);
inline constexpr TPoint LOWER_BOX_ORIGIN = L_ORIGIN.OffsetBy(DESC_WIDTH, 2);
inline constexpr TPoint GRAND_TOT_POINT = L_ORIGIN.OffsetBy(DESC_WIDTH, 163);
// the description cells of "Ones" and of "3 of a Kind"; the others follow a row apart
inline constexpr TRect UDESC_RECT{ORIGIN.OffsetBy(1, HEADER_HEIGHT + 1), DESC_SIZE};
inline constexpr TRect LDESC_RECT{L_ORIGIN.OffsetBy(1, 2), DESC_SIZE};
// the header bar's texts: the player's name, and each column's number over its boxes
inline constexpr TRect NAME_RECT{ORIGIN.OffsetBy(2, 2), TSize{DESC_WIDTH - 2, HEADER_HEIGHT - 2}};

constexpr TPoint CentreOf(const TRect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

constexpr int SheetWidth(int mode)
{
    return DESC_WIDTH + COLUMN_PITCH * mode;
}

// the line at the left of score column col
constexpr int ColumnLineX(int col)
{
    return UPPER_BOX_ORIGIN.x - 1 + COLUMN_PITCH * col;
}

// the inside of the header bar left of the score columns
inline constexpr TRect NAME_STRIP{ORIGIN.x + 1, ORIGIN.y + 1, ColumnLineX(0), ORIGIN.y + HEADER_HEIGHT - 1};
// where the player's name may put its ink: the strip but for a pixel along its frame and
// the column line, lest a letter run into a line and read as part of it
inline constexpr TRect NAME_ROOM{NAME_STRIP.left + 1, NAME_STRIP.top + 1, NAME_STRIP.right - 1, NAME_STRIP.bottom - 1};
// the smallest size a name steps down to, to fit its room; ten of the widest letter fit at it
inline constexpr int SMALLEST_NAME_PIXELS = 8;

constexpr TRect ColumnNumberRect(int col)
{
    return {TPoint{UPPER_BOX_ORIGIN.x + COLUMN_PITCH * col, NAME_RECT.top}, TSize{SCORE_BOX.cx, NAME_RECT.Height()}};
}

// box row boxRow of a block: the scoring rows first, then the totals
constexpr TPoint UpperBoxPoint(int col, int boxRow)
{
    return UPPER_BOX_ORIGIN.OffsetBy(COLUMN_PITCH * col, ROW_PITCH * boxRow);
}

constexpr TPoint LowerBoxPoint(int col, int boxRow)
{
    return LOWER_BOX_ORIGIN.OffsetBy(COLUMN_PITCH * col, ROW_PITCH * boxRow);
}

// the box of a scoring row, ONES to CHANCE
constexpr TPoint ScoreBoxPoint(int col, int row)
{
    return row < FIRST_LOWER_ROW ? UpperBoxPoint(col, row) : LowerBoxPoint(col, row - FIRST_LOWER_ROW);
}

// the box of a total, UPPER_SUM to WEIGHTED_TOTAL: each block's totals follow its scoring rows
constexpr TPoint TotalBoxPoint(int col, int total)
{
    return total < LOWER_SUM ? UpperBoxPoint(col, UPPER_ROW_COUNT + total - UPPER_SUM)
                             : LowerBoxPoint(col, ROW_COUNT - FIRST_LOWER_ROW + total - LOWER_SUM);
}

// where a click chooses a box: the scoring rows of every column in play
constexpr TRect UpperScoreArea(int mode)
{
    return {UPPER_BOX_ORIGIN, TSize{COLUMN_PITCH * mode, ROW_PITCH * UPPER_ROW_COUNT}};
}

constexpr TRect LowerScoreArea(int mode)
{
    return {LOWER_BOX_ORIGIN, TSize{COLUMN_PITCH * mode, ROW_PITCH * (ROW_COUNT - FIRST_LOWER_ROW)}};
}

// One block of the sheet: its rules, its 2-pixel frame and its column lines.
struct SheetBlock {
    int firstRule;
    int ruleCount;
    int top;
    int bottom;
    int columnsTop;
    int columnsBottom;
};

// the upper block's rules and column lines start below the header bar
inline constexpr SheetBlock UPPER_BLOCK{
    .firstRule = UPPER_BOX_ORIGIN.y - 1,
    .ruleCount = UPPER_BOX_ROWS,
    .top = ORIGIN.y,
    .bottom = UPPER_BOX_ORIGIN.y - 1 + ROW_PITCH * UPPER_BOX_ROWS,
    .columnsTop = UPPER_BOX_ORIGIN.y - 1,
    .columnsBottom = UPPER_BOX_ORIGIN.y + ROW_PITCH * UPPER_BOX_ROWS,
};
// the lower block's column lines stop at the "GRAND TOTAL" row, which has no divisions
inline constexpr SheetBlock LOWER_BLOCK{
    .firstRule = LOWER_BOX_ORIGIN.y - 1 + ROW_PITCH,
    .ruleCount = LOWER_BOX_ROWS,
    .top = LOWER_BOX_ORIGIN.y - 1,
    .bottom = LOWER_BOX_ORIGIN.y - 1 + ROW_PITCH * (LOWER_BOX_ROWS + 1),
    .columnsTop = LOWER_BOX_ORIGIN.y - 1,
    .columnsBottom = LOWER_BOX_ORIGIN.y + ROW_PITCH * LOWER_BOX_ROWS,
};

// The hall of fame screen: a title, and a table of names and scores per mode.
inline constexpr int HDR_HT = 16;
inline constexpr int XLOC = 30;
inline constexpr int XDIFF = 150;
inline constexpr int YLOC = 80;
inline constexpr int SCORE_W = 60;
inline constexpr int SCORE_H = 14;
inline constexpr int XNAMEDIFF = 100;
// a name's room in the hall of fame ends a little short of its score
inline constexpr int HS_NAME_WIDTH = XNAMEDIFF - 4;
inline constexpr int ENTRY_PITCH = 19;
inline constexpr TRect HS_CAPTION_RECT{BOARD_RECT.TopLeft().OffsetBy(0, HDR_HT), TSize{BOARD_RECT.Width(), HDR_HT}};
inline constexpr TRect HS_TITLE_RECT = HS_CAPTION_RECT.OffsetBy(0, 2 * HDR_HT);
inline constexpr std::array<TPoint, MODE_COUNT> MODE_LOC{{{XLOC, YLOC}, {XLOC + XDIFF, YLOC}, {XLOC + 2 * XDIFF, YLOC}}};
inline constexpr TSize MODE_TITLE_SIZE{130, HDR_HT};
inline constexpr TSize SCORE_SIZE{SCORE_W, SCORE_H};

// the name of a place of a mode's table; its score stands XNAMEDIFF pixels to the right
constexpr TRect HallOfFameEntry(int mode, int place)
{
    return TRect(MODE_LOC[static_cast<std::size_t>(mode)].OffsetBy(0, SCORE_H + ENTRY_PITCH * (place + 1)), SCORE_SIZE);
}

namespace colors {
inline const QColor BLACK{0, 0, 0};
inline const QColor GREY{128, 128, 128};
inline const QColor WHITE{255, 255, 255};
inline const QColor LIGHT_RED{255, 0, 0};
inline const QColor LIGHT_GREEN{0, 255, 0};
inline const QColor LIGHT_YELLOW{255, 255, 0};
inline const QColor LIGHT_BLUE{0, 0, 255};
inline const QColor LIGHT_MAGENTA{255, 0, 255};
inline const QColor LIGHT_CYAN{0, 255, 255};
}  // namespace colors

inline const std::array<QColor, 4> PLAYER_COLOR{colors::LIGHT_CYAN, colors::LIGHT_GREEN, colors::LIGHT_MAGENTA,
                                                colors::LIGHT_YELLOW};
inline const std::array<QColor, UPPER_BOX_ROWS> UPPER_COLOR{colors::GREY, colors::GREY, colors::GREY,  colors::GREY,
                                               colors::GREY, colors::GREY, colors::BLACK, colors::BLACK};
inline const std::array<QColor, LOWER_BOX_ROWS + 1> LOWER_COLOR{colors::GREY,       colors::GREY,  colors::GREY,     colors::GREY,
                                                colors::GREY,       colors::LIGHT_RED, colors::GREY, colors::BLACK,
                                                colors::LIGHT_BLUE, colors::LIGHT_RED, colors::LIGHT_MAGENTA};
// one pair per score column
inline const std::array<TBrush, COLUMN_COUNT> MBRUSH{TBrush{colors::LIGHT_YELLOW}, TBrush{colors::LIGHT_BLUE},
                                          TBrush{colors::LIGHT_RED}};
inline const std::array<TPen, COLUMN_COUNT> MPEN{TPen{colors::LIGHT_YELLOW, 1}, TPen{colors::LIGHT_BLUE, 1},
                                      TPen{colors::LIGHT_RED, 1}};

inline constexpr std::array<const char*, UPPER_BOX_ROWS> UPPER_DESC{"Ones",  "Twos",  "Threes", "Fours",
                                                       "Fives", "Sixes", "Total",  "Total + Bonus"};
inline constexpr std::array<const char*, LOWER_BOX_ROWS + 1> LOWER_DESC{
    "3 of a Kind", "4 of a Kind", "Full House", "Small Straight", "Large Straight", "5 of a Kind",
    "Chance",      "Total",       "Combined Total", "Total * N",  "GRAND TOTAL"};
inline constexpr std::array<const char*, MAX_THROWS> TEXT_DESC{"1st Roll", "2nd Roll", "3rd Roll"};
inline constexpr char END_TEXT[] = "End Turn";
