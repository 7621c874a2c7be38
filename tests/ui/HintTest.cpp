// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/Records.h"
#include "ui/shell/QNFrame.h"
#include "tests/ui/WindowFixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>

#include <memory>
#include <vector>

namespace {

// the board's white is the same in both looks, and so are the rings on it
const QColor KEEP_MARK = BoardLook::KeepMark();
const QColor FREE_MARK = BoardLook::FreeMark();

// The board in its frame, with the Game menu used as a person uses it.
class Hint : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        InFrame();
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        CloseFrame();
    }
    void InFrame()
    {
        frame = std::make_unique<QNFrame>(window.get());
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    // the frame owns the board it holds
    void CloseFrame()
    {
        if (!frame)
            return;
        frame->hide();
        (void)window.release();
        frame.reset();
    }
    void ReopenWithANewBoard()
    {
        CloseFrame();
        OpenWindow();
        InFrame();
    }

    // a click on the menu bar's Game title opens its menu
    QMenu* OpenGameMenu()
    {
        QMenuBar* bar = frame->menuBar();
        QAction* game = bar->actions().front();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(game).center());
        QMenu* menu = game->menu();
        EXPECT_TRUE(menu->isVisible());
        return menu;
    }
    // whether the open Game menu offers Hint; the menu is closed again with Escape
    bool HintOffered()
    {
        QMenu* menu = OpenGameMenu();
        const bool offered = frame->Action(CM_HINT)->isEnabled();
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(frame->menuBar(), Qt::Key_Escape);
        return offered;
    }
    // Game > Hint clicked; the message it gives is read and closed with OK
    QString UseHint()
    {
        auto seen = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Ok, seen);
        QMenu* menu = OpenGameMenu();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(frame->Action(CM_HINT)).center());
        EXPECT_EQ(seen->count, 1);
        EXPECT_EQ(seen->caption, QStringLiteral("Zandrel"));
        return seen->text;
    }

    // the sheet of the player at turn with every box filled but the open ones
    void FillAllBut(int mode, std::vector<std::pair<int, int>> open)
    {
        Quindle& game = Probe().Game();
        PData& sheet = game.PlayerData[game.PlayerTurn];
        for (int col = 0; col < mode; ++col)
            for (int row = 0; row < ROW_COUNT; ++row)
                if (std::find(open.begin(), open.end(), std::make_pair(col, row)) == open.end())
                    sheet.AddItem(col, row, 0);
        Probe().DrawBoard();
    }
    // three throws that all land on these faces
    void ThirdThrowShowing(const std::vector<int>& faces)
    {
        for (int k = 0; k < MAX_THROWS; ++k)
            Throw(faces);
        ASSERT_EQ(Turn().RollNum, MAX_THROWS);
    }
    // a solid ring in the keep colour on all four sides, or none
    bool DieRinged(int die) const
    {
        const TPoint at = DIE_POINT[static_cast<std::size_t>(die)];
        return Pixel(at.x - 4, at.y + 25) == KEEP_MARK && Pixel(at.x + 53, at.y + 10) == KEEP_MARK &&
               Pixel(at.x + 25, at.y - 4) == KEEP_MARK && Pixel(at.x + 25, at.y + 53) == KEEP_MARK &&
               Pixel(at.x - 4, at.y + 4) == KEEP_MARK;
    }
    // a broken ring in the free colour: its dashes on each side with white between them
    bool DieDashed(int die) const
    {
        const TPoint at = DIE_POINT[static_cast<std::size_t>(die)];
        const int left = at.x - 5;
        const int top = at.y - 5;
        return Pixel(left + 2, top + 1) == FREE_MARK && Pixel(left + 7, top + 1) == colors::WHITE &&
               Pixel(left + 1, top + 14) == FREE_MARK && Pixel(left + 1, top + 19) == colors::WHITE &&
               Pixel(left + 12, at.y + 52) == FREE_MARK && Pixel(at.x + 53, top + 25) == FREE_MARK;
    }
    bool RollButtonRinged() const { return Pixel(ROLL_RECT.left - 4, ROLL_RECT.top + 20) == KEEP_MARK; }
    // filled within a rim of the box's own colour
    bool BoxMarked(int col, int row) const
    {
        const TPoint box = ScoreBoxPoint(col, row);
        const QColor mark = Pixel(box.x + 3, box.y + 3);
        return (mark == BoxMark(0) || mark == BoxMark(1)) && Pixel(box.x + 20, box.y + 7) == mark &&
               Pixel(box.x + SCORE_BOX.cx - 3, box.y + SCORE_BOX.cy - 3) == mark && Pixel(box.x, box.y) != mark &&
               Pixel(box.x + 1, box.y + 7) != mark;
    }
    // the two colours a box mark can take: dark on the usual yellow, light on its blue
    static QColor BoxMark(int col) { return BoardLook::BoxMarkOn(MBRUSH[static_cast<std::size_t>(col)].color); }
    int MarkedPixels() const
    {
        const QImage& board = window->Image();
        int marked = 0;
        for (int y = 0; y < board.height(); ++y)
            for (int x = 0; x < board.width(); ++x) {
                const QColor pixel = board.pixelColor(x, y);
                marked += pixel == KEEP_MARK || pixel == FREE_MARK || pixel == BoxMark(0) || pixel == BoxMark(1) ? 1 : 0;
            }
        return marked;
    }
    // the dice of the turn held as listed, each by a click on it
    void Hold(const std::vector<int>& held)
    {
        for (const int die : held)
            Click(DIE_POINT[static_cast<std::size_t>(die)].x + 25, DIE_POINT[static_cast<std::size_t>(die)].y + 25);
        for (const int die : held)
            ASSERT_EQ(Turn().diceData.Die[die].selected, 1) << die;
    }
    GameImage Stored() const { return EncodeGame(*window->Game()); }

    std::unique_ptr<QNFrame> frame;
};

