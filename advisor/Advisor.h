// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/Advice.h"
#include "advisor/ColumnState.h"
#include "advisor/SingleTable.h"
#include "advisor/ThrowScores.h"
#include "advisor/TurnPlan.h"
#include "engine/Quindle.h"

#include <vector>

// Advice for the player whose turn it is. With one column the table makes it exact.
// With two or three, each column is valued by the table as if it were played
// alone, weighted by its multiplier; the future is discounted slightly, since
// the freedom to choose a column makes every column's future worth less than the
// table says relative to a score in hand. That discounted sum only ranks the
// choices: the total shown with the advice is what this play is expected to score,
// by PlayEstimate.
class Advisor {
public:
    static constexpr double DEFAULT_DISCOUNT = 0.97;
    static constexpr int DEFAULT_LOOK_AHEAD = 4;

    // lookAhead: how many of the best boxes of a final throw are compared by the
    // turn that would follow them (two or three columns only)
    explicit Advisor(const SingleTable& singleTable, double discount = DEFAULT_DISCOUNT,
                     int lookAhead = DEFAULT_LOOK_AHEAD)
        : table(singleTable), futureDiscount(discount), lookAheadBoxes(lookAhead)
    {
    }

    // Shown: the advice's expectedTotal is worked out; Unneeded: a player that only
    // follows the advice is spared the cost, and expectedTotal is left 0
    enum class Figure { Shown, Unneeded };

    Advice Advise(const Quindle& game, Figure figure = Figure::Shown) const;
    Advice Advise(const PData& sheet, int mode, const TurnMgr& turn, Figure figure = Figure::Shown) const;

private:
    friend class TurnAppraisal;
    struct Box {
        int col = -1;
        int row = -1;
        double worth = 0.0;
    };
    // the whole turn's plan on a sheet: what entering each throw is worth and where
    class Turn {
    public:
        Turn(const Advisor& advisor, const PData& sheet, int mode);
        Box BestBox(int throwIndex) const;
        // the boxes for a throw, best first
        std::vector<Box> Boxes(int throwIndex) const;
        const TurnPlan& Plan() const { return plan; }
        const ThrowScores& Scores() const { return scores; }
        double Banked() const { return banked; }

    private:
        static constexpr int MOST_IN_A_BOX = FIVE_OF_A_KIND_SCORE;
        // an empty box of the sheet and what each score entered there gains, weighted
        struct OpenBox {
            int col;
            int row;
            std::array<double, MOST_IN_A_BOX + 1> gain;
        };
        double Worth(const OpenBox& box, int throwIndex) const;

        const Advisor& advisor;
        const PData& sheet;
        int mode;
        ThrowScores scores;
        std::vector<OpenBox> open;
        double banked = 0.0;  // the sheet's total now plus its columns' weighted futures
        TurnPlan plan;
        TurnPlan::ThrowValues FinalWorth();
    };

    double Discount(int mode) const { return mode == SINGLE_MODE ? 1.0 : futureDiscount; }
    // of the best few boxes, the one whose next turn is worth most
    Box LookAhead(const Turn& turn, const PData& sheet, int mode, int throwIndex) const;
    // what the play is expected to score from the advice on, in two or three columns
    double Estimate(const Advice& advice, const Turn& turn, const PData& sheet, int mode, int throwsMade,
                    int keep) const;

    const SingleTable& table;
    double futureDiscount;
    int lookAheadBoxes;
};
