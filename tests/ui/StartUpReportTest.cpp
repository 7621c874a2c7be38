// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tells the player about its folder and its files: once at
// start, after a save, and at closing.

#include "storage/Records.h"
#include "tests/ui/WindowFixture.h"

#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace {

using StartUpReport = WindowFixture;

// Follows the damage from opening to closing: the default table is in place as soon as the window
// opens, the copy exists once the problem has been told, and closing writes the default table
// under the usual name while the copy keeps its bytes.
TEST_F(StartUpReport, ADamagedHallOfFameIsToldAtStartKeptBesideAndReplacedAtClosing)
{
    HiScore best;
    best.Update(2, 900, "Old");
    std::vector<std::uint8_t> damaged = Bytes(EncodeHiScore(best));
    // 900 is 0x0384; the flip makes its high byte 0x83, so the score reads as -31868. The image
    // keeps its length, so a check of the size alone would not notice.
    damaged[131] ^= 0x80;  // one flipped bit: the best Double score turns negative
    WriteBytes(folder / HALL_OF_FAME_FILE, damaged);
    OpenWindow();
    EXPECT_STREQ(window->HallOfFame().Info[1][0].Name, "XXXXXXXXXX") << "the default table";

    auto seen = std::make_shared<MessageSeen>();
    // The answer is armed before the report, since a modal box would otherwise hold up the test
    // with nobody to press its button.
    AnswerMessageBox(QMessageBox::Ok, seen);
    window->ReportStartUpProblems();
    EXPECT_EQ(seen->count, 1);
    EXPECT_EQ(seen->text, QStringLiteral("Zandrel.hs is damaged, so the hall of fame starts from its default table. "
                                         "The damaged file is kept as Zandrel.hs.damaged."));
    EXPECT_EQ(ReadBytes(folder / "Zandrel.hs.damaged"), damaged);

    EXPECT_EQ(window->CanClose(), 1);
    EXPECT_EQ(ReadBytes(folder / HALL_OF_FAME_FILE), Bytes(EncodeHiScore(HiScore{})));
    EXPECT_EQ(ReadBytes(folder / "Zandrel.hs.damaged"), damaged);
}

// Zeros take every place of the table with an empty name, which no game can enter.
TEST_F(StartUpReport, AHallOfFameOfZerosIsToldAtStartAndKeptBeside)
{
    // The image has the full size, so it has to be refused for what it holds.
    const std::vector<std::uint8_t> zeros(HISCORE_IMAGE_SIZE, 0);
    WriteBytes(folder / HALL_OF_FAME_FILE, zeros);
    OpenWindow();
    EXPECT_STREQ(window->HallOfFame().Info[0][0].Name, "XXXXXXXXXX") << "the default table";
    auto seen = std::make_shared<MessageSeen>();
    AnswerMessageBox(QMessageBox::Ok, seen);
    window->ReportStartUpProblems();
    EXPECT_EQ(seen->text, QStringLiteral("Zandrel.hs is damaged, so the hall of fame starts from its default table. "
                                         "The damaged file is kept as Zandrel.hs.damaged."));
    EXPECT_EQ(ReadBytes(folder / "Zandrel.hs.damaged"), zeros);
    EXPECT_EQ(window->CanClose(), 1);
    EXPECT_EQ(ReadBytes(folder / HALL_OF_FAME_FILE), Bytes(EncodeHiScore(HiScore{})));
}

// A pipe under the hall of fame's name is left alone, and closing says so in its own words.
TEST_F(StartUpReport, APipeUnderTheHallOfFameIsCalledAPipeAtClosing)
{
    // Opening a pipe for reading normally blocks until something opens it for writing, so a plain
    // open here could hang the window.
    ASSERT_EQ(mkfifo((folder / HALL_OF_FAME_FILE).c_str(), 0600), 0);
    OpenWindow();
    auto seen = std::make_shared<MessageSeen>();
    // The start-up report is not asked for in this test, so the text seen comes from closing.
    // Discard lets the closing go on without the file, hence the 1 from CanClose.
    AnswerMessageBox(QMessageBox::Discard, seen);
    EXPECT_EQ(window->CanClose(), 1);
    EXPECT_TRUE(seen->text.startsWith(QStringLiteral("Zandrel.hs could not be written: the name is taken by a pipe, "
                                                     "which is left alone. The hall of fame's latest changes are not kept.")))
        << seen->text.toStdString();
    // The start-up message lumps links, folders and devices together; this one has to name the
    // pipe alone.
    EXPECT_FALSE(seen->text.contains(QStringLiteral("device")));
    EXPECT_EQ(std::filesystem::status(folder / HALL_OF_FAME_FILE).type(), std::filesystem::file_type::fifo);
}

