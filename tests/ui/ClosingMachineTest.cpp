// SPDX-License-Identifier: GPL-3.0-or-later
// The closing machine alone, against a window that answers from a script: each case
// is a course of events, with at most one more event arriving while the question or
// the files' failure report is open, and what the window was asked to do, in order.
#include "ui/keeping/ClosingMachine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using State = ClosingMachine::State;

// The two session ends differ in the answer of the function given to EndSession: with true the
// player is asked about the game, with false it is stored without a question. Join asks to be
// carried along by a close already under way.
enum class Ev { Close, ForcedClose, SessionEnds, SessionEndsUnasked, Join };
enum class During { Question, Writes };

// The defaults make the plain course: a game on the board, a yes to saving, and a store and files
// that succeed. A case names just what differs.
struct Script {
    bool gameInProgress = true;
    bool yes = true;
    bool stored = true;
    bool written = true;
    // the game left the board while the question was open
    bool gameGoneMeanwhile = false;
};

struct Meanwhile {
    During during;
    Ev event;
};

// The cases fill this by position, so the order of the fields matters. The events are sent one
// after another to the same window.
struct Course {
    const char* name;
    std::vector<Ev> events;
    Script script;
    std::optional<Meanwhile> meanwhile;
    // each action and each event's answer, in order
    std::vector<std::string> log;
    State after;
};

// GoogleTest prints a failing case through this, by its name. It is found because it stands in the
// same namespace as Course.
std::ostream& operator<<(std::ostream& out, const Course& course)
{
    return out << course.name;
}

// Both sides of the test in one: it owns the machine, sends it the events, and is the window the
// machine turns to. Each action is logged before its scripted answer is given.
class ScriptedWindow : public ClosingActions {
public:
    ScriptedWindow(const Script& given, const std::optional<Meanwhile>& arriving) : script(given), meanwhile(arriving)
    {
        onBoard = script.gameInProgress;
    }

    // The answer is logged once the machine has returned, after the actions it asked for. An event
    // sent from inside an action therefore lands in the middle of the log, as in "ask", "joined",
    // "store, or the game is lost".
    void Send(Ev event)
    {
        switch (event) {
        case Ev::Close: log.push_back(machine.Close(true) ? "close: yes" : "close: not yet"); break;
        case Ev::ForcedClose: log.push_back(machine.Close(false) ? "forced close: yes" : "forced close: not yet"); break;
        case Ev::SessionEnds:
            machine.EndSession([] { return true; });
            log.emplace_back("session ended");
            break;
        case Ev::SessionEndsUnasked:
            machine.EndSession([] { return false; });
            log.emplace_back("session ended");
            break;
        case Ev::Join: log.push_back(machine.JoinCloseUnderWay() ? "joined" : "nothing to join"); break;
        }
    }

    ClosingMachine machine{*this};
    std::vector<std::string> log;
    // who tells of the files, and whether the window had closed, as the question and the writes came
    struct Seen {
        bool tells = false;
        bool closed = false;
    };
    Seen asking, writing;

private:
    bool GameInProgress() const override { return onBoard; }
    bool GameOnBoard() const override { return onBoard; }
    bool PlayerWantsTheGameSaved() override
    {
        log.emplace_back("ask");
        // Taken before the interruption, which could change what the machine tells. The game
        // leaves the board only after that, so the machine finds it gone when the answer comes
        // back.
        asking = {machine.TellsOfTheFiles(), machine.HasClosed()};
        Interrupt(During::Question);
        if (script.gameGoneMeanwhile)
            onBoard = false;
        return script.yes;
    }
    bool StoreGameOnClose(IfNotStored told) override
    {
        log.push_back(told == IfNotStored::GameGoesOn   ? "store, or the game goes on"
                      : told == IfNotStored::GameIsLost ? "store, or the game is lost"
                                                        : "store untold");
        // A stored game leaves the board and one that failed stays there, which is why a second
        // close asks again.
        onBoard = onBoard && !script.stored;
        return script.stored;
    }
    void CloseGame() override
    {
        log.emplace_back("drop the game");
        onBoard = false;
    }
    bool WriteFilesOnClose(bool mayReport) override
    {
        // Forced() is read as the writes come, so a close forced while the question was open shows
        // as forced here.
        log.push_back(mayReport ? (machine.Forced() ? "write, forced" : "write") : "write untold");
        writing = {machine.TellsOfTheFiles(), machine.HasClosed()};
        // Only a failed write opens the report, so there is nothing to interrupt when the files
        // were written.
        if (!script.written)
            Interrupt(During::Writes);
        return script.written;
    }
    void EndProgramLater() override { log.emplace_back("end the program"); }

