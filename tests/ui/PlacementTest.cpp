// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/storage/TempFolder.h"
#include "ui/BoardLayout.h"
#include "ui/QNFrame.h"
#include "ui/QNWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs on a desktop whose primary screen, 1024 x 768 at a scale factor of 2, lies right
// of and below another's origin (frame_on_a_moved_screen_at_ratio_two sets it up).
TEST(OnAMovedScreen, TheFrameLiesOnThePrimaryScreenWithItsMenuBar)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_GT(QGuiApplication::screens().size(), 1);
    ASSERT_NE(screen->geometry().topLeft(), QPoint(0, 0));
    ASSERT_EQ(screen->devicePixelRatio(), 2.0);
    const QRect available = screen->availableGeometry();

    TempFolder folder;
    QNFrame frame(new QNWindow(nullptr, folder.path.string()));
    frame.PlaceOn(*screen);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    const QRect placed = frame.frameGeometry();
    // the board does not fit 384 logical pixels below the menu bar: the top stays on the screen
    ASSERT_GT(placed.height(), available.height());
    EXPECT_EQ(placed.top(), available.top());
    EXPECT_EQ(placed.left(), screen->geometry().left() + (screen->geometry().width() - CLIENT_WIDTH) / 2);
    EXPECT_GE(placed.left(), available.left());
    EXPECT_LE(placed.right(), available.right());
    const QMenuBar* menuBar = frame.menuBar();
    EXPECT_TRUE(available.contains(QRect(menuBar->mapToGlobal(QPoint(0, 0)), menuBar->size())));
}

// The help, a window without a parent, opens on the frame's screen and within its area
// for windows, not where the system puts such a window (the other screen, at its origin).
TEST(OnAMovedScreen, TheHelpOpensOnTheFramesScreenWithinIt)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen->geometry().topLeft(), QPoint(0, 0));
    TempFolder folder;
    QNFrame frame(new QNWindow(nullptr, folder.path.string()));
    frame.PlaceOn(*screen);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(frame.windowHandle(), Qt::Key_F1);
    QWidget* help = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("HelpViewer") && top->isVisible())
            help = top;
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_EQ(help->screen(), screen);
    EXPECT_TRUE(screen->availableGeometry().contains(help->frameGeometry()))
        << help->frameGeometry().x() << "," << help->frameGeometry().y() << " " << help->frameGeometry().width() << "x"
        << help->frameGeometry().height();
    help->close();
}

}  // namespace
