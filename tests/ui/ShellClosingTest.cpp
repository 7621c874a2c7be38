// SPDX-License-Identifier: GPL-3.0-or-later
// Every road out of the program: the window manager's close, Exit, a termination
// signal and the session's end, alone and in every order, with the closing question
// answered or escaped with keys.
#include "platform/FileOps.h"
#include "ui/shell/QNFrame.h"
#include "storage/Records.h"
#include "tests/support/PersonInput.h"
#include "tests/ui/WindowFixture.h"

#include <QLabel>
#include <QMenu>
#include <private/qguiapplication_p.h>

#include <cerrno>
#include <csignal>

namespace {

// Plays a list of closing events against a shown frame with a game in progress, then checks how
// often the question opened, whether the frame is still there and what lies in the folder.
// Closing::SetUp plants an older saved game and starts a new one. Play performs the steps up to
// the first that can open the question, and hands the rest to a handler that runs them while the
// question is open. The handler has to be in place before that first step is taken. CloseOrders
// runs this over a table of orders, and the single tests cover what follows a close or happens
// outside the question.
enum class Step { WmClose, Exit, Signal, SessionEnd, SessionEndAsking, Escape, CloseQuestion, Yes, No };
// Which bytes the saved game file must hold at the end: the game being played, or the ones SetUp
// planted.
enum class Kept { Game, Older };

// One row of the table. The steps and saveFails are what is done; the fields from questions on are
// what must come of it.
struct CloseOrder {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<Step> steps;
    bool saveFails;
    // what follows
    int questions;
    bool stillOpen;
    Kept savedGame;
    // Judged by the last players' file alone.
    bool filesWritten;
};

// GoogleTest prints a failing row through this operator; without it the row would appear as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const CloseOrder& order)
{
    return out << order.name;
}

// SessionEnd is left out because it stores the game without asking. The steps not named here,
// SessionEnd apart, act on a question that is already open.
bool OpensTheQuestion(Step step)
{
    return step == Step::WmClose || step == Step::Exit || step == Step::Signal || step == Step::SessionEndAsking;
}

// Tells the closing question from the message about a failed save, which can follow it in the same
// close.
const QString SAVE_THE_GAME = QStringLiteral("Save the Game?");

class Closing : public WindowFixture {
protected:
    void SetUp() override
    {
        // Written before the window opens, so the program starts with a saved game already in its
        // folder.
        WriteBytes(folder / SAVED_GAME_FILE, older);
        OpenWindow();
        // The frame takes over the board and deletes it; release() keeps the fixture from deleting
        // it a second time.
        frame = std::make_unique<QNFrame>(window.release());
        frame->show();
        dice.Push(0);
        // Set up before the command, which comes back once the dialog has been answered.
        WhenModalOpens([](QWidget* modal) {
            TypeInto(modal, QStringLiteral("Ann"));
            ClickOn(qobject_cast<InputDialog*>(modal)->ModeButton(0));
            PressKey(modal, Qt::Key_Return);
        });
        Board().Command(CM_NEWGAME);
        ASSERT_NE(Board().Game(), nullptr);
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        // The hook is shared by the whole program: left in place, it would make file steps of
        // later tests fail.
        fileops::SetFaultHook(nullptr);
        frame.reset();
    }
    QNWindow& Board() { return *static_cast<QNWindow*>(frame->centralWidget()); }

