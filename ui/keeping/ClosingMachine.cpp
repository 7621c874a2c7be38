// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keeping/ClosingMachine.h"

#include <algorithm>
#include <array>

namespace {

using State = ClosingMachine::State;
using Event = ClosingMachine::Event;
using Reply = ClosingMachine::Reply;

struct Rule {
    State state;
    Event event;
    Reply reply;
};

// A question or a failure report open in one course lets the others in through its
// nested loop: a second close waits for the first, a forced one makes the first
// unrefusable, and a signal or the session's end joins it and ends the program after it.
// A closed window closes again if asked (its game may still be on the board), but the
// session's end finds nothing left to write.
constexpr std::array RULES{
    Rule{State::Open, Event::Close, Reply::Proceed},
    Rule{State::Open, Event::ForcedClose, Reply::Proceed},
    Rule{State::Open, Event::SessionEnds, Reply::Proceed},
    Rule{State::Open, Event::JoinAsked, Reply::NotUnderWay},

    Rule{State::AskingToClose, Event::Close, Reply::Join},
    Rule{State::AskingToClose, Event::ForcedClose, Reply::Join},
    Rule{State::AskingToClose, Event::SessionEnds, Reply::Proceed},
    Rule{State::AskingToClose, Event::JoinAsked, Reply::Join},

    Rule{State::WritingToClose, Event::Close, Reply::Join},
    Rule{State::WritingToClose, Event::ForcedClose, Reply::Join},
    Rule{State::WritingToClose, Event::SessionEnds, Reply::Ignore},
    Rule{State::WritingToClose, Event::JoinAsked, Reply::Join},

    Rule{State::Closed, Event::Close, Reply::Proceed},
    Rule{State::Closed, Event::ForcedClose, Reply::Proceed},
    Rule{State::Closed, Event::SessionEnds, Reply::Ignore},
    Rule{State::Closed, Event::JoinAsked, Reply::NotUnderWay},

    Rule{State::EndingSession, Event::Close, Reply::Join},
    Rule{State::EndingSession, Event::ForcedClose, Reply::Join},
    Rule{State::EndingSession, Event::SessionEnds, Reply::Proceed},
    Rule{State::EndingSession, Event::JoinAsked, Reply::Join},
};

}  // namespace

ClosingMachine::Reply ClosingMachine::ReplyTo(State state, Event event)
{
    const auto rule = std::find_if(RULES.begin(), RULES.end(),
                                   [=](const Rule& r) { return r.state == state && r.event == event; });
    return rule != RULES.end() ? rule->reply : Reply::Ignore;
}

bool ClosingMachine::Close(bool mayRefuse)
{
    const Reply reply = ReplyTo(state, mayRefuse ? Event::Close : Event::ForcedClose);
    if (reply == Reply::Join) {
        forcedMeanwhile = forcedMeanwhile || !mayRefuse;
        return false;
    }
    if (reply != Reply::Proceed)
        return true;
    const State before = state;
    forcedMeanwhile = !mayRefuse;
    if (actions.GameInProgress()) {
        state = State::AskingToClose;
        // ticks reach the window while the question is open, but none of them ends the game
        const bool saved = !actions.PlayerWantsTheGameSaved() || !actions.GameOnBoard() ||
                           actions.StoreGameOnClose(forcedMeanwhile ? ClosingActions::IfNotStored::GameIsLost
                                                                    : ClosingActions::IfNotStored::GameGoesOn);
        state = before;
        // a game the player wanted kept is not dropped: the window stays open with it,
        // unless a signal or the session's end asked for the close meanwhile
        if (!saved && !forcedMeanwhile)
            return false;
    }
    state = State::WritingToClose;
    const bool written = actions.WriteFilesOnClose(true);
    state = State::Closed;
    // the player chose to keep the window open and try again later
    if (!written && !forcedMeanwhile) {
        state = State::Open;
        return false;
    }
    return true;
}

void ClosingMachine::EndSession(const std::function<bool()>& mayAsk)
{
    if (ReplyTo(state, Event::SessionEnds) != Reply::Proceed)
        return;
    endAfterwards = false;
    if (actions.GameInProgress()) {
        state = State::EndingSession;
        if (!mayAsk())
            actions.StoreGameOnClose(ClosingActions::IfNotStored::Untold);
        else if (actions.PlayerWantsTheGameSaved()) {
            if (actions.GameOnBoard())
                actions.StoreGameOnClose(ClosingActions::IfNotStored::GameIsLost);
        } else
            actions.CloseGame();
    }
    state = State::EndingSession;
    actions.WriteFilesOnClose(false);
    state = State::Open;
    // a signal that came while the question was open ends the program, once this request is done
    if (endAfterwards)
        actions.EndProgramLater();
}

bool ClosingMachine::JoinCloseUnderWay()
{
    if (ReplyTo(state, Event::JoinAsked) != Reply::Join)
        return false;
    forcedMeanwhile = true;
    endAfterwards = true;
    return true;
}
