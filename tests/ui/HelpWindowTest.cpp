// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpViewer.h"
#include "storage/StoredFiles.h"
#include "ui/shell/QNFrame.h"
#include "tests/support/PersonInput.h"
#include "tests/support/ShownHelp.h"
#include "tests/ui/WindowFixture.h"

#include <QScrollBar>
#include <QTextBrowser>

namespace {

// The help beside the board in its frame, opened by F1 and reached as the window
// system reaches a window: clicks and keys that a window blocked by a dialog never gets.
class HelpBesideTheBoard : public WindowFixture {
protected:
    void SetUp() override
    {
        OpenWindow();
        frame = std::make_unique<QNFrame>(window.release());
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        frame.reset();
    }

    QTextBrowser* OpenHelp()
    {
        PressKey(frame.get(), Qt::Key_F1);
        QTextBrowser* viewer = ShownHelp();
        EXPECT_NE(viewer, nullptr);
        if (viewer) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
        }
        return viewer;
    }

    // a click into the help's text, then End and Home: how far End left it short of the
    // bottom (which the text's layout, finished meanwhile, may have moved), and where Home left it
    static std::pair<int, int> ReadWithClickAndKeys(QTextBrowser* viewer)
    {
        QTest::mouseClick(viewer->window()->windowHandle(), Qt::LeftButton, {}, viewer->viewport()->geometry().center());
        // the window manager activates the window clicked into
        viewer->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(viewer->window(), 1000));
        QTest::keyClick(viewer->window()->windowHandle(), Qt::Key_End);
        const int shortOfTheBottom = viewer->verticalScrollBar()->maximum() - viewer->verticalScrollBar()->value();
        QTest::keyClick(viewer->window()->windowHandle(), Qt::Key_Home);
        return {shortOfTheBottom, viewer->verticalScrollBar()->value()};
    }

    std::unique_ptr<QNFrame> frame;
};

TEST_F(HelpBesideTheBoard, TakesClicksAndKeysWhileTheNewGameDialogAndTheClosingQuestionAreOpen)
{
    QTextBrowser* viewer = OpenHelp();
    ASSERT_NE(viewer, nullptr);
    ASSERT_GT(viewer->verticalScrollBar()->maximum(), 0);

    // read beside the new-game dialog, then type a name there and start the game
    std::pair<int, int> besideTheDialog;
    dice.Push(0);
    WhenModalOpens(
        [&](QWidget* dialog) {
            besideTheDialog = ReadWithClickAndKeys(viewer);
            // back to the dialog, as a click on it would go; the offscreen platform loses the
            // activation that comes while the menu that opened the dialog still closes
            QApplication::setActiveWindow(dialog);
            TypeInto(dialog, QStringLiteral("Ann"));
            PressKey(dialog, Qt::Key_Return);
        },
        [](QWidget* modal) { return qobject_cast<InputDialog*>(modal) != nullptr; });
    PressKey(frame.get(), Qt::Key_G, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_N);
    EXPECT_EQ(besideTheDialog, std::make_pair(0, 0));

    // read beside "Save the Game?", which the window manager's close brings up
    std::pair<int, int> besideTheQuestion;
    WhenModalOpens(
        [&](QWidget* question) {
            besideTheQuestion = ReadWithClickAndKeys(viewer);
            PressKey(question, Qt::Key_N);
        },
        [](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            return box && box->text() == QStringLiteral("Save the Game?");
        });
    CloseAsWindowSystem(frame.get());
    EXPECT_EQ(besideTheQuestion, std::make_pair(0, 0));
}

// What the help says of damaged files names the files the program keeps them in.
TEST_F(HelpBesideTheBoard, NamesTheFilesADamagedFileIsKeptAs)
{
    QTextBrowser* viewer = OpenHelp();
    ASSERT_NE(viewer, nullptr);
    const QString help = viewer->toPlainText();
    for (const char* file : {LAST_PLAYERS_FILE, HALL_OF_FAME_FILE})
        EXPECT_TRUE(help.contains(QLatin1String(file) + QLatin1String(DAMAGED_SUFFIX))) << file;
    EXPECT_TRUE(help.contains(QStringLiteral("A damaged saved game is reported")));
}

