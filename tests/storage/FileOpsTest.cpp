// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileOps.h"
#include "tests/storage/OtherCopy.h"
#include "tests/storage/TempFolder.h"
#include "tests/storage/Unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace fileops;

namespace {

// Exercises the single-file operations and the folder lock on real files in a temporary folder. A
// typical test lays down OLD_BYTES, runs one operation with NEW_BYTES, then checks the result, the
// content and the names in the folder. The two arrays differ in length as well as in values, so a
// partly replaced file matches neither. Faults are injected through the shared fileops hook, which
// the fixture clears after each test.
const std::vector<std::uint8_t> OLD_BYTES = {1, 2, 3, 4};
const std::vector<std::uint8_t> NEW_BYTES = {9, 8, 7, 6, 5};

class FileOps : public testing::Test {
protected:
    // The hook outlives a test, and its lambda may hold references to locals of that test.
    // Clearing it here also covers a failed ASSERT, which returns early, and tests that never
    // clear it themselves.
    void TearDown() override { SetFaultHook(nullptr); }
    TempFolder folder;
};

TEST_F(FileOps, ReadsExactlyTheSizeAskedFor)
{
    WriteBytes(folder / "f", OLD_BYTES);
    const ReadResult read = ReadExact(folder / "f", 4);
    EXPECT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.bytes, OLD_BYTES);
    // The file has 4 bytes. Asking for 3 must not return a truncated file, and asking for 5 must
    // not return a partial one.
    EXPECT_EQ(ReadExact(folder / "f", 3).status, ReadStatus::WrongSize);
    EXPECT_EQ(ReadExact(folder / "f", 5).status, ReadStatus::WrongSize);
    EXPECT_EQ(ReadExact(folder / "none", 4).status, ReadStatus::Missing);
}

TEST_F(FileOps, LinksFoldersAndFifosAreNeitherFollowedNorRead)
{
    WriteBytes(folder / "target", OLD_BYTES);
    ASSERT_EQ(symlink((folder / "target").c_str(), (folder / "link").c_str()), 0);
    // Opening a fifo for reading normally blocks until a writer appears, so a reader that simply
    // opened the name would hang this test.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "dir");
    for (const char* name : {"link", "fifo", "dir"}) {
        EXPECT_FALSE(FileExists(folder / name)) << name;
        // The link's target has exactly 4 bytes, so following it would give Ok and show up here.
        EXPECT_EQ(ReadExact(folder / name, 4).status, ReadStatus::NotAFile) << name;
    }
    EXPECT_TRUE(FileExists(folder / "target"));
}

TEST_F(FileOps, ALinkAFolderOrAFifoUnderTheNameIsLeftAlone)
{
    WriteBytes(folder / "target", OLD_BYTES);
    ASSERT_EQ(symlink((folder / "target").c_str(), (folder / "link").c_str()), 0);
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "dir");
    const struct {
        const char* name;
        int error;
        std::filesystem::file_type type;
    } names[] = {{"link", ELOOP, std::filesystem::file_type::symlink},
                 {"fifo", ESPIPE, std::filesystem::file_type::fifo},
                 {"dir", EISDIR, std::filesystem::file_type::directory}};
    for (const auto& name : names) {
        const WriteResult result = ReplaceFile(folder / name.name, NEW_BYTES);
        EXPECT_FALSE(result.ok) << name.name;
        // Check comes before Create, so the refusal happens before a temporary exists.
        EXPECT_EQ(result.failedStep, FileStep::Check) << name.name;
        EXPECT_EQ(result.error, name.error) << name.name;
        // symlink_status looks at the name itself; status would follow the link and report a
        // regular file.
        EXPECT_EQ(std::filesystem::symlink_status(folder / name.name).type(), name.type) << name.name;
    }
    EXPECT_EQ(ReadBytes(folder / "target"), OLD_BYTES);
    // The four names are target, link, fifo and dir, so nothing was added or lost.
    EXPECT_EQ(FilesIn(folder.path).size(), 4u);
}