    void Perform(Step step)
    {
        // Null while no question is open. Escape, CloseQuestion, Yes and No use it unchecked, so
        // in a list of steps they must come after one that opens the question.
        QWidget* question = QApplication::activeModalWidget();
        switch (step) {
        case Step::WmClose:
            CloseAsWindowSystem(frame.get());
            // the board stays on the screen while its closing question waits for an answer
            if (question) {
                EXPECT_TRUE(frame->isVisible() && frame->windowHandle()->handle() != nullptr)
                    << "the close box took the board away from its question";
            }
            break;
        case Step::Exit: frame->Action(CM_EXITGAME)->trigger(); break;
        case Step::Signal:
            raise(SIGTERM);
            // The wait runs the event loop, so that what the signal sets off happens within this
            // step and not during the next one.
            QTest::qWait(50);
            break;
        // Calls straight into Qt what a session manager would set off.
        case Step::SessionEnd: QGuiApplicationPrivate::instance()->commitData(); break;
        case Step::SessionEndAsking: frame->SessionEnds([] { return true; }); break;
        case Step::Escape:
            PressKey(question, Qt::Key_Escape);
            // Gives an answer taken by mistake the time to close the question before it is looked
            // at.
            QTest::qWait(30);
            EXPECT_TRUE(question->isVisible()) << "Escape answered the question";
            break;
        case Step::CloseQuestion:
            CloseAsWindowSystem(question);
            QTest::qWait(30);
            EXPECT_TRUE(question->isVisible()) << "the title bar's close answered the question";
            break;
        case Step::Yes: PressKey(question, Qt::Key_Y); break;
        case Step::No: PressKey(question, Qt::Key_N); break;
        }
    }

    // The steps up to the one that opens the question are taken at once; the
    // rest while the question is open.
    int Play(const std::vector<Step>& steps)
    {
        // Shared with the handler, which may still be waiting when Play returns because no
        // question came; a plain local would be gone by then.
        auto questions = std::make_shared<int>(0);
        // For {WmClose, Signal, Yes} this is WmClose, and Signal and Yes are left for the open
        // question. For {SessionEnd, Signal} it is Signal, with nothing left over. For
        // {SessionEnd} there is none, and no handler is set.
        const auto opener = std::find_if(steps.begin(), steps.end(), OpensTheQuestion);
        const std::vector<Step> whileOpen(opener == steps.end() ? steps.end() : opener + 1, steps.end());
        if (opener != steps.end())
            WhenModalOpens(
                [this, questions, whileOpen](QWidget*) {
                    ++*questions;
                    for (const Step step : whileOpen)
                        Perform(step);
                },
                [](QWidget* modal) {
                    // Other modal windows, such as the message about a failed save, are left to
                    // their own handlers.
                    auto* box = qobject_cast<QMessageBox*>(modal);
                    return box && box->text() == SAVE_THE_GAME;
                });
        // Without an opener the bound is end(), so every step is performed here.
        for (auto step = steps.begin(); step != steps.end() && step <= opener; ++step)
            Perform(*step);
        // Closes put off until the question is answered need the event loop to finish before the
        // caller looks at the frame.
        QTest::qWait(250);
        return *questions;
    }

