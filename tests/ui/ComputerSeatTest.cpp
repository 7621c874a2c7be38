// SPDX-License-Identifier: GPL-3.0-or-later
// Computer seats play their turns on the board, one press a step: the throw, each die held
// or freed, the box (grey while tentative), End Turn. Meanwhile the board refuses a person's
// clicks and keys without a word, the menus go on working, and a save, a close or a signal
// meets the computer's turn as it would a person's.
#include "engine/Rand.h"
#include "history/HistoryDatabase.h"
#include "storage/Records.h"
#include "tests/support/PersonInput.h"
#include "tests/ui/WindowFixture.h"
#include "ui/access/BoardAccessible.h"
#include "ui/advice/HintTable.h"
#include "ui/dialogs/ScoreDialog.h"
#include "ui/dialogs/SeatSettings.h"
#include "ui/shell/QNFrame.h"
#include "ui/window/ComputerSeat.h"
#include "ui/window/Pace.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;
// far beyond what a turn at the fast pace takes, even on a crowded machine
constexpr auto TURN_DEADLINE = std::chrono::seconds(60);
constexpr auto TABLE_DEADLINE = std::chrono::seconds(240);

// What a press can change on the board, so that each of the computer's steps can be told apart.
struct Stand {
    const Quindle* game = nullptr;
    int player = -1;
    int turn = -1;
    int rolls = 0;
    std::array<bool, DICE_COUNT> held{};
    int col = -1;
    int row = -1;

    static Stand Of(const QNWindow& board)
    {
        Stand now;
        now.game = board.Game();
        if (!now.game)
            return now;
        const TurnMgr& turn = now.game->turnMgr;
        now.player = now.game->PlayerTurn;
        now.turn = now.game->TurnCount;
        now.rolls = turn.RollNum;
        for (int die = 0; die < DICE_COUNT; ++die)
            now.held[static_cast<std::size_t>(die)] = turn.diceData.Die[die].selected != 0;
        now.col = turn.Selection.col;
        now.row = turn.Selection.row;
        return now;
    }
};

// the computer's steps as they were seen, each one press
struct Steps {
    int throws = 0;
    int holds = 0;
    int frees = 0;
    int entries = 0;
    int passes = 0;
    int greyEntries = 0;
    std::vector<std::string> odd;

    Steps& operator+=(const Steps& more)
    {
        throws += more.throws;
        holds += more.holds;
        frees += more.frees;
        entries += more.entries;
        passes += more.passes;
        greyEntries += more.greyEntries;
        odd.insert(odd.end(), more.odd.begin(), more.odd.end());
        return *this;
    }
};

class ComputerSeats : public WindowFixture {
protected:
    void SetUp() override
    {
        StorePace(Pace::Fast);
        OpenWindow();
        Probe().SetRandomSource(source);
    }
    void TearDown() override
    {
        StoreSeatKinds(SeatKinds{});
        WindowFixture::TearDown();
        if (frame)
            frame->hide();
    }

    QNWindow& Board() { return frame ? *static_cast<QNWindow*>(frame->centralWidget()) : *window; }
    QNWindowProbe BoardProbe() { return QNWindowProbe(Board()); }

    void InFrame()
    {
        frame = std::make_unique<QNFrame>(window.release());
        frame->show();
    }

    // the line of the new-game dialog is played by the computer at that strength
    void SeatComputer(int line, Strength strength) { kinds.at(static_cast<std::size_t>(line)) = SeatKind{strength}; }

    // New with these lines, and the computer where it was seated; the seats are taken in the
    // order of the lines
    void Begin(std::array<const char*, 4> lines, int mode)
    {
        for (const char* name : lines)
            if (*name != '\0')
                source.seatDraws.push_back(0);
        WhenModalOpens([this, lines, mode](QWidget* modal) {
            auto* dialog = qobject_cast<InputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            for (std::size_t line = 0; line < lines.size(); ++line) {
                dialog->NameField(static_cast<int>(line))->setText(QLatin1String(lines[line]));
                dialog->KindBox(static_cast<int>(line))->setCurrentIndex(kinds[line].IsComputer() ? 1 + static_cast<int>(*kinds[line].computer) : 0);
            }
            dialog->ModeButton(mode - 1)->click();
            dialog->accept();
        });
        Board().Command(CM_NEWGAME);
        ASSERT_NE(Board().Game(), nullptr);
    }

