// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/QNFrame.h"
#include "tests/ui/WindowFixture.h"
#include "tests/support/ShownHelp.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>

#include <map>
#include <string>

namespace {

// what the game below enters in each row, "Ones" to "Chance"
constexpr std::array<int, ROW_COUNT> EXPECTED_ROWS{5, 10, 15, 20, 25, 30, 30, 30, 25, 30, 40, 50, 30};

// The board in its frame, played by keys sent to whatever has the focus.
class Keyboard : public WindowFixture {
protected:
    void SetUp() override
    {
        OpenWindow();
        board = window.get();
        frame = std::make_unique<QNFrame>(window.release());
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        ASSERT_EQ(QApplication::focusWidget(), board);
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        frame->hide();
    }

    // where a key goes: the open popup menu, else the focus of the open dialog, else the focus
    static QWidget* KeyTarget()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // a dialog takes keys once the window system has made it the active window
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
            QCoreApplication::processEvents();
            return modal->focusWidget() ? modal->focusWidget() : modal;
        }
        // a closed dialog gives the frame back its focus, once a window manager activates it
        return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::topLevelWidgets().isEmpty() ? nullptr : FrameFocus();
    }
    static QWidget* FrameFocus()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* frame = qobject_cast<QMainWindow*>(top); frame && frame->isVisible())
                return frame->focusWidget();
        return nullptr;
    }
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = KeyTarget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
    static void Type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(KeyTarget(), c.toLatin1());
    }

    // the keys of a turn by name, each throw key followed by the ticks of one whole throw
    void PressKeys(const std::string& keys, std::vector<std::vector<int>>& throws)
    {
        static const std::map<std::string, int> named{
            {"1", Qt::Key_1},         {"2", Qt::Key_2},       {"3", Qt::Key_3},         {"4", Qt::Key_4},
            {"5", Qt::Key_5},         {"R", Qt::Key_R},       {"Space", Qt::Key_Space}, {"E", Qt::Key_E},
            {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down}, {"Left", Qt::Key_Left},   {"Right", Qt::Key_Right},
            {"Return", Qt::Key_Return},
        };
        std::size_t from = 0;
        while (from < keys.size()) {
            const std::size_t to = std::min(keys.find(' ', from), keys.size());
            const std::string name = keys.substr(from, to - from);
            from = to + 1;
            const bool throwKey = name == "R" || name == "Space";
            if (throwKey) {
                ASSERT_FALSE(throws.empty()) << "no faces for the throw";
                for (std::size_t die = 0; die < throws.front().size(); ++die)
                    dice.Push(0);  // every free die rolls five times
            }
            Press(named.at(name));
            if (throwKey) {
                Settle(throws.front());
                throws.erase(throws.begin());
            }
        }
    }
    // the ticks of a throw that was started: the free dice, in board order, come to rest on faces
    void Settle(const std::vector<int>& faces)
    {
        ASSERT_TRUE(board->Throwing());
        for (int tick = 0; tick < 5; ++tick) {
            for (const int face : faces)
                dice.Push(face - 1);
            QNWindowProbe(*board).Tick();
        }
        ASSERT_FALSE(board->Throwing());
    }
    // New by keys: the Game menu by its mnemonic, New by its own, then the dialog by keys alone
    void NewGameByKeys(const QString& name, int modeSteps)
    {
        dice.Push(0);
        WhenModalOpens([name, modeSteps](QWidget*) {
            // wherever the focus starts, Tab comes round to the first name
            for (int tab = 0; tab < 8 && KeyTarget()->accessibleName() != QStringLiteral("Player 1 name"); ++tab)
                Press(Qt::Key_Tab);
            Type(name);
            for (int tab = 0; tab < 4; ++tab)
                Press(Qt::Key_Tab);
            for (int step = 0; step < modeSteps; ++step)
                Press(Qt::Key_Up);
            Press(Qt::Key_Return);
        });
        Press(Qt::Key_G, Qt::AltModifier);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        Press(Qt::Key_N);
    }
    const TurnMgr& Turn() const { return board->Game()->turnMgr; }

    QNWindow* board = nullptr;
    std::unique_ptr<QNFrame> frame;
};