    // As long as a real saved game, but with contents that are easy to tell from one.
    const std::vector<std::uint8_t> older = std::vector<std::uint8_t>(GAME_IMAGE_SIZE, 7);
    std::unique_ptr<QNFrame> frame;
};

class CloseOrders : public Closing, public testing::WithParamInterface<CloseOrder> {};

TEST_P(CloseOrders, KeepTheGameThePlayerAskedFor)
{
    const CloseOrder& order = GetParam();
    // Encoded beforehand, since a close that succeeds takes the game off the board.
    const GameImage game = EncodeGame(*Board().Game());
    auto failure = std::make_shared<MessageSeen>();
    if (order.saveFails) {
        // the saved game is the first file written: its temporary file cannot be made
        auto creates = std::make_shared<int>(0);
        // The counter moves on Create steps alone, and just the first of them fails. The files
        // after the saved game can be written, which is why a forced close still leaves
        // filesWritten true.
        fileops::SetFaultHook([creates](fileops::FileStep step, std::size_t*) {
            return step == fileops::FileStep::Create && (*creates)++ == 0 ? ENOSPC : 0;
        });
        AnswerMessageBoxWithKey(Qt::Key_Return, failure, SAVE_THE_GAME);
    }
    EXPECT_EQ(Play(order.steps), order.questions);
    EXPECT_EQ(frame->isVisible(), order.stillOpen);
    // No question or message may be left open, whatever the order of the steps.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const std::vector<std::uint8_t> kept = order.savedGame == Kept::Game ? std::vector<std::uint8_t>(game.begin(), game.end()) : older;
    EXPECT_EQ(ReadBytes(folder / SAVED_GAME_FILE), kept);
    EXPECT_EQ(fileops::FileExists(folder / LAST_PLAYERS_FILE), order.filesWritten);
    if (order.saveFails && order.questions > 0) {
        EXPECT_TRUE(failure->text.startsWith(QStringLiteral("Zandrel.sav could not be written: the disk is full.")))
            << failure->text.toStdString();
    }
}

using enum Step;
// A failed save keeps the window open after WmClose or Exit, but not once a signal has joined in:
// compare WmYesSaveFailsKeepsTheWindow with WmSignalYesSaveFailsStillEnds. The session's end by
// itself stores the game and leaves the window open, and a signal after it has nothing more to
// ask.
INSTANTIATE_TEST_SUITE_P(
    Shell, CloseOrders,
    testing::Values(
        CloseOrder{"WmYes", {WmClose, Yes}, false, 1, false, Kept::Game, true},
        CloseOrder{"WmEscapeCloseBoxNo", {WmClose, Escape, CloseQuestion, No}, false, 1, false, Kept::Older, true},
        CloseOrder{"WmCloseBoxSignalYes", {WmClose, CloseQuestion, Signal, Yes}, false, 1, false, Kept::Game, true},
        CloseOrder{"WmSignalYes", {WmClose, Signal, Yes}, false, 1, false, Kept::Game, true},
        CloseOrder{"WmSignalNo", {WmClose, Signal, No}, false, 1, false, Kept::Older, true},
        CloseOrder{"SignalWmYes", {Signal, WmClose, Yes}, false, 1, false, Kept::Game, true},
        CloseOrder{"ExitSignalYes", {Exit, Signal, Yes}, false, 1, false, Kept::Game, true},
        CloseOrder{"ExitWmNo", {Exit, WmClose, No}, false, 1, false, Kept::Older, true},
        CloseOrder{"ExitWmYesSaveFailsKeepsTheWindow", {Exit, WmClose, Yes}, true, 1, true, Kept::Older, false},
        CloseOrder{"WmSessionEndYes", {WmClose, SessionEnd, Yes}, false, 1, false, Kept::Game, true},
        CloseOrder{"WmSessionEndAskingEscapeNo", {WmClose, SessionEndAsking, Escape, No}, false, 1, false, Kept::Older, true},
        CloseOrder{"SignalSessionEndYes", {Signal, SessionEnd, Yes}, false, 1, false, Kept::Game, true},
        CloseOrder{"SessionEndKeepsTheGameWithoutAsking", {SessionEnd}, false, 0, true, Kept::Game, true},
        CloseOrder{"SessionEndThenSignal", {SessionEnd, Signal}, false, 0, false, Kept::Game, true},
        CloseOrder{"SessionEndAskingYes", {SessionEndAsking, Yes}, false, 1, true, Kept::Game, true},
        CloseOrder{"SessionEndAskingSignalNo", {SessionEndAsking, Signal, No}, false, 1, false, Kept::Older, true},
        CloseOrder{"WmYesSaveFailsKeepsTheWindow", {WmClose, Yes}, true, 1, true, Kept::Older, false},
        CloseOrder{"WmSignalYesSaveFailsStillEnds", {WmClose, Signal, Yes}, true, 1, false, Kept::Older, true},
        CloseOrder{"SignalYesSaveFailsStillEnds", {Signal, Yes}, true, 1, false, Kept::Older, true}),
    [](const testing::TestParamInfo<CloseOrder>& row) { return std::string(row.param.name); });

// A signal that came with a close belongs to it: after a refused close, Exit asks
// again and a failed save keeps the window open once more.
TEST_F(Closing, AForcedStateDoesNotOutliveItsClose)
{
    auto creates = std::make_shared<int>(0);
    // Fails the first Create of each of the two closes. That works out because the first close
    // stops at the saved game and creates no other file in between.
    fileops::SetFaultHook([creates](fileops::FileStep step, std::size_t*) {
        return step == fileops::FileStep::Create && (*creates)++ < 2 ? ENOSPC : 0;
    });
    AnswerMessageBoxWithKey(Qt::Key_Return, nullptr, SAVE_THE_GAME);
    EXPECT_EQ(Play({WmClose, Yes}), 1);
    ASSERT_TRUE(frame->isVisible());
    auto failure = std::make_shared<MessageSeen>();
    AnswerMessageBoxWithKey(Qt::Key_Return, failure, SAVE_THE_GAME);
    EXPECT_EQ(Play({Exit, Yes}), 1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(failure->text.endsWith(QStringLiteral("The game goes on."))) << failure->text.toStdString();
}

// The session may end after the window has closed and before the program has: the
// player was asked once, the game declined is not stored after all, and the files
// written at the close are not written again.
TEST_F(Closing, TheSessionsEndAfterTheCloseAsksAndStoresNothingMore)
{
    EXPECT_EQ(Play({WmClose, No}), 1);
    ASSERT_FALSE(frame->isVisible());
    ASSERT_TRUE(fileops::FileExists(folder / LAST_PLAYERS_FILE));
    // With the file gone, a second writing would show by its return.
    std::filesystem::remove(folder / LAST_PLAYERS_FILE);
    int questions = 0;
    // Stands ready to answer a question that must not come, so that a wrong one is counted instead
    // of waiting for an answer.
    WhenModalOpens([&questions](QWidget* modal) {
        ++questions;
        PressKey(modal, Qt::Key_N);
    });
    QGuiApplicationPrivate::instance()->commitData();
    QTest::qWait(50);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(ReadBytes(folder / SAVED_GAME_FILE), older);
    EXPECT_FALSE(fileops::FileExists(folder / LAST_PLAYERS_FILE)) << "the files were written again";
}

TEST_F(Closing, TheHallOfFameOkActsWhileADieRolls)
{
    // One value for each die, read when the throw starts: 0 stands for the fewest ticks.
    for (int i = 0; i < 5; ++i)
        dice.Push(0);
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(400, 250));
    ASSERT_TRUE(Board().Throwing());
    frame->Action(CM_HIGHSCORE)->trigger();
    // The click on OK must put the hall of fame away without stopping the throw begun before it.
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(250, 330));
    EXPECT_EQ(Board().IsHsSelected(), 0);
    EXPECT_TRUE(Board().Throwing());
}