    // the final scores are read and closed with Return whenever they come
    void ReadTheFinalScores()
    {
        WhenModalOpens(
            [this](QWidget* scores) {
                finalScoresShown = true;
                for (const QLabel* line : scores->findChildren<QLabel*>())
                    finalScoresRead << line->text() << line->accessibleName();
                PressKey(scores, Qt::Key_Return);
            },
            [](QWidget* modal) { return qobject_cast<ScoreDialog*>(modal) != nullptr; });
    }

    void Press(int x, int y) { QTest::mouseClick(&Board(), Qt::LeftButton, {}, QPoint(x, y)); }
    void SettleTheThrow()
    {
        while (Board().Throwing())
            BoardProbe().Tick();
    }

    // a person's plain turn: one throw, entered in the first open box, by clicks
    void PersonTurn()
    {
        Press(ROLL_RECT.left + 10, ROLL_RECT.top + 10);
        ASSERT_TRUE(Board().Throwing());
        SettleTheThrow();
        const Quindle& game = *Board().Game();
        for (int col = 0; col < game.Mode; ++col)
            for (int row = 0; row < ROW_COUNT; ++row)
                if (game.turnMgr.PlayerData->ScoreInfo[col].ScoreData[row] == EMPTY_BOX) {
                    const TPoint box = ScoreBoxPoint(col, row);
                    Press(box.x + 3, box.y + 5);
                    Press(END_RECT.left + 10, END_RECT.top + 10);
                    return;
                }
        FAIL() << "no open box for the person";
    }

    // Waits out the computer's turn (or the thinking before it), its throws rolled to rest by the timer's ticks, and
    // notes each step: each must be one press's change.
    Steps WatchComputer()
    {
        Steps seen;
        const auto deadline = Clock::now() + TURN_DEADLINE;
        Stand was = Stand::Of(Board());
        while (Clock::now() < deadline) {
            QTest::qWait(2);
            const bool threw = Board().Throwing();
            SettleTheThrow();
            const Stand now = Stand::Of(Board());
            Note(was, now, threw, seen);
            was = now;
            if (seen.passes > 0 || !Board().ComputerAtPlay())
                return seen;
        }
        ADD_FAILURE() << "the computer's turn did not end in time";
        return seen;
    }

    void Note(const Stand& was, const Stand& now, bool threw, Steps& seen)
    {
        int changedDice = 0;
        for (int die = 0; die < DICE_COUNT; ++die)
            changedDice += was.held[static_cast<std::size_t>(die)] != now.held[static_cast<std::size_t>(die)] ? 1 : 0;
        const bool boxChanged = was.col != now.col || was.row != now.row;
        if (now.game != was.game || now.player != was.player || now.turn != was.turn) {
            ++seen.passes;
            return;
        }
        if (now.rolls != was.rolls) {
            if (now.rolls != was.rolls + 1 || changedDice != 0 || !threw)
                seen.odd.push_back("throw " + std::to_string(now.rolls));
            ++seen.throws;
            return;
        }
        if (changedDice == 1 && !boxChanged) {
            const auto heldCount = [](const Stand& stand) { return std::count(stand.held.begin(), stand.held.end(), true); };
            ++(heldCount(now) > heldCount(was) ? seen.holds : seen.frees);
            return;
        }
        if (changedDice == 0 && boxChanged && now.row != -1) {
            ++seen.entries;
            const TPoint box = ScoreBoxPoint(now.col, now.row);
            if (Board().Image().pixelColor(box.x + 1, box.y + 1) == colors::GREY)
                ++seen.greyEntries;
            return;
        }
        if (changedDice != 0 || boxChanged) {
            std::ostringstream what;
            what << "turn " << now.turn << ": " << changedDice << " dice and the box at once";
            seen.odd.push_back(what.str());
        }
    }

