// SPDX-License-Identifier: GPL-3.0-or-later
// The program in a folder it cannot write to. These tests are run by full_disk.sh
// and read_only_folder.sh, which make such a folder and name it in the environment.

#include "history/HistoryDatabase.h"
#include "platform/FileOps.h"
#include "tests/storage/OnePlayerGame.h"
#include "tests/ui/WindowFixture.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::map<std::string, std::vector<std::uint8_t>> Snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadBytes(entry.path().string());
    return files;
}

// Plays a turn, fails to save it, and closes; every failure is told to the player.
class HostileFolder : public testing::Test {
protected:
    // reason: what the player is told about the saved game, in the player's words
    void PlayAndClose(const std::string& folder, const QString& reason)
    {
        const QString saveFailed = QStringLiteral("Zandrel.sav could not be written: %1.").arg(reason);
        QNWindow window(nullptr, folder);
        QNWindowProbe(window).SetRandomSource(dice);
        window.show();
        dice.Push(0);
        WhenModalOpens([](QWidget* modal) {
            auto* dialog = qobject_cast<InputDialog*>(modal);
            for (int line = 0; line < NAME_LINES; ++line)
                dialog->NameField(line)->setText(line == 0 ? QStringLiteral("Ann") : QString());
            dialog->accept();
        });
        window.Command(CM_NEWGAME);
        ASSERT_NE(window.Game(), nullptr);
        for (int i = 0; i < 5; ++i)
            dice.Push(0);
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(400, 250));
        for (int tick = 0; tick < 5; ++tick) {
            for (int i = 0; i < 5; ++i)
                dice.Push(tick);
            QNWindowProbe(window).Tick();
        }
        EXPECT_EQ(window.Game()->turnMgr.RollNum, 1);

        auto saveFailure = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Ok, saveFailure);
        window.Command(CM_SAVEGAME);
        EXPECT_TRUE(saveFailure->text.startsWith(saveFailed)) << saveFailure->text.toStdString();
        for (const char* systemWord : {"failed", "errno", "rename", "(", "No space", "Permission"})
            EXPECT_FALSE(saveFailure->text.contains(QLatin1String(systemWord))) << saveFailure->text.toStdString();
        ASSERT_NE(window.Game(), nullptr) << "the game goes on after a failed save";

        // a hall of fame that changes is told at once that it is not kept yet
        auto clearFailure = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Yes);
        AnswerMessageBox(QMessageBox::Ok, clearFailure, QStringLiteral("Clear the High Scores?"));
        window.Command(CM_HSCLEAR);
        EXPECT_TRUE(QTest::qWaitFor([&] { return clearFailure->count == 1; }, 5000));
        EXPECT_TRUE(clearFailure->text.startsWith(QStringLiteral("Zandrel.hs could not be written: ")));
        EXPECT_TRUE(clearFailure->text.endsWith(
            QStringLiteral("The cleared hall of fame is not kept yet: Zandrel tries again when it closes.")))
            << clearFailure->text.toStdString();

        // Yes: the game cannot be saved, so the window stays open with it
        auto question = std::make_shared<MessageSeen>();
        auto failure = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Yes, question);
        AnswerMessageBox(QMessageBox::Ok, failure, QStringLiteral("Save the Game?"));
        EXPECT_EQ(window.CanClose(), 0);
        EXPECT_EQ(question->text, QStringLiteral("Save the Game?"));
        EXPECT_TRUE(failure->text.startsWith(saveFailed)) << failure->text.toStdString();
        ASSERT_NE(window.Game(), nullptr);

        // No, then Give Up: the window closes after telling which of its files it could not write
        auto closeFailure = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::No);
        AnswerMessageBox(QMessageBox::Discard, closeFailure, QStringLiteral("Save the Game?"));
        EXPECT_EQ(window.CanClose(), 1);
        EXPECT_EQ(closeFailure->count, 1);
        // the files themselves may be read-only where the saved game's folder refuses a new one
        for (const char* said : {"Zandrel.dat could not be written: ",
                                 ". The names of the last players will not be offered next time.\n",
                                 "Zandrel.hs could not be written: ", ". The hall of fame's latest changes are not kept."})
            EXPECT_TRUE(closeFailure->text.contains(QLatin1String(said))) << closeFailure->text.toStdString();
        DisarmModalAnswers();
    }

    ScriptedSource dice;
};

