#include "storage/StoredFiles.h"
#include "tests/storage/TempFolder.h"
#include "tests/storage/Unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> image)
{
    return {image.begin(), image.end()};
}

Quindle SmallGame()
{
    Quindle game;
    game.TurnCount = 1;
    game.PlayerCount = 1;
    game.Mode = 1;
    std::snprintf(game.PlayerData[0].Name, NAME_SIZE, "Ann");
    game.turnMgr.Init(&game.PlayerData[0]);
    return game;
}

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
    names[44] = 3;
    EXPECT_EQ(ReadBytes(folder / LAST_PLAYERS_FILE), Bytes(names));
    EXPECT_EQ(ReadBytes(folder / HALL_OF_FAME_FILE), Bytes(EncodeHiScore(HiScore{})));
    EXPECT_FALSE(std::filesystem::exists(folder / SAVED_GAME_FILE));
}

TEST_F(Files, DamagedFilesGiveDefaultsAndAreReplacedOnClosing)
{
    WriteBytes(folder / LAST_PLAYERS_FILE, std::vector<std::uint8_t>(45, 'A'));
    WriteBytes(folder / HALL_OF_FAME_FILE, std::vector<std::uint8_t>(HISCORE_IMAGE_SIZE, 0xFF));
    StoredFiles files(folder.path.string());
    InputNameBuffer buffer;
    HiScore table;
    EXPECT_EQ(files.LoadLastPlayers(buffer), LoadResult::Damaged);
    EXPECT_EQ(files.LoadHallOfFame(table), LoadResult::Damaged);
    EXPECT_EQ(buffer.mode, 3);
    EXPECT_EQ(table.Info[0][0].Score, 300);
    EXPECT_TRUE(files.WriteOnClose(buffer, table).ok());
    EXPECT_EQ(ReadBytes(folder / HALL_OF_FAME_FILE), Bytes(EncodeHiScore(HiScore{})));
}

TEST_F(Files, StoredTablesAreReadBack)
{
    HiScore best;
    best.Update(2, 1000, "Zoe");
    InputNameBuffer last;
    std::snprintf(last.name[2], NAME_SIZE, "Cy");
    last.mode = 2;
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
    ASSERT_TRUE(files.SaveGame(SmallGame()).ok);
    EXPECT_TRUE(files.SavedGameExists());
    Quindle restored;
    ASSERT_EQ(files.LoadSavedGame(restored), LoadResult::Loaded);
    EXPECT_EQ(EncodeGame(restored), EncodeGame(SmallGame()));
    EXPECT_TRUE(files.RemoveSavedGame().ok);
    EXPECT_FALSE(files.SavedGameExists());
    EXPECT_EQ(files.LoadSavedGame(restored), LoadResult::Missing);

    std::vector<std::uint8_t> damaged = Bytes(EncodeGame(SmallGame()));
    damaged[92] = 9;  // mode
    WriteBytes(folder / SAVED_GAME_FILE, damaged);
    EXPECT_EQ(files.LoadSavedGame(restored), LoadResult::Damaged);
    EXPECT_EQ(ReadBytes(folder / SAVED_GAME_FILE), damaged);
}

TEST_F(Files, FailedSaveReportsAndKeepsTheOlderGame)
{
    StoredFiles files(folder.path.string());
    ASSERT_TRUE(files.SaveGame(SmallGame()).ok);
    const auto before = ReadBytes(folder / SAVED_GAME_FILE);
    Quindle other = SmallGame();
    other.TurnCount = 5;
    fileops::SetFaultHook([](fileops::FileStep step, std::size_t*) { return step == fileops::FileStep::Write ? ENOSPC : 0; });
    EXPECT_FALSE(files.SaveGame(other).ok);
    EXPECT_EQ(ReadBytes(folder / SAVED_GAME_FILE), before);
}

TEST_F(Files, StrayTemporariesAreRemovedAtStartUp)
{
    WriteBytes(folder / "Zandrel.hs.zandrel-tmp.77.0", {1, 2});
    StoredFiles files(folder.path.string());
    EXPECT_TRUE(FilesIn(folder.path).empty());
}

TEST_F(Files, UnreadableHallOfFameIsNeverOverwritten)
{
    HiScore best;
    best.Update(1, 370, "Champion");
    const HiScoreImage good = EncodeHiScore(best);
    WriteBytes(folder / HALL_OF_FAME_FILE, Bytes(good));
    ASSERT_EQ(chmod((folder / HALL_OF_FAME_FILE).c_str(), 0), 0);
    ASSERT_EQ(chmod(folder.path.c_str(), 0777), 0);

    const int outcome = RunUnprivileged([&] {
        StoredFiles files(folder.path.string());
        InputNameBuffer buffer;
        HiScore table;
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
