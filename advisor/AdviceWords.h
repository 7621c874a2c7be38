// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/Advice.h"
#include "engine/TurnMgr.h"

#include <array>
#include <string>

inline constexpr std::array<const char*, ROW_COUNT> ROW_LABEL{
    "Ones",        "Twos",        "Threes",     "Fours",          "Fives",          "Sixes",       "3 of a Kind",
    "4 of a Kind", "Full House",  "Small Straight", "Large Straight", "5 of a Kind", "Chance"};

// the held dice that the advice frees before the next throw
std::array<bool, DICE_COUNT> DiceToFree(const Advice& advice, const TurnMgr& turn);
// The advice said in words for the player, with the faces and the places of the dice
// to keep and to free, e.g. "Keep 5 5 (dice 1 and 2), free 1 (die 3) and throw again."
std::string AdviceSentence(const Advice& advice, const TurnMgr& turn, int mode);
// The expected final total with its label, e.g. "Expected final total with best play: 246.09"
std::string ExpectationSentence(const Advice& advice, int mode);