    // the whole game to its final scores: the person's turns by clicks, the computer's watched
    Steps PlayToTheEnd()
    {
        Steps computer;
        ReadTheFinalScores();
        const auto deadline = Clock::now() + 40 * TURN_DEADLINE;
        while (Board().Game() && Clock::now() < deadline) {
            if (Board().ComputerAtPlay())
                computer += WatchComputer();
            else
                PersonTurn();
            if (::testing::Test::HasFatalFailure())
                break;
        }
        EXPECT_EQ(Board().Game(), nullptr) << "the game did not end";
        return computer;
    }

    QString LastNews() const
    {
        auto* board = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(window ? window.get() : frame->centralWidget()));
        return board ? board->LastNews() : QString();
    }

    // until the computer at play has thrown and its dice are still
    void UntilTheComputerHasThrown()
    {
        const auto deadline = Clock::now() + TURN_DEADLINE;
        while (Clock::now() < deadline && !(Board().Game()->turnMgr.RollNum > 0 && !Board().Throwing())) {
            QTest::qWait(2);
            SettleTheThrow();
        }
        ASSERT_TRUE(Board().ComputerAtPlay());
        ASSERT_GT(Board().Game()->turnMgr.RollNum, 0);
    }

    // the seats in the order of the lines, then seeded dice
    struct SeatsInLineOrder final : RandomSource {
        std::deque<int> seatDraws;
        SeededSource dice{27};
        int Below(int range) override
        {
            if (seatDraws.empty())
                return dice.Below(range);
            const int draw = seatDraws.front();
            seatDraws.pop_front();
            return draw;
        }
    } source;
    SeatKinds kinds{};
    std::unique_ptr<QNFrame> frame;
    bool finalScoresShown = false;
    // the texts and the names for a screen reader of the final scores' lines
    QStringList finalScoresRead;
};

// First, so that nothing in this process has solved the table of best play yet.
TEST_F(ComputerSeats, ExpertSaysItIsThinkingUntilItsTableIsReadyAndTheWindowGoesOn)
{
    ASSERT_FALSE(HintTable::Ready()) << "the table was solved before the test began";
    SeatComputer(0, Strength::Expert);
    Begin({"Hal", "Ann", "", ""}, 1);
    ASSERT_TRUE(Board().ComputerThinking());
    QTest::qWait(20);
    EXPECT_TRUE(LastNews().contains(QStringLiteral("is thinking"))) << LastNews().toStdString();
    // the notice is written where End Turn would be
    const QImage notice = Board().Image().copy(ToQRect(END_RECT));
    EXPECT_TRUE(std::any_of(notice.constBits(), notice.constBits() + notice.sizeInBytes(), [](uchar byte) { return byte < 64; }));

    // the window answers meanwhile: the hall of fame comes and goes over the game
    Board().Command(CM_HIGHSCORE);
    EXPECT_FALSE(Board().BoardShown());
    Press(OK_RECT.left + 5, OK_RECT.top + 5);
    EXPECT_TRUE(Board().BoardShown());

    int loopsWhileThinking = 0;
    const auto deadline = Clock::now() + TABLE_DEADLINE;
    while (Board().Game()->turnMgr.RollNum == 0 && Clock::now() < deadline) {
        loopsWhileThinking += Board().ComputerThinking() ? 1 : 0;
        QTest::qWait(5);
    }
    EXPECT_GT(loopsWhileThinking, 1);
    ASSERT_EQ(Board().Game()->turnMgr.RollNum, 1) << "Expert never threw";
    EXPECT_FALSE(Board().ComputerThinking());
    const QImage cleared = Board().Image().copy(ToQRect(END_RECT));
    EXPECT_TRUE(std::all_of(reinterpret_cast<const QRgb*>(cleared.constBits()),
                            reinterpret_cast<const QRgb*>(cleared.constBits()) + cleared.width() * cleared.height(),
                            [](QRgb pixel) { return pixel == qRgb(255, 255, 255); }));
}

