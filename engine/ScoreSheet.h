// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// One player's score sheet, the five dice, and what a throw is worth in each row.

// The rows of a column, in the order of the sheet; the number is the row's index everywhere.
enum Row : int {
    ONES,
    TWOS,
    THREES,
    FOURS,
    FIVES,
    SIXES,
    THREE_OF_A_KIND,
    FOUR_OF_A_KIND,
    FULL_HOUSE,
    SMALL_STRAIGHT,
    LARGE_STRAIGHT,
    FIVE_OF_A_KIND,
    CHANCE,
};
inline constexpr int ROW_COUNT = CHANCE + 1;
// "Ones" to "Sixes"; the lower rows start after them
inline constexpr int UPPER_ROW_COUNT = SIXES + 1;
inline constexpr int FIRST_LOWER_ROW = THREE_OF_A_KIND;

inline constexpr int FULL_HOUSE_SCORE = 25;
inline constexpr int SMALL_STRAIGHT_SCORE = 30;
inline constexpr int LARGE_STRAIGHT_SCORE = 40;
inline constexpr int FIVE_OF_A_KIND_SCORE = 50;

// A game is played in one, two or three columns, the first counting once, the
// second twice, the third three times; the number of columns is the game's mode.
inline constexpr int SINGLE_MODE = 1;
inline constexpr int DOUBLE_MODE = 2;
inline constexpr int TRIPLE_MODE = 3;
inline constexpr int MODE_COUNT = TRIPLE_MODE;
inline constexpr int COLUMN_COUNT = TRIPLE_MODE;
inline constexpr std::array<const char*, MODE_COUNT> MODE_NAME{"Single", "Double", "Triple"};

inline constexpr int NAME_SIZE = 11;  // ten characters and the terminator
inline constexpr int EMPTY_BOX = -1;
inline constexpr int UPPER_BONUS = 35;
inline constexpr int UPPER_BONUS_THRESHOLD = 63;

// The totals of a column, in the order the sheet shows them.
enum Total : int {
    UPPER_SUM,
    UPPER_WITH_BONUS,
    LOWER_SUM,
    COMBINED_TOTAL,
    WEIGHTED_TOTAL,  // the combined total times the column's multiplier
};
inline constexpr int TOTAL_COUNT = WEIGHTED_TOTAL + 1;

struct TotData {
    std::int16_t Totals[TOTAL_COUNT];

    TotData() { Init(); }
    void Init();
};

struct GTotData {
    std::int16_t GrandTotal;
    TotData Tots[COLUMN_COUNT];

    GTotData() { Init(); }
    void Init();
};

struct SData {
    std::int16_t ScoreData[ROW_COUNT];

    SData() { Init(); }
    void Init();
    friend bool operator==(const SData&, const SData&) = default;
    // mode here is the column's multiplier, its index + 1
    void GetTotals(int mode, TotData& totdata) const;
};

struct PData {
    std::int16_t ColorIndx = 0;
    SData ScoreInfo[COLUMN_COUNT];
    char Name[NAME_SIZE] = {};

    void CalcTotals(int mode, GTotData& gtotData) const;
    int RowFilled(int mode, int row) const;
    int AddItem(int col, int row, int score);
    void DelItem(int col, int row);
};

struct DieData {
    std::int16_t value;
    std::int16_t tossCount;
    std::int16_t selected;

    DieData() { Init(); }
    void Init();
    friend bool operator==(const DieData&, const DieData&) = default;
};

inline constexpr int DICE_COUNT = 5;
inline constexpr int FACE_COUNT = 6;
// the throws of five dice told apart die by die, each of them one chance in this many
inline constexpr int ORDERED_THROW_COUNT = [] {
    int count = 1;
    for (int die = 0; die < DICE_COUNT; ++die)
        count *= FACE_COUNT;
    return count;
}();

struct DiceData {
    DieData Die[DICE_COUNT];

    void Init();
    friend bool operator==(const DiceData&, const DiceData&) = default;
};

struct DiceInfo {
    std::int16_t cnt[FACE_COUNT];

    DiceInfo() { Init(); }
    void Init();
    friend bool operator==(const DiceInfo&, const DiceInfo&) = default;
    int EvalNumber(int colScore) const;
    int EvalOfKind(int colScore) const;
    int EvalFullHouse(int wildcard) const;
    int EvalStraight(int colScore, int wildcard) const;
    int QuindleCkeck() const;
};