// Fills every byte that is left on the file system of folder.
void FillTheDisk(const std::string& filler)
{
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::vector<char> block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ASSERT_EQ(errno, ENOSPC);
    for (std::size_t size = 512; size > 0; size /= 2)
        while (::write(fd, block.data(), size) > 0) {
        }
    ::close(fd);
}

const char* Folder(const char* variable)
{
    const char* folder = std::getenv(variable);
    return folder && *folder ? folder : nullptr;
}

TEST_F(HostileFolder, FullDiskLosesNothingAndTheProgramGoesOn)
{
    const char* folder = Folder("ZANDREL_FULL_DISK_DIR");
    if (!folder)
        GTEST_SKIP() << "run by full_disk.sh, which mounts a small file system for it";
    StoredFiles(folder).WriteOnClose(InputNameBuffer{}, HiScore{});
    Quindle older;
    ASSERT_TRUE(DecodeGame(EncodeGame(OnePlayerGame(SINGLE_MODE)), older));
    ASSERT_TRUE(StoredFiles(folder).SaveGame(older).ok);

    FillTheDisk(std::string(folder) + "/filler");

    const auto before = Snapshot(folder);
    PlayAndClose(folder, QStringLiteral("the disk is full"));
    auto after = Snapshot(folder);
    // the history that could not be made is left an empty file, which the next start takes for a new history
    EXPECT_EQ(after[HISTORY_FILE], std::vector<std::uint8_t>{});
    after.erase(HISTORY_FILE);
    EXPECT_EQ(after, before);
    std::printf("full disk: a save and a closing on a full file system, files lost or torn: 0\n");
}

// The last turn of a Single game on a full disk: the entry that cannot be kept is
// told at once; at closing the player keeps the program open, frees space, and
// the next close keeps the entry.
TEST_F(HostileFolder, FullDiskHallOfFameEntryIsToldAndKeptOnceSpaceIsFreed)
{
    const char* mount = Folder("ZANDREL_FULL_DISK_DIR");
    if (!mount)
        GTEST_SKIP() << "run by full_disk.sh, which mounts a small file system for it";
    std::filesystem::remove(std::string(mount) + "/filler");
    const std::string folder = std::string(mount) + "/hall";
    std::filesystem::create_directory(folder);
    HiScore tenToOne;
    for (int place = 0; place < HS_PLACES; ++place)
        tenToOne.Info[0][place].Score = static_cast<std::int16_t>(10 - place);
    ASSERT_TRUE(StoredFiles(folder).WriteOnClose(InputNameBuffer{}, tenToOne).ok());
    ASSERT_TRUE(StoredFiles(folder).SaveGame(OnePlayerGame(SINGLE_MODE, ROW_COUNT)).ok);
    const std::vector<std::uint8_t> tableBefore = ReadBytes(folder + "/" + HALL_OF_FAME_FILE);
    {
        QNWindow window(nullptr, folder);
        QNWindowProbe(window).SetRandomSource(dice);
        window.show();
        window.Command(CM_RESTOREGAME);
        ASSERT_NE(window.Game(), nullptr);
        FillTheDisk(std::string(mount) + "/filler");

        // five sixes, in Chance, and End Turn
        for (int i = 0; i < 5; ++i)
            dice.Push(0);
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(400, 250));
        for (int tick = 0; tick < MIN_TOSS_COUNT; ++tick) {
            for (int i = 0; i < 5; ++i)
                dice.Push(5);
            QNWindowProbe(window).Tick();
        }
        const TPoint chance = ScoreBoxPoint(0, ROW_COUNT - 1);
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(chance.x + 3, chance.y + 5));
        WhenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); },
                       [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) == nullptr; });
        // the restored game cannot be recorded either: that is told first, as it was met first
        auto unrecorded = std::make_shared<MessageSeen>();
        auto told = std::make_shared<MessageSeen>();
        AnswerNextMessageBox(
            [told](QMessageBox* box) {
                AnswerMessageBox(QMessageBox::Ok, told);
                box->button(QMessageBox::Ok)->click();
            },
            unrecorded);
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(400, 320));
        EXPECT_TRUE(QTest::qWaitFor([&] { return told->count == 1; }, 5000));
        EXPECT_TRUE(unrecorded->text.startsWith(QStringLiteral("This game could not be recorded in Zandrel.history")))
            << unrecorded->text.toStdString();
        EXPECT_EQ(told->text, QStringLiteral("Zandrel.hs could not be written: the disk is full. The new entry is not "
                                             "kept yet: Zandrel tries again when it closes."));
        EXPECT_EQ(window.HallOfFame().Info[0][0].Score, 30);
        EXPECT_EQ(ReadBytes(folder + "/" + HALL_OF_FAME_FILE), tableBefore);

        // Cancel keeps the program open; space is freed; the next close keeps the entry
        auto asked = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Cancel, asked);
        EXPECT_EQ(window.CanClose(), 0);
        EXPECT_TRUE(asked->text.startsWith(QStringLiteral("Zandrel.dat could not be written: the disk is full.")))
            << asked->text.toStdString();
        std::filesystem::remove(std::string(mount) + "/filler");
        auto after = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Ok, after);
        EXPECT_EQ(window.CanClose(), 1);
        EXPECT_EQ(after->count, 0) << after->text.toStdString();
        DisarmModalAnswers();
    }
    HiScore kept;
    ASSERT_TRUE(DecodeHiScore(ReadBytes(folder + "/" + HALL_OF_FAME_FILE), kept));
    EXPECT_EQ(kept.Info[0][0].Score, 30);
    EXPECT_STREQ(kept.Info[0][0].Name, "Ann");
    std::filesystem::remove_all(folder);
    std::printf("full disk: the new entry was told as not kept, and kept at the close after space was freed\n");
}