TEST_F(Keyboard, WholeSingleGameByKeysAloneEndsInTheHallOfFame)
{
    NewGameByKeys(QStringLiteral("Ann"), 2);
    ASSERT_NE(board->Game(), nullptr);
    ASSERT_EQ(board->Game()->Mode, 1);
    ASSERT_EQ(KeyTarget(), board);

    // one row per turn, from "Ones" down to "Chance": the keys, and the faces of each throw's free dice
    struct TurnKeys {
        const char* keys;
        std::vector<std::vector<int>> throws;
    };
    const TurnKeys game[] = {
        {"E 1 Return Space Return E", {{1, 1, 1, 1, 1}}},  // E and 1 wait for a throw; Return shows the cursor
        {"R 1 2 R Down Return E", {{2, 2, 3, 4, 5}, {2, 2, 2}}},       // two dice held, three thrown again
        {"Space Down Up Return Down Return E", {{3, 3, 3, 3, 3}}},     // the filled Twos takes nothing
        {"Space Down Left Right Return E", {{4, 4, 4, 4, 4}}},         // one column: nowhere to go sideways
        {"Space Down Return E", {{5, 5, 5, 5, 5}}},
        {"R 1 3 5 R 2 4 R Down Return E", {{6, 1, 6, 1, 6}, {6, 6}, {}}},  // the third throw with all held
        {"Space Down Return E", {{6, 6, 6, 6, 6}}},
        {"Space Down Return E", {{6, 6, 6, 6, 6}}},
        {"Space Down Return E", {{2, 2, 3, 3, 3}}},
        {"Space Down Return E", {{1, 2, 3, 4, 6}}},
        {"Space Down Return Down Return Up Return E", {{2, 3, 4, 5, 6}}},  // the entry moves and comes back
        {"Space Down Return E", {{6, 6, 6, 6, 6}}},
        {"Space Down Return", {{6, 6, 6, 6, 6}}},
    };
    for (std::size_t turn = 0; turn < std::size(game); ++turn) {
        std::vector<std::vector<int>> throws = game[turn].throws;
        PressKeys(game[turn].keys, throws);
        ASSERT_TRUE(throws.empty()) << "turn " << turn;
        if (turn + 1 < std::size(game)) {
            ASSERT_EQ(board->Game()->TurnCount, static_cast<int>(turn) + 2) << "turn " << turn;
            EXPECT_EQ(board->Game()->PlayerData[0].ScoreInfo[0].ScoreData[turn], EXPECTED_ROWS[turn]) << "turn " << turn;
        }
    }
    QString finalTotal;
    WhenModalOpens([&finalTotal](QWidget* modal) {
        finalTotal = modal->findChild<QLabel*>(QStringLiteral("text411"))->text();
        Press(Qt::Key_Return);
    });
    Press(Qt::Key_E);
    EXPECT_EQ(finalTotal, QStringLiteral("  375"));
    EXPECT_EQ(board->Game(), nullptr);
    EXPECT_EQ(board->HallOfFame().Info[0][0].Score, 375);
    EXPECT_STREQ(board->HallOfFame().Info[0][0].Name, "Ann");
    EXPECT_EQ(board->Image().pixelColor(250, 200), colors::BLACK);  // the hall of fame fills the window
}