// A new game in place of one whose Expert waits for its table: the seat that waited is
// gone, and the table coming calls nothing of it.
TEST_F(ComputerSeats, ANewGameWhileExpertThinksLeavesNothingWaitingOnTheSeatItReplaced)
{
    ASSERT_FALSE(HintTable::Ready()) << "the table was solved before the test began";
    SeatComputer(0, Strength::Expert);
    Begin({"Hal", "Ann", "", ""}, 1);
    ASSERT_TRUE(Board().ComputerThinking());
    kinds = {};
    Begin({"Ann", "Bo", "", ""}, 1);
    ASSERT_FALSE(Board().ComputerAtPlay());
    const auto deadline = Clock::now() + TABLE_DEADLINE;
    while (!HintTable::Ready() && Clock::now() < deadline)
        QTest::qWait(5);
    ASSERT_TRUE(HintTable::Ready());
    // the queued word of the table reaches whoever still waits
    QTest::qWait(50);
    EXPECT_EQ(Board().Game()->turnMgr.RollNum, 0) << "the replaced seat's wait moved the new game";
    EXPECT_FALSE(Board().ComputerThinking());
}

class WholeGame : public ComputerSeats, public testing::WithParamInterface<int> {};

TEST_P(WholeGame, APersonAgainstExpertPlaysToTheEndAndEachOfTheComputersStepsIsOnePress)
{
    const int mode = GetParam();
    SeatComputer(1, Strength::Expert);
    Begin({"Ann", "Hal", "", ""}, mode);
    const Steps computer = PlayToTheEnd();
    EXPECT_TRUE(finalScoresShown);
    EXPECT_TRUE(computer.odd.empty()) << computer.odd.front();
    const int turns = TURNS_PER_COLUMN * mode;
    EXPECT_EQ(computer.passes, turns);
    EXPECT_GE(computer.throws, turns);
    EXPECT_LE(computer.throws, MAX_THROWS * turns);
    EXPECT_GE(computer.entries, turns);
    EXPECT_EQ(computer.greyEntries, computer.entries) << "a tentative entry was not grey";
    EXPECT_GT(computer.holds, turns / 2);
}

INSTANTIATE_TEST_SUITE_P(EachMode, WholeGame, testing::Values(1, 2, 3));

TEST_F(ComputerSeats, AComputerChosenByClicksInTheNewGameDialogPlaysItsTurnOnTheBoard)
{
    InFrame();
    // the second line's player is drawn to play first
    source.seatDraws = {1, 0};
    WhenModalOpens([](QWidget* modal) {
        auto* dialog = qobject_cast<InputDialog*>(modal);
        ClickOn(dialog->NameField(0));
        TypeInto(dialog, QStringLiteral("Ann"));
        ChooseByClicks(dialog->KindBox(1), QStringLiteral("Computer: Casual"));
        ClickOn(dialog->findChild<QPushButton*>(QStringLiteral("okButton")));
    });
    QApplication::setActiveWindow(frame.get());
    PressKey(frame.get(), Qt::Key_G, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_N);
    ASSERT_NE(Board().Game(), nullptr);
    ASSERT_EQ(Board().Game()->PlayerCount, 2);
    EXPECT_STREQ(Board().Game()->PlayerData[0].Name, "Computer 2");
    EXPECT_TRUE(Board().PlayedByComputer(0)) << "the computer's line's player does not play by the computer";
    EXPECT_FALSE(Board().PlayedByComputer(1));
    const Steps computer = WatchComputer();
    EXPECT_EQ(computer.passes, 1);
    EXPECT_GE(computer.throws, 1);
    EXPECT_GE(computer.entries, 1);
    EXPECT_TRUE(computer.odd.empty());
    EXPECT_EQ(Board().Game()->PlayerTurn, 1);
    EXPECT_FALSE(Board().ComputerAtPlay()) << "the turn did not pass to the person";
}