TEST_F(Hint, IsOfferedOnlyWhileAGameWaitsForThePlayer)
{
    EXPECT_FALSE(HintOffered()) << "no game: the hall of fame fills the window";
    StartGame({"Ann", "", "", ""}, 1, {0});
    EXPECT_TRUE(HintOffered()) << "before the first throw";

    for (int die = 0; die < DICE_COUNT; ++die)
        dice.Push(0);
    Click(ROLL_RECT.left + 10, ROLL_RECT.top + 10);
    ASSERT_TRUE(window->Throwing());
    EXPECT_FALSE(HintOffered()) << "while the dice roll";
    // a person's click on the greyed item does nothing: no message, no mark
    QMenu* menu = OpenGameMenu();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(frame->Action(CM_HINT)).center());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(window->HintShown());
    QTest::keyClick(menu, Qt::Key_Escape);
    for (int tick = 0; tick < MIN_TOSS_COUNT * DICE_COUNT; ++tick)
        dice.Push(2);
    for (int tick = 0; tick < MIN_TOSS_COUNT; ++tick) {
        Probe().Tick();
    }
    ASSERT_FALSE(window->Throwing());
    EXPECT_TRUE(HintOffered()) << "once the throw has settled";

    window->Command(CM_HIGHSCORE);
    EXPECT_FALSE(HintOffered()) << "while the hall of fame covers the game";
    Click(OK_RECT.left + 10, OK_RECT.top + 10);
    EXPECT_TRUE(HintOffered()) << "back on the board";

    ClickBox(0, CHANCE);
    EXPECT_TRUE(HintOffered()) << "with a box chosen, before End Turn";
    window->Command(CM_SAVEGAME);
    EXPECT_FALSE(HintOffered()) << "the game is stored and closed";
}

