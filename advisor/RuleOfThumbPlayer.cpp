// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/RuleOfThumbPlayer.h"

#include "advisor/ColumnState.h"
#include "advisor/KeepLattice.h"
#include "advisor/KeptDice.h"
#include "advisor/ThrowScores.h"
#include "advisor/TurnPlan.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// a well-spread 64-bit hash step
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The turn as far as its fancy depends on it: the seed and the sheet. The dice are
// left out, so that the fancy holds from the turn's first throw to its entry.
std::uint64_t TurnKey(std::uint32_t seed, const PData& sheet, int mode)
{
    std::uint64_t key = Mix(seed);
    for (int c = 0; c < mode; ++c)
        for (const std::int16_t score : sheet.ScoreInfo[c].ScoreData)
            key = Mix(key ^ static_cast<std::uint16_t>(score));
    return key;
}

// evenly spread from -1 to 1, one for each box of a turn
double Fancy(std::uint64_t turnKey, int col, int row)
{
    const std::uint64_t bits = Mix(turnKey ^ Mix(static_cast<std::uint64_t>(col * ROW_COUNT + row)));
    return 2.0 * (static_cast<double>(bits >> 11) * 0x1p-53) - 1.0;
}

// The dice a person thinks of keeping out of a throw: none; all of one face; all of
// two faces shown twice or more (toward a full house); one of each face of a
// straight of which three faces or more are shown; the high dice. Never all five.
std::vector<KeepLattice::Counts> PlausibleKeeps(const KeepLattice::Counts& shown)
{
    std::vector<KeepLattice::Counts> keeps;
    auto add = [&](const KeepLattice::Counts& kept) {
        int dice = 0;
        for (const int count : kept)
            dice += count;
        if (dice < DICE_COUNT && std::find(keeps.begin(), keeps.end(), kept) == keeps.end())
            keeps.push_back(kept);
    };
    add(KeepLattice::Counts{});
    for (std::size_t f = 0; f < FACE_COUNT; ++f) {
        if (shown[f] == 0)
            continue;
        KeepLattice::Counts one{};
        one[f] = shown[f];
        add(one);
        for (std::size_t g = f + 1; g < FACE_COUNT; ++g)
            if (shown[f] >= 2 && shown[g] >= 2) {
                KeepLattice::Counts two = one;
                two[g] = shown[g];
                add(two);
            }
    }
    for (const std::size_t length : {std::size_t{4}, std::size_t{5}})
        for (std::size_t low = 0; low + length <= FACE_COUNT; ++low) {
            KeepLattice::Counts run{};
            int faces = 0;
            for (std::size_t f = low; f < low + length; ++f) {
                run[f] = std::min(shown[f], 1);
                faces += run[f];
            }
            if (faces >= 3)
                add(run);
        }
    for (const std::size_t least : {std::size_t{3}, std::size_t{4}}) {
        KeepLattice::Counts high{};
        for (std::size_t f = least; f < FACE_COUNT; ++f)
            high[f] = shown[f];
        add(high);
    }
    return keeps;
}

}  // namespace

// The open boxes of a sheet and what entering a score in each is worth to the player
// this turn.
class RuleOfThumbPlayer::Sheet {
public:
    struct Box {
        int col;
        int row;
        double fancy;  // what the turn's whim adds to the box, in points of the sheet
    };

    Sheet(const Habits& habits, const PData& sheet, int mode, std::uint64_t turnKey) : habit(habits)
    {
        for (int c = 0; c < mode; ++c) {
            const ColumnState column = ColumnState::Of(sheet.ScoreInfo[c]);
            int upperToCome = 0;
            for (int row = 0; row < ROW_COUNT; ++row) {
                if (column.Filled(row))
                    continue;
                open.push_back(Box{c, row, habit.whim * Fancy(turnKey, c, row)});
                if (row < UPPER_ROW_COUNT)
                    upperToCome += DICE_COUNT * (row + 1);
            }
            columns[static_cast<std::size_t>(c)] = column;
            chasing[static_cast<std::size_t>(c)] =
                !column.BonusEarned() && column.upperSum + upperToCome >= UPPER_BONUS_THRESHOLD;
        }
    }

    double Gain(const Box& box, int score) const
    {
        const auto c = static_cast<std::size_t>(box.col);
        double worth = columns[c].Earned(box.row, score) - habit.par[static_cast<std::size_t>(box.row)];
        if (box.row < UPPER_ROW_COUNT && chasing[c])
            worth += habit.bonusChase * (score - 3 * (box.row + 1));
        return (box.col + 1) * worth + box.fancy;
    }

    // the box where a throw gains most, and what it gains there
    std::pair<const Box*, double> Best(const ThrowScores& scores, int throwIndex) const
    {
        const Box* best = nullptr;
        double most = 0.0;
        for (const Box& box : open) {
            const double gain = Gain(box, scores.Score(throwIndex, box.row));
            if (best == nullptr || gain > most) {
                best = &box;
                most = gain;
            }
        }
        return {best, most};
    }

private:
    const Habits& habit;
    std::array<ColumnState, COLUMN_COUNT> columns{};
    std::array<bool, COLUMN_COUNT> chasing{};
    std::vector<Box> open;
};

Advice RuleOfThumbPlayer::Decide(const Quindle& game) const
{
    return Decide(game.PlayerData[game.PlayerTurn], game.Mode, game.turnMgr);
}

Advice RuleOfThumbPlayer::Decide(const PData& playerSheet, int mode, const TurnMgr& turn) const
{
    Advice advice;
    if (turn.RollNum == 0)
        return advice;
    // a tentative entry is still to be chosen again: decide as if it were not there
    PData sheet = playerSheet;
    if (turn.Selection.row != -1)
        sheet.DelItem(turn.Selection.col, turn.Selection.row);
    const Sheet boxes(habit, sheet, mode, TurnKey(fancySeed, sheet, mode));
    const ThrowScores scores(sheet, mode);
    const KeepLattice& lattice = KeepLattice::Get();
    const int throwSet = lattice.IndexOf(FacesOf(turn.diceData));

    if (turn.RollNum < MAX_THROWS) {
        TurnPlan::ThrowValues finalWorth{};
        for (int t = 0; t < KeepLattice::THROW_COUNT; ++t)
            finalWorth[static_cast<std::size_t>(t)] = boxes.Best(scores, t).second;
        const TurnPlan plan(finalWorth);
        const int planned = habit.throwsAhead >= 2 ? turn.RollNum : MAX_THROWS - 1;
        // keeping all five is entering the throw now
        int bestSet = throwSet;
        double best = plan.KeepValue(MAX_THROWS - 1, throwSet);
        for (const KeepLattice::Counts& faces : PlausibleKeeps(FacesOf(turn.diceData))) {
            const int set = lattice.IndexOf(faces);
            if (plan.KeepValue(planned, set) > best) {
                best = plan.KeepValue(planned, set);
                bestSet = set;
            }
        }
        if (bestSet != throwSet) {
            advice.step = Advice::Step::Keep;
            advice.keep = DiceToKeep(turn.diceData, lattice.CountsOf(bestSet));
            return advice;
        }
    }

    advice.step = Advice::Step::Enter;
    // a full sheet has no box to give, as the advisor gives none
    if (const Sheet::Box* box = boxes.Best(scores, throwSet - lattice.FirstThrow()).first) {
        advice.col = box->col;
        advice.row = box->row;
    }
    return advice;
}
