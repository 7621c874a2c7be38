/*
 * Holds the constants from which the board is drawn and its clicks are placed. Two origins anchor
 * the score sheet, one for the upper block and one for the lower, and other positions are offsets
 * from them or plain client coordinates. The tables of texts and colours are parallel arrays
 * indexed by row, column or player, so an entry added to one needs its partner in the other.
 */
#pragma once

#include "platform/DrawContext.h"
#include "platform/Geometry.h"

#include <QColor>

#include <array>

// The board's fixed geometry, colours and texts. Nothing here scales with the window.

inline constexpr int CLIENT_WIDTH = 500;
inline constexpr int CLIENT_HEIGHT = 370;

inline constexpr TPoint ORIGIN{25, 10};
inline constexpr TSize SCORE_BOX{40, 15};
inline constexpr TSize SCORE_TXT_BOX{35, 15};
inline constexpr TSize GRAND_TOT_BOX{35, 13};
inline constexpr TSize DESC_SIZE{120, 15};
// Works out at (25, 177), so moving ORIGIN moves the lower block and the grand total with it.
inline constexpr TPoint L_ORIGIN = ORIGIN.OffsetBy(0, 167);
inline constexpr TRect UDESC_RECT{ORIGIN.OffsetBy(1, 23), DESC_SIZE};
inline constexpr TRect LDESC_RECT{L_ORIGIN.OffsetBy(1, 2), DESC_SIZE};
inline constexpr TSize DIE_SIZE{50, 50};
inline constexpr TRect DIE_RECT{TPoint{0, 0}, DIE_SIZE};
// Top-left corners of the five dice: four at the corners of a square and the third in the middle.
inline constexpr std::array<TPoint, 5> DIE_POINT{{{300, 35}, {425, 35}, {362, 95}, {300, 155}, {425, 155}}};
inline constexpr TSize BTN_SIZE{125, 40};
inline constexpr TRect ROLL_RECT{TPoint{325, 235}, BTN_SIZE};
inline constexpr TRect END_RECT{TPoint{325, 305}, BTN_SIZE};
inline constexpr TSize OKBTN_SIZE{85, 47};
inline constexpr TRect OK_RECT{TPoint{207, 311}, OKBTN_SIZE};
inline constexpr TSize DOT_SIZE{10, 10};
inline constexpr std::array<TPoint, 7> DOT_POINT{{{10, 4}, {30, 4}, {10, 16}, {20, 16}, {30, 16}, {10, 28}, {30, 28}}};
// Row face - 1, column as in DOT_POINT; 1 draws that dot. A two sets columns 1 and 5, the dots at
// (30, 4) and (10, 28), a diagonal.
inline constexpr int DOT_MATRIX[6][7] = {
    {0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 1, 0}, {0, 1, 0, 1, 0, 1, 0},
    {1, 1, 0, 0, 0, 1, 1}, {1, 1, 0, 1, 0, 1, 1}, {1, 1, 1, 0, 1, 1, 1},
};

// the score sheet's grid
inline constexpr int COLUMN_PITCH = 41;
// One more than the height of SCORE_BOX, as COLUMN_PITCH is one more than its width, which leaves
// a single pixel between neighbouring boxes.
inline constexpr int ROW_PITCH = 16;
inline constexpr int DESC_WIDTH = 122;
inline constexpr TPoint GRAND_TOT_POINT = L_ORIGIN.OffsetBy(122, 163);

// The mode is the number of score columns: mode 3 gives 122 + 3 * 41 = 245 pixels.
constexpr int SheetWidth(int mode)
{
    return DESC_WIDTH + COLUMN_PITCH * mode;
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
inline const std::array<QColor, 8> UPPER_COLOR{colors::GREY, colors::GREY, colors::GREY,  colors::GREY,
                                               colors::GREY, colors::GREY, colors::BLACK, colors::BLACK};
// Goes with LOWER_DESC entry by entry: index 5, "5 of a Kind", is red, and index 10, "GRAND
// TOTAL", is magenta.
inline const std::array<QColor, 11> LOWER_COLOR{colors::GREY,       colors::GREY,  colors::GREY,     colors::GREY,
                                                colors::GREY,       colors::LIGHT_RED, colors::GREY, colors::BLACK,
                                                colors::LIGHT_BLUE, colors::LIGHT_RED, colors::LIGHT_MAGENTA};
// one pair per score column
inline const std::array<TBrush, 3> MBRUSH{TBrush{colors::LIGHT_YELLOW}, TBrush{colors::LIGHT_BLUE},
                                          TBrush{colors::LIGHT_RED}};
inline const std::array<TPen, 3> MPEN{TPen{colors::LIGHT_YELLOW, 1}, TPen{colors::LIGHT_BLUE, 1},
                                      TPen{colors::LIGHT_RED, 1}};

inline constexpr std::array<const char*, 8> UPPER_DESC{"Ones",  "Twos",  "Threes", "Fours",
                                                       "Fives", "Sixes", "Total",  "Total + Bonus"};
inline constexpr std::array<const char*, 11> LOWER_DESC{
    "3 of a Kind", "4 of a Kind", "Full House", "Small Straight", "Large Straight", "5 of a Kind",
    "Chance",      "Total",       "Combined Total", "Total * N",  "GRAND TOTAL"};
inline constexpr std::array<const char*, 3> TEXT_DESC{"1st Roll", "2nd Roll", "3rd Roll"};
inline constexpr char END_TEXT[] = "End Turn";