TEST_F(StartUpReport, EveryProblemIsToldInOneMessageAndNothingWhenAllIsWell)
{
    auto seen = std::make_shared<MessageSeen>();
    AnswerMessageBox(QMessageBox::Ok, seen);
    window->ReportStartUpProblems();
    // Runs the event loop for a moment, so that a box opened late would still be counted.
    QTest::qWait(50);
    EXPECT_EQ(seen->count, 0);
    // The first answer was never used. It is withdrawn before the second half arms its own, which
    // counts into the same object, still at 0.
    DisarmModalAnswers();

    window.reset();
    WriteBytes(folder / LAST_PLAYERS_FILE, {1, 2, 3});
    // Followed, the link would lead to a device that reads as empty and swallows what is written,
    // so the link itself has to be noticed.
    ASSERT_EQ(symlink("/dev/null", (folder / HALL_OF_FAME_FILE).c_str()), 0);
    OpenWindow();
    AnswerMessageBox(QMessageBox::Ok, seen);
    window->ReportStartUpProblems();
    EXPECT_EQ(seen->count, 1);
    EXPECT_EQ(seen->text, QStringLiteral("Zandrel.dat is damaged, so the names of the last players are empty. The "
                                         "damaged file is kept as Zandrel.dat.damaged.\n"
                                         "Zandrel.hs is not an ordinary file (it is a link, a folder or a device). It "
                                         "is left alone, so the hall of fame will not be kept."));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / HALL_OF_FAME_FILE));
}

// A saved game is read only when it is restored, but one under a name that holds no
// ordinary file never can be: that is told at start, and what the name holds is left alone.
TEST_F(StartUpReport, ASavedGameThatIsALinkAFolderOrAFifoIsToldAtStart)
{
    window.reset();
    const std::filesystem::path saved = folder / SAVED_GAME_FILE;
    const std::filesystem::path elsewhere = folder / "elsewhere.sav";
    WriteBytes(elsewhere, std::vector<std::uint8_t>(GAME_IMAGE_SIZE, 0));
    // Each maker returns void because ASSERT_EQ needs that; a failed one leaves only the lambda,
    // not the test.
    const std::vector<std::pair<const char*, std::function<void()>>> kinds{
        {"a link to a saved game", [&] { std::filesystem::create_symlink(elsewhere, saved); }},
        {"a folder", [&] { std::filesystem::create_directory(saved); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(saved.c_str(), 0600), 0); }},
    };
    for (const auto& [kind, make] : kinds) {
        make();
        OpenWindow();
        auto seen = std::make_shared<MessageSeen>();
        AnswerMessageBox(QMessageBox::Ok, seen);
        window->ReportStartUpProblems();
        EXPECT_EQ(seen->count, 1) << kind;
        EXPECT_EQ(seen->text, QStringLiteral("Zandrel.sav is not an ordinary file (it is a link, a folder or a device). "
                                             "It is left alone, so the saved game cannot be restored and no game can "
                                             "be saved."))
            << kind;
        // Holds even for the link, whose target is a file of exactly the size of a saved game.
        EXPECT_EQ(window->IsSavedGame(), 0) << kind;
        EXPECT_EQ(window->CanClose(), 1);
        window.reset();
        DisarmModalAnswers();
        // symlink_status looks at the name itself, so the link counts as present without being
        // followed.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(saved))) << kind;
        // Frees the name for the next kind, which could not be made while it is taken. For the
        // link this removes the link and not its target, which is compared after the loop.
        std::filesystem::remove(saved);
    }
    EXPECT_EQ(ReadBytes(elsewhere), std::vector<std::uint8_t>(GAME_IMAGE_SIZE, 0));
}

TEST_F(StartUpReport, ASaveWhoseFolderSyncFailsIsSavedWithANote)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    ASSERT_NE(window->Game(), nullptr);
    // The hook returns an error number to make a step fail and 0 to let it go on. Only the sync of
    // the folder fails here, so the file's own steps run as usual.
    fileops::SetFaultHook([](fileops::FileStep step, std::size_t*) { return step == fileops::FileStep::FolderSync ? EIO : 0; });
    auto seen = std::make_shared<MessageSeen>();
    AnswerMessageBox(QMessageBox::Ok, seen);
    window->Command(CM_SAVEGAME);
    // Taken out before the checks, so that no later file work meets the false error.
    fileops::SetFaultHook(nullptr);
    // The save counts as done in spite of the error: the game is closed and can be restored, and
    // the player gets a note rather than a failure.
    EXPECT_EQ(window->Game(), nullptr);
    EXPECT_EQ(window->IsSavedGame(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / SAVED_GAME_FILE));
    EXPECT_TRUE(seen->text.startsWith(QStringLiteral("Zandrel.sav was saved, but the folder could not be synced")))
        << seen->text.toStdString();
}

}  // namespace
