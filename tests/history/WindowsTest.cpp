// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics and the review windows as a player reaches them: by keys, on a
// 640 x 480 screen, every figure named for a screen reader.

#include "tests/advisor/Tables.h"
#include "tests/history/Histories.h"
#include "tests/storage/TempFolder.h"
#include "tests/support/PersonInput.h"
#include "ui/history/HistoryWords.h"
#include "ui/history/ReviewWindow.h"
#include "ui/history/StatisticsWindow.h"

#include <QAccessible>
#include <QChartView>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Drives the two windows with key presses and compares what a screen reader would be given with
// figures worked out from a few small games. Spoken reads a cell's accessible text and Plots
// collects the charts, whose descriptions have to follow the chosen row. The statistics test runs
// as one session, from choosing a row through asking for a review and exporting to closing, so
// each step depends on the ones before it. The last test needs no window and compares the messages
// for each kind of history failure word for word.
QString Spoken(const QTableWidget& table, int row, int column)
{
    return table.item(row, column)->data(Qt::AccessibleTextRole).toString();
}

std::vector<QChartView*> Plots(QWidget& window)
{
    // The tests index this list, so they depend on the order in which the window's charts are
    // found: in the statistics window the spread first, then the totals over time.
    const QList<QChartView*> views = window.findChildren<QChartView*>();
    return {views.begin(), views.end()};
}

