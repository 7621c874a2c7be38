// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/AboutDialog.h"
#include "platform/FileOps.h"
#include "platform/HelpViewer.h"
#include "ui/shell/QNFrame.h"
#include "storage/Records.h"
#include "tests/support/PersonInput.h"
#include "tests/support/ShownHelp.h"
#include "tests/ui/WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cerrno>

namespace {

// A board in its frame, as the program starts it.
class Shell : public WindowFixture {
protected:
    // Does nothing on purpose: the window opens in Start, so that a test can first put files or a
    // folder where the program will find them.
    void SetUp() override {}

    // Can be called again after frame.reset(), to start the program a second time on the same
    // folder.
    void Start()
    {
        OpenWindow();
        // The board belongs to the frame from here on, and the fixture's window pointer is empty.
        frame = std::make_unique<QNFrame>(window.release());
        frame->show();
    }
    // Needs Start to have run. It works after a close too, because closing hides the frame and
    // leaves the board in place.
    QNWindow& Board() { return *static_cast<QNWindow*>(frame->centralWidget()); }

    // what each greyed item says once its menu opens
    bool Enabled(int commandId)
    {
        QAction* action = frame->Action(commandId);
        // The items are brought up to date when their menu is about to show. Sending that signal
        // does this without opening the menu; without it, isEnabled() would tell how things stood
        // at the last opening.
        for (QObject* owner : action->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(owner))
                emit menu->aboutToShow();
        return action->isEnabled();
    }

    // Sets the name and accepts the dialog directly, without keys, for tests that need a game but
    // are not about typing.
    void NewGameOnBoard()
    {
        dice.Push(0);
        // Must be waiting before the command is given, because the dialog runs inside it.
        WhenModalOpens([](QWidget* modal) {
            auto* dialog = qobject_cast<InputDialog*>(modal);
            dialog->NameField(0)->setText(QStringLiteral("Ann"));
            dialog->accept();
        });
        Board().Command(CM_NEWGAME);
        ASSERT_NE(Board().Game(), nullptr);
    }

    void TearDown() override
    {
        WindowFixture::TearDown();
        // Cleared for the next test, which would otherwise meet the same failing file steps.
        fileops::SetFaultHook(nullptr);
        // The frame is null when a test gave up before Start. Hiding it asks no question, as
        // closing it with a game in progress would.
        if (frame)
            frame->hide();
    }

    // Owns the board as well, as the frame's central widget.
    std::unique_ptr<QNFrame> frame;
};

TEST_F(Shell, FrameHasItsCaptionMenuAndAFixedClient)
{
    Start();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Zandrel"));
    EXPECT_EQ(Board().size(), QSize(500, 370));
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Equal smallest and largest sizes are what keep the frame from being resized.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_FALSE(frame->windowIcon().isNull());

    // Each menu becomes one string of its title and items. The ampersands stay in, so the access
    // keys are compared too, and a separator would show as an empty item.
    QStringList titles;
    for (QAction* popup : frame->menuBar()->actions()) {
        QStringList items;
        for (QAction* item : popup->menu()->actions())
            items << item->text();
        titles << popup->text() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&Game: &New, &Save, &Restore, S&how Scores, H&int, High &Contrast, &Pace, E&xit"),
                                   QStringLiteral("Hall of &Fame: Sho&w, &Clear, &Statistics"), QStringLiteral("&Help: &Help, &About")}));
}

