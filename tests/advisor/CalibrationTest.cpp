// SPDX-License-Identifier: GPL-3.0-or-later
// The short form of the calibration; the full table: zandrel-advisor calibrate (README).
#include "advisor/Calibration.h"
#include "tests/advisor/Tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Within 1 % of what the play scores, give or take the simulation's own error.
TEST(Calibration, TheFigureShownInDoubleAndTripleLiesWithinOnePerCentOfThePlaysAverage)
{
    const Advisor advisor(GameTable());
    for (const int mode : {DOUBLE_MODE, TRIPLE_MODE}) {
        const std::vector<CalibrationRow> rows = Calibrate(advisor, mode, 2, 300, 2026);
        ASSERT_EQ(rows.size(), 6u);
        for (const CalibrationRow& row : rows) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", turn " << row.turn << ", " << row.throwsMade
                                            << " throws: shown " << row.shown << ", simulated " << row.simulated.average
                                            << " +- " << row.simulated.standardError);
            EXPECT_LE(std::abs(row.shown - row.simulated.average),
                      0.01 * row.simulated.average + 3 * row.simulated.standardError);
        }
    }
}

}  // namespace
