// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/Advisor.h"

#include "advisor/KeepLattice.h"
#include "advisor/KeptDice.h"
#include "advisor/PlayEstimate.h"

#include <algorithm>

namespace {

// Works out the best step for a turn. Advise takes back a tentative entry and builds a Turn, whose
// constructor values each open box and, from the best box for each throw, the plan. The plan then
// names the dice to keep, and when that is all five, LookAhead chooses the box. With several
// columns these values only rank the choices, and Estimate supplies the total to show. A Turn
// refers to the sheet it was given, so that sheet must outlive it.
double FinalTotal(const PData& sheet, int mode)
{
    GTotData totals;
    sheet.CalcTotals(mode, totals);
    return totals.GrandTotal;
}

}  // namespace

// FinalWorth runs while plan is being initialised; it reads scores and fills open and banked.
// Those members must stay declared before plan, or they would be used before they exist.
Advisor::Turn::Turn(const Advisor& owner, const PData& playerSheet, int playMode)
    : advisor(owner), sheet(playerSheet), mode(playMode), scores(playerSheet, playMode), plan(FinalWorth())
{
}

TurnPlan::ThrowValues Advisor::Turn::FinalWorth()
{
    GTotData totals;
    sheet.CalcTotals(mode, totals);
    const double discount = advisor.Discount(mode);
    banked = totals.GrandTotal;
    for (int c = 0; c < mode; ++c) {
        const ColumnState column = ColumnState::Of(sheet.ScoreInfo[c]);
        const double now = advisor.table.Value(column);
        banked += (c + 1) * discount * now;
        for (int row = 0; row < ROW_COUNT; ++row) {
            if (column.Filled(row))
                continue;
            // Each gain is the change against leaving the box empty, since banked already holds
            // the column's future. For the second column at discount 0.97, a score of 25 that
            // lowers the future from 100 to 80 gains 2 * (25 - 19.4) = 11.2.
            OpenBox box{c, row, {}};
            for (int score = 0; score <= MOST_IN_A_BOX; ++score)
                box.gain[static_cast<std::size_t>(score)] =
                    (c + 1) * (column.Earned(row, score) + discount * (advisor.table.Value(column.After(row, score)) - now));
            open.push_back(box);
        }
    }
    TurnPlan::ThrowValues worth{};
    for (int t = 0; t < KeepLattice::THROW_COUNT; ++t)
        worth[static_cast<std::size_t>(t)] = BestBox(t).worth;
    return worth;
}

double Advisor::Turn::Worth(const OpenBox& box, int throwIndex) const
{
    // The clamp keeps the score within the gain array, which has one entry for each score from 0
    // to MOST_IN_A_BOX.
    const int score = std::clamp(scores.Score(throwIndex, box.row), 0, MOST_IN_A_BOX);
    return banked + box.gain[static_cast<std::size_t>(score)];
}

Advisor::Box Advisor::Turn::BestBox(int throwIndex) const
{
    // Row -1 marks that no box has been taken yet, so the first is accepted whatever its worth.
    // Ties stay with the earlier column and row; a full sheet returns row -1.
    Box best;
    for (const OpenBox& box : open) {
        const double worth = Worth(box, throwIndex);
        if (best.row == -1 || worth > best.worth)
            best = Box{box.col, box.row, worth};
    }
    return best;
}

std::vector<Advisor::Box> Advisor::Turn::Boxes(int throwIndex) const
{
    std::vector<Box> boxes;
    for (const OpenBox& box : open)
        boxes.push_back(Box{box.col, box.row, Worth(box, throwIndex)});
    // A stable sort keeps equal boxes in sheet order, so the front one is the same that BestBox
    // picks.
    std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.worth > b.worth; });
    return boxes;
}