TEST_F(Hint, FourAlikeWithOnlyFiveOfAKindOpenAreKeptAndMarkedWithoutBeingHeld)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    FillAllBut(SINGLE_MODE, {{0, FIVE_OF_A_KIND}});
    Throw({4, 2, 4, 4, 4});
    const QImage before = window->Image().copy();

    // all else scored 0: the fifth 4 comes in one of two throws with chance 11/36, worth 50
    EXPECT_EQ(UseHint(),
              QStringLiteral("Keep 4 4 4 4 (dice 1, 3, 4 and 5) and throw again.\nExpected final total with best play: 15.28"));
    for (const int die : {0, 2, 3, 4})
        EXPECT_TRUE(DieRinged(die)) << die;
    EXPECT_FALSE(DieRinged(1));
    EXPECT_TRUE(RollButtonRinged());
    for (const DieData& die : Turn().diceData.Die)
        EXPECT_EQ(die.selected, 0);
    // the dice themselves are drawn as free dice, as before
    for (int die = 0; die < DICE_COUNT; ++die) {
        const TPoint at = DIE_POINT[static_cast<std::size_t>(die)];
        EXPECT_EQ(window->Image().copy(at.x, at.y, DIE_SIZE.cx, DIE_SIZE.cy), before.copy(at.x, at.y, DIE_SIZE.cx, DIE_SIZE.cy));
    }

    // a click on no item is no action
    Click(480, 300);
    EXPECT_TRUE(DieRinged(0));
    EXPECT_TRUE(RollButtonRinged());

    // the player's next action, holding a die, takes every mark away
    Click(DIE_POINT[0].x + 25, DIE_POINT[0].y + 25);
    EXPECT_EQ(MarkedPixels(), 0);
    EXPECT_FALSE(window->HintShown());
    EXPECT_EQ(Turn().diceData.Die[0].selected, 1);
}

// Held dice the best keep leaves out are marked to free and named in the words;
// following the marks throws exactly the dice the advice would throw.
TEST_F(Hint, FreesTheHeldDiceThatTheBestKeepLeavesOut)
{
    struct Case {
        int mode;
        std::vector<std::pair<int, int>> open;  // empty: a fresh sheet
        std::vector<int> faces;
        std::vector<int> held;
        std::vector<int> kept;
        std::vector<int> freed;
        const char* words;
    };
    const Case cases[] = {
        // a pair of fives to build on, not the one
        {SINGLE_MODE, {}, {5, 5, 1, 6, 2}, {2}, {0, 1}, {2}, "Keep 5 5 (dice 1 and 2), free 1 (die 3) and throw again."},
        {TRIPLE_MODE, {}, {5, 5, 1, 6, 2}, {2}, {0, 1}, {2}, "Keep 5 5 (dice 1 and 2), free 1 (die 3) and throw again."},
        // for Chance the low dice go, the high ones stay, held or not
        {SINGLE_MODE, {{0, CHANCE}}, {1, 2, 6, 6, 5}, {0, 1, 2}, {2, 3, 4}, {0, 1},
         "Keep 6 6 5 (dice 3, 4 and 5), free 1 2 (dice 1 and 2) and throw again."},
        // only Sixes open: nothing here is worth keeping
        {SINGLE_MODE, {{0, SIXES}}, {1, 1, 2, 3, 4}, {0, 3}, {}, {0, 3},
         "Free 1 3 (dice 1 and 4) and throw all five dice again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        ReopenWithANewBoard();
        StartGame({"Ann", "", "", ""}, c.mode, {0});
        if (!c.open.empty())
            FillAllBut(c.mode, c.open);
        Throw(c.faces);
        Hold(c.held);
        const QStringList words = UseHint().split(QLatin1Char('\n'));
        EXPECT_EQ(words.front(), QLatin1String(c.words));
        for (int die = 0; die < DICE_COUNT; ++die) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), die) != c.kept.end();
            const bool freed = std::find(c.freed.begin(), c.freed.end(), die) != c.freed.end();
            EXPECT_EQ(DieRinged(die), kept) << "die " << die + 1;
            EXPECT_EQ(DieDashed(die), freed) << "die " << die + 1;
        }
        EXPECT_TRUE(RollButtonRinged());

        // the marks followed: each dashed die clicked free, each ringed one held
        for (int die = 0; die < DICE_COUNT; ++die) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), die) != c.kept.end();
            if (kept != (Turn().diceData.Die[die].selected != 0))
                Click(DIE_POINT[static_cast<std::size_t>(die)].x + 25, DIE_POINT[static_cast<std::size_t>(die)].y + 25);
        }
        EXPECT_EQ(MarkedPixels(), 0);
        for (int die = 0; die < DICE_COUNT; ++die)
            EXPECT_EQ(Turn().diceData.Die[die].selected != 0,
                      std::find(c.kept.begin(), c.kept.end(), die) != c.kept.end())
                << "die " << die + 1;
    }
}