TEST_F(ComputerSeats, TheFinalScoresMarkTheComputerWhoseTotalNeverEntersTheHallOfFame)
{
    // a hall of fame any total enters: 10 down to 1
    HiScore low;
    for (int place = 0; place < HS_PLACES; ++place)
        low.Info[0][place].Score = static_cast<std::int16_t>(10 - place);
    const HiScoreImage image = EncodeHiScore(low);
    window.reset();
    WriteBytes(folder / HALL_OF_FAME_FILE, {image.begin(), image.end()});
    OpenWindow();
    Probe().SetRandomSource(source);

    SeatComputer(1, Strength::Good);
    Begin({"Ann", "Hal", "", ""}, 1);
    PlayToTheEnd();
    ASSERT_TRUE(finalScoresShown);
    EXPECT_TRUE(finalScoresRead.contains(QStringLiteral("Hal (computer)"))) << finalScoresRead.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(finalScoresRead.contains(QStringLiteral("Ann")));
    EXPECT_TRUE(std::any_of(finalScoresRead.begin(), finalScoresRead.end(),
                            [](const QString& said) { return said.startsWith(QStringLiteral("Hal, the computer: ")); }));
    bool annKept = false;
    for (const HsInfo& entry : Board().HallOfFame().Info[0]) {
        EXPECT_STRNE(entry.Name, "Hal") << "the computer took a place";
        annKept = annKept || std::strcmp(entry.Name, "Ann") == 0;
    }
    EXPECT_TRUE(annKept) << "the person's score was not offered";

    // the history knows who played
    const HistoryDatabase history(folder / HISTORY_FILE);
    const std::vector<std::int64_t> games = history.GameIds();
    ASSERT_EQ(games.size(), 1u);
    const std::optional<GameRecord> recorded = history.Game(games.front());
    ASSERT_TRUE(recorded.has_value());
    ASSERT_EQ(recorded->seats.size(), 2u);
    EXPECT_FALSE(recorded->seats[0].computer);
    EXPECT_TRUE(recorded->seats[1].computer);
    EXPECT_EQ(recorded->seats[1].strength, "Good");
}

TEST_F(ComputerSeats, FourComputersPlayToTheirFinalScoresWhichWaitForOk)
{
    SeatComputer(0, Strength::Expert);
    SeatComputer(1, Strength::Good);
    SeatComputer(2, Strength::Casual);
    SeatComputer(3, Strength::Good);
    Begin({"Hal", "Ida", "Jo", "Kim"}, 1);
    const HiScore before = Board().HallOfFame();
    bool waitedForOk = false;
    WhenModalOpens(
        [this, &waitedForOk](QWidget* scores) {
            // the computers press nothing on their scores: they stay until OK
            const Quindle* game = Board().Game();
            QTest::qWait(static_cast<int>(3 * PauseOf(Pace::Fast).count()));
            waitedForOk = scores->isVisible() && Board().Game() == game;
            PressKey(scores, Qt::Key_Return);
        },
        [](QWidget* modal) { return qobject_cast<ScoreDialog*>(modal) != nullptr; });
    Steps all;
    const auto deadline = Clock::now() + 60 * TURN_DEADLINE;
    while (Board().Game() && Clock::now() < deadline)
        all += WatchComputer();
    ASSERT_EQ(Board().Game(), nullptr);
    EXPECT_TRUE(waitedForOk);
    EXPECT_TRUE(all.odd.empty()) << all.odd.front();
    EXPECT_EQ(all.passes, 4 * TURNS_PER_COLUMN);
    EXPECT_EQ(EncodeHiScore(Board().HallOfFame()), EncodeHiScore(before)) << "a computer's total changed the hall of fame";
}

