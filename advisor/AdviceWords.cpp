// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/AdviceWords.h"

#include <cstdio>

namespace {

std::string Fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string KeptFaces(const Advice& advice, const TurnMgr& turn)
{
    std::string faces;
    for (int i = 0; i < DICE_COUNT; ++i)
        if (advice.keep[static_cast<std::size_t>(i)]) {
            if (!faces.empty())
                faces += ' ';
            faces += std::to_string(turn.diceData.Die[i].value);
        }
    return faces;
}

}  // namespace

std::string AdviceSentence(const Advice& advice, const TurnMgr& turn, int mode)
{
    switch (advice.step) {
    case Advice::Step::Throw: return "Throw the dice.";
    case Advice::Step::Keep: {
        const std::string faces = KeptFaces(advice, turn);
        return faces.empty() ? "Throw all five dice again." : "Keep " + faces + " and throw again.";
    }
    case Advice::Step::Enter: break;
    }
    std::string sentence = "Enter " + std::to_string(turn.scoreData.ScoreData[advice.row]) + " in " +
                           ROW_LABEL[static_cast<std::size_t>(advice.row)];
    if (mode > SINGLE_MODE)
        sentence += ", column " + std::to_string(advice.col + 1);
    return sentence + ".";
}

std::string ExpectationSentence(const Advice& advice, int mode)
{
    // one column is solved exactly; more are valued column by column
    return mode == SINGLE_MODE ? "Expected final total with best play: " + Fixed(advice.expectedTotal, 2)
                     : "Expected final total with this play, as estimated: about " + Fixed(advice.expectedTotal, 0);
}