Advisor::Box Advisor::LookAhead(const Turn& turn, const PData& sheet, int mode, int throwIndex) const
{
    std::vector<Box> boxes = turn.Boxes(throwIndex);
    if (mode == SINGLE_MODE || boxes.size() <= 1)
        return boxes.empty() ? Box{} : boxes.front();
    Box best;
    bool found = false;
    const ThrowScores& scores = turn.Scores();
    for (std::size_t k = 0; k < boxes.size() && k < static_cast<std::size_t>(lookAheadBoxes); ++k) {
        PData after = sheet;
        after.AddItem(boxes[k].col, boxes[k].row, scores.Score(throwIndex, boxes[k].row));
        bool full = true;
        for (int c = 0; c < mode && full; ++c)
            full = ColumnState::Of(after.ScoreInfo[c]).Full();
        // A full sheet has no next turn: its plan would find no box and value every throw at 0,
        // losing the points scored, so the final total is taken instead.
        const double worth = full ? FinalTotal(after, mode) : Turn(*this, after, mode).Plan().StartValue();
        // On equal worth the box ranked higher by the plan stays.
        if (!found || worth > best.worth) {
            best = Box{boxes[k].col, boxes[k].row, worth};
            found = true;
        }
    }
    return best;
}

Advice Advisor::Advise(const Quindle& game, Figure figure) const
{
    return Advise(game.PlayerData[game.PlayerTurn], game.Mode, game.turnMgr, figure);
}

Advice Advisor::Advise(const PData& playerSheet, int mode, const TurnMgr& turn, Figure figure) const
{
    // a tentative entry is still the player's to move: advise as if it were not there
    PData sheet = playerSheet;
    if (turn.Selection.row != -1)
        sheet.DelItem(turn.Selection.col, turn.Selection.row);
    // The plan is computed here in full, so the sheet must have its final contents by now.
    const Turn plan(*this, sheet, mode);
    Advice advice;
    const KeepLattice& lattice = KeepLattice::Get();
    int throwSet = -1;
    int keep = -1;
    if (turn.RollNum == 0) {
        advice.expectedTotal = plan.Plan().StartValue();
    } else {
        throwSet = lattice.IndexOf(FacesOf(turn.diceData));
        // BestKeep may return the whole throw, which means entering it early. After the last throw
        // nothing can be thrown again, so keeping all five leads to the entry below.
        keep = turn.RollNum < MAX_THROWS ? plan.Plan().BestKeep(turn.RollNum, throwSet) : throwSet;
        if (keep != throwSet) {
            advice.step = Advice::Step::Keep;
            advice.keep = DiceToKeep(turn.diceData, lattice.CountsOf(keep));
            advice.expectedTotal = plan.Plan().KeepValue(turn.RollNum, keep);
        } else {
            // Throws are the last 252 of the lattice's 462 sets, so subtracting the first one's
            // index, 210, gives the 0 to 251 used for scores.
            const Box box = LookAhead(plan, sheet, mode, throwSet - lattice.FirstThrow());
            advice.step = Advice::Step::Enter;
            advice.col = box.col;
            advice.row = box.row;
            advice.expectedTotal = box.worth;
        }
    }
    // in one column the plan's own values are the exact expectation
    if (mode == SINGLE_MODE)
        return advice;
    // The step is already settled, so this replaces only the figure. For a throw, keep is still
    // -1, and Estimate does not read it.
    advice.expectedTotal = figure == Figure::Shown ? Estimate(advice, plan, sheet, mode, turn.RollNum, keep) : 0.0;
    return advice;
}

double Advisor::Estimate(const Advice& advice, const Turn& turn, const PData& sheet, int mode, int throwsMade,
                         int keep) const
{
    const PlayEstimate estimate(table, sheet, mode);
    const ThrowScores& scores = turn.Scores();
    const KeepLattice& lattice = KeepLattice::Get();
    if (advice.step == Advice::Step::Enter) {
        // For an entry, keep is the set of all five dice, so it identifies the throw.
        const int throwIndex = keep - lattice.FirstThrow();
        return estimate.After(advice.col, advice.row, scores.Score(throwIndex, advice.row));
    }
    // the throws still to come are entered where the plan puts them
    TurnPlan::ThrowValues measure{};
    // Each throw keeps the box the plan chose but is measured by its estimated final total, so the
    // discount that ranked the boxes does not reach the figure shown.
    for (int t = 0; t < KeepLattice::THROW_COUNT; ++t) {
        const Box box = turn.BestBox(t);
        measure[static_cast<std::size_t>(t)] = estimate.After(box.col, box.row, scores.Score(t, box.row));
    }
    const TurnPlan::Followed followed = turn.Plan().Follow(measure);
    return advice.step == Advice::Step::Throw ? followed.start : followed.KeepValue(throwsMade, keep);
}
