// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/storage/TempFolder.h"
#include "ui/BoardLayout.h"
#include "ui/InputDialog.h"
#include "ui/QNFrame.h"
#include "ui/QNWindow.h"
#include "platform/HelpViewer.h"
#include "tests/support/PersonInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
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

// F1 in the new-game dialog on a screen too narrow for the help beside the board (each run
// gives the primary screen a size: 1024 x 768, 640 x 480): the help opens beside the dialog,
// over none of its fields and buttons, and within the screen's area for windows.
TEST(OnANarrowScreen, TheHelpFromTheNewGameDialogCoversNoneOfItsFieldsAndButtons)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    TempFolder folder;
    QNFrame frame(new QNWindow(nullptr, folder.path.string()));
    frame.PlaceOn(*screen);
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
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QStringLiteral("HelpViewer") && top->isVisible())
                    help = top->frameGeometry();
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

}  // namespace