// The words are read in a message beside the board, or where the screen has no room
// for that, clear of every mark; the message stays a message box, which a screen reader reads.
TEST_F(Hint, ItsMessageLeavesWhatItMarksInView)
{
    StartGame({"Ann", "", "", ""}, TRIPLE_MODE, {0});
    Throw({5, 5, 1, 6, 2});
    Hold({2});
    QRect message;
    AnswerNextMessageBox([&message](QMessageBox* box) {
        message = box->frameGeometry();
        box->button(QMessageBox::Ok)->click();
    });
    QMenu* menu = OpenGameMenu();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(frame->Action(CM_HINT)).center());
    ASSERT_FALSE(message.isEmpty());
    const auto onScreen = [this](const TRect& rect) {
        return QRect(window->mapToGlobal(QPoint(rect.left - 5, rect.top - 5)), QSize(rect.Width() + 10, rect.Height() + 10));
    };
    for (const int die : {0, 1, 2})
        EXPECT_FALSE(message.intersects(onScreen(DieRectOf(die)))) << "die " << die + 1;
    EXPECT_FALSE(message.intersects(onScreen(ROLL_RECT)));
    const QRect screen = frame->screen()->availableGeometry();
    const QRect board = frame->frameGeometry();
    const bool roomBeside = screen.right() - board.right() >= message.width() ||
                            board.left() - screen.left() >= message.width() ||
                            screen.bottom() - board.bottom() >= message.height() ||
                            board.top() - screen.top() >= message.height();
    if (roomBeside) {
        EXPECT_FALSE(message.intersects(board));
    }
    EXPECT_TRUE(screen.contains(message));
}

TEST_F(Hint, AfterTheLastThrowTheBoxOfTheBestScoreIsMarked)
{
    struct Case {
        int mode;
        std::vector<std::pair<int, int>> open;
        std::vector<int> faces;
        int col;
        int row;
        const char* words;
    };
    const Case cases[] = {
        // one box left: the throw's own score
        {SINGLE_MODE, {{0, SIXES}}, {6, 6, 2, 6, 1}, 0, SIXES, "Enter 18 in Sixes."},
        // the straight now, and the whole next turn for Chance, beat the other way round
        {SINGLE_MODE, {{0, LARGE_STRAIGHT}, {0, CHANCE}}, {2, 3, 4, 5, 6}, 0, LARGE_STRAIGHT, "Enter 40 in Large Straight."},
        // the same score counts twice in the second column
        {DOUBLE_MODE, {{0, FOURS}, {1, FOURS}}, {4, 4, 4, 4, 1}, 1, FOURS, "Enter 16 in Fours, column 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        ReopenWithANewBoard();
        StartGame({"Ann", "", "", ""}, c.mode, {0});
        FillAllBut(c.mode, c.open);
        ThirdThrowShowing(c.faces);
        const QStringList words = UseHint().split(QLatin1Char('\n'));
        ASSERT_EQ(words.size(), 2);
        EXPECT_EQ(words[0], QLatin1String(c.words));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Expected final total .*[0-9]+(\\.[0-9]{2})?$")).match(words[1]).hasMatch())
            << words[1].toStdString();
        EXPECT_TRUE(BoxMarked(c.col, c.row));
        EXPECT_FALSE(RollButtonRinged());

        ClickBox(c.col, c.row);
        EXPECT_EQ(MarkedPixels(), 0);
        EXPECT_EQ(Turn().Selection.row, c.row);
    }
}

TEST_F(Hint, OneBoxLeftExpectsWhatIsScoredPlusTheBoxsScore)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    FillAllBut(SINGLE_MODE, {{0, CHANCE}});
    Probe().Game().PlayerData[0].ScoreInfo[0].ScoreData[THREE_OF_A_KIND] = 17;
    Probe().DrawBoard();
    ThirdThrowShowing({6, 5, 4, 3, 3});
    EXPECT_EQ(UseHint(), QStringLiteral("Enter 21 in Chance.\nExpected final total with best play: 38.00"));
}