TEST_F(Keyboard, KeysAreRefusedWhileTheDiceRollAndOverTheHallOfFame)
{
    NewGameByKeys(QStringLiteral("Ann"), 2);
    std::vector<std::vector<int>> throws{{1, 2, 3, 4, 6}};
    PressKeys("Space Return Return", throws);  // the cursor shows on "Ones", which takes the 1
    ASSERT_EQ(Turn().enable.EndSel, 1);
    for (int die = 0; die < DICE_COUNT; ++die)
        dice.Push(0);
    Press(Qt::Key_R);
    ASSERT_TRUE(board->Throwing());

    struct Refused {
        int key;
        const char* what;
    };
    // while the dice roll only the throw key acts, as only the roll button takes a click
    for (const Refused& key : {Refused{Qt::Key_1, "hold"}, Refused{Qt::Key_5, "hold"}, Refused{Qt::Key_E, "end"},
                               Refused{Qt::Key_Return, "enter"}}) {
        Press(key.key);
        EXPECT_TRUE(board->Throwing()) << key.what;
        EXPECT_EQ(Turn().diceData.Die[0].selected + Turn().diceData.Die[4].selected, 0) << key.what;
        EXPECT_EQ(board->Game()->TurnCount, 1) << key.what;
        EXPECT_EQ(Turn().Selection.row, -1) << key.what;
    }
    Settle({2, 2, 2, 2, 2});

    // over the hall of fame the board's keys do nothing and leave the screen as it is; Return is its OK
    board->Command(CM_HIGHSCORE);
    const QImage hallOfFame = board->Image().copy();
    for (const int key : {Qt::Key_R, Qt::Key_Space, Qt::Key_1, Qt::Key_E, Qt::Key_Down, Qt::Key_Left}) {
        Press(key);
        EXPECT_FALSE(board->Throwing()) << key;
        EXPECT_EQ(Turn().diceData.Die[0].selected, 0) << key;
        EXPECT_EQ(board->Game()->TurnCount, 1) << key;
        EXPECT_EQ(board->Image(), hallOfFame) << key;
    }
    EXPECT_EQ(board->Cursor().row, 0);
    Press(Qt::Key_Return);
    EXPECT_EQ(board->IsHsSelected(), 0);
    EXPECT_EQ(board->Image().pixelColor(250, 200), colors::WHITE);
}

TEST_F(Keyboard, BoxCursorIsDrawnOnceAKeyMovesItAndGoesAtTheNextClick)
{
    NewGameByKeys(QStringLiteral("Ann"), 0);  // Triple
    std::vector<std::vector<int>> throws{{1, 2, 3, 4, 6}};
    PressKeys("Space", throws);
    const QImage untouched = board->Image().copy();
    EXPECT_FALSE(board->Cursor().shown);

    Press(Qt::Key_Down);  // the first key only shows the cursor where it is
    EXPECT_TRUE(board->Cursor().shown);
    EXPECT_EQ(board->Cursor().row, 0);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);  // the third column is the last
    for (int step = 0; step < 8; ++step)
        Press(Qt::Key_Down);
    EXPECT_EQ(board->Cursor().col, 2);
    EXPECT_EQ(board->Cursor().row, 8);  // "Full House"
    const TRect box = board->Cursor().Box();
    EXPECT_EQ(box, TRect(229, 211, 269, 226));
    QImage expected = untouched.copy();
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const bool ring = x < box.left + 2 || x >= box.right - 2 || y < box.top + 2 || y >= box.bottom - 2;
            if (ring)
                expected.setPixelColor(x, y, colors::BLACK);
        }
    EXPECT_EQ(board->Image(), expected);

    // a click hides it, and the mouse's board is pixel for pixel what it was
    QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(20, 360));
    EXPECT_FALSE(board->Cursor().shown);
    EXPECT_EQ(board->Image(), untouched);
    // Return with the cursor hidden shows it again, and only the next Return enters
    Press(Qt::Key_Return);
    EXPECT_EQ(Turn().Selection.row, -1);
    Press(Qt::Key_Return);
    EXPECT_EQ(Turn().Selection.row, 8);
    EXPECT_EQ(Turn().Selection.col, 2);
    EXPECT_EQ(Turn().PlayerData->ScoreInfo[2].ScoreData[8], 0);
}

TEST_F(Keyboard, MenusOpenByTheirMnemonicsAndF10AndHelpByF1)
{
    Press(Qt::Key_F10);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(qobject_cast<QMenu*>(QApplication::activePopupWidget())->title(), QStringLiteral("&Game"));
    Press(Qt::Key_Escape);
    Press(Qt::Key_Escape);
    for (const auto& [key, title] : {std::pair{Qt::Key_F, "Hall of &Fame"}, std::pair{Qt::Key_H, "&Help"}}) {
        Press(key, Qt::AltModifier);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << title;
        EXPECT_EQ(qobject_cast<QMenu*>(QApplication::activePopupWidget())->title(), QLatin1String(title));
        Press(Qt::Key_Escape);
        Press(Qt::Key_Escape);
    }
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);

    Press(Qt::Key_F1);
    QTextBrowser* viewer = ShownHelp();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("Keys")));
    viewer->window()->close();
}

