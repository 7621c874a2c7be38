#include "platform/FileOps.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace fileops;

namespace {

const std::vector<std::uint8_t> OLD_BYTES = {1, 2, 3, 4};
const std::vector<std::uint8_t> NEW_BYTES = {9, 8, 7, 6, 5};

class FileOps : public testing::Test {
protected:
    void TearDown() override { SetFaultHook(nullptr); }
    TempFolder folder;
};

TEST_F(FileOps, ReadsExactlyTheSizeAskedFor)
{
    WriteBytes(folder / "f", OLD_BYTES);
    const ReadResult read = ReadExact(folder / "f", 4);
    EXPECT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.bytes, OLD_BYTES);
    EXPECT_EQ(ReadExact(folder / "f", 3).status, ReadStatus::Unusable);
    EXPECT_EQ(ReadExact(folder / "f", 5).status, ReadStatus::Unusable);
    EXPECT_EQ(ReadExact(folder / "none", 4).status, ReadStatus::Missing);
}

TEST_F(FileOps, LinksFoldersAndFifosAreNeitherFollowedNorRead)
{
    WriteBytes(folder / "target", OLD_BYTES);
    ASSERT_EQ(symlink((folder / "target").c_str(), (folder / "link").c_str()), 0);
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "dir");
    for (const char* name : {"link", "fifo", "dir"}) {
        EXPECT_FALSE(FileExists(folder / name)) << name;
        EXPECT_EQ(ReadExact(folder / name, 4).status, ReadStatus::Unusable) << name;
    }
    EXPECT_TRUE(FileExists(folder / "target"));
}

TEST_F(FileOps, ReplacingALinkReplacesTheLinkNotItsTarget)
{
    WriteBytes(folder / "target", OLD_BYTES);
    ASSERT_EQ(symlink((folder / "target").c_str(), (folder / "link").c_str()), 0);
    ASSERT_TRUE(ReplaceFile(folder / "link", NEW_BYTES).ok);
    EXPECT_EQ(ReadBytes(folder / "target"), OLD_BYTES);
    EXPECT_EQ(ReadExact(folder / "link", NEW_BYTES.size()).bytes, NEW_BYTES);
}

TEST_F(FileOps, ReplaceWritesTheNewBytesAndLeavesNoTemporary)
{
    WriteBytes(folder / "f", OLD_BYTES);
    ASSERT_TRUE(ReplaceFile(folder / "f", NEW_BYTES).ok);
    EXPECT_EQ(ReadBytes(folder / "f"), NEW_BYTES);
    EXPECT_EQ(FilesIn(folder.path), std::vector<std::string>{"f"});
}

TEST_F(FileOps, FailureAtAnyStepBeforeTheRenameKeepsTheOldFile)
{
    for (const FileStep failing : {FileStep::Create, FileStep::Write, FileStep::Sync, FileStep::Flush, FileStep::Rename})
        for (const int error : {ENOSPC, EIO}) {
            WriteBytes(folder / "f", OLD_BYTES);
            SetFaultHook([&](FileStep step, std::size_t*) { return step == failing ? error : 0; });
            const WriteResult result = ReplaceFile(folder / "f", NEW_BYTES);
            SetFaultHook(nullptr);
            EXPECT_FALSE(result.ok) << StepName(failing);
            EXPECT_EQ(result.failedStep, failing);
            EXPECT_EQ(result.error, error);
            EXPECT_EQ(ReadBytes(folder / "f"), OLD_BYTES) << StepName(failing);
            EXPECT_EQ(FilesIn(folder.path), std::vector<std::string>{"f"}) << StepName(failing);
        }
}

TEST_F(FileOps, FolderSyncFailureIsReportedAfterTheNewFileIsInPlace)
{
    WriteBytes(folder / "f", OLD_BYTES);
    SetFaultHook([](FileStep step, std::size_t*) { return step == FileStep::FolderSync ? EIO : 0; });
    const WriteResult result = ReplaceFile(folder / "f", NEW_BYTES);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedStep, FileStep::FolderSync);
    EXPECT_EQ(ReadBytes(folder / "f"), NEW_BYTES);
}

TEST_F(FileOps, ShortWritesAreCompleted)
{
    SetFaultHook([](FileStep step, std::size_t* length) {
        if (step == FileStep::Write && *length > 1)
            *length = 1;
        return 0;
    });
    ASSERT_TRUE(ReplaceFile(folder / "f", NEW_BYTES).ok);
    EXPECT_EQ(ReadBytes(folder / "f"), NEW_BYTES);
}

TEST_F(FileOps, MissingFolderFailsForReal)
{
    const WriteResult result = ReplaceFile(folder / "no/such/f", NEW_BYTES);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedStep, FileStep::Create);
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_NE(result.Describe().find("create"), std::string::npos);
}

TEST_F(FileOps, RemoveTakesTheNameAwayAndReportsFaults)
{
    WriteBytes(folder / "f", OLD_BYTES);
    SetFaultHook([](FileStep step, std::size_t*) { return step == FileStep::Remove ? EIO : 0; });
    EXPECT_FALSE(RemoveFile(folder / "f").ok);
    EXPECT_TRUE(FileExists(folder / "f"));
    SetFaultHook(nullptr);
    EXPECT_TRUE(RemoveFile(folder / "f").ok);
    EXPECT_FALSE(FileExists(folder / "f"));
    EXPECT_TRUE(RemoveFile(folder / "f").ok);
}

TEST_F(FileOps, StrayTemporariesOfOursAreCleanedUp)
{
    WriteBytes(folder / "f", OLD_BYTES);
    WriteBytes(folder / "f.zandrel-tmp.123.0", NEW_BYTES);
    WriteBytes(folder / "g.zandrel-tmp.1.0", NEW_BYTES);
    RemoveStrayTemporaries(folder / "f");
    auto names = FilesIn(folder.path);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"f", "g.zandrel-tmp.1.0"}));
}

}  // namespace