TEST_F(FileOps, AReplacedFileKeepsItsPermissionBits)
{
    // Modes such as 0664 matter because a common umask of 022 would turn them into 0644 on
    // creation. The bits have to be carried over from the old file.
    for (const mode_t mode : {0600u, 0640u, 0604u, 0664u}) {
        WriteBytes(folder / "f", OLD_BYTES);
        ASSERT_EQ(chmod((folder / "f").c_str(), mode), 0);
        ASSERT_TRUE(ReplaceFile(folder / "f", NEW_BYTES).ok);
        struct stat info {};
        ASSERT_EQ(stat((folder / "f").c_str(), &info), 0);
        // The mask drops the file type bits that stat stores in the same field.
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(ReadBytes(folder / "f"), NEW_BYTES);
    }
}

TEST_F(FileOps, AFileTheUserMayNotWriteIsNotReplaced)
{
    WriteBytes(folder / "f", OLD_BYTES);
    ASSERT_EQ(chmod((folder / "f").c_str(), 0444), 0);
    // Replacing by rename needs write permission on the folder, not on the file. With the folder
    // open to everyone, the refusal has to come from the file's own mode 0444.
    ASSERT_EQ(chmod(folder.path.c_str(), 0777), 0);
    const int outcome = RunUnprivileged([&] {
        const WriteResult result = ReplaceFile(folder / "f", NEW_BYTES);
        return !result.ok && result.failedStep == FileStep::Check && result.error == EACCES;
    });
    // 77 means that there was no user to run as; 0 means that the lambda saw the expected refusal.
    if (outcome == 77)
        GTEST_SKIP() << "no unprivileged user to test permissions with";
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(ReadBytes(folder / "f"), OLD_BYTES);
    EXPECT_EQ(FilesIn(folder.path), std::vector<std::string>{"f"});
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
    // Rename is in the list because a rename that fails leaves the target untouched. Five steps
    // with two errors give ten rounds, each starting again from OLD_BYTES.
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

TEST_F(FileOps, FolderSyncFailureAfterTheRenameIsAWriteWithANote)
{
    WriteBytes(folder / "f", OLD_BYTES);
    SetFaultHook([](FileStep step, std::size_t*) { return step == FileStep::FolderSync ? EIO : 0; });
    const WriteResult result = ReplaceFile(folder / "f", NEW_BYTES);
    // ok says that the new bytes are in place under the name; Durable also asks that the folder
    // sync succeeded. A caller that needs the file to survive a power cut must look at the second.
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.Durable());
    EXPECT_EQ(result.folderSyncError, EIO);
    EXPECT_EQ(ReadBytes(folder / "f"), NEW_BYTES);
}

TEST_F(FileOps, AnInterruptedSyncIsAskedAgain)
{
    for (const FileStep interrupted : {FileStep::Sync, FileStep::FolderSync}) {
        int interruptions = 0;
        // Calls one to three of the chosen step return EINTR and the fourth returns 0. A final
        // count of 4 therefore means three retries and no further call after the success.
        SetFaultHook([&](FileStep step, std::size_t*) { return step == interrupted && ++interruptions <= 3 ? EINTR : 0; });
        const WriteResult result = ReplaceFile(folder / "f", NEW_BYTES);
        EXPECT_TRUE(result.Durable()) << StepName(interrupted) << ": " << result.Describe();
        EXPECT_EQ(interruptions, 4) << StepName(interrupted);
        EXPECT_EQ(ReadBytes(folder / "f"), NEW_BYTES);
    }
}

TEST_F(FileOps, ShortWritesAreCompleted)
{
    // Each write is cut to one byte, so the five bytes need five calls. The writer must advance by
    // the length really written, or bytes would be skipped or repeated.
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
    // No hook is set here: the error comes from the system. A target that does not exist passes
    // Check, so the first step to fail is Create.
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
    // Removing a name that is already gone counts as success.
    EXPECT_TRUE(RemoveFile(folder / "f").ok);
}