// The board centred a little above the middle of the primary screen, in that screen's
// own coordinates; a frame that would leave the available area is moved into it, and
// one too large for it keeps its top left there. Screens are given as Qt gives them,
// in logical pixels: 1024 x 768 at a scale factor of 2 is 512 x 384.
TEST(FramePosition, CentresTheBoardOnThePrimaryScreenWithinItsAvailableArea)
{
    struct Case {
        const char* what;
        QRect screen;
        QRect available;
        QPoint expected;
    };
    // The frame is 25 pixels taller than the board, for what lies above it: 500 x 395.
    const QSize frame(CLIENT_WIDTH, CLIENT_HEIGHT + 25);
    // The board, not the frame, is centred and then raised by 20. On 640 x 480 that gives x = (640
    // - 500) / 2 = 70 and y = (480 - 370) / 2 - 20 = 35. At 512 x 384 y would be 7 - 20 = -13 and
    // is moved to 0. With the panel below, y = 35 would let the frame end at 430, past 416, so it
    // moves up to 416 - 395 = 21.
    const std::array<Case, 10> cases{{
        {"640 x 480", {0, 0, 640, 480}, {0, 0, 640, 480}, {70, 35}},
        {"800 x 600", {0, 0, 800, 600}, {0, 0, 800, 600}, {150, 95}},
        {"1024 x 768", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {262, 179}},
        {"right of another screen", {1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}, {2310, 307}},
        {"left of and above another", {-1280, -200, 1280, 1024}, {-1280, -200, 1280, 1024}, {-890, 107}},
        {"1024 x 768 at 2", {0, 0, 512, 384}, {0, 0, 512, 384}, {6, 0}},
        {"1024 x 768 at 2 with a panel on top", {0, 0, 512, 384}, {0, 14, 512, 370}, {6, 14}},
        {"1024 x 768 at 2, right of another", {1920, 300, 512, 384}, {1920, 300, 512, 384}, {1926, 300}},
        {"1280 x 720 at 1.5 with a panel below", {0, 0, 853, 480}, {0, 0, 853, 416}, {176, 21}},
        {"narrower than the board", {0, 0, 400, 300}, {0, 0, 400, 300}, {0, 0}},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(QNFrame::FramePosition(c.screen, c.available, frame), c.expected) << c.what;
}

// Several screens, the primary first, in logical pixels: the frame opens on the first that
// holds it whole, placed there as on a screen of its own; where none does, on the primary,
// with its top left (the caption and the menu bar) there.
TEST(FramePosition, OpensOnTheFirstScreenThatHoldsTheWholeFrameThePrimaryFirst)
{
    using Area = QNFrame::ScreenArea;
    struct Case {
        const char* what;
        std::vector<Area> screens;
        QPoint expected;
    };
    const QSize frame(CLIENT_WIDTH, CLIENT_HEIGHT + 25);
    // Too small for the 500 x 395 frame in both directions, so as the primary it sends the frame
    // to another screen if one has room.
    const Area small{{0, 0, 400, 300}, {0, 0, 400, 300}};
    // Placed here, the frame stands at x = 400 + (752 - 500) / 2 = 526 and y = (512 - 370) / 2 -
    // 20 = 51.
    const Area wideRight{{400, 0, 752, 512}, {400, 0, 752, 512}};
    // What counts is the available area, not the screen. A panel that leaves 312 of 512 pixels
    // rules the larger screen out, as does a height of 384, and the frame then falls back to the
    // primary's top left.
    const std::array<Case, 6> cases{{
        {"one screen that holds it", {{{0, 0, 1024, 768}, {0, 0, 1024, 768}}}, {262, 179}},
        {"a primary that holds it, beside a larger one",
         {{{0, 0, 1024, 768}, {0, 0, 1024, 768}}, {{1024, 0, 1920, 1080}, {1024, 0, 1920, 1080}}},
         {262, 179}},
        {"800 x 600 at 2 beside 1504 x 1024 at 2", {small, wideRight}, {526, 51}},
        {"the same, the larger left of the primary",
         {{{752, 0, 400, 300}, {752, 0, 400, 300}}, {{0, 0, 752, 512}, {0, 0, 752, 512}}},
         {126, 51}},
        {"a panel that leaves the larger one too low", {small, {{400, 0, 752, 512}, {400, 200, 752, 312}}}, {0, 0}},
        {"no screen holds it", {small, {{400, 0, 512, 384}, {400, 0, 512, 384}}}, {0, 0}},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(QNFrame::FramePosition(c.screens, frame), c.expected) << c.what;
}

TEST_F(Shell, RestoreIsOfferedExactlyWhenASavedGameExists)
{
    Start();
    EXPECT_FALSE(Enabled(CM_RESTOREGAME));
    EXPECT_FALSE(Enabled(CM_SAVEGAME));
    EXPECT_FALSE(Enabled(CM_SHOWSCORES));
    // Ends the first run, so that the second Start looks at the folder afresh.
    frame.reset();

    // A single byte is no readable game, yet Restore must be offered: the file's existence
    // decides, not its contents.
    WriteBytes(folder / SAVED_GAME_FILE, {1});
    Start();
    EXPECT_TRUE(Enabled(CM_RESTOREGAME));
    EXPECT_TRUE(Enabled(CM_HIGHSCORE));
    NewGameOnBoard();
    EXPECT_TRUE(Enabled(CM_SAVEGAME));
    EXPECT_TRUE(Enabled(CM_SHOWSCORES));
}

TEST_F(Shell, FirstRunClosingWritesTheFirstRunFilesAndNoSavedGame)
{
    Start();
    // No game has been started, so the close asks nothing.
    frame->close();
    NamesImage names{};
    // The first byte after the four names of 11 bytes each; the names themselves are all zeros.
    names[44] = 3;
    EXPECT_EQ(ReadBytes(folder / LAST_PLAYERS_FILE), std::vector<std::uint8_t>(names.begin(), names.end()));
    // The table of a first run is an empty one in its stored form.
    const HiScoreImage table = EncodeHiScore(HiScore{});
    EXPECT_EQ(ReadBytes(folder / HALL_OF_FAME_FILE), std::vector<std::uint8_t>(table.begin(), table.end()));
    EXPECT_FALSE(std::filesystem::exists(folder / SAVED_GAME_FILE));
}

// A name typed with blanks around it is stored trimmed, with zeros after its end
TEST_F(Shell, ATrimmedNameIsFollowedByZerosInTheLastPlayersFile)
{
    Start();
    dice.Push(0);
    WhenModalOpens([](QWidget* modal) {
        // Goes through the keyboard, so the blanks pass through the name field as a player's
        // would.
        TypeInto(modal, QStringLiteral("   Ann  "));
        PressKey(modal, Qt::Key_Return);
    });
    Board().Command(CM_NEWGAME);
    ASSERT_NE(Board().Game(), nullptr);
    // Closing with a game in progress asks about it; No is enough, since the names are stored
    // either way.
    AnswerMessageBoxWithKey(Qt::Key_N);
    frame->close();
    const std::vector<std::uint8_t> names = ReadBytes(folder / LAST_PLAYERS_FILE);
    // The range taken below needs the file to be at least this long.
    ASSERT_EQ(names.size(), NamesImage{}.size());
    const std::vector<std::uint8_t> firstLine(names.begin(), names.begin() + NAME_SIZE);
    // Three letters and eight zeros fill the 11 bytes. Untrimmed, the A would stand at index 3 and
    // blanks would follow the name.
    EXPECT_EQ(firstLine, (std::vector<std::uint8_t>{'A', 'n', 'n', 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Shell, ClosingWithAGameAskedNoKeepsTheOlderSavedGame)
{
    // Sevens throughout, so that an overwritten file is told apart at once.
    const std::vector<std::uint8_t> older(GAME_IMAGE_SIZE, 7);
    WriteBytes(folder / SAVED_GAME_FILE, older);
    Start();
    NewGameOnBoard();
    auto seen = std::make_shared<MessageSeen>();
    // The answer is set before close(), which does not return until the question is answered.
    AnswerMessageBox(QMessageBox::No, seen);
    frame->close();
    EXPECT_EQ(seen->text, QStringLiteral("Save the Game?"));
    EXPECT_EQ(seen->caption, QStringLiteral("Zandrel"));
    EXPECT_EQ(seen->icon, QMessageBox::Question);
    EXPECT_EQ(ReadBytes(folder / SAVED_GAME_FILE), older);
}

TEST_F(Shell, ClosingWithAGameAskedYesReplacesTheSavedGame)
{
    WriteBytes(folder / SAVED_GAME_FILE, std::vector<std::uint8_t>(GAME_IMAGE_SIZE, 7));
    Start();
    NewGameOnBoard();
    // Taken before the close, after which the board has no game left to encode.
    const GameImage expected = EncodeGame(*Board().Game());
    AnswerMessageBox(QMessageBox::Yes);
    frame->close();
    EXPECT_EQ(ReadBytes(folder / SAVED_GAME_FILE), std::vector<std::uint8_t>(expected.begin(), expected.end()));
    // The frame is hidden but not deleted, so its board can still be asked: the game is gone from
    // it, and it knows of the saved one.
    EXPECT_EQ(Board().Game(), nullptr);
    EXPECT_EQ(Board().IsSavedGame(), 1);
}

TEST_F(Shell, ExitAsksOnceEvenWhenTheFrameIsClosedAgain)
{
    Start();
    NewGameOnBoard();
    auto seen = std::make_shared<MessageSeen>();
    AnswerMessageBox(QMessageBox::No, seen);
    Board().Command(CM_EXITGAME);
    // The second close comes after the first has been answered with No. The wait lets anything
    // still queued run, so that a late second question would be counted.
    frame->close();
    QTest::qWait(30);
    EXPECT_EQ(seen->count, 1);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(Shell, CloseWhileTheQuestionIsOpenWaitsForItsAnswer)
{
    Start();
    NewGameOnBoard();
    int questions = 0;
    // The forced close arrives from inside the question. It must neither take the frame away nor
    // open a second question, but wait for the No that is clicked next.
    WhenModalOpens([&](QWidget* modal) {
        ++questions;
        frame->ForceClose();  // a signal arrives while the player thinks
        EXPECT_TRUE(frame->isVisible());
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
    });
    frame->close();
    QTest::qWait(30);
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(frame->isVisible());
    // The close delayed by the question still writes its files.
    EXPECT_TRUE(std::filesystem::exists(folder / HALL_OF_FAME_FILE));
}

TEST_F(Shell, SaveStoresTheGameAndShowsTheHallOfFame)
{
    Start();
    NewGameOnBoard();
    Board().Command(CM_SAVEGAME);
    // Saving ends the game on the board, which is why Save is greyed and Restore offered
    // afterwards.
    EXPECT_EQ(Board().Game(), nullptr);
    EXPECT_TRUE(fileops::FileExists(folder / SAVED_GAME_FILE));
    EXPECT_TRUE(Enabled(CM_RESTOREGAME));
    EXPECT_FALSE(Enabled(CM_SAVEGAME));
    // A point that is black on the hall of fame, where the board has just been.
    EXPECT_EQ(Board().Image().pixelColor(250, 200), colors::BLACK);
}

// Saved from the hall of fame called up over it, the game is closed and the hall of
// fame has no game to go back to: its OK button goes with the game.
TEST_F(Shell, SaveFromTheHallOfFameOverAGameTakesItsOkButtonAway)
{
    Start();
    NewGameOnBoard();
    // Opens a menu with Alt and its letter, then sends the item's letter to the menu itself, since
    // an open popup is where the keys go.
    const auto choose = [this](Qt::Key popup, Qt::Key item) {
        // the offscreen platform loses the activation that comes back to the frame while the
        // menu last chosen from still closes: back to the frame, as a click on it would go
        QApplication::setActiveWindow(frame.get());
        PressKey(frame.get(), popup, Qt::AltModifier);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), item);
    };
    // The face of the OK button. The hall of fame is black at the same point when the button is
    // missing, so one pixel tells whether it is there.
    const QColor okFace(192, 192, 192);
    const QPoint ok(OK_RECT.left + 8, OK_RECT.top + 9);
    // Hall of Fame, then Show.
    choose(Qt::Key_F, Qt::Key_W);
    ASSERT_EQ(Board().Image().pixelColor(ok), okFace);
    // Game, then Save, chosen while the hall of fame covers the board.
    choose(Qt::Key_G, Qt::Key_S);
    EXPECT_EQ(Board().Game(), nullptr);
    EXPECT_EQ(Board().Image().pixelColor(ok), colors::BLACK) << "the OK button stayed";
    // With no game behind it, the hall of fame no longer counts as one called up over the board.
    EXPECT_EQ(Board().IsHsSelected(), 0);

    // the game restored comes straight back to the board
    choose(Qt::Key_G, Qt::Key_R);
    ASSERT_NE(Board().Game(), nullptr);
    EXPECT_TRUE(Board().BoardShown());
}

TEST_F(Shell, FailedSaveIsReportedAndTheGameGoesOn)
{
    std::filesystem::create_directory(folder / SAVED_GAME_FILE);  // nothing can be renamed over a folder
    Start();
    NewGameOnBoard();
    auto seen = std::make_shared<MessageSeen>();
    AnswerMessageBox(QMessageBox::Ok, seen);
    Board().Command(CM_SAVEGAME);
    // Compares just the start, because the reason that follows comes from the system.
    EXPECT_TRUE(seen->text.startsWith(QStringLiteral("Zandrel.sav could not be written"))) << seen->text.toStdString();
    EXPECT_EQ(seen->icon, QMessageBox::Warning);
    ASSERT_NE(Board().Game(), nullptr);
    // The name exists in the folder, but as a directory, and that does not count as a saved game.
    EXPECT_EQ(Board().IsSavedGame(), 0);
    EXPECT_FALSE(Enabled(CM_RESTOREGAME));
}

TEST_F(Shell, ClosingWithAGameThatCannotBeSavedKeepsTheWindowOpen)
{
    // A directory of that name makes the save fail while the other files could still be written.
    std::filesystem::create_directory(folder / SAVED_GAME_FILE);
    Start();
    NewGameOnBoard();
    auto failure = std::make_shared<MessageSeen>();
    // Two boxes follow each other in this close: Yes goes to the question and OK to the failure
    // message. The second answer is given the question's text so that it is not used up on the
    // first box.
    AnswerMessageBox(QMessageBox::Yes);
    AnswerMessageBox(QMessageBox::Ok, failure, QStringLiteral("Save the Game?"));
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_NE(Board().Game(), nullptr);
    EXPECT_TRUE(failure->text.endsWith(QStringLiteral("The game goes on."))) << failure->text.toStdString();
    // The close is given up at the failed save, before the other files are written.
    EXPECT_FALSE(std::filesystem::exists(folder / LAST_PLAYERS_FILE));

    // Answered with No, the same game no longer needs to be saved, so this close goes through.
    AnswerMessageBox(QMessageBox::No);
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(std::filesystem::exists(folder / LAST_PLAYERS_FILE));
}

TEST_F(Shell, FailedWritesOnClosingAreReportedAndTheProgramClosesWhenGivenUp)
{
    Start();
    // Set after Start, so that it strikes the writes made on closing. There is no game, and the
    // first box to appear is the report.
    fileops::SetFaultHook([](fileops::FileStep step, std::size_t*) { return step == fileops::FileStep::Write ? ENOSPC : 0; });
    auto seen = std::make_shared<MessageSeen>();
    // Discard gives the files up and lets the program close.
    AnswerMessageBox(QMessageBox::Discard, seen);
    frame->close();
    // Both failures stand in one message, so the second file is still tried after the first has
    // failed.
    EXPECT_TRUE(seen->text.contains(QStringLiteral("Zandrel.dat could not be written")));
    EXPECT_TRUE(seen->text.contains(QStringLiteral("Zandrel.hs could not be written")));
    EXPECT_FALSE(frame->isVisible());
    // A write that fails must not leave its temporary file behind.
    EXPECT_TRUE(FilesBesideTheHistoryIn(folder.path).empty());
}

TEST_F(Shell, NameFontResolvesToDejaVuSansAtNineteenPixels)
{
    Start();
    const QFont font = QNWindow::NameFont(96);
    // QFontInfo tells which font was really found, while QFont would repeat the name it was asked
    // for.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(QFontInfo(font).bold());
    EXPECT_EQ(font.pixelSize(), 19);
    // Not the 19 pixels enlarged: 19 * 120 / 96 = 23.75 would round to 24. The size has to be
    // worked out anew for each resolution.
    EXPECT_EQ(QNWindow::NameFont(120).pixelSize(), 23);
}

TEST_F(Shell, AboutShowsThreeCentredLinesAndClosesWithOk)
{
    Start();
    QStringList lines;
    // The labels are gathered inside the handler, as the dialog is open just until the click on
    // OK.
    WhenModalOpens([&lines](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("About "));
        for (auto* label : modal->findChildren<QLabel*>()) {
            lines << label->text();
            EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
        }
        modal->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    Board().Command(CM_ABOUT);
    // Stops here if a line is missing, since the checks below index the list.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Zandrel"));
    EXPECT_EQ(lines[2], QStringLiteral("Version 1.0 : Dec 1996"));
}

// A click on the help's scroll bar below its handle, as the window system delivers
// it, so that a window blocked by a dialog would not take it; what it scrolled.
int PageDownWithTheMouse(QTextBrowser* viewer)
{
    QScrollBar* bar = viewer->verticalScrollBar();
    const int before = bar->value();
    // Halfway across the bar and just above its lower end. Leaving out a square as high as the bar
    // is wide keeps the click off an arrow button there.
    const QPoint below = bar->mapTo(viewer, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
    QTest::mouseClick(viewer->window()->windowHandle(), Qt::LeftButton, {}, below);
    // Zero means that the click did not arrive, as when a dialog blocks the window.
    return bar->value() - before;
}

// What a window gives the window system as its icon: the die, drawn for each size the
// desktop asks for, on a transparent ground.
void ExpectTheDie(const QWindow* window, const char* which)
{
    ASSERT_NE(window, nullptr) << which;
    const QIcon icon = window->icon();
    QList<QSize> sizes = icon.availableSizes();
    // Qt promises no order for the sizes, so they are sorted before they are compared.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}))
        << which;
    for (const QSize size : sizes) {
        const QImage image = icon.pixmap(size).toImage();
        EXPECT_EQ(image.size(), size) << which;
        // The lower left corner must be clear and the middle fully opaque: a die on a filled
        // square fails the first, an empty picture the second.
        EXPECT_EQ(qAlpha(image.pixel(0, size.height() - 1)), 0) << which << ": a corner is not transparent at " << size.width();
        EXPECT_EQ(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255) << which << ": no face at "
                                                                                   << size.width();
        int pipPixels = 0;
        // Counts opaque black alone. The transparent ground may hold black as well, but with an
        // alpha of 0 it is not equal to Qt::black.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                pipPixels += image.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
        EXPECT_GT(pipPixels, 5 * 4) << which << ": no pips at " << size.width();
    }
}

TEST_F(Shell, EveryWindowShowsTheDieOnATransparentGroundInEverySizeOfTheDesktop)
{
    Start();
    ExpectTheDie(frame->windowHandle(), "the frame");
    // The dialog has a window handle to ask only once it is open, hence the check from inside the
    // handler. Escape then leaves without a game.
    WhenModalOpens([](QWidget* modal) {
        ExpectTheDie(modal->windowHandle(), "the new-game dialog");
        PressKey(modal, Qt::Key_Escape);
    });
    Board().Command(CM_NEWGAME);
    Board().Command(CM_HELP);
    QTextBrowser* viewer = ShownHelp();
    ASSERT_NE(viewer, nullptr);
    // The help is no modal window, so the command returns at once and the test has to wait until
    // it is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    ExpectTheDie(viewer->window()->windowHandle(), "the help");
    viewer->close();
    // Without a game the close below would not ask, and there would be no question whose icon
    // could be checked.
    NewGameOnBoard();
    AnswerNextMessageBox([](QMessageBox* box) {
        ExpectTheDie(box->windowHandle(), "the closing question");
        PressKey(box, Qt::Key_N);
    });
    CloseAsWindowSystem(frame.get());
}

TEST_F(Shell, TheHelpStaysUsableWhileADialogOrAQuestionIsOpen)
{
    Start();
    Board().Command(CM_HELP);
    QTextBrowser* viewer = ShownHelp();
    ASSERT_NE(viewer, nullptr);
    // The click needs a help window that is already on the screen and laid out, with a scroll bar
    // to hit.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
    int scrolledUnderTheDialog = 0;
    WhenModalOpens([&](QWidget* modal) {
        // The new-game dialog is open at this moment; the help scrolls only if the dialog does not
        // block it.
        scrolledUnderTheDialog = PageDownWithTheMouse(viewer);
        PressKey(modal, Qt::Key_Escape);
    });
    Board().Command(CM_NEWGAME);
    EXPECT_GT(scrolledUnderTheDialog, 0);
    viewer->window()->close();

    // F1 in the new-game dialog opens it, to read the rules for names while typing them
    bool openedFromTheDialog = false;
    WhenModalOpens([&](QWidget* modal) {
        PressKey(modal, Qt::Key_F1);
        // Set from inside the dialog and used again under the next question, so the window opened
        // with F1 must outlive the dialog.
        viewer = ShownHelp();
        openedFromTheDialog = viewer != nullptr && QTest::qWaitForWindowExposed(viewer->window());
        PressKey(modal, Qt::Key_Escape);
    });
    Board().Command(CM_NEWGAME);
    // Also keeps the rest of the test from using a viewer that was never found.
    ASSERT_TRUE(openedFromTheDialog);
    int scrolledUnderTheQuestion = 0;
    // Clearing the hall of fame asks first. N leaves the table as it was.
    WhenModalOpens([&](QWidget* modal) {
        scrolledUnderTheQuestion = PageDownWithTheMouse(viewer);
        PressKey(modal, Qt::Key_N);
    });
    Board().Command(CM_HSCLEAR);
    EXPECT_GT(scrolledUnderTheQuestion, 0);
    viewer->window()->close();
}

// the window manager's border and caption fit too, down to a 640 x 480 screen
TEST(HelpWindow, FitsTheScreenItOpensOn)
{
    struct Screen {
        QRect available;
        QSize help;
    };
    // The help is 560 x 480 where there is room. Otherwise it leaves 48 pixels of the height and
    // 16 of the width: 480 - 48 = 432, 456 - 48 = 408, and on 512 x 384 it is 496 x 336.
    for (const Screen& screen : {Screen{{0, 0, 1024, 768}, {560, 480}}, Screen{{0, 0, 640, 480}, {560, 432}},
                                 Screen{{0, 24, 640, 456}, {560, 408}}, Screen{{1024, 0, 512, 384}, {496, 336}}}) {
        const QSize help = HelpViewer::SizeOn(screen.available);
        EXPECT_EQ(help, screen.help);
        EXPECT_LE(help.height() + 48, screen.available.height());
    }
}

TEST_F(Shell, AHelpFileTooLargeForAnyHelpIsPassedOverForTheBuiltInOne)
{
    const QString before = QDir::currentPath();
    // HELP_FILE is a bare name, so it is created in the current folder. The test moves into its
    // own folder to be the one that supplies it.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.path.string())));
    {
        // The block closes the file before the help looks for it.
        QFile huge{QLatin1String(HELP_FILE)};
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write("<p>Too large</p>");
        // One byte over the limit, the smallest size that must be refused.
        ASSERT_TRUE(huge.resize(HelpViewer::MAX_HELP_BYTES + 1));  // sparse: no time or disk spent
    }
    // A path that begins with a colon lies in Qt's resources, which is the built-in help.
    EXPECT_TRUE(HelpViewer::Locate(QLatin1String(HELP_FILE)).startsWith(QLatin1Char(':')));
    Start();
    Board().Command(CM_HELP);
    // Put back as soon as the help is open and before the ASSERT below can leave the test, since
    // the current folder belongs to the whole process.
    QDir::setCurrent(before);
    QTextBrowser* viewer = ShownHelp();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->toPlainText().startsWith(QStringLiteral("Zandrel")));
    viewer->window()->close();
}

// Help shows its contents at the top of its window, also when it was left scrolled down.
TEST_F(Shell, HelpOpensAtItsContentsEachTime)
{
    Start();
    QTextBrowser* viewer = nullptr;
    // Looks the viewer up after every command and does not rely on the same window being shown
    // again.
    const auto openHelp = [&] {
        Board().Command(CM_HELP);
        viewer = ShownHelp();
    };
    // The paragraph under a point near the top left corner, which is the first line in sight.
    const auto topLine = [&] { return viewer->cursorForPosition(QPoint(4, 4)).block().text(); };
    openHelp();
    ASSERT_NE(viewer, nullptr);
    // A help that fits its window cannot be scrolled down, and the test would then prove nothing.
    ASSERT_GT(viewer->verticalScrollBar()->maximum(), 0) << "the help must be longer than its window";
    EXPECT_EQ(topLine(), QStringLiteral("Zandrel"));
    viewer->verticalScrollBar()->setValue(viewer->verticalScrollBar()->maximum());
    // Makes sure that the scrolling really moved the first line out of sight before the help is
    // opened again.
    ASSERT_NE(topLine(), QStringLiteral("Zandrel"));
    openHelp();
    EXPECT_EQ(topLine(), QStringLiteral("Zandrel"));
    viewer->window()->close();
}

// A help file of the player's own opens at its contents topic, wherever in the file it lies.
TEST_F(Shell, AHelpFileOpensAtItsContentsTopicWhereverItLies)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.path.string())));
    {
        QByteArray text;
        for (int line = 0; line < 100; ++line)
            text += "<p>Preface, line " + QByteArray::number(line) + "</p>\n";
        // The anchor's name is what the help opens at; the heading's text is what the test then
        // finds at the top.
        text += "<h1><a name=\"contents\">Contents</a></h1>\n";
        // Text after the heading is needed as well: near the file's end the window could not
        // scroll far enough to bring it to the top.
        for (int line = 0; line < 100; ++line)
            text += "<p>Topic, line " + QByteArray::number(line) + "</p>\n";
        QFile help{QLatin1String(HELP_FILE)};
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.write(text);
    }
    Start();
    Board().Command(CM_HELP);
    // The file has been read by now, so the current folder can go back.
    QDir::setCurrent(before);
    QTextBrowser* viewer = ShownHelp();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->cursorForPosition(QPoint(4, 4)).block().text().toStdString(), "Contents");
    viewer->window()->close();
}

TEST_F(Shell, HelpOpensTheBuiltInHelpAtItsContents)
{
    Start();
    Board().Command(CM_HELP);
    QTextBrowser* viewer = ShownHelp();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->toPlainText().startsWith(QStringLiteral("Zandrel")));
    // A term from the rules, to show that the whole text was loaded and not just its title.
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("Small Straight")));
    // what becomes of a damaged file is what the program does: it is told, never passed over in silence
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("A damaged saved game is reported")));
    EXPECT_FALSE(viewer->toPlainText().contains(QStringLiteral("ignored")));
    viewer->window()->close();
}

}  // namespace
