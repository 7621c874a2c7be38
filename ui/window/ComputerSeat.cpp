// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/ComputerSeat.h"

#include "ui/advice/HintTable.h"
#include "ui/board/BoardLayout.h"

#include <QApplication>

#include <utility>

namespace {

TPoint BoxCentre(int col, int row)
{
    return CentreOf(TRect(ScoreBoxPoint(col, row), SCORE_BOX));
}

}  // namespace

ComputerSeat::ComputerSeat(Strength strength, std::uint32_t seed) : played(strength), fancySeed(seed)
{
    pause.setSingleShot(true);
    QObject::connect(&pause, &QTimer::timeout, [this] { PressNow(); });
}

bool ComputerSeat::ReadyToMove(std::function<void()> ready)
{
    if (!PlaysByTheTable(played) || HintTable::Ready())
        return true;
    if (!waitingForTable) {
        waitingForTable = true;
        // told through the seat's own timer, which goes with the seat: a seat replaced while
        // its table is solved is never called
        HintTable::WhenReady(&pause, [this, ready = std::move(ready)] {
            waitingForTable = false;
            ready();
        });
    }
    return false;
}

const Player& ComputerSeat::Decider()
{
    if (!player) {
        if (PlaysByTheTable(played))
            advisor.emplace(HintTable::Get());
        player = StrengthPlayer(played, advisor ? &*advisor : nullptr, fancySeed);
    }
    return *player;
}

TPoint ComputerSeat::NextPress(const Quindle& game)
{
    const TurnMgr& turn = game.turnMgr;
    const Advice advice = Decider().Decide(game);
    switch (advice.step) {
    case Advice::Step::Throw: break;
    case Advice::Step::Keep:
        // one die a step, so that each hold is seen
        for (int die = 0; die < DICE_COUNT; ++die)
            if ((turn.diceData.Die[die].selected != 0) != advice.keep[static_cast<std::size_t>(die)])
                return CentreOf(DieRectOf(die));
        break;
    case Advice::Step::Enter:
        if (turn.Selection.col == advice.col && turn.Selection.row == advice.row)
            return CentreOf(END_RECT);
        return BoxCentre(advice.col, advice.row);
    }
    return CentreOf(ROLL_RECT);
}

void ComputerSeat::YourMove(const Quindle& game, const Press& press)
{
    pendingAt = NextPress(game);
    pending = press;
    pause.start(PauseOf(LoadPace()));
}

void ComputerSeat::PressNow()
{
    // a question or the scores are open over the board: the seat waits until they are closed
    if (QApplication::activeModalWidget()) {
        pause.start(PauseOf(LoadPace()));
        return;
    }
    std::exchange(pending, {})(pendingAt);
}