TEST_F(FileOps, StrayTemporariesOfOursAreCleanedUpUnlessTheirWriterLives)
{
    // The child has ended and been waited for, so its id stands for a writer that no longer runs.
    const std::string dead = std::to_string(DeadPid());
    const std::string living = std::to_string(getpid());
    WriteBytes(folder / "f", OLD_BYTES);
    WriteBytes(folder / ("f.zandrel-tmp." + dead + ".0"), NEW_BYTES);
    WriteBytes(folder / ("f.zandrel-tmp." + living + ".0"), NEW_BYTES);
    // Same dead writer, but a temporary of g: cleaning up for f must leave it alone.
    WriteBytes(folder / ("g.zandrel-tmp." + dead + ".0"), NEW_BYTES);
    RemoveStrayTemporaries(folder / "f");
    auto names = FilesIn(folder.path);
    // A directory listing has no guaranteed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"f", "f.zandrel-tmp." + living + ".0", "g.zandrel-tmp." + dead + ".0"}));
}

TEST_F(FileOps, RemovalLeavesAFileThatReplacedTheOneRead)
{
    WriteBytes(folder / "f", OLD_BYTES);
    const ReadResult read = ReadExact(folder / "f", OLD_BYTES.size());
    ASSERT_TRUE(ReplaceFile(folder / "f", NEW_BYTES).ok);
    // The identity belongs to the file that was read, and the replacement put a different file
    // under the same name. The removal must notice this, or it would delete content that the
    // caller never saw.
    const RemoveResult kept = RemoveFileIfUnchanged(folder / "f", read.identity);
    EXPECT_TRUE(kept.replacedMeanwhile);
    EXPECT_EQ(ReadBytes(folder / "f"), NEW_BYTES);

    // Reading again gives the identity of the current file, and with it the removal goes through.
    const ReadResult again = ReadExact(folder / "f", NEW_BYTES.size());
    const RemoveResult removed = RemoveFileIfUnchanged(folder / "f", again.identity);
    EXPECT_FALSE(removed.replacedMeanwhile);
    EXPECT_TRUE(removed.write.ok);
    EXPECT_FALSE(FileExists(folder / "f"));
}

TEST_F(FileOps, SettingAsideNeverReplacesAnEarlierOne)
{
    WriteBytes(folder / "f", OLD_BYTES);
    WriteBytes(folder / "f.damaged", NEW_BYTES);
    std::string keptAs;
    ASSERT_TRUE(SetAside(folder / "f", ".damaged", keptAs).ok);
    // The plain suffix is taken, so numbering goes on at 2, and keptAs returns the full path that
    // was used.
    EXPECT_EQ(keptAs, folder / "f.damaged.2");
    EXPECT_EQ(ReadBytes(folder / "f.damaged.2"), OLD_BYTES);
    EXPECT_EQ(ReadBytes(folder / "f.damaged"), NEW_BYTES);
    EXPECT_FALSE(FileExists(folder / "f"));
}

TEST_F(FileOps, TheFolderLockIsOneProcessesAndDiesWithIt)
{
    {
        const FolderLock first(folder.path.string());
        const FolderLock second(folder.path.string());
        EXPECT_EQ(first.Status(), FolderLock::State::Held);
        EXPECT_EQ(second.Status(), FolderLock::State::Held) << "one process shares its own lock";
    }
    // The block above has ended, so this process no longer holds the lock and the other one can
    // take it.
    OtherCopy other(folder.path.string());
    ASSERT_TRUE(other.started);
    // The temporary lock object dies at the end of the statement, so each of these checks starts
    // afresh.
    EXPECT_EQ(FolderLock(folder.path.string()).Status(), FolderLock::State::HeldByAnother);
    // Kill waits for the process to end, so its lock is already released when the next line asks.
    other.Kill();
    EXPECT_EQ(FolderLock(folder.path.string()).Status(), FolderLock::State::Held);
    EXPECT_TRUE(FilesIn(folder.path).empty()) << "the lock leaves no file behind";
}

}  // namespace
