// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/TurnAppraisal.h"

// Looks up what entering a throw is worth in an advisor's turn built on this object's own copy of
// the sheet, so sheet must stay declared before turn to be constructed first.
TurnAppraisal::TurnAppraisal(const Advisor& advisor, const PData& start, int mode)
    : sheet(start), turn(advisor, sheet, mode)
{
}

TurnAppraisal::Entry TurnAppraisal::EntryOf(int throwIndex, int col, int row) const
{
    for (const Advisor::Box& box : turn.Boxes(throwIndex))
        if (box.col == col && box.row == row)
            return {box.col, box.row, box.worth};
    return {col, row, -1.0};
}

TurnAppraisal::Entry TurnAppraisal::BestEntry(int throwIndex) const
{
    const Advisor::Box best = turn.BestBox(throwIndex);
    return {best.col, best.row, best.worth};
}
