// SPDX-License-Identifier: GPL-3.0-or-later
// A full disk during the commit: the game is not recorded and says so, the history
// before it and the other files stay as they were, and once there is room again
// the next game is recorded. Run by full_disk.sh on a tiny tmpfs; skipped elsewhere.

#include "advisor/Player.h"
#include "history/GeneratedHistory.h"
#include "storage/StoredFiles.h"
#include "tests/history/Histories.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// writes until the disk refuses; true when it said it is full
bool FillDisk(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::vector<char> block(1024, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    // what is left of a block, byte by byte, so that nothing at all is free
    while (write(fd, block.data(), 1) > 0) {
    }
    close(fd);
    return full;
}

TEST(HistoryFullDisk, AGameThatFindsTheDiskFullIsNotRecordedAndTheHistoryStays)
{
    const char* dir = std::getenv("ZANDREL_FULL_DISK_DIR");
    if (dir == nullptr)
        GTEST_SKIP() << "run by full_disk.sh on a tiny tmpfs";
    const std::string folder = dir;
    const std::vector<std::uint8_t> hallOfFame(HISCORE_IMAGE_SIZE, 7);
    WriteBytes(folder + "/" + HALL_OF_FAME_FILE, hallOfFame);
    const GreedyPlayer player;
    const std::string path = folder + "/" + HISTORY_FILE;
    {
        HistoryDatabase history(path);
        ASSERT_TRUE(history.OpenStatus().Ok()) << history.OpenStatus().detail;
        for (int g = 0; g < 2; ++g)
            ASSERT_TRUE(history.Record(PlayRecordedGame(player, SINGLE_MODE, "Ada", static_cast<std::uint32_t>(g), g)).Ok());
        ASSERT_TRUE(FillDisk(folder + "/filler"));
        const HistoryStatus third = history.Record(PlayRecordedGame(player, TRIPLE_MODE, "Ada", 3, 3));
        EXPECT_EQ(third.kind, HistoryStatus::Kind::DiskFull) << third.detail;
        EXPECT_EQ(third.error, ENOSPC);
        EXPECT_EQ(history.GameIds().size(), 2u);
    }
    std::remove((folder + "/filler").c_str());
    EXPECT_EQ(IntegrityOf(path), "ok");
    HistoryDatabase history(path);
    ASSERT_TRUE(history.OpenStatus().Ok()) << history.OpenStatus().detail;
    EXPECT_EQ(history.GameIds().size(), 2u);
    EXPECT_TRUE(history.Record(PlayRecordedGame(player, DOUBLE_MODE, "Ada", 4, 4)).Ok());
    EXPECT_EQ(ReadBytes(folder + "/" + HALL_OF_FAME_FILE), hallOfFame);
}

}  // namespace
