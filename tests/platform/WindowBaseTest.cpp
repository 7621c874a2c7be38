// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpViewer.h"
#include "platform/WindowBase.h"

#include <QDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window that notes what TWindow hands to its virtual handlers, so the tests can send real Qt
// events and compare the results.
class Recorder : public TWindow {
public:
    Recorder() { resize(100, 80); }

    std::vector<TPoint> presses;
    std::vector<unsigned> ticks;
    int paints = 0;

    // Draws outside a paint event, through a client context, so paints must not grow because of
    // it.
    void Draw() { CreateClientDC()->Rectangle(TRect(10, 10, 20, 20)); }

protected:
    void EvLButtonDown(unsigned, TPoint& point) override { presses.push_back(point); }
    void EvTimer(unsigned timerId) override { ticks.push_back(timerId); }
    void Paint(DrawContext&, bool, TRect&) override { ++paints; }
};

TEST(WindowBase, RoutesLeftPressesButNotTheSecondPressOfADoubleClick)
{
    Recorder window;
    window.show();
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(12, 34));
    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(1, 1));
    // a quick double click: a press, then a double-click press that is not one
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(5, 6));
    // Two presses remain of four actions: the right click and the double-click press leave no
    // entry.
    ASSERT_EQ(window.presses.size(), 2u);
    EXPECT_EQ(window.presses[0], TPoint(12, 34));
    EXPECT_EQ(window.presses[1], TPoint(5, 6));
}

TEST(WindowBase, DeliversTicksUnderOurTimerIdUntilKilled)
{
    Recorder window;
    ASSERT_TRUE(window.SetTimer(7, 5));
    EXPECT_TRUE(window.TimerRunning(7));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.ticks.size() >= 2; }, 2000));
    window.KillTimer(7);
    EXPECT_FALSE(window.TimerRunning(7));
    // The count is taken after the kill, so any later growth is a tick from a timer that should be
    // gone.
    const std::size_t seen = window.ticks.size();
    QTest::qWait(30);
    EXPECT_EQ(window.ticks.size(), seen);
    EXPECT_GE(seen, 2u);
    EXPECT_EQ(window.ticks.front(), 7u);
}

TEST(WindowBase, SystemPaintRequestsRunPaintButFlushingOurDrawingDoesNot)
{
    Recorder window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.paints > 0; }, 2000));
    // The window system may ask for more than one paint on showing, so later checks compare with
    // this count instead of a fixed number.
    const int afterShow = window.paints;
    EXPECT_GE(afterShow, 1);
    window.Draw();
    // Handling events here gives a repaint caused by the flush its chance to reach Paint before
    // the count is compared.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    EXPECT_EQ(window.paints, afterShow);
    window.update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.paints > afterShow; }, 2000));
    EXPECT_EQ(window.paints, afterShow + 1);
}

TEST(HelpFile, IsLookedUpInTheWorkingFolderFirstAndInTheProgramLast)
{
    const QStringList path = HelpViewer::SearchPath(QStringLiteral("X.hlp"));
    ASSERT_EQ(path.size(), 4);
    EXPECT_EQ(path.front(), QDir::current().filePath(QStringLiteral("X.hlp")));
    // A path starting with ":/" names a Qt resource built into the program, which serves as the
    // last resort when no folder holds the file.
    EXPECT_EQ(path.back(), QStringLiteral(":/help/X.hlp"));
    EXPECT_TRUE(HelpViewer::Locate(QStringLiteral("no-such-file.hlp")).isEmpty());
}

}  // namespace
