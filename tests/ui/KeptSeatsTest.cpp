// SPDX-License-Identifier: GPL-3.0-or-later
// Who plays each seat is kept beside a saved game, goes with it through a restart, and
// is never applied to a saved game it was not written with.

#include "platform/FileOps.h"
#include "storage/StoredFiles.h"
#include "tests/support/PersonInput.h"
#include "tests/ui/WindowFixture.h"
#include "ui/dialogs/SeatSettings.h"
#include "ui/shell/QNFrame.h"

#include <QComboBox>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

class KeptSeats : public WindowFixture {
protected:
    void SetUp() override {}

    void TearDown() override
    {
        // the settings outlive a test within its program
        StoreSeatKinds(SeatKinds{});
        WindowFixture::TearDown();
        if (frame)
            frame->hide();
    }

    // the program started over the test's folder, as from a shell
    void Start()
    {
        OpenWindow();
        frame = std::make_unique<QNFrame>(window.release());
        frame->show();
    }
    void Restart()
    {
        DisarmModalAnswers();
        frame.reset();
        Start();
    }
    QNWindow& Board() { return *static_cast<QNWindow*>(frame->centralWidget()); }

    void Choose(Qt::Key popup, Qt::Key item)
    {
        // the offscreen platform loses the activation that comes back to the frame while the
        // menu last chosen from still closes: back to the frame, as a click on it would go
        QApplication::setActiveWindow(frame.get());
        PressKey(frame.get(), popup, Qt::AltModifier);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), item);
    }

    // Game > New by keys: Ann on the first line, the computer at Good on the second
    // under the name it is given; the seats in the order of the lines
    void NewGameAgainstGood()
    {
        dice.Push(0);
        dice.Push(0);
        WhenModalOpens([](QWidget* modal) {
            TypeInto(modal, QStringLiteral("Ann"));
            PressKey(modal, Qt::Key_2, Qt::AltModifier);
            PressKey(modal, Qt::Key_Down);
            PressKey(modal, Qt::Key_Down);
            PressKey(modal, Qt::Key_Return);
        });
        Choose(Qt::Key_G, Qt::Key_N);
        ASSERT_NE(Board().Game(), nullptr);
        ASSERT_EQ(Board().Game()->PlayerCount, 2);
        ASSERT_STREQ(Board().Game()->PlayerData[1].Name, "Computer 2");
    }

    std::vector<bool> ComputerSeats()
    {
        std::vector<bool> computers;
        for (int seat = 0; seat < Board().Game()->PlayerCount; ++seat)
            computers.push_back(Board().PlayedByComputer(seat));
        return computers;
    }

    std::unique_ptr<QNFrame> frame;
};

TEST_F(KeptSeats, AComputerSeatGoesWithItsGameThroughSaveARestartAndRestore)
{
    Start();
    NewGameAgainstGood();
    EXPECT_EQ(ComputerSeats(), (std::vector<bool>{false, true}));
    Choose(Qt::Key_G, Qt::Key_S);
    ASSERT_EQ(Board().Game(), nullptr);
    EXPECT_EQ(std::filesystem::file_size(folder / SEAT_RECORD_FILE), SEAT_RECORD_IMAGE_SIZE);
    EXPECT_EQ(std::filesystem::file_size(folder / SAVED_GAME_FILE), GAME_IMAGE_SIZE) << "the saved game is as it was";

    Restart();
    // the lines' kinds are remembered with the last players
    WhenModalOpens([](QWidget* modal) {
        EXPECT_EQ(qobject_cast<InputDialog*>(modal)->KindBox(1)->currentText(), QStringLiteral("Computer: Good"));
        PressKey(modal, Qt::Key_Escape);
    });
    Choose(Qt::Key_G, Qt::Key_N);
    auto told = std::make_shared<MessageSeen>();
    AnswerMessageBox(QMessageBox::Ok, told);
    Choose(Qt::Key_G, Qt::Key_R);
    ASSERT_NE(Board().Game(), nullptr);
    EXPECT_EQ(ComputerSeats(), (std::vector<bool>{false, true}));
    QTest::qWait(50);
    EXPECT_EQ(told->count, 0) << told->text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(folder / SEAT_RECORD_FILE)) << "the record goes with the restored game";

    // the next game offers the lines as the restored game seated them
    WhenModalOpens([](QWidget* modal) {
        EXPECT_EQ(qobject_cast<InputDialog*>(modal)->KindBox(1)->currentText(), QStringLiteral("Computer: Good"));
        PressKey(modal, Qt::Key_Escape);
    });
    Choose(Qt::Key_G, Qt::Key_N);
}

// A record is applied only to the very bytes it was written with: a saved game of an
// older copy (none beside it), or one put in its place since, is played by people.
TEST_F(KeptSeats, ASavedGameTheRecordDoesNotBelongToIsPlayedByPeopleAndSaysSo)
{
    const struct {
        const char* change;
        const char* said;
    } cases[] = {
        {"record removed", "Zandrel.sav has no record of who plays its seats beside it"},
        {"saved game replaced", "Zandrel.seats belongs to another saved game: Zandrel.sav was replaced"},
        {"record damaged", "Zandrel.seats is damaged."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Start();
        NewGameAgainstGood();
        Choose(Qt::Key_G, Qt::Key_S);
        const std::filesystem::path record = folder / SEAT_RECORD_FILE;
        const std::filesystem::path saved = folder / SAVED_GAME_FILE;
        if (c.change == std::string("record removed"))
            std::filesystem::remove(record);
        else if (c.change == std::string("saved game replaced")) {
            // another copy's game put in its place: Ann is Anne's now
            auto bytes = fileops::ReadExact(saved.string(), GAME_IMAGE_SIZE).bytes;
            const std::string ann = "Ann";
            const auto name = std::search(bytes.begin(), bytes.end(), ann.begin(), ann.end());
            ASSERT_NE(name, bytes.end());
            name[3] = 'e';
            ASSERT_TRUE(fileops::ReplaceFile(saved.string(), bytes).ok);
        } else
            std::filesystem::resize_file(record, SEAT_RECORD_IMAGE_SIZE - 1);

        Restart();
        auto told = std::make_shared<MessageSeen>();
        AnswerMessageBoxWithKey(Qt::Key_Return, told);
        Choose(Qt::Key_G, Qt::Key_R);
        ASSERT_TRUE(QTest::qWaitFor([&told] { return told->count > 0; }, 2000)) << "nothing was said";
        EXPECT_TRUE(told->text.startsWith(QLatin1String(c.said))) << told->text.toStdString();
        EXPECT_TRUE(told->text.endsWith(QStringLiteral("Every seat of the restored game is played by a person.")));
        ASSERT_NE(Board().Game(), nullptr);
        EXPECT_EQ(ComputerSeats(), (std::vector<bool>{false, false}));
        DisarmModalAnswers();
        frame.reset();
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
    }
}

}  // namespace
