#pragma once

#include <cstdint>

// One player's score sheet, the five dice, and what a throw is worth in each row.
// Rows 0-5 are "Ones" to "Sixes", 6 "3 of a Kind", 7 "4 of a Kind", 8 "Full House",
// 9 "Small Straight", 10 "Large Straight", 11 "5 of a Kind", 12 "Chance".

inline constexpr int ROW_COUNT = 13;
inline constexpr int COLUMN_COUNT = 3;
inline constexpr int NAME_SIZE = 11;  // ten characters and the terminator
inline constexpr int EMPTY_BOX = -1;
inline constexpr int UPPER_BONUS = 35;
inline constexpr int UPPER_BONUS_THRESHOLD = 63;

struct TotData {
    // [0] upper sum, [1] with bonus, [2] lower sum, [3] combined, [4] weighted by the column
    std::int16_t Totals[5];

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
};

inline constexpr int DICE_COUNT = 5;
inline constexpr int FACE_COUNT = 6;

struct DiceData {
    DieData Die[DICE_COUNT];

    void Init();
};

struct DiceInfo {
    std::int16_t cnt[FACE_COUNT];

    DiceInfo() { Init(); }
    void Init();
    int EvalNumber(int colScore) const;
    int EvalOfKind(int colScore) const;
    int EvalFullHouse(int wildcard) const;
    int EvalStraight(int colScore, int wildcard) const;
    int QuindleCkeck() const;
};
