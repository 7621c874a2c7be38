// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/StoredFiles.h"
#include "tests/storage/OnePlayerGame.h"
#include "tests/storage/OtherCopy.h"
#include "tests/storage/TempFolder.h"
#include "tests/storage/Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

// Exercises StoredFiles against real files in a fresh folder for each test: loading at start-up,
// saving and removing a game, and writing the tables on closing. A test usually plants bytes or
// saves through one object, loads through StoredFiles, then compares both the reported result and
// the bytes left on disk. Loading comes before closing, since what a load found decides whether
// the close may write that file. The fault hook is shared beyond the single test, so it is cleared
// after each one, even when an assertion ended it early.
class Files : public testing::Test {
protected:
    void TearDown() override { fileops::SetFaultHook(nullptr); }
    TempFolder folder;
};

TEST_F(Files, FirstRunReadsDefaultsAndClosingWritesTheFirstRunBytes)
{
    StoredFiles files(folder.path.string());
    InputNameBuffer buffer;
    HiScore table;
    EXPECT_FALSE(files.SavedGameExists());
    EXPECT_EQ(files.LoadLastPlayers(buffer), LoadResult::Missing);
    EXPECT_EQ(files.LoadHallOfFame(table), LoadResult::Missing);
    EXPECT_TRUE(files.WriteOnClose(buffer, table).ok());

    NamesImage names{};
    // The image expected on a first run is zero throughout except for byte 44, the mode, whose
    // default is 3.
    names[44] = 3;
    EXPECT_EQ(ReadBytes(folder / LAST_PLAYERS_FILE), Bytes(names));
    EXPECT_EQ(ReadBytes(folder / HALL_OF_FAME_FILE), Bytes(EncodeHiScore(HiScore{})));
    EXPECT_FALSE(std::filesystem::exists(folder / SAVED_GAME_FILE));
}

TEST_F(Files, DamagedFilesAreSetAsideAndTheDefaultsWrittenOnClosing)
{
    const std::vector<std::uint8_t> shortNames(45, 'A');
    std::vector<std::uint8_t> flipped = Bytes(EncodeHiScore(HiScore{}));
    // The default first score is 300, stored low byte first as 2C 01; flipping the top bit of the
    // second byte gives 2C 81, which reads as -32468.
    flipped[1] ^= 0x80;  // one bit: the first score turns negative
    WriteBytes(folder / LAST_PLAYERS_FILE, shortNames);
    WriteBytes(folder / HALL_OF_FAME_FILE, flipped);
    // This takes the plain damaged name beforehand, so the table set aside below has to move on to
    // the suffix ".2" instead of replacing it.
    WriteBytes(folder / (std::string(HALL_OF_FAME_FILE) + DAMAGED_SUFFIX), {7});
    StoredFiles files(folder.path.string());
    InputNameBuffer buffer;
    HiScore table;
    EXPECT_EQ(files.LoadLastPlayers(buffer), LoadResult::Damaged);
    EXPECT_EQ(files.LoadHallOfFame(table), LoadResult::Damaged);
    EXPECT_EQ(buffer.mode, 3);
    EXPECT_EQ(table.Info[0][0].Score, 300);

    ASSERT_EQ(files.StartUpNotes().size(), 2u);
    for (const StartUpNote& note : files.StartUpNotes())
        EXPECT_EQ(note.kind, StartUpNote::Kind::DamagedSetAside) << note.file;
    // Notes stand in the order of the loads, so the names file comes first and the hall of fame
    // second.
    EXPECT_EQ(files.StartUpNotes()[0].keptAs, "Zandrel.dat.damaged");
    EXPECT_EQ(files.StartUpNotes()[1].keptAs, "Zandrel.hs.damaged.2") << "an earlier damaged file stays";
    EXPECT_EQ(ReadBytes(folder / "Zandrel.dat.damaged"), shortNames);
    EXPECT_EQ(ReadBytes(folder / "Zandrel.hs.damaged.2"), flipped);
    EXPECT_EQ(ReadBytes(folder / "Zandrel.hs.damaged"), std::vector<std::uint8_t>{7});

    EXPECT_TRUE(files.WriteOnClose(buffer, table).ok());
    EXPECT_EQ(ReadBytes(folder / HALL_OF_FAME_FILE), Bytes(EncodeHiScore(HiScore{})));
    EXPECT_EQ(ReadBytes(folder / "Zandrel.hs.damaged.2"), flipped);
}

