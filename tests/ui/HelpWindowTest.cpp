// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpViewer.h"
#include "storage/StoredFiles.h"
#include "ui/QNFrame.h"
#include "tests/support/PersonInput.h"
#include "tests/ui/WindowFixture.h"

#include <QScrollBar>
#include <QTextBrowser>

namespace {

QTextBrowser* ShownHelp()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("HelpViewer") && top->isVisible())
            return top->findChild<QTextBrowser*>();
    return nullptr;
}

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

    // a click into the help's text, then End and Home: where each left it scrolled
    static std::pair<int, int> ReadWithClickAndKeys(QTextBrowser* viewer)
    {
        QTest::mouseClick(viewer->window()->windowHandle(), Qt::LeftButton, {}, viewer->viewport()->geometry().center());
        // the window manager activates the window clicked into
        viewer->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(viewer->window(), 1000));
        QTest::keyClick(viewer->window()->windowHandle(), Qt::Key_End);
        const int atEnd = viewer->verticalScrollBar()->value();
        QTest::keyClick(viewer->window()->windowHandle(), Qt::Key_Home);
        return {atEnd, viewer->verticalScrollBar()->value()};
    }

    std::unique_ptr<QNFrame> frame;
};

TEST_F(HelpBesideTheBoard, TakesClicksAndKeysWhileTheNewGameDialogAndTheClosingQuestionAreOpen)
{
    QTextBrowser* viewer = OpenHelp();
    ASSERT_NE(viewer, nullptr);
    const int bottom = viewer->verticalScrollBar()->maximum();
    ASSERT_GT(bottom, 0);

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
    EXPECT_EQ(besideTheDialog, std::make_pair(bottom, 0));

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
    EXPECT_EQ(besideTheQuestion, std::make_pair(bottom, 0));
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

// Beside the board where the screen has room, else as near as fits, never off the screen:
// with its border and caption, the help lies within the screen's area for windows.
TEST(HelpPlacement, BesideTheOwnerWhereThereIsRoomAndAlwaysOnTheScreen)
{
    struct Case {
        const char* what;
        QRect available;
        QRect owner;
        QPoint help;
    };
    const QSize help(560, 480);
    for (const Case& c : {Case{"on the right", {0, 0, 1920, 1080}, {100, 50, 510, 420}, {610, 50}},
                          Case{"on the left", {0, 0, 1920, 1080}, {1300, 50, 510, 420}, {724, 50}},
                          Case{"as near as fits", {0, 0, 1024, 768}, {257, 174, 510, 420}, {0, 174}},
                          Case{"below a panel", {0, 24, 1024, 744}, {257, 0, 510, 420}, {0, 24}},
                          Case{"a screen away from the origin", {1920, 300, 1024, 768}, {2177, 474, 510, 420},
                               {1920, 474}},
                          Case{"low on the screen", {0, 0, 1920, 1080}, {100, 900, 510, 420}, {610, 552}}}) {
        const QPoint at = HelpViewer::PlaceOn(c.available, c.owner, help);
        EXPECT_EQ(at, c.help) << c.what;
        EXPECT_TRUE(c.available.contains(QRect(at, help + QSize(16, 48)))) << c.what;
    }
}

}  // namespace
