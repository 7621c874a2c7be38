// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/GameRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class Player;
class SingleTable;

// A game of one seat played by `player` with dice drawn from `seed`, recorded as the
// board would record it, ended at `playedAt`.
GameRecord PlayRecordedGame(const Player& player, int mode, const std::string& name, std::uint32_t seed,
                            std::int64_t playedAt);

// `games` games, one a day from `firstPlayedAt`, by four computer seats of the
// strengths in turn (Expert plays by `table`), the modes in turn; the same seed gives
// the same games on any number of threads.
std::vector<GameRecord> GenerateHistory(int games, std::uint32_t seed, const SingleTable& table,
                                        std::int64_t firstPlayedAt = 1767225600);
