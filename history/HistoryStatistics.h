// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class HistoryDatabase;

struct TotalOnDate {
    std::int64_t playedAt = 0;
    int total = 0;
    std::int64_t gameId = 0;  // where the game is kept, with its seat
    int seat = 0;
};

// The figures of one player name in one mode, over every recorded game.
struct PlayerFigures {
    std::string name;
    int mode = 0;
    int games = 0;
    double average = 0.0;
    int best = 0;
    double deviation = 0.0;  // the sample's standard deviation; 0 for a single game
    double bonusShare = 0.0;      // of the games, those with the upper bonus (in any column)
    double fiveAlikeShare = 0.0;  // of the games, those with "5 of a Kind" scored (in any column)
    // Single: the expected final total of best play, which the average is set against
    std::optional<double> optimum;
    std::vector<TotalOnDate> totals;  // oldest first

    std::optional<double> AgainstOptimum() const
    {
        return optimum ? std::optional<double>(average - *optimum) : std::nullopt;
    }
};

// By name, then mode; empty when the history is not open.
std::vector<PlayerFigures> StatisticsOf(const HistoryDatabase& history);