TEST_F(ComputerSeats, ClicksAndKeysOnTheBoardDoNothingInTheComputersTurnWhileTheMenusWork)
{
    // so slow that no step of the computer's falls among the presses
    StorePace(Pace::Slow);
    SeatComputer(1, Strength::Good);
    Begin({"Ann", "Hal", "", ""}, 2);
    PersonTurn();
    UntilTheComputerHasThrown();
    const Stand before = Stand::Of(Board());
    const QString heard = LastNews();
    for (int die = 0; die < DICE_COUNT; ++die)
        Press(CentreOf(DieRectOf(die)).x, CentreOf(DieRectOf(die)).y);
    Press(CentreOf(ROLL_RECT).x, CentreOf(ROLL_RECT).y);
    const TPoint box = ScoreBoxPoint(1, THREE_OF_A_KIND);
    Press(box.x + 3, box.y + 5);
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_3, Qt::Key_5, Qt::Key_R, Qt::Key_Space, Qt::Key_E, Qt::Key_Down,
                              Qt::Key_Right, Qt::Key_Return})
        QTest::keyClick(&Board(), key);
    const Stand after = Stand::Of(Board());
    EXPECT_EQ(after.rolls, before.rolls);
    EXPECT_EQ(after.held, before.held);
    EXPECT_EQ(after.row, before.row);
    EXPECT_FALSE(Board().Throwing());
    EXPECT_FALSE(Board().Cursor().shown);
    EXPECT_EQ(LastNews(), heard) << "a refusal was told";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Hint and Show Scores answer, and the computer waits while they are open
    bool waited = false;
    WhenModalOpens([this, &waited, before](QWidget* modal) {
        QTest::qWait(static_cast<int>(PauseOf(Pace::Slow).count() + 200));
        const Stand meanwhile = Stand::Of(Board());
        waited = meanwhile.rolls == before.rolls && meanwhile.held == before.held && meanwhile.row == before.row;
        PressKey(modal, Qt::Key_Return);
    });
    Board().Command(CM_HINT);
    EXPECT_TRUE(waited) << "the computer moved while the hint was open";
    bool scoresShown = false;
    WhenModalOpens([&scoresShown](QWidget* modal) {
        scoresShown = true;
        PressKey(modal, Qt::Key_Return);
    });
    Board().Command(CM_SHOWSCORES);
    EXPECT_TRUE(scoresShown);
    // the hall of fame over the game, and its OK back to it
    Board().Command(CM_HIGHSCORE);
    ASSERT_FALSE(Board().BoardShown());
    Press(OK_RECT.left + 5, OK_RECT.top + 5);
    ASSERT_TRUE(Board().BoardShown());
    // and the computer goes on to the end of its turn
    const Steps rest = WatchComputer();
    EXPECT_EQ(rest.passes, 1);
    EXPECT_EQ(Board().Game()->PlayerTurn, 0);
}

TEST_F(ComputerSeats, SaveInTheComputersThrowSettlesItAndTheRestoredSeatGoesOn)
{
    SeatComputer(1, Strength::Good);
    Begin({"Ann", "Hal", "", ""}, 1);
    PersonTurn();
    const auto deadline = Clock::now() + TURN_DEADLINE;
    while (!Board().Throwing() && Clock::now() < deadline)
        QTest::qWait(1);
    ASSERT_TRUE(Board().Throwing());
    ASSERT_TRUE(Board().ComputerAtPlay());
    Board().Command(CM_SAVEGAME);
    ASSERT_EQ(Board().Game(), nullptr);
    // what the computer would have pressed next has no game to press on
    QTest::qWait(static_cast<int>(3 * PauseOf(Pace::Fast).count()));
    ASSERT_EQ(Board().Game(), nullptr);
    ASSERT_TRUE(std::filesystem::exists(folder / SAVED_GAME_FILE));

    // the computer's seat comes back with the game
    Board().Command(CM_RESTOREGAME);
    ASSERT_NE(Board().Game(), nullptr);
    EXPECT_FALSE(Board().Throwing());
    EXPECT_EQ(Board().Game()->PlayerTurn, 1);
    EXPECT_EQ(Board().Game()->turnMgr.RollNum, 1) << "the throw saved was not the one settled";
    const Steps rest = WatchComputer();
    EXPECT_EQ(rest.passes, 1);
    EXPECT_GE(rest.entries, 1);
    EXPECT_TRUE(rest.odd.empty());
    EXPECT_EQ(Board().Game()->PlayerTurn, 0);
}