TEST_F(Files, ALinkOrADeviceUnderTheNameIsReportedAndLeftAlone)
{
    WriteBytes(folder / "elsewhere", Bytes(EncodeHiScore(HiScore{})));
    // The link leads to a perfectly valid table, so a loader that followed it would answer Loaded
    // and not NotAFile.
    ASSERT_EQ(symlink((folder / "elsewhere").c_str(), (folder / HALL_OF_FAME_FILE).c_str()), 0);
    // Opening a FIFO for reading normally blocks until a writer appears, so the loader has to
    // recognise it without waiting on it.
    ASSERT_EQ(mkfifo((folder / LAST_PLAYERS_FILE).c_str(), 0600), 0);
    StoredFiles files(folder.path.string());
    InputNameBuffer buffer;
    HiScore table;
    EXPECT_EQ(files.LoadLastPlayers(buffer), LoadResult::NotAFile);
    EXPECT_EQ(files.LoadHallOfFame(table), LoadResult::NotAFile);
    ASSERT_EQ(files.StartUpNotes().size(), 2u);
    EXPECT_EQ(files.StartUpNotes()[1].kind, StartUpNote::Kind::NotAFile);
    EXPECT_EQ(files.StartUpNotes()[1].file, HALL_OF_FAME_FILE);

    // The new score makes the table differ from the one behind the link; a write that went through
    // the link would show in the last comparison.
    table.Update(1, 999, "Kept");
    const StoredFiles::CloseReport report = files.WriteOnClose(buffer, table);
    EXPECT_EQ(report.hallOfFame.failedStep, fileops::FileStep::Check);
    EXPECT_EQ(report.lastPlayers.failedStep, fileops::FileStep::Check);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / HALL_OF_FAME_FILE));
    EXPECT_TRUE(std::filesystem::is_fifo(folder / LAST_PLAYERS_FILE));
    EXPECT_EQ(ReadBytes(folder / "elsewhere"), Bytes(EncodeHiScore(HiScore{})));
}

TEST_F(Files, TheHallOfFameIsWrittenOnItsOwn)
{
    StoredFiles files(folder.path.string());
    HiScore table;
    table.Update(3, 1200, "Now");
    ASSERT_TRUE(files.WriteHallOfFame(table).Durable());
    EXPECT_EQ(ReadBytes(folder / HALL_OF_FAME_FILE), Bytes(EncodeHiScore(table)));
    EXPECT_FALSE(std::filesystem::exists(folder / LAST_PLAYERS_FILE));
}

TEST_F(Files, StoredTablesAreReadBack)
{
    HiScore best;
    best.Update(2, 1000, "Zoe");
    InputNameBuffer last;
    std::snprintf(last.name[2], NAME_SIZE, "Cy");
    last.mode = 2;
    // This StoredFiles is a temporary, gone at the end of the statement, so the tables below are
    // read by a new object from disk alone.
    ASSERT_TRUE(StoredFiles(folder.path.string()).WriteOnClose(last, best).ok());

    StoredFiles files(folder.path.string());
    InputNameBuffer buffer;
    HiScore table;
    EXPECT_EQ(files.LoadLastPlayers(buffer), LoadResult::Loaded);
    EXPECT_EQ(files.LoadHallOfFame(table), LoadResult::Loaded);
    EXPECT_STREQ(buffer.name[2], "Cy");
    EXPECT_EQ(buffer.mode, 2);
    EXPECT_STREQ(table.Info[1][0].Name, "Zoe");
}

TEST_F(Files, SavedGameComesBackOnceAndADamagedOneStaysOnDisk)
{
    StoredFiles files(folder.path.string());
    ASSERT_TRUE(files.SaveGame(OnePlayerGame(SINGLE_MODE)).ok);
    EXPECT_TRUE(files.SavedGameExists());
    Quindle restored;
    ASSERT_EQ(files.LoadSavedGame(restored), LoadResult::Loaded);
    // The games are compared by their encoded images, which covers what a file stores and nothing
    // beyond it.
    EXPECT_EQ(EncodeGame(restored), EncodeGame(OnePlayerGame(SINGLE_MODE)));
    EXPECT_TRUE(files.RemoveSavedGame().write.ok);
    EXPECT_FALSE(files.SavedGameExists());
    EXPECT_EQ(files.LoadSavedGame(restored), LoadResult::Missing);

    std::vector<std::uint8_t> damaged = Bytes(EncodeGame(OnePlayerGame(SINGLE_MODE)));
    damaged[92] = 9;  // mode
    WriteBytes(folder / SAVED_GAME_FILE, damaged);
    EXPECT_EQ(files.LoadSavedGame(restored), LoadResult::Damaged);
    // A damaged saved game keeps its name and bytes, unlike the two tables, which are moved aside
    // when they are loaded.
    EXPECT_EQ(ReadBytes(folder / SAVED_GAME_FILE), damaged);
}

TEST_F(Files, FailedSaveReportsAndKeepsTheOlderGame)
{
    StoredFiles files(folder.path.string());
    ASSERT_TRUE(files.SaveGame(OnePlayerGame(SINGLE_MODE)).ok);
    const auto before = ReadBytes(folder / SAVED_GAME_FILE);
    Quindle other = OnePlayerGame(SINGLE_MODE);
    // The turn count sets this game apart from the stored one, so an overwrite would change the
    // bytes compared below.
    other.TurnCount = 5;
    // The hook is asked at each step and returns an errno value to make it fail, or 0 to let it go
    // on. Only the write step fails here, as on a full disk.
    fileops::SetFaultHook([](fileops::FileStep step, std::size_t*) { return step == fileops::FileStep::Write ? ENOSPC : 0; });
    EXPECT_FALSE(files.SaveGame(other).ok);
    EXPECT_EQ(ReadBytes(folder / SAVED_GAME_FILE), before);
}