    void Interrupt(During now)
    {
        // The exchange empties meanwhile before the event is sent. The event can bring the machine
        // back to a question or a write, which would otherwise send it again and again.
        if (meanwhile && meanwhile->during == now)
            Send(std::exchange(meanwhile, std::nullopt)->event);
    }

    Script script;
    std::optional<Meanwhile> meanwhile;
    bool onBoard = false;
};

const Script NO_GAME{.gameInProgress = false};
const Script ANSWER_NO{.yes = false};
const Script SAVE_FAILS{.stored = false};
// With no game there is no question, so the writes are the first thing asked for.
const Script WRITES_FAIL{.gameInProgress = false, .written = false};

// Each row gives the name, events, script, interruption, log and final state; {} takes the
// defaults, or no interruption. A Join during the question turns a failed save from "the game goes
// on" into "the game is lost", so the close goes through, while a second plain Close just waits.
// The end of a session leaves the state Open, even where a Join during it makes the machine ask
// for the program's end.
const Course COURSES[] = {
    {"NothingToAsk", {Ev::Close}, NO_GAME, {}, {"write", "close: yes"}, State::Closed},
    {"AnsweredNo", {Ev::Close}, ANSWER_NO, {}, {"ask", "write", "close: yes"}, State::Closed},
    {"Saved", {Ev::Close}, {}, {}, {"ask", "store, or the game goes on", "write", "close: yes"}, State::Closed},
    {"SaveFailedStaysOpen", {Ev::Close}, SAVE_FAILS, {}, {"ask", "store, or the game goes on", "close: not yet"},
     State::Open},
    {"SaveFailedThenAgain",
     {Ev::Close, Ev::Close},
     SAVE_FAILS,
     {},
     {"ask", "store, or the game goes on", "close: not yet", "ask", "store, or the game goes on", "close: not yet"},
     State::Open},
    {"ForcedSaveFailedLost",
     {Ev::ForcedClose},
     SAVE_FAILS,
     {},
     {"ask", "store, or the game is lost", "write, forced", "forced close: yes"},
     State::Closed},
    {"SignalDuringQuestion",
     {Ev::Close},
     SAVE_FAILS,
     Meanwhile{During::Question, Ev::Join},
     {"ask", "joined", "store, or the game is lost", "write, forced", "close: yes"},
     State::Closed},
    {"SecondCloseDuringQuestionWaits",
     {Ev::Close},
     SAVE_FAILS,
     Meanwhile{During::Question, Ev::Close},
     {"ask", "close: not yet", "store, or the game goes on", "close: not yet"},
     State::Open},
    {"ForcedCloseDuringQuestionForcesIt",
     {Ev::Close},
     SAVE_FAILS,
     Meanwhile{During::Question, Ev::ForcedClose},
     {"ask", "forced close: not yet", "store, or the game is lost", "write, forced", "close: yes"},
     State::Closed},
    {"GameGoneWhileAsked",
     {Ev::Close},
     Script{.gameGoneMeanwhile = true},
     {},
     {"ask", "write", "close: yes"},
     State::Closed},
    {"WritesFailedStaysOpen", {Ev::Close}, WRITES_FAIL, {}, {"write", "close: not yet"}, State::Open},
    {"WritesFailedForced", {Ev::ForcedClose}, WRITES_FAIL, {}, {"write, forced", "forced close: yes"}, State::Closed},
    {"SignalDuringFailureReport",
     {Ev::Close},
     WRITES_FAIL,
     Meanwhile{During::Writes, Ev::Join},
     {"write", "joined", "close: yes"},
     State::Closed},
    {"SessionEndDuringWritesFindsNothing",
     {Ev::Close},
     WRITES_FAIL,
     Meanwhile{During::Writes, Ev::SessionEnds},
     {"write", "session ended", "close: not yet"},
     State::Open},
    {"SessionEndUnasked", {Ev::SessionEndsUnasked}, {}, {}, {"store untold", "write untold", "session ended"}, State::Open},
    {"SessionEndAnsweredNo", {Ev::SessionEnds}, ANSWER_NO, {}, {"ask", "drop the game", "write untold", "session ended"},
     State::Open},
    {"SessionEndSaved", {Ev::SessionEnds}, {}, {}, {"ask", "store, or the game is lost", "write untold", "session ended"},
     State::Open},
    {"SessionEndWithoutAGame", {Ev::SessionEnds}, NO_GAME, {}, {"write untold", "session ended"}, State::Open},
    {"SignalDuringSessionEndEndsTheProgram",
     {Ev::SessionEnds},
     {},
     Meanwhile{During::Question, Ev::Join},
     {"ask", "joined", "store, or the game is lost", "write untold", "end the program", "session ended"},
     State::Open},
    {"CloseDuringSessionEndWaits",
     {Ev::SessionEnds},
     {},
     Meanwhile{During::Question, Ev::Close},
     {"ask", "close: not yet", "store, or the game is lost", "write untold", "session ended"},
     State::Open},
    {"SessionEndAfterTheClose", {Ev::Close, Ev::SessionEnds}, NO_GAME, {}, {"write", "close: yes", "session ended"},
     State::Closed},
    {"NothingToJoin", {Ev::Join}, {}, {}, {"nothing to join"}, State::Open},
    {"NothingToJoinOnceClosed", {Ev::Close, Ev::Join}, NO_GAME, {}, {"write", "close: yes", "nothing to join"},
     State::Closed},
};

