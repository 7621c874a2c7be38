// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// What the closing asks of the window: the question, the game's storing and the
// writing of the files. Each of them may open a box whose nested loop lets another
// close, a signal or the session's end reach the machine before it returns.
class ClosingActions {
public:
    // what the player is told when the game could not be stored
    enum class IfNotStored { GameGoesOn, GameIsLost, Untold };

    virtual bool GameInProgress() const = 0;
    virtual bool GameOnBoard() const = 0;
    // "Save the Game?": true for Yes
    virtual bool PlayerWantsTheGameSaved() = 0;
    // the game stored and taken off the board; false when it could not be written
    virtual bool StoreGameOnClose(IfNotStored told) = 0;
    // the game leaves the board unstored
    virtual void CloseGame() = 0;
    // false when the player chose to keep the window open after a failed write
    virtual bool WriteFilesOnClose(bool mayReport) = 0;
    // the program ends once the request under way has returned
    virtual void EndProgramLater() = 0;

protected:
    ~ClosingActions() = default;
};

// The closing of the window: a close that may be refused (the window system's,
// Exit), a forced one (a termination signal), and the session's end, any of them
// arriving while another is under way with its question or its report open.
// How each state meets each event is the table in ClosingMachine.cpp.
class ClosingMachine {
public:
    enum class State {
        Open,
        AskingToClose,   // "Save the Game?" and the storing of the game, for a close
        WritingToClose,  // the files written for a close, their failure told
        Closed,
        EndingSession,   // the session's end: its question, the game stored, the files written
    };
    // JoinAsked: a close that may not be refused (a signal, the session's end) asks to join the course under way
    enum class Event { Close, ForcedClose, SessionEnds, JoinAsked };
    // what a state does with an event
    enum class Reply {
        Proceed,      // the event's own course is run
        Join,         // the course under way takes it over; a close is not carried out yet
        NotUnderWay,  // no course is under way to take it over
        Ignore,       // nothing is left to do
    };

    explicit ClosingMachine(ClosingActions& window) : actions(window) {}

    static Reply ReplyTo(State state, Event event);

    // true when the window may close; a forced close may be refused only when
    // another close is under way, which then carries it out
    bool Close(bool mayRefuse);
    // the game in progress kept (after the question, when mayAsk says a question may
    // be asked) and the files written; the window stays open
    void EndSession(const std::function<bool()>& mayAsk);
    // a close that may not be refused, joined to the one under way; false when none is
    bool JoinCloseUnderWay();

    State Now() const { return state; }
    // the close under way may no longer be refused
    bool Forced() const { return forcedMeanwhile; }
    // the files' failures are told by the closing, not as they come
    bool TellsOfTheFiles() const { return state != State::Open; }
    // the window has given up its files: held reports are no longer told
    bool HasClosed() const { return state == State::WritingToClose || state == State::Closed; }

private:
    ClosingActions& actions;
    State state = State::Open;
    bool forcedMeanwhile = false;
    bool endAfterwards = false;  // a forced close joined the session's end
};