TEST_F(Files, RestoreLeavesASavedGameWrittenAfterItWasRead)
{
    StoredFiles files(folder.path.string());
    ASSERT_TRUE(files.SaveGame(OnePlayerGame(SINGLE_MODE)).ok);
    Quindle restored;
    ASSERT_EQ(files.LoadSavedGame(restored), LoadResult::Loaded);
    Quindle newer = OnePlayerGame(SINGLE_MODE);
    newer.TurnCount = 7;
    // A second object in the same process may save while files is still alive; the folder counts
    // as in use only towards another copy of the program.
    ASSERT_TRUE(StoredFiles(folder.path.string()).SaveGame(newer).ok);
    // Removal applies to the game that files loaded. The one on disk has been replaced since, so
    // it must stay and the result must say so.
    const fileops::RemoveResult removed = files.RemoveSavedGame();
    EXPECT_TRUE(removed.replacedMeanwhile);
    EXPECT_EQ(ReadBytes(folder / SAVED_GAME_FILE), Bytes(EncodeGame(newer)));
}

TEST_F(Files, StrayTemporariesAreRemovedAtStartUp)
{
    // The name of a temporary carries the id of the process writing it; with the id of a dead
    // process nobody can still be using it.
    WriteBytes(folder / ("Zandrel.hs.zandrel-tmp." + std::to_string(DeadPid()) + ".0"), {1, 2});
    StoredFiles files(folder.path.string());
    EXPECT_TRUE(FilesIn(folder.path).empty());
}

TEST_F(Files, ACopyFindingTheFolderInUseNeitherCleansNorWrites)
{
    OtherCopy other(folder.path.string());
    ASSERT_TRUE(other.started);
    const std::string stray = "Zandrel.hs.zandrel-tmp." + std::to_string(DeadPid()) + ".0";
    WriteBytes(folder / stray, {1, 2});
    // damaged: setting it aside is for the copy that holds the folder
    WriteBytes(folder / HALL_OF_FAME_FILE, {1, 2, 3});
    StoredFiles second(folder.path.string());
    EXPECT_TRUE(second.InUseByAnotherCopy());
    HiScore table;
    // The damage is still reported, but the file keeps its name, as the listing below confirms.
    EXPECT_EQ(second.LoadHallOfFame(table), LoadResult::Damaged);
    EXPECT_FALSE(second.SaveGame(OnePlayerGame(SINGLE_MODE)).ok);
    EXPECT_FALSE(second.WriteHallOfFame(HiScore{}).ok);
    EXPECT_FALSE(second.WriteOnClose(InputNameBuffer{}, HiScore{}).lastPlayers.ok);
    std::vector<std::string> left = FilesIn(folder.path);
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector<std::string>{HALL_OF_FAME_FILE, stray}));

    // Once the other copy is gone, the next StoredFiles gets the folder. Its constructor clears
    // the stray temporary, and only the load after that sets the damaged table aside.
    other.Kill();
    StoredFiles first(folder.path.string());
    EXPECT_FALSE(first.InUseByAnotherCopy());
    EXPECT_EQ(FilesIn(folder.path), std::vector<std::string>{HALL_OF_FAME_FILE});
    EXPECT_EQ(first.LoadHallOfFame(table), LoadResult::Damaged);
    EXPECT_EQ(FilesIn(folder.path), std::vector<std::string>{std::string(HALL_OF_FAME_FILE) + DAMAGED_SUFFIX});
}

TEST_F(Files, UnreadableHallOfFameIsNeverOverwritten)
{
    HiScore best;
    best.Update(1, 370, "Champion");
    const HiScoreImage good = EncodeHiScore(best);
    WriteBytes(folder / HALL_OF_FAME_FILE, Bytes(good));
    ASSERT_EQ(chmod((folder / HALL_OF_FAME_FILE).c_str(), 0), 0);
    // mkdtemp creates the folder for its owner alone, yet the child may run as another user and
    // must be able to create the names file in it.
    ASSERT_EQ(chmod(folder.path.c_str(), 0777), 0);

    // The check runs in a forked child, where a failed EXPECT would be recorded in the child's
    // memory only; it therefore returns a bool, which comes back as the exit status.
    const int outcome = RunUnprivileged([&] {
        StoredFiles files(folder.path.string());
        InputNameBuffer buffer;
        HiScore table;
        // The defaults begin with 300 and the stored table with 370, so a score of 300 shows that
        // nothing was read from the file.
        if (files.LoadHallOfFame(table) != LoadResult::Unreadable || table.Info[0][0].Score != 300)
            return false;
        files.LoadLastPlayers(buffer);
        const StoredFiles::CloseReport report = files.WriteOnClose(buffer, table);
        return report.lastPlayers.ok && !report.hallOfFame.ok && report.hallOfFame.error == EACCES &&
               report.hallOfFame.failedStep == fileops::FileStep::Read;
    });
    if (outcome == 77)
        GTEST_SKIP() << "no unprivileged user to test permissions with";
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(ReadBytes(folder / HALL_OF_FAME_FILE), Bytes(good));
}

}  // namespace
