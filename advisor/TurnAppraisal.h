// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/Advisor.h"
#include "advisor/KeepLattice.h"

// What every choice of one turn on a sheet is worth as the advisor weighs it: the
// expected final total after keeping a set of dice or after entering a throw in a
// box, next to the best choice. Exact with one column; with two or three, the
// advisor's estimate (the future of each column valued alone and discounted).
class TurnAppraisal {
public:
    struct Entry {
        int col = -1;
        int row = -1;
        double worth = 0.0;
    };

    // the sheet as the turn starts, without a tentative entry
    TurnAppraisal(const Advisor& advisor, const PData& sheet, int mode);

    double StartValue() const { return turn.Plan().StartValue(); }
    // keeping `keptSet` of the lattice after throw `throwsMade` (1 or 2); keeping
    // the whole throw stands for entering it now
    double KeepValue(int throwsMade, int keptSet) const { return turn.Plan().KeepValue(throwsMade, keptSet); }
    int BestKeep(int throwsMade, int throwSet) const { return turn.Plan().BestKeep(throwsMade, throwSet); }
    // entering the throw (0 to THROW_COUNT - 1) in the box; -1 worth when the box is not open
    Entry EntryOf(int throwIndex, int col, int row) const;
    Entry BestEntry(int throwIndex) const;
    int ScoreOf(int throwIndex, int row) const { return turn.Scores().Score(throwIndex, row); }

private:
    PData sheet;  // the turn refers to it
    Advisor::Turn turn;
};
