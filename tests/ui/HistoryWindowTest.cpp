// SPDX-License-Identifier: GPL-3.0-or-later
// The board window's history of games, as a player meets it: a game played by clicks is
// recorded turn by turn, the statistics open from the menu by keys, the final scores
// open its review, and a history that cannot be used is told at start while play goes on.

#include "history/HistoryDatabase.h"
#include "ui/advice/HintTable.h"
#include "ui/history/ReviewWindow.h"
#include "ui/history/StatisticsWindow.h"
#include "ui/shell/QNFrame.h"
#include "tests/support/PersonInput.h"
#include "tests/ui/WindowFixture.h"

#include <QMenu>
#include <QSqlQuery>

#include <algorithm>

namespace {

constexpr std::array<int, ROW_COUNT> BEST_ROW_SCORES{5, 10, 15, 20, 25, 30, 30, 30, 25, 30, 40, 50, 30};
constexpr int BEST_SINGLE_TOTAL = 375;

class GameHistory : public WindowFixture {
protected:
    void TearDown() override
    {
        WindowFixture::TearDown();
        // the frame owns the board once it has one
        if (frame) {
            window.release();
            frame.reset();
        }
    }

    // the first throw of a turn shows the best faces for the row in its first three dice;
    // they are held and the other two thrown again onto the rest
    void PlayTurnWithAHold(int col, int row)
    {
        std::vector<int> first = Best(row);
        first[3] = first[3] % FACE_COUNT + 1;
        first[4] = first[4] % FACE_COUNT + 1;
        Throw(first);
        for (int die = 0; die < 3; ++die) {
            const TRect at = DieRectOf(die);
            Click(at.left + 5, at.top + 5);
        }
        Throw({Best(row)[3], Best(row)[4]});
        ClickBox(col, row);
    }

    // Ann and Bob in Single, every turn played by PlayTurnWithAHold; the final scores answered by atFinalScores
    void PlayTwoSeatsWithHolds(std::function<void(QWidget*)> atFinalScores)
    {
        StartGame({"Ann", "Bob", "", ""}, SINGLE_MODE, {0, 0});
        for (int turn = 0; turn < 2 * ROW_COUNT; ++turn) {
            PlayTurnWithAHold(0, turn / 2);
            if (turn + 1 == 2 * ROW_COUNT)
                WhenModalOpens(std::move(atFinalScores));
            ClickEndTurn();
        }
        ASSERT_EQ(window->Game(), nullptr) << "the game ended";
    }

    static void Accept(QWidget* finalScores) { PressKey(finalScores, Qt::Key_Return); }

    // the history as the next start would read it, through a connection of its own
    std::vector<GameRecord> Recorded() const
    {
        HistoryDatabase history(folder / HISTORY_FILE);
        std::vector<GameRecord> games;
        for (const std::int64_t id : history.GameIds())
            games.push_back(*history.Game(id));
        return games;
    }

    void PutInFrame()
    {
        frame = std::make_unique<QNFrame>(window.get());
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }

    bool StatisticsEnabled()
    {
        QAction action;
        TCommandEnabler ce(action);
        window->CeStatistics(ce);
        return action.isEnabled();
    }

    // Three turns played, saved and restored, the rest played to the end; whether the final scores offered a review.
    bool PlayRestoredGame()
    {
        StartGame({"Ann", "", "", ""}, SINGLE_MODE, {0});
        for (int row = 0; row < 3; ++row) {
            Throw(Best(row));
            ClickBox(0, row);
            ClickEndTurn();
        }
        window->Command(CM_SAVEGAME);
        EXPECT_EQ(window->Game(), nullptr);
        window->Command(CM_RESTOREGAME);
        EXPECT_NE(window->Game(), nullptr);
        bool reviewOffered = true;
        for (int row = 3; row < ROW_COUNT; ++row) {
            Throw(Best(row));
            ClickBox(0, row);
            if (row + 1 == ROW_COUNT)
                WhenModalOpens([&reviewOffered](QWidget* finalScores) {
                    reviewOffered = finalScores->findChild<QPushButton*>(QStringLiteral("reviewButton"))->isVisible();
                    Accept(finalScores);
                });
            ClickEndTurn();
        }
        return reviewOffered;
    }

