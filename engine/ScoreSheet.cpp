// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ScoreSheet.h"

#include <algorithm>
#include <iterator>
#include <numeric>

// Does the arithmetic of the score sheet and of a throw. A box is EMPTY_BOX until AddItem writes a
// score; GetTotals adds up one column and CalcTotals joins the columns in play into the grand
// total. The Eval methods score a throw from cnt, the number of dice for each face with face 1 at
// index 0, so cnt has to be filled before they are called.
void TotData::Init()
{
    std::fill(std::begin(Totals), std::end(Totals), 0);
}

void GTotData::Init()
{
    GrandTotal = 0;
    for (TotData& tot : Tots)
        tot.Init();
}

void SData::Init()
{
    std::fill(std::begin(ScoreData), std::end(ScoreData), EMPTY_BOX);
}

namespace {
int SumOfScores(const std::int16_t* first, const std::int16_t* last)
{
    // empty boxes (-1) and given-up rows (0) add nothing
    return std::accumulate(first, last, 0, [](int sum, int box) { return box > 0 ? sum + box : sum; });
}
}  // namespace

void SData::GetTotals(int mode, TotData& totdata) const
{
    totdata.Init();
    const int upper = SumOfScores(ScoreData, ScoreData + UPPER_ROW_COUNT);
    // The bonus is earned at the threshold itself, not only above it.
    const int withBonus = upper >= UPPER_BONUS_THRESHOLD ? upper + UPPER_BONUS : upper;
    const int lower = SumOfScores(ScoreData + FIRST_LOWER_ROW, ScoreData + ROW_COUNT);
    totdata.Totals[UPPER_SUM] = static_cast<std::int16_t>(upper);
    totdata.Totals[UPPER_WITH_BONUS] = static_cast<std::int16_t>(withBonus);
    totdata.Totals[LOWER_SUM] = static_cast<std::int16_t>(lower);
    totdata.Totals[COMBINED_TOTAL] = static_cast<std::int16_t>(lower + withBonus);
    totdata.Totals[WEIGHTED_TOTAL] = static_cast<std::int16_t>((lower + withBonus) * mode);
}

void PData::CalcTotals(int mode, GTotData& gtotData) const
{
    gtotData.Init();
    for (int i = 0; i < mode; ++i) {
        // The weight is the column's number from 1: columns of 100, 200 and 150 count as 100 + 400
        // + 450 = 950.
        ScoreInfo[i].GetTotals(i + 1, gtotData.Tots[i]);
        gtotData.GrandTotal = static_cast<std::int16_t>(gtotData.GrandTotal + gtotData.Tots[i].Totals[WEIGHTED_TOTAL]);
    }
}

int PData::RowFilled(int mode, int row) const
{
    for (int i = 0; i < mode; ++i)
        if (ScoreInfo[i].ScoreData[row] == EMPTY_BOX)
            return 0;
    return 1;
}

int PData::AddItem(int col, int row, int score)
{
    std::int16_t& box = ScoreInfo[col].ScoreData[row];
    // A given-up row holds 0, which is not EMPTY_BOX, so it counts as filled and cannot be written
    // again until DelItem empties it.
    if (box != EMPTY_BOX)
        return 0;
    box = static_cast<std::int16_t>(score);
    return 1;
}

void PData::DelItem(int col, int row)
{
    ScoreInfo[col].ScoreData[row] = EMPTY_BOX;
}

void DieData::Init()
{
    value = FACE_COUNT;
    tossCount = 0;
    selected = 0;
}

void DiceData::Init()
{
    for (DieData& die : Die)
        die.Init();
}

void DiceInfo::Init()
{
    std::fill(std::begin(cnt), std::end(cnt), 0);
}

int DiceInfo::EvalNumber(int colScore) const
{
    // The index is one below the face: three fours are cnt[3] = 3 and score 3 * 4 = 12.
    return cnt[colScore] * (colScore + 1);
}

int DiceInfo::EvalOfKind(int colScore) const
{
    // "Chance" takes every throw
    const int threshold = colScore == THREE_OF_A_KIND ? 3 : colScore == FOUR_OF_A_KIND ? 4 : 0;
    int total = 0;
    bool metThreshold = false;
    // The total takes in all the dice, not only the matching ones: 4, 4, 4, 2, 1 scores 15 as
    // three of a kind. For Chance the threshold is 0, which any count meets.
    for (int f = 0; f < FACE_COUNT; ++f) {
        total += cnt[f] * (f + 1);
        metThreshold = metThreshold || cnt[f] >= threshold;
    }
    return metThreshold ? total : 0;
}

int DiceInfo::EvalFullHouse(int wildcard) const
{
    if (wildcard != 0)
        return FULL_HOUSE_SCORE;
    // With five dice, ruling out counts of 1, 4 and 5 leaves only three and two. Five alike
    // therefore score nothing here unless the wildcard applies.
    const bool brokenPattern =
        std::any_of(std::begin(cnt), std::end(cnt), [](int count) { return count == 1 || count == 4 || count == 5; });
    return brokenPattern ? 0 : FULL_HOUSE_SCORE;
}

int DiceInfo::EvalStraight(int colScore, int wildcard) const
{
    const bool small = colScore == SMALL_STRAIGHT;
    const int limit = small ? 4 : 5;
    const int prize = small ? SMALL_STRAIGHT_SCORE : LARGE_STRAIGHT_SCORE;
    if (wildcard != 0)
        return prize;
    // A missing face sets the run back to 0, so the loop has to stop as soon as the limit is
    // reached: with 1, 2, 3, 4, 6 the small straight is complete at 4, before the gap at 5 could
    // undo it.
    int run = 0;
    for (int f = 0; f < FACE_COUNT && run < limit; ++f)
        run = cnt[f] >= 1 ? run + 1 : 0;
    return run >= limit ? prize : 0;
}

// Gives the index of the face that all the dice show, so five fours give 3, or -1 if they differ.
// Five ones give 0, so the result must be compared with -1 and not used as a truth value.
int DiceInfo::QuindleCkeck() const
{
    int result = -1;
    for (int f = 0; f < FACE_COUNT; ++f)
        if (cnt[f] == DICE_COUNT)
            result = f;
    return result;
}
