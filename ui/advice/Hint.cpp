// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/advice/Hint.h"

#include "advisor/AdviceWords.h"
#include "advisor/Advisor.h"
#include "ui/advice/HintTable.h"

#include <utility>

// Gets best play from the advisor, puts it into words and keeps one hint until it is cleared;
// BestPlay blocks while the shared table is still being solved.
Advice Hint::BestPlay(const Quindle& game)
{
    return Advisor(HintTable::Get()).Advise(game);
}

QString Hint::Words(const Advice& advice, const Quindle& game)
{
    return QString::fromStdString(AdviceSentence(advice, game.turnMgr, game.Mode)) + QLatin1Char('\n') +
           QString::fromStdString(ExpectationSentence(advice, game.Mode));
}

void Hint::Show(const Advice& advice, const TurnMgr& turn)
{
    shown = advice;
    frees = DiceToFree(advice, turn);
}

std::optional<Advice> Hint::Clear()
{
    // Only shown is emptied; frees keeps its old values until the next Show.
    return std::exchange(shown, std::nullopt);
}