    std::unique_ptr<QNFrame> frame;
};

TEST_F(GameHistory, AGamePlayedByClicksIsFoundInTheHistoryTurnByTurn)
{
    EXPECT_TRUE(StatisticsEnabled());
    PlayTwoSeatsWithHolds(Accept);
    const std::vector<GameRecord> games = Recorded();
    ASSERT_EQ(games.size(), 1u);
    const GameRecord& game = games.front();
    EXPECT_EQ(game.mode, SINGLE_MODE);
    EXPECT_TRUE(game.wholeGame);
    ASSERT_EQ(game.seats.size(), 2u);
    std::vector<std::string> names;
    for (const RecordedSeat& seat : game.seats) {
        names.push_back(seat.name);
        EXPECT_EQ(seat.total, BEST_SINGLE_TOTAL) << seat.name;
        EXPECT_TRUE(seat.upperBonus);
        EXPECT_TRUE(seat.fiveAlike);
        EXPECT_FALSE(seat.computer);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"}));
    ASSERT_EQ(game.turns.size(), 2u * ROW_COUNT);
    for (std::size_t t = 0; t < game.turns.size(); ++t) {
        SCOPED_TRACE(t);
        const RecordedTurn& turn = game.turns[t];
        const int row = static_cast<int>(t / 2);
        EXPECT_EQ(turn.seat, static_cast<int>(t % 2));
        EXPECT_EQ(turn.col, 0);
        EXPECT_EQ(turn.row, row);
        EXPECT_EQ(turn.score, BEST_ROW_SCORES[static_cast<std::size_t>(row)]);
        const std::vector<int> best = Best(row);
        ASSERT_EQ(turn.throws.size(), 2u);
        EXPECT_EQ(turn.throws[0].held, (std::array<bool, DICE_COUNT>{false, false, false, false, false}));
        EXPECT_EQ(turn.throws[0].dice[0], best[0]);
        EXPECT_NE(turn.throws[0].dice[3], best[3]);
        EXPECT_EQ(turn.throws[1].held, (std::array<bool, DICE_COUNT>{true, true, true, false, false}));
        EXPECT_EQ(std::vector<int>(turn.throws[1].dice.begin(), turn.throws[1].dice.end()), best);
    }
}

// Hall of Fame > Statistics by its mnemonics; Escape closes it and the board has its keys again.
TEST_F(GameHistory, StatisticsOpenFromTheMenuByKeysAndShowTheGame)
{
    PlayTwoSeatsWithHolds(Accept);
    PutInFrame();
    bool shown = false;
    WhenModalOpens([&shown](QWidget* modal) {
        auto* statistics = qobject_cast<StatisticsWindow*>(modal);
        ASSERT_NE(statistics, nullptr);
        const std::vector<PlayerFigures>& figures = statistics->Figures();
        ASSERT_EQ(figures.size(), 2u);
        for (const PlayerFigures& player : figures) {
            EXPECT_EQ(player.games, 1);
            EXPECT_EQ(player.best, BEST_SINGLE_TOTAL);
        }
        EXPECT_EQ(figures[0].name, "Ann");
        shown = true;
        PressKey(modal, Qt::Key_Escape);
    });
    PressKey(frame.get(), Qt::Key_F, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(qobject_cast<QMenu*>(menu)->title(), QStringLiteral("Hall of &Fame"));
    QTest::keyClick(menu, Qt::Key_S);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown && !QApplication::activeModalWidget(); }, 5000));
}

// Review on the final scores, once the table of best play is solved, opens the review of
// the game just played over them; the final scores then still wait for OK.
TEST_F(GameHistory, ReviewFromTheFinalScoresOpensTheGameJustPlayed)
{
    HintTable::Prepare();
    struct Seen {
        bool okIsDefault = false;
        bool reviewEnabled = false;
        int reviewedTotal = -1;
        std::size_t decisions = 0;
        bool scoresStillOpen = false;
    };
    auto seen = std::make_shared<Seen>();
    PlayTwoSeatsWithHolds([seen](QWidget* finalScores) {
        auto* review = finalScores->findChild<QPushButton*>(QStringLiteral("reviewButton"));
        ASSERT_NE(review, nullptr);
        EXPECT_EQ(review->text(), QStringLiteral("&Review"));
        EXPECT_EQ(review->accessibleName(), QStringLiteral("Review"));
        seen->okIsDefault = finalScores->findChild<QPushButton*>(QStringLiteral("okButton"))->isDefault();
        // the table is solved on its own threads; the button waits for it, the dialog does not
        seen->reviewEnabled = QTest::qWaitFor([review] { return review->isEnabled(); }, 60000);
        ASSERT_TRUE(seen->reviewEnabled);
        WhenModalOpens([seen, finalScores](QWidget* modal) {
            auto* reviewed = qobject_cast<ReviewWindow*>(modal);
            ASSERT_NE(reviewed, nullptr);
            seen->reviewedTotal = reviewed->Review().finalTotal;
            seen->decisions = reviewed->Review().decisions.size();
            PressKey(modal, Qt::Key_Escape);
            // back on the final scores, which Return closes as before
            QTimer::singleShot(0, finalScores, [seen, finalScores] {
                seen->scoresStillOpen = QApplication::activeModalWidget() == finalScores;
                PressKey(finalScores, Qt::Key_Return);
            });
        });
        ClickOn(review);
    });
    EXPECT_TRUE(seen->okIsDefault);
    EXPECT_TRUE(seen->reviewEnabled);
    EXPECT_EQ(seen->reviewedTotal, BEST_SINGLE_TOTAL);
    // every turn: the dice kept after each of its two throws, and the box
    EXPECT_EQ(seen->decisions, 3u * ROW_COUNT);
    EXPECT_TRUE(seen->scoresStillOpen);
}