// A signal while the final scores show: the finished game is not offered, and an
// older saved game stays as it was.
TEST_F(Closing, SignalDuringTheFinalScoresKeepsTheOlderSavedGame)
{
    // Plays a whole game in one column: a throw, five ticks that bring each die to rest, a click
    // on the next free box and one on the end button.
    for (int turn = 0; turn < ROW_COUNT; ++turn) {
        for (int i = 0; i < 5; ++i)
            dice.Push(0);
        QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(400, 250));
        for (int tick = 0; tick < 5; ++tick) {
            // Die values count from 0, so 5 is a six.
            for (int i = 0; i < 5; ++i)
                dice.Push(5);
            QNWindowProbe(Board()).Tick();
        }
        const int y = turn <= 5 ? 33 + 16 * turn : 179 + 16 * (turn - 6);
        QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(155, y + 5));
        // The last turn is left unended, since ending it opens the final scores and their handler
        // is not set yet.
        if (turn + 1 < ROW_COUNT)
            QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(400, 320));
    }
    ASSERT_EQ(Board().Game()->turnMgr.enable.EndSel, 1);
    int questions = 0;
    auto seen = std::make_shared<MessageSeen>();
    // Would answer any message box, the closing question included; its count has to stay 0.
    AnswerMessageBoxWithKey(Qt::Key_Y, seen);
    WhenModalOpens(
        [&questions](QWidget*) {
            // Counts how often the final scores opened, not closing questions.
            ++questions;
            raise(SIGTERM);
            QTest::qWait(100);
        },
        [](QWidget* modal) { return modal->findChild<QLabel*>(QStringLiteral("text401")) != nullptr; });
    // The label text401 marks the window of the final scores, which this click opens. The signal
    // is raised from inside it.
    QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(400, 320));
    QTest::qWait(100);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(seen->count, 0) << "asked: " << seen->text.toStdString();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(ReadBytes(folder / SAVED_GAME_FILE), older);
    // The game itself is not saved, but the close still writes its other files.
    EXPECT_TRUE(fileops::FileExists(folder / HALL_OF_FAME_FILE));
}

}  // namespace
