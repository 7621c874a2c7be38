// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/AdviceWords.h"

#include <cstdio>
#include <vector>

namespace {

// Puts an Advice into the words the player reads. AdviceSentence branches on the step; for a keep
// it asks DiceToFree which held dice must go and has FacesAndPlaces spell out both groups.
// ExpectationSentence words the total separately. Faces and scores are read from the turn as it
// stands, so the advice must have been worked out for that same turn.
std::string Fixed(double value, int decimals)
{
    // snprintf cuts its output at the buffer's size, so an oversized value would be shortened
    // instead of overrunning it.
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "1", "1 and 3", "1, 3 and 5"
std::string Listed(const std::vector<int>& numbers)
{
    std::string listed;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        // The separator goes in front of a number: of three, the second gets the comma and the
        // third the " and ".
        if (k > 0)
            listed += k + 1 == numbers.size() ? " and " : ", ";
        listed += std::to_string(numbers[k]);
    }
    return listed;
}

// the faces of some dice and their places on the board, which the hold keys 1 to 5
// follow: "5 2 4 (dice 2, 3 and 5)"
std::string FacesAndPlaces(const std::array<bool, DICE_COUNT>& which, const TurnMgr& turn)
{
    std::string faces;
    std::vector<int> places;
    for (int i = 0; i < DICE_COUNT; ++i)
        if (which[static_cast<std::size_t>(i)]) {
            if (!faces.empty())
                faces += ' ';
            faces += std::to_string(turn.diceData.Die[i].value);
            places.push_back(i + 1);
        }
    // An empty set would give " (dice )", so callers check with Any first.
    return faces + (places.size() == 1 ? " (die " : " (dice ") + Listed(places) + ")";
}

bool Any(const std::array<bool, DICE_COUNT>& which)
{
    for (const bool one : which)
        if (one)
            return true;
    return false;
}

}  // namespace

std::array<bool, DICE_COUNT> DiceToFree(const Advice& advice, const TurnMgr& turn)
{
    std::array<bool, DICE_COUNT> free{};
    if (advice.step != Advice::Step::Keep)
        return free;
    // A die that is neither held nor to be kept needs no action, so only held dice can be set
    // here.
    for (int i = 0; i < DICE_COUNT; ++i)
        free[static_cast<std::size_t>(i)] = turn.diceData.Die[i].selected != 0 && !advice.keep[static_cast<std::size_t>(i)];
    return free;
}

std::string AdviceSentence(const Advice& advice, const TurnMgr& turn, int mode)
{
    switch (advice.step) {
    case Advice::Step::Throw: return "Throw the dice.";
    case Advice::Step::Keep: {
        const std::array<bool, DICE_COUNT> free = DiceToFree(advice, turn);
        const std::string freeing = Any(free) ? "free " + FacesAndPlaces(free, turn) + " and " : "";
        if (!Any(advice.keep))
            return freeing.empty() ? "Throw all five dice again." : "Free " + FacesAndPlaces(free, turn) +
                                                                        " and throw all five dice again.";
        return "Keep " + FacesAndPlaces(advice.keep, turn) + (freeing.empty() ? " and " : ", " + freeing) +
               "throw again.";
    }
    case Advice::Step::Enter: break;
    }
    // The row must be a real one here: its default of -1 would index before the start of both
    // tables.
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