TEST(StatisticsWindow, TheArrowsChooseARowAndThePlotsFollowIt)
{
    TempFolder folder;
    HistoryDatabase history(folder / HISTORY_FILE);
    ASSERT_TRUE(history.RecordAll(std::vector<GameRecord>{TotalsOnly("Ada", SINGLE_MODE, 250, 30, true),
                                                          TotalsOnly("Ada", SINGLE_MODE, 200, 10),
                                                          TotalsOnly("Bo", DOUBLE_MODE, 500, 20)})
                    .Ok());
    StatisticsWindow window(history);
    window.show();
    // The focus and the keys below need a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 2000));
    EXPECT_LE(window.frameGeometry().width(), 640);
    EXPECT_LE(window.frameGeometry().height(), 480);

    auto* table = window.findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    // The table has the focus without a key pressed, so the arrows work at once.
    EXPECT_EQ(FocusIn(&window), table);
    // (250 + 200) / 2 = 225, and against the optimum 225 - 246.09 = -21.09, spoken as -21.1.
    EXPECT_EQ(Spoken(*table, 0, 3), QStringLiteral("Average total: 225.0"));
    EXPECT_EQ(Spoken(*table, 0, 8), QStringLiteral("Average against the best play's expected total: -21.1"));
    const std::vector<QChartView*> plots = Plots(window);
    ASSERT_EQ(plots.size(), 2u);
    EXPECT_EQ(plots[0]->accessibleName(), QStringLiteral("Spread of final totals"));
    EXPECT_EQ(plots[1]->accessibleName(), QStringLiteral("Final totals over time"));
    EXPECT_TRUE(plots[0]->accessibleDescription().contains(QStringLiteral("Ada, Single over 2 games")))
        << plots[0]->accessibleDescription().toStdString();
    EXPECT_TRUE(plots[1]->accessibleDescription().contains(QStringLiteral("best play, 246.09, is marked")));

    PressKey(&window, Qt::Key_Down);
    EXPECT_EQ(window.ChosenRow(), 1);
    EXPECT_TRUE(plots[0]->accessibleDescription().contains(QStringLiteral("Bo, Double over 1 games")));
    // no optimum is known for two columns
    EXPECT_FALSE(plots[0]->accessibleDescription().contains(QStringLiteral("is marked")));

    // The spy has to be listening before the key is pressed, or the request would be missed.
    QSignalSpy asked(&window, &StatisticsWindow::reviewRequested);
    PressKey(&window, Qt::Key_R, Qt::AltModifier);
    // a mnemonic clicks its button after a moment, as a click shows
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.count() == 1; }, 2000));
    // The signal carries the game's id. Looking it up shows that the request is for the chosen
    // row's player, not for the first row.
    EXPECT_EQ(history.Game(asked[0][0].toLongLong())->seats[0].name, "Bo");

    // the export: a folder typed into the dialog, Return, and the message read
    TempFolder target;
    // Armed before the export key is pressed, because a modal dialog takes the input until it is
    // answered. The test on QFileDialog at the end keeps this answer from being spent on another
    // modal window, such as the message that follows.
    WhenModalOpens(
        [&](QWidget* dialog) {
            // the folder's name typed where the dialog puts the focus once it is up
            EXPECT_TRUE(QTest::qWaitFor(
                [dialog] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog; }, 2000));
            TypeInto(dialog, QString::fromStdString(target.path.string()));
            PressKey(dialog, Qt::Key_Return);
        },
        [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; });
    // Shared with the answer to the message box, which fills it in later, while the test waits on
    // its count.
    auto told = std::make_shared<MessageSeen>();
    AnswerMessageBox(QMessageBox::Ok, told);
    PressKey(&window, Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told->count == 1; }, 5000)) << "no message after the export";
    // Clears the armed answers so that none is left to act on a later window.
    DisarmModalAnswers();
    EXPECT_TRUE(told->text.startsWith(QStringLiteral("The history was exported: 3 games in ") + QString::fromStdString(target.path.string()))) << told->text.toStdString();
    // a heading and a line for each game; the games have no turns
    const std::vector<std::uint8_t> games = ReadBytes(target / StatisticsWindow::GAMES_CSV);
    EXPECT_EQ(std::count(games.begin(), games.end(), '\n'), 4);
    // Even without turns the file is not empty.
    EXPECT_FALSE(ReadBytes(target / StatisticsWindow::TURNS_CSV).empty());

    PressKey(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST(ReviewWindow, TheCostliestDecisionComesFirstWithBestPlay)
{
    ReviewWindow window(ChanceOfTwelveOnAFullHouse(), 0, GameTable());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 2000));
    EXPECT_LE(window.frameGeometry().width(), 640);
    EXPECT_LE(window.frameGeometry().height(), 480);
    auto* table = window.findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->accessibleName(), QStringLiteral("The costliest decisions"));
    // Row 0 is the costliest decision: 12 points in Chance where the full house was worth 25.
    EXPECT_EQ(Spoken(*table, 0, 2), QStringLiteral("Played: Chance for 12"));
    EXPECT_EQ(Spoken(*table, 0, 3), QStringLiteral("Best play: Full House for 25"));
    const std::vector<QChartView*> plots = Plots(window);
    ASSERT_EQ(plots.size(), 1u);
    EXPECT_EQ(plots[0]->accessibleName(), QStringLiteral("Expected final total along the game"));
    // The optimum of 246.09 rounded to one decimal, since the game starts with nothing lost.
    EXPECT_TRUE(plots[0]->accessibleDescription().startsWith(QStringLiteral("The expected final total was 246.1")))
        << plots[0]->accessibleDescription().toStdString();
    PressKey(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// Builds a status as the history would report it, so that the wording can be tested without a full
// disk or a locked file. The error is a system error number, and keptAs is the name of the file
// set aside.
HistoryStatus Status(HistoryStatus::Kind kind, int error = 0, const char* keptAs = "")
{
    HistoryStatus status;
    status.kind = kind;
    status.error = error;
    status.keptAs = keptAs;
    return status;
}

TEST(HistoryWords, EachFailureIsToldInThePlayersWords)
{
    using Kind = HistoryStatus::Kind;
    // Success gives an empty text, so there is nothing to show.
    EXPECT_EQ(HistoryOpenReport(Status(Kind::Ok)), QString());
    EXPECT_EQ(HistoryRecordReport(Status(Kind::Ok)), QString());
    EXPECT_EQ(HistoryOpenReport(Status(Kind::DamagedSetAside, 0, "Zandrel.history.damaged")),
              QStringLiteral("Zandrel.history is damaged, so the history of games starts afresh. The damaged file is "
                             "kept as Zandrel.history.damaged."));
    // The same kind is worded by when it happens. A lock on opening means that no games are
    // recorded, while a lock on recording costs this one game and leaves the earlier ones.
    EXPECT_EQ(HistoryOpenReport(Status(Kind::Locked)),
              QStringLiteral("Zandrel.history is in use by another program. The games can still be played, but they "
                             "are not recorded."));
    EXPECT_EQ(HistoryRecordReport(Status(Kind::Locked)),
              QStringLiteral("This game could not be recorded in Zandrel.history: another program is using it. The "
                             "games recorded before it are kept as they were."));
    EXPECT_EQ(HistoryRecordReport(Status(Kind::DiskFull, ENOSPC)),
              QStringLiteral("This game could not be recorded in Zandrel.history: the disk is full. The games recorded "
                             "before it are kept as they were."));
    EXPECT_EQ(HistoryOpenReport(Status(Kind::Newer)),
              QStringLiteral("Zandrel.history was made by a newer version of Zandrel, so it is left as it is. The games "
                             "can still be played, but they are not recorded."));
    // Here the kind alone does not give the reason; the words about the folder come from EACCES.
    EXPECT_EQ(HistoryOpenReport(Status(Kind::Unopenable, EACCES)),
              QStringLiteral("Zandrel.history could not be opened: the folder does not allow writing. The games can "
                             "still be played, but they are not recorded."));
}

}  // namespace
