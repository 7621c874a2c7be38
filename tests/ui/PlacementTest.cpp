// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/storage/TempFolder.h"
#include "ui/board/BoardLayout.h"
#include "ui/dialogs/InputDialog.h"
#include "ui/shell/QNFrame.h"
#include "ui/window/QNWindow.h"
#include "platform/HelpViewer.h"
#include "tests/support/PersonInput.h"
#include "tests/support/ShownHelp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// The frame placed on the desktop's screens and shown, as the program starts it.
struct PlacedFrame {
    TempFolder folder;
    QNFrame frame{new QNWindow(nullptr, folder.path.string())};

    PlacedFrame()
    {
        frame.Place();
        frame.show();
    }
};

// Runs on a desktop whose primary screen, 1024 x 768 at a scale factor of 2, lies right
// of and below another's origin, and the other, 1024 x 600, holds the frame no better
// (frame_on_a_moved_screen_at_ratio_two sets it up).
TEST(OnAMovedScreen, TheFrameLiesOnThePrimaryScreenWithItsMenuBar)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_GT(QGuiApplication::screens().size(), 1);
    ASSERT_NE(screen->geometry().topLeft(), QPoint(0, 0));
    ASSERT_EQ(screen->devicePixelRatio(), 2.0);
    const QRect available = screen->availableGeometry();

    PlacedFrame started;
    QNFrame& frame = started.frame;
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
    PlacedFrame started;
    QNFrame& frame = started.frame;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(frame.windowHandle(), Qt::Key_F1);
    QWidget* help = ShownHelpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_EQ(help->screen(), screen);
    EXPECT_TRUE(screen->availableGeometry().contains(help->frameGeometry()))
        << help->frameGeometry().x() << "," << help->frameGeometry().y() << " " << help->frameGeometry().width() << "x"
        << help->frameGeometry().height();
    help->close();
}

// F1 in the new-game dialog on a screen too narrow for the help beside the board (each run
// gives the primary screen a size: 1024 x 768, 640 x 480): the help opens beside the dialog,
// over none of its fields and buttons, and within the screen's area for windows.
TEST(OnANarrowScreen, TheHelpFromTheNewGameDialogCoversNoneOfItsFieldsAndButtons)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    TempFolder folder;
    QNFrame frame(new QNWindow(nullptr, folder.path.string()));
    frame.Place();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    QRect help;
    std::vector<std::pair<QString, QRect>> controls;
    bool answered = false;
    WhenModalOpens(
        [&](QWidget* dialog) {
            // the offscreen platform loses the activation that comes while the menu that
            // opened the dialog still closes: back to the dialog, as a click on it would go
            QApplication::setActiveWindow(dialog);
            PressKey(dialog, Qt::Key_F1);
            if (QWidget* shown = ShownHelpWindow())
                help = shown->frameGeometry();
            for (QWidget* control : dialog->findChildren<QWidget*>())
                if (control->isVisible() && (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractButton*>(control)))
                    controls.emplace_back(control->objectName(), QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
            EXPECT_TRUE(available.contains(dialog->frameGeometry()));
            PressKey(dialog, Qt::Key_Escape);
            answered = true;
        },
        [](QWidget* modal) { return qobject_cast<InputDialog*>(modal) != nullptr; });
    PressKey(&frame, Qt::Key_G, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_N);
    ASSERT_TRUE(answered);

    ASSERT_FALSE(help.isEmpty()) << "no help opened";
    EXPECT_TRUE(available.contains(help));
    EXPECT_GE(help.width(), HelpViewer::NARROWEST);
    ASSERT_FALSE(controls.empty());
    for (const auto& [name, control] : controls)
        EXPECT_FALSE(help.intersects(control)) << name.toStdString() << " lies under the help on " << available.width()
                                               << " x " << available.height();
}

// Runs on a desktop whose primary screen, 800 x 600 at a scale factor of 2, is too small for
// the frame, beside one of 1504 x 1024 that holds it (frame_on_two_screens_at_ratio_two).
TEST(OnTwoScreens, TheFrameOpensWholeOnTheScreenThatHoldsIt)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QScreen* wide = screens.constFirst() == primary ? screens.constLast() : screens.constFirst();
    ASSERT_EQ(primary->geometry().size(), QSize(400, 300));
    ASSERT_EQ(wide->geometry().size(), QSize(752, 512));

    PlacedFrame started;
    QNFrame& frame = started.frame;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    const QRect placed = frame.frameGeometry();
    std::cout << "frame " << placed.width() << "x" << placed.height() << " at " << placed.x() << "," << placed.y()
              << " on the screen at " << wide->geometry().x() << "," << wide->geometry().y() << " of "
              << wide->geometry().width() << "x" << wide->geometry().height() << " (the primary: "
              << primary->geometry().width() << "x" << primary->geometry().height() << ")\n";
    EXPECT_TRUE(wide->availableGeometry().contains(placed));
    EXPECT_EQ(frame.screen(), wide);
    EXPECT_EQ(placed.left(), wide->geometry().left() + (wide->geometry().width() - CLIENT_WIDTH) / 2);
}

}  // namespace
