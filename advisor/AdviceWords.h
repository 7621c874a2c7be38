// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/Advice.h"
#include "engine/TurnMgr.h"

#include <array>
#include <string>

inline constexpr std::array<const char*, ROW_COUNT> ROW_LABEL{
    "Ones",        "Twos",        "Threes",     "Fours",          "Fives",          "Sixes",       "3 of a Kind",
    "4 of a Kind", "Full House",  "Small Straight", "Large Straight", "5 of a Kind", "Chance"};

// The advice said in words for the player, e.g. "Keep 4 4 4 and throw again."
std::string AdviceSentence(const Advice& advice, const TurnMgr& turn, int mode);
// The expected final total with its label, e.g. "Expected final total with best play: 246.09"
std::string ExpectationSentence(const Advice& advice, int mode);