// The same game played twice, the second time with a hint before every step.
TEST_F(Hint, ChangesNothingOfTheGameAndLeavesTheBoardAsItWouldBe)
{
    struct Seen {
        QImage board;
        GameImage game;
    };
    const auto play = [this](bool hinted) {
        std::vector<Seen> seen;
        const auto step = [&](auto action) {
            if (hinted) {
                const GameImage before = Stored();
                UseHint();
                EXPECT_GT(MarkedPixels(), 0);
                EXPECT_EQ(Stored(), before) << "the hint itself changes nothing";
            }
            action();
            seen.push_back({window->Image().copy(), Stored()});
        };
        StartGame({"Ann", "Bob", "", ""}, DOUBLE_MODE, {0, 0});
        step([this] { Throw({3, 3, 5, 1, 3}); });
        step([this] { Click(DIE_POINT[3].x + 25, DIE_POINT[3].y + 25); });
        step([this] { Throw({2, 6, 2, 6}); });
        step([this] { ClickBox(1, THREES); });
        step([this] { Click(END_RECT.left + 10, END_RECT.top + 10); });
        step([this] { Throw({6, 6, 6, 6, 6}); });
        return seen;
    };
    const std::vector<Seen> plain = play(false);
    ReopenWithANewBoard();
    const std::vector<Seen> hinted = play(true);
    ASSERT_EQ(plain.size(), hinted.size());
    for (std::size_t k = 0; k < plain.size(); ++k) {
        EXPECT_EQ(hinted[k].game, plain[k].game) << "after step " << k;
        EXPECT_EQ(hinted[k].board, plain[k].board) << "after step " << k;
    }
}

TEST_F(Hint, MarksAreDrawnAgainWhenTheSystemRepaintsAndGoWithTheHallOfFame)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    EXPECT_TRUE(UseHint().startsWith(QStringLiteral("Throw the dice.\nExpected final total with best play: ")));
    ASSERT_TRUE(RollButtonRinged());
    // the ring painted over, and the board exposed as when a window over it goes
    QTest::qWait(20);
    Mark(TRect(ROLL_RECT.left - 5, ROLL_RECT.top, ROLL_RECT.left, ROLL_RECT.bottom), colors::WHITE);
    QTest::qWait(20);
    ASSERT_FALSE(RollButtonRinged());
    window->update();
    EXPECT_TRUE(QTest::qWaitFor([this] { return RollButtonRinged(); }, 2000)) << "an exposed board shows the hint still";
    window->Command(CM_HIGHSCORE);
    Click(OK_RECT.left + 10, OK_RECT.top + 10);
    EXPECT_EQ(MarkedPixels(), 0) << "showing the hall of fame was the player's next action";
}

}  // namespace