// A history another program holds, or one that is damaged, is told at start with the other
// problems; play goes on, and a damaged one is set aside and a new history records the game.
TEST_F(GameHistory, ADamagedOrLockedHistoryIsToldAtStartAndPlayGoesOn)
{
    struct Case {
        const char* name;
        bool locked;
        QString told;
        std::size_t recordedAfter;
    };
    const Case cases[] = {
        {"damaged", false,
         QStringLiteral("Zandrel.history is damaged, so the history of games starts afresh. The damaged file is kept "
                        "as Zandrel.history.damaged."),
         1},
        {"locked", true,
         QStringLiteral("Zandrel.history is in use by another program. The games can still be played, but they are "
                        "not recorded."),
         0},
    };
    const std::string path = folder / HISTORY_FILE;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        window.reset();
        for (const char* leftOver : {"", "-wal", "-shm", ".damaged"})
            std::filesystem::remove(path + leftOver);
        std::optional<QSqlDatabase> holder;
        if (test.locked) {
            holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            holder->setDatabaseName(QString::fromStdString(path));
            ASSERT_TRUE(holder->open());
            ASSERT_TRUE(QSqlQuery(*holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        } else {
            WriteBytes(path, std::vector<std::uint8_t>(4096, 0x5a));
        }
        OpenWindow();
        auto seen = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Ok, seen);
        window->ReportStartUpProblems();
        EXPECT_EQ(seen->count, 1);
        EXPECT_EQ(seen->text, test.told);
        EXPECT_EQ(StatisticsEnabled(), !test.locked);

        auto later = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Ok, later);
        StartGame({"Ann", "", "", ""}, SINGLE_MODE, {0});
        PlayWholeGame(SINGLE_MODE, 1, [](int, int, int row) { return Best(row); }, Accept);
        EXPECT_EQ(window->HallOfFame().Info[0][0].Score, BEST_SINGLE_TOTAL) << "the game was played to its end";
        EXPECT_EQ(later->count, 0) << "a history not open says nothing more: " << later->text.toStdString();
        DisarmModalAnswers();
        if (holder) {
            QSqlQuery(*holder).exec(QStringLiteral("ROLLBACK"));
            holder->close();
            holder.reset();
            QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        }
        EXPECT_EQ(Recorded().size(), test.recordedAfter);
        if (!test.locked) {
            EXPECT_EQ(ReadBytes(path + ".damaged"), std::vector<std::uint8_t>(4096, 0x5a)) << "set aside as it was";
        }
    }
}

// Three turns played, saved and restored; the rest played to the end. Whether the final scores offered a review.
// A restored game is recorded from the restore on and marked so; the final scores offer no
// review of it, since its first turns are not known.
TEST_F(GameHistory, ARestoredGameIsRecordedFromTheRestoreOnAndMarkedSo)
{
    EXPECT_FALSE(PlayRestoredGame());
    const std::vector<GameRecord> games = Recorded();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_FALSE(games[0].wholeGame);
    EXPECT_EQ(games[0].turns.size(), static_cast<std::size_t>(ROW_COUNT - 3));
    EXPECT_EQ(games[0].turns.front().row, 3);
    EXPECT_EQ(games[0].seats.at(0).total, BEST_SINGLE_TOTAL);
}

// A saved game that could not be removed as it was restored can be restored and finished
// again: recording it would count one game twice, so it is not recorded.
TEST_F(GameHistory, ARestoredGameThatCanBeRestoredAgainIsNotRecorded)
{
    fileops::SetFaultHook([](fileops::FileStep step, std::size_t*) { return step == fileops::FileStep::Remove ? EIO : 0; });
    auto told = std::make_shared<MessageSeen>();
    AnswerMessageBox(QMessageBox::Ok, told);
    PlayRestoredGame();
    fileops::SetFaultHook(nullptr);
    EXPECT_TRUE(told->text.endsWith(QStringLiteral("It can be restored again."))) << told->text.toStdString();
    EXPECT_EQ(window->IsSavedGame(), 1);
    EXPECT_TRUE(Recorded().empty());
}

}  // namespace