TEST_F(ComputerSeats, APressPendingWhenItsGameLeavesTheBoardIsNotMadeOnTheNextGame)
{
    StorePace(Pace::Slow);
    SeatComputer(1, Strength::Casual);
    Begin({"Ann", "Hal", "", ""}, 1);
    PersonTurn();
    // the computer's first press, its throw, waits out its pause while a new game replaces its own
    ASSERT_TRUE(Board().ComputerAtPlay());
    const Quindle* before = Board().Game();
    Begin({"Ann", "Hal", "", ""}, 1);
    ASSERT_NE(Board().Game(), before);
    ASSERT_FALSE(Board().ComputerAtPlay());
    EXPECT_TRUE(QTest::qWaitFor([this] { return LastNews().contains(QStringLiteral("Ann's turn, round 1")); }, 2000))
        << LastNews().toStdString();
    EXPECT_FALSE(LastNews().contains(QStringLiteral("ends the turn"))) << "a new game is no turn ended";
    QTest::qWait(static_cast<int>(PauseOf(Pace::Slow).count() + 300));
    EXPECT_EQ(Board().Game()->turnMgr.RollNum, 0) << "the old game's press was made on the person's turn";
    EXPECT_FALSE(Board().Throwing());
}

enum class Closer { Signal, WindowManager };

class CloseInTheComputersTurn : public ComputerSeats, public testing::WithParamInterface<Closer> {};

TEST_P(CloseInTheComputersTurn, AsksItsQuestionWhileTheComputerWaitsAndSavesTheGame)
{
    InFrame();
    SeatComputer(1, Strength::Casual);
    Begin({"Ann", "Hal", "", ""}, 1);
    PersonTurn();
    UntilTheComputerHasThrown();
    const Stand asked = Stand::Of(Board());
    bool waited = false;
    AnswerNextMessageBox([this, &waited, asked](QMessageBox* question) {
        QTest::qWait(static_cast<int>(3 * PauseOf(Pace::Fast).count()));
        const Stand meanwhile = Stand::Of(Board());
        waited = meanwhile.rolls == asked.rolls && meanwhile.held == asked.held && meanwhile.row == asked.row &&
                 !Board().Throwing();
        PressKey(question, Qt::Key_Y);
    });
    if (GetParam() == Closer::Signal)
        raise(SIGTERM);
    else
        CloseAsWindowSystem(frame.get());
    const auto deadline = Clock::now() + TURN_DEADLINE;
    while (frame->isVisible() && Clock::now() < deadline)
        QTest::qWait(5);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(waited) << "the computer moved while the closing question was open";
    EXPECT_TRUE(std::filesystem::exists(folder / SAVED_GAME_FILE));
    EXPECT_EQ(Board().Game(), nullptr);
    // nothing pressed after the close
    QTest::qWait(static_cast<int>(3 * PauseOf(Pace::Fast).count()));
    EXPECT_EQ(Board().Game(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Closers, CloseInTheComputersTurn, testing::Values(Closer::Signal, Closer::WindowManager),
                         [](const testing::TestParamInfo<Closer>& closer) {
                             return closer.param == Closer::Signal ? std::string("Signal") : std::string("WindowManager");
                         });

TEST_F(ComputerSeats, ThePaceIsChosenInTheGameMenuAndKeptInTheSettings)
{
    InFrame();
    QMenu* game = frame->menuBar()->actions().constFirst()->menu();
    QAction* paceItem = nullptr;
    for (QAction* item : game->actions())
        if (item->text() == QStringLiteral("&Pace"))
            paceItem = item;
    ASSERT_NE(paceItem, nullptr);
    QStringList paces;
    for (QAction* item : paceItem->menu()->actions())
        paces << item->text();
    EXPECT_EQ(paces, (QStringList{QStringLiteral("&Slow"), QStringLiteral("&Normal"), QStringLiteral("&Fast")}));
    // by keys: the Game menu, then Pace and Slow by their mnemonics
    PressKey(frame.get(), Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([game] { return game->isVisible(); }, 2000));
    PressKey(game, Qt::Key_P);
    ASSERT_TRUE(QTest::qWaitFor([paceItem] { return paceItem->menu()->isVisible(); }, 2000));
    EXPECT_TRUE(frame->Action(CM_PACEFAST)->isChecked());
    PressKey(paceItem->menu(), Qt::Key_S);
    EXPECT_EQ(LoadPace(), Pace::Slow);
    emit paceItem->menu()->aboutToShow();
    EXPECT_TRUE(frame->Action(CM_PACESLOW)->isChecked());
    EXPECT_FALSE(frame->Action(CM_PACEFAST)->isChecked());
}

}  // namespace