TEST_F(HostileFolder, PrepareAFolderForTheReadOnlyRun)
{
    const char* folder = Folder("ZANDREL_PREPARE_DIR");
    if (!folder)
        GTEST_SKIP() << "run by read_only_folder.sh";
    HiScore table;
    table.Update(1, 360, "Keeper");
    InputNameBuffer names;
    std::snprintf(names.name[1], NAME_SIZE, "Kim");
    ASSERT_TRUE(StoredFiles(folder).WriteOnClose(names, table).ok());
}

TEST_F(HostileFolder, ReadOnlyFolderLosesNothingAndLeavesNothingBehind)
{
    const char* folder = Folder("ZANDREL_READONLY_DIR");
    if (!folder)
        GTEST_SKIP() << "run by read_only_folder.sh";
    ASSERT_NE(::access(folder, W_OK), 0) << "the folder is writable for this user: the test would prove nothing";
    const auto before = Snapshot(folder);
    ASSERT_EQ(before.size(), 2u);
    {
        StoredFiles files(folder);
        HiScore table;
        ASSERT_EQ(files.LoadHallOfFame(table), LoadResult::Loaded);
        EXPECT_STREQ(table.Info[0][0].Name, "Keeper");
    }
    {
        // told once, at start, naming the folder
        QNWindow window(nullptr, folder);
        auto seen = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Ok, seen);
        window.ReportStartUpProblems();
        EXPECT_EQ(seen->count, 1);
        EXPECT_EQ(seen->text, QStringLiteral("Games and scores will not be kept in the folder %1: the folder does not "
                                             "allow writing. The game can still be played.\nZandrel.history could not be "
                                             "opened: the folder does not allow writing. The games can still be played, "
                                             "but they are not recorded.")
                                  .arg(QLatin1String(folder)));
        std::printf("read-only folder, at start: %s\n", seen->text.toUtf8().constData());
    }
    PlayAndClose(folder, QStringLiteral("the folder does not allow writing"));
    EXPECT_EQ(Snapshot(folder), before);
    std::printf("read-only folder: a game played, every failed write reported, files lost or left behind: 0\n");
}

}  // namespace

