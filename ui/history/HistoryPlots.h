// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryStatistics.h"

#include <QString>

#include <optional>
#include <vector>

struct GameReview;
class QChartView;

// The plots of the statistics and the review, each put into its view with a name
// and a description a screen reader gives the player.

// how often each band of final totals came, the optimum, when given, marked
void ShowTotalsSpread(QChartView& view, const std::vector<TotalOnDate>& totals, const QString& whose,
                      std::optional<double> optimum);
// the final totals in the order played, the optimum, when given, marked
void ShowTotalsOverTime(QChartView& view, const std::vector<TotalOnDate>& totals, const QString& whose,
                        std::optional<double> optimum);
// the expected final total before the first throw and after each decision
void ShowExpectedAlong(QChartView& view, const GameReview& review);