class ClosingCourse : public testing::TestWithParam<Course> {};

TEST_P(ClosingCourse, AsksTheWindowInOrder)
{
    const Course& course = GetParam();
    ScriptedWindow window(course.script, course.meanwhile);
    for (const Ev event : course.events)
        window.Send(event);
    EXPECT_EQ(window.log, course.log);
    EXPECT_EQ(window.machine.Now(), course.after);
}

// GoogleTest needs each case's name to be unique and made of letters, digits and underscores, so
// Course::name has to keep to that.
INSTANTIATE_TEST_SUITE_P(ClosingMachine, ClosingCourse, testing::ValuesIn(COURSES),
                         [](const testing::TestParamInfo<Course>& course) { return std::string(course.param.name); });

// The reports of files written as play goes on wait while a close is under way, and
// stop once the window has closed.
TEST(ClosingMachine, TellsWhoReportsTheFiles)
{
    // Answering no leads through both the question and the writes, so both records are filled.
    ScriptedWindow window(ANSWER_NO, std::nullopt);
    EXPECT_FALSE(window.machine.TellsOfTheFiles());
    window.Send(Ev::Close);
    EXPECT_TRUE(window.asking.tells);
    EXPECT_FALSE(window.asking.closed);
    EXPECT_TRUE(window.writing.tells);
    // The window counts as closed by the time the files are written, though not yet while the
    // question is open.
    EXPECT_TRUE(window.writing.closed);
    EXPECT_TRUE(window.machine.HasClosed());
}

}  // namespace