// The help opens with the focus in its text, read line by line by a caret as a document is,
// and closes with Escape or Ctrl+W, giving the board back its keys.
TEST_F(HelpBesideTheBoard, IsReadByItsCaretAndClosesWithEscapeOrCtrlW)
{
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Escape, Qt::KeyboardModifiers()},
                                         std::pair{Qt::Key_W, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        QTextBrowser* viewer = OpenHelp();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer->window()));
        ASSERT_EQ(QApplication::focusWidget(), viewer);
        const int firstLine = viewer->textCursor().blockNumber();
        PressKey(viewer, Qt::Key_Down);
        PressKey(viewer, Qt::Key_Down);
        EXPECT_GT(viewer->textCursor().blockNumber(), firstLine);
        const QPointer<QTextBrowser> open(viewer);
        PressKey(viewer, key, modifiers);
        QTRY_VERIFY_WITH_TIMEOUT(open.isNull() || !open->isVisible(), 2000);
    }
}

// Beside what it helps with where the screen has room, narrowed to stand beside it where
// that is what it takes, beside a dialog moved aside as little as makes room; else as near as
// fits. With its border and caption, the help lies within the screen's area for windows.
TEST(HelpPlacement, BesideWhatItHelpsWithWhereThereIsRoomAndAlwaysOnTheScreen)
{
    struct Case {
        const char* what;
        QRect available;
        QRect beside;
        bool mayMove;  // a dialog, not the program's own window
        QRect help;
        QPoint besideAt;
    };
    const QSize full(560, 480);
    const QSize low(560, 432);
    for (const Case& c :
         {Case{"on the right", {0, 0, 1920, 1080}, {100, 50, 510, 420}, false, {{610, 50}, full}, {100, 50}},
          Case{"on the left", {0, 0, 1920, 1080}, {1300, 50, 510, 420}, false, {{724, 50}, full}, {1300, 50}},
          Case{"as near as fits", {0, 0, 1024, 768}, {257, 174, 510, 420}, false, {{0, 174}, full}, {257, 174}},
          Case{"below a panel", {0, 24, 1024, 744}, {257, 0, 510, 420}, false, {{0, 24}, full}, {257, 0}},
          Case{"a screen away from the origin", {1920, 300, 1024, 768}, {2177, 474, 510, 420}, false,
               {{1920, 474}, full}, {2177, 474}},
          Case{"low on the screen", {0, 0, 1920, 1080}, {100, 900, 510, 420}, false, {{610, 552}, full}, {100, 900}},
          Case{"narrowed into the wider room beside a dialog", {0, 0, 1024, 768}, {377, 250, 272, 230}, true,
               {{0, 240}, QSize(361, 480)}, {377, 250}},
          Case{"narrowed beside the board", {0, 0, 1280, 1024}, {377, 300, 526, 440}, false,
               {{903, 300}, QSize(361, 480)}, {377, 300}},
          Case{"beside a dialog moved aside", {0, 0, 640, 480}, {184, 120, 272, 240}, true,
               {{272, 0}, QSize(352, 432)}, {0, 120}},
          Case{"over the far side of a dialog too wide to stand beside", {0, 0, 640, 480}, {100, 100, 460, 300}, true,
               {{304, 0}, QSize(320, 432)}, {0, 100}},
          Case{"the program's own window is not moved", {0, 0, 640, 480}, {57, 0, 526, 458}, false,
               {{0, 0}, low}, {57, 0}}}) {
        const QSize size = HelpViewer::SizeOn(c.available);
        const HelpViewer::Placement placed = HelpViewer::PlaceBeside(c.available, c.beside, size, c.mayMove);
        EXPECT_EQ(placed.help, c.help) << c.what;
        EXPECT_EQ(placed.beside, c.besideAt) << c.what;
        const QRect outer(placed.help.topLeft(), placed.help.size() + QSize(16, 48));
        EXPECT_TRUE(c.available.contains(outer)) << c.what;
        // a dialog is never covered where the screen has room for it and the narrowest help,
        // and stays on the screen where it is moved
        if (c.mayMove && c.beside.width() + HelpViewer::NARROWEST + 16 <= c.available.width()) {
            EXPECT_FALSE(outer.intersects(QRect(placed.beside, c.beside.size()))) << c.what;
            EXPECT_TRUE(c.available.contains(QRect(placed.beside, c.beside.size()))) << c.what;
        }
    }
}

}  // namespace