namespace {

// A full disk while a finished game is recorded: the final scores show as ever, then the
// player is told the game was not recorded; the history before it and the three files
// are as they were, and once there is room the next game is recorded.
TEST_F(HostileFolder, RecordingOnAFullDiskIsToldAfterTheFinalScoresAndLosesNothing)
{
    const char* mount = Folder("ZANDREL_FULL_DISK_DIR");
    if (!mount)
        GTEST_SKIP() << "run by full_disk.sh, which mounts a small file system for it";
    const std::string folder = std::string(mount) + "/recording";
    std::filesystem::create_directory(folder);
    {
        QNWindow window(nullptr, folder);
        QNWindowProbe probe(window);
        probe.SetRandomSource(dice);
        window.show();
        // Ann alone in Single, every turn five sixes thrown once and entered in the next box
        int nextRow = 0;
        const auto play = [&](int turns) {
            for (int turn = 0; turn < turns; ++turn) {
                for (int i = 0; i < DICE_COUNT; ++i)
                    dice.Push(0);
                QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(ROLL_RECT.left + 10, ROLL_RECT.top + 10));
                for (int tick = 0; tick < MIN_TOSS_COUNT; ++tick) {
                    for (int i = 0; i < DICE_COUNT; ++i)
                        dice.Push(5);
                    probe.Tick();
                }
                const TPoint box = ScoreBoxPoint(0, nextRow++ % ROW_COUNT);
                QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(box.x + 3, box.y + 5));
                QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(END_RECT.left + 10, END_RECT.top + 10));
            }
        };
        const auto start = [&] {
            dice.Push(0);
            WhenModalOpens([](QWidget* modal) {
                auto* dialog = qobject_cast<InputDialog*>(modal);
                for (int line = 0; line < NAME_LINES; ++line)
                    dialog->NameField(line)->setText(line == 0 ? QStringLiteral("Ann") : QString());
                dialog->ModeButton(0)->click();
                dialog->accept();
            });
            window.Command(CM_NEWGAME);
            ASSERT_EQ(window.Game()->Mode, SINGLE_MODE);
        };
        auto seen = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Ok, seen);
        int toldDuringTheScores = -1;
        const auto acceptScores = [&](QWidget* modal) {
            toldDuringTheScores = seen->count;
            qobject_cast<QDialog*>(modal)->accept();
        };
        start();
        play(ROW_COUNT - 1);
        WhenModalOpens(acceptScores, [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) == nullptr; });
        play(1);
        probe.FinishWrites();
        ASSERT_EQ(seen->count, 0) << "the first game was recorded: " << seen->text.toStdString();
        DisarmModalAnswers();

        start();
        play(ROW_COUNT - 1);
        probe.FinishWrites();
        const auto before = Snapshot(folder);
        FillTheDisk(std::string(mount) + "/filler");
        // the new entry in the hall of fame cannot be kept either, and is told after
        auto hallOfFame = std::make_shared<MessageSeen>();
        AnswerNextMessageBox(
            [hallOfFame](QMessageBox* box) {
                AnswerMessageBox(QMessageBox::Ok, hallOfFame);
                box->button(QMessageBox::Ok)->click();
            },
            seen);
        WhenModalOpens(acceptScores, [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) == nullptr; });
        play(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return hallOfFame->count == 1; }, 5000));
        EXPECT_TRUE(hallOfFame->text.startsWith(QStringLiteral("Zandrel.hs could not be written: the disk is full.")))
            << hallOfFame->text.toStdString();
        EXPECT_EQ(toldDuringTheScores, 0) << "told over the final scores";
        EXPECT_EQ(seen->text, QStringLiteral("This game could not be recorded in Zandrel.history: the disk is full. "
                                             "The games recorded before it are kept as they were."));
        for (const char* file : {SAVED_GAME_FILE, LAST_PLAYERS_FILE, HALL_OF_FAME_FILE})
            EXPECT_EQ(before.count(file) ? before.at(file) : std::vector<std::uint8_t>{},
                      std::filesystem::exists(folder + "/" + file) ? ReadBytes(folder + "/" + file)
                                                                   : std::vector<std::uint8_t>{})
                << file;
        std::filesystem::remove(std::string(mount) + "/filler");
        AnswerMessageBox(QMessageBox::Ok);
        EXPECT_EQ(window.CanClose(), 1);
        DisarmModalAnswers();
    }
    const HistoryDatabase history(folder + "/" + HISTORY_FILE);
    ASSERT_TRUE(history.OpenStatus().Ok()) << history.OpenStatus().detail;
    ASSERT_EQ(history.GameIds().size(), 1u) << "the first game, whole";
    EXPECT_EQ(history.Game(history.GameIds().front())->turns.size(), static_cast<std::size_t>(ROW_COUNT));
    std::filesystem::remove_all(folder);
    std::printf("full disk: the unrecorded game was told after the final scores; the earlier history and the files kept\n");
}

}  // namespace