TEST_F(Keyboard, NewGameDialogIsWorkedByKeysWithANameForEveryControl)
{
    QStringList visited;
    QStringList unnamed;
    WhenModalOpens([&visited, &unnamed](QWidget* modal) {
        for (QWidget* control : modal->findChildren<QWidget*>())
            if (control->focusPolicy() != Qt::NoFocus || qobject_cast<QGroupBox*>(control))
                if (QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty())
                    unnamed << control->objectName();
        // bounded, so that a Tab order without the field fails the test instead of hanging it
        for (int tab = 0; tab < 20 && KeyTarget()->accessibleName() != QStringLiteral("Player 1 name"); ++tab)
            Press(Qt::Key_Tab);
        for (int tab = 0; tab < 12; ++tab) {
            visited << QAccessible::queryAccessibleInterface(KeyTarget())->text(QAccessible::Name);
            Press(Qt::Key_Tab);
        }
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        for (int tab = 0; tab < 4; ++tab)
            Press(Qt::Key_Tab);
        Press(Qt::Key_Up);  // Triple to Double
        visited << KeyTarget()->objectName();
        Press(Qt::Key_Escape);
    });
    board->Command(CM_NEWGAME);
    EXPECT_EQ(unnamed, QStringList());
    EXPECT_EQ(visited, (QStringList{QStringLiteral("Player 1 name"), QStringLiteral("Player 2 name"),
                                    QStringLiteral("Player 3 name"), QStringLiteral("Player 4 name"),
                                    QStringLiteral("Triple"), QStringLiteral("OK"), QStringLiteral("Cancel"),
                                    // a screen reader names the kinds' boxes by their labels, and Qt gives their choice
                                    QStringLiteral("Person"), QStringLiteral("Person"), QStringLiteral("Person"),
                                    QStringLiteral("Person"),
                                    QStringLiteral("Player 1 name"), QStringLiteral("control306")}));
    EXPECT_EQ(board->NameBuffer().mode, 2);  // the arrow chose Double, which the buffer keeps after Cancel
    EXPECT_EQ(board->Game(), nullptr);
}

}  // namespace

namespace {

// After a menu, a dialog or a message closes, the keys of play work at once: the board has the focus.
TEST_F(Keyboard, BoardHasTheFocusAgainAfterEveryMenuDialogAndMessage)
{
    struct Step {
        const char* what;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        Qt::Key answer;  // the key that closes what the keys opened, if a window
    };
    const std::vector<Step> steps{
        {"F10, Escape", {{Qt::Key_F10, {}}, {Qt::Key_Escape, {}}}, Qt::Key_unknown},
        {"F10, Escape, Escape", {{Qt::Key_F10, {}}, {Qt::Key_Escape, {}}, {Qt::Key_Escape, {}}}, Qt::Key_unknown},
        {"Alt+G N, Return", {{Qt::Key_G, Qt::AltModifier}, {Qt::Key_N, {}}}, Qt::Key_Return},
        {"Alt+G N, Escape", {{Qt::Key_G, Qt::AltModifier}, {Qt::Key_N, {}}}, Qt::Key_Escape},
        {"Alt+H A, Return", {{Qt::Key_H, Qt::AltModifier}, {Qt::Key_A, {}}}, Qt::Key_Return},
        {"Alt+G H, Return", {{Qt::Key_G, Qt::AltModifier}, {Qt::Key_H, {}}}, Qt::Key_Return},
        {"Alt+F C, N", {{Qt::Key_F, Qt::AltModifier}, {Qt::Key_C, {}}}, Qt::Key_N},
    };
    for (const Step& step : steps) {
        // a game for Show Scores to show, started the first time the dialog is answered with Return
        for (int draw = 0; draw < 4; ++draw)
            dice.Push(0);
        if (step.answer != Qt::Key_unknown)
            WhenModalOpens([answer = step.answer](QWidget* modal) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
                QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, answer);
            });
        for (const auto& [key, modifiers] : step.keys)
            Press(key, modifiers);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeModalWidget(), nullptr, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(board), 2000);
        EXPECT_EQ(QApplication::focusWidget(), board) << step.what;
        DisarmModalAnswers();
    }
}

}  // namespace
