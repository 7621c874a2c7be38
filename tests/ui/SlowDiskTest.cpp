// SPDX-License-Identifier: GPL-3.0-or-later
// A disk whose syncs take their time: the window goes on ticking and painting
// while its files are written, shows that it is saving when a wait is long, and
// what needs a write waits for it.

#include "platform/FileOps.h"
#include "storage/Records.h"
#include "tests/storage/OnePlayerGame.h"
#include "tests/ui/WindowFixture.h"
#include "ui/shell/QNFrame.h"

#include <QApplication>
#include <QLabel>
#include <private/qguiapplication_p.h>

#include <chrono>
#include <csignal>
#include <condition_variable>
#include <mutex>

namespace {

// Holds each sync of a file until the test lets it go (or a deadline passes, so
// that a window that waits on its own thread fails instead of hanging).
class HeldSyncs {
public:
    HeldSyncs()
    {
        fileops::SetFaultHook([this](fileops::FileStep step, std::size_t*) {
            if (step == fileops::FileStep::Sync) {
                std::unique_lock<std::mutex> hold(mutex);
                holding = true;
                released.wait_for(hold, std::chrono::seconds(3), [this] { return letGo; });
                holding = false;
            }
            return 0;
        });
    }
    ~HeldSyncs() { fileops::SetFaultHook(nullptr); }
    void LetGo()
    {
        {
            const std::lock_guard<std::mutex> hold(mutex);
            letGo = true;
        }
        released.notify_all();
    }
    bool Holding()
    {
        const std::lock_guard<std::mutex> hold(mutex);
        return holding;
    }

private:
    std::mutex mutex;
    std::condition_variable released;
    bool holding = false;
    bool letGo = false;
};

// What the window did while a write was held.
struct Liveliness {
    int ticks = 0;
    int paints = 0;
    bool noticeShown = false;
    bool busyCursor = false;
};

class SlowDisk : public WindowFixture, public QObject {
protected:
    // Runs action while the syncs are held, looks at the window after 700 ms, then lets the syncs go.
    Liveliness WhileHeld(const std::function<void()>& action) { return WhileHeld(*window, action); }
    Liveliness WhileHeld(QNWindow& board, const std::function<void()>& action)
    {
        Liveliness seen;
        HeldSyncs syncs;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            ++seen.ticks;
            board.update();
        });
        ticker.start(20);
        board.installEventFilter(this);
        paints = &seen.paints;
        QTimer::singleShot(700, [&] {
            for (const QLabel* label : board.window()->findChildren<QLabel*>())
                seen.noticeShown = seen.noticeShown || (label->isVisible() && label->text() == QLatin1String("Saving..."));
            seen.busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            ticker.stop();
            board.removeEventFilter(this);
            syncs.LetGo();
        });
        action();
        // whatever the action did not wait for is made before the syncs end
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ticker.isActive(); }, 5000));
        QNWindowProbe(board).FinishWrites();
        return seen;
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && paints)
            ++*paints;
        return false;
    }

    int* paints = nullptr;
};

TEST_F(SlowDisk, SaveKeepsTheWindowLiveShowsThatItIsSavingAndWaitsForTheFile)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    ASSERT_NE(window->Game(), nullptr);
    const GameImage game = EncodeGame(*window->Game());
    const Liveliness seen = WhileHeld([&] { window->Command(CM_SAVEGAME); });
    EXPECT_GE(seen.ticks, 10);
    EXPECT_GE(seen.paints, 5);
    EXPECT_TRUE(seen.noticeShown);
    EXPECT_TRUE(seen.busyCursor);
    // the save was waited for: the game is closed only once its file is there
    EXPECT_EQ(window->Game(), nullptr);
    EXPECT_EQ(ReadBytes(folder / SAVED_GAME_FILE), Bytes(game));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("saving-notice")), nullptr);
}

TEST_F(SlowDisk, TheFinalScoresShowWhileTheHallOfFameIsStillBeingWritten)
{
    WriteBytes(folder / SAVED_GAME_FILE, Bytes(EncodeGame(OnePlayerGame(SINGLE_MODE, ROW_COUNT))));
    HiScore tenToOne;
    for (int place = 0; place < HS_PLACES; ++place)
        tenToOne.Info[0][place].Score = static_cast<std::int16_t>(10 - place);
    const std::vector<std::uint8_t> before = Bytes(EncodeHiScore(tenToOne));
    WriteBytes(folder / HALL_OF_FAME_FILE, before);
    OpenWindow();
    window->Command(CM_RESTOREGAME);
    ASSERT_NE(window->Game(), nullptr);
    Throw({6, 6, 6, 6, 6});
    ClickBox(0, ROW_COUNT - 1);
    bool writing = false;
    const Liveliness seen = WhileHeld([&] {
        WhenModalOpens([&](QWidget* modal) {
            writing = ReadBytes(folder / HALL_OF_FAME_FILE) == before;
            QTimer::singleShot(800, modal, [modal] { qobject_cast<QDialog*>(modal)->accept(); });
        });
        Click(400, 320);
    });
    EXPECT_TRUE(writing) << "the final scores waited for the hall of fame's file";
    EXPECT_GE(seen.ticks, 10);
    HiScore kept;
    ASSERT_TRUE(DecodeHiScore(ReadBytes(folder / HALL_OF_FAME_FILE), kept));
    EXPECT_EQ(kept.Info[0][0].Score, 30);
    EXPECT_STREQ(kept.Info[0][0].Name, "Ann");
}

TEST_F(SlowDisk, ClosingWaitsForItsFilesWithTheWindowLive)
{
    int result = -1;
    const Liveliness seen = WhileHeld([&] { result = window->CanClose(); });
    EXPECT_EQ(result, 1);
    EXPECT_GE(seen.ticks, 10);
    EXPECT_TRUE(seen.noticeShown);
    EXPECT_EQ(ReadBytes(folder / LAST_PLAYERS_FILE), Bytes(EncodeNames(InputNameBuffer{})));
    EXPECT_EQ(ReadBytes(folder / HALL_OF_FAME_FILE), Bytes(EncodeHiScore(HiScore{})));
}

// A termination signal or the session's end while the hall of fame is being
// written: the closing waits behind that write, and every file is written.
TEST_F(SlowDisk, ASignalOrTheSessionsEndWhileAWriteIsPendingStillWritesEveryFile)
{
    for (const bool bySignal : {true, false}) {
        SCOPED_TRACE(bySignal ? "signal" : "session end");
        HiScore best;
        best.Update(1, 350, "Top");
        WriteBytes(folder / HALL_OF_FAME_FILE, Bytes(EncodeHiScore(best)));
        std::filesystem::remove(folder / LAST_PLAYERS_FILE);
        OpenWindow();
        QNFrame frame(window.release());
        frame.show();
        QNWindow& board = *static_cast<QNWindow*>(frame.centralWidget());
        WhileHeld(board, [&] {
            AnswerMessageBox(QMessageBox::Yes);
            board.Command(CM_HSCLEAR);
            if (bySignal)
                raise(SIGTERM);
            else
                QGuiApplicationPrivate::instance()->commitData();
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !bySignal || !frame.isVisible(); }, 5000));
        EXPECT_EQ(ReadBytes(folder / HALL_OF_FAME_FILE), Bytes(EncodeHiScore(HiScore{})));
        EXPECT_EQ(ReadBytes(folder / LAST_PLAYERS_FILE), Bytes(EncodeNames(InputNameBuffer{})));
    }
}

}  // namespace
