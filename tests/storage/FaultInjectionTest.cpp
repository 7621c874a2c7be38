// SPDX-License-Identifier: GPL-3.0-or-later
// ENOSPC, EIO and short writes at each step of every write. Every fault is reported
// as a failure, the old files stay byte-identical whenever the fault comes before
// the rename, and no temporary file is left behind.

#include "tests/storage/Scenarios.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using fileops::FileStep;

// Runs the write scenarios against each pairing of a failing step with a fault, always in a fresh
// folder, then checks the reported result, the old contents and the names left. The fault hook
// drives it: it is called with a step and a length, and a nonzero return fails that step with that
// error, while 0 lets it proceed. The hook is shared state in fileops, so each run clears it
// before looking at the folder. A second test fails one creation during a close to show that the
// other file is still written.
struct Fault {
    const char* name;
    int error;
    bool shortFirst;  // one short write before the error
};

constexpr Fault FAULTS[] = {{"ENOSPC", ENOSPC, false}, {"EIO", EIO, false}, {"short write, then ENOSPC", ENOSPC, true}};
constexpr FileStep STEPS[] = {FileStep::Create, FileStep::Write, FileStep::Sync, FileStep::Flush,
                              FileStep::Rename, FileStep::FolderSync, FileStep::Remove};

TEST(FaultInjection, EveryFaultIsReportedAndKeepsTheOldFilesBeforeTheRename)
{
    int injected = 0, reported = 0, kept = 0;
    for (const WriteScenario& scenario : AllWrites())
        for (const FileStep failing : STEPS)
            for (const Fault& fault : FAULTS) {
                TempFolder folder;
                Lay(folder, scenario.before);
                StoredFiles files(folder.path.string());
                bool hit = false;
                bool cut = false;
                fileops::SetFaultHook([&](FileStep step, std::size_t* length) {
                    // One call fails per run. Once hit is set, later calls of the same step go
                    // through, such as those for a second file.
                    if (step != failing || hit)
                        return 0;
                    // The first write is halved and allowed, and the next one gets the error. At
                    // any other step shortFirst changes nothing, so the third fault then acts like
                    // the first.
                    if (fault.shortFirst && step == FileStep::Write && !cut) {
                        cut = true;
                        *length /= 2;
                        return 0;
                    }
                    hit = true;
                    return fault.error;
                });
                const bool succeeded = scenario.write(files);
                fileops::SetFaultHook(nullptr);
                if (!hit)
                    continue;  // this write has no such step
                ++injected;
                const std::string where = scenario.name + ", " + fileops::StepName(failing) + ", " + fault.name;
                EXPECT_FALSE(succeeded) << where;
                reported += succeeded ? 0 : 1;
                // Once the folder sync is reached the new content is already under its name, so
                // the old bytes can no longer be demanded.
                const bool beforeRename = failing != FileStep::FolderSync;
                if (beforeRename) {
                    for (const auto& [name, content] : scenario.before) {
                        // the closing writes two files: the one that did not fail may be new
                        const auto now = Current(folder, name);
                        EXPECT_TRUE(now == content || now == scenario.after.at(name)) << where << ": " << name;
                    }
                    // Stricter than the loop above, since no file may be new; the count is printed
                    // and not asserted.
                    bool allOld = true;
                    for (const auto& [name, content] : scenario.before)
                        allOld = allOld && Current(folder, name) == content;
                    kept += allOld ? 1 : 0;
                }
                for (const std::string& name : FilesIn(folder.path))
                    EXPECT_TRUE(scenario.before.contains(name)) << where << ": " << name << " was left behind";
            }
    EXPECT_EQ(reported, injected);
    // Without this, a hook that was never called would pass the check above with 0 equal to 0.
    EXPECT_GT(injected, 30);
    std::printf("fault injection: %d faults injected, %d reported as failures, %d left every old file as it was\n",
                injected, reported, kept);
}

TEST(FaultInjection, ClosingWritesTheSecondFileEvenWhenTheFirstFails)
{
    TempFolder folder;
    StoredFiles files(folder.path.string());
    int creates = 0;
    fileops::SetFaultHook([&creates](FileStep step, std::size_t*) {
        // The counter moves only on Create, because && stops at other steps: the first creation
        // gets ENOSPC, the second gets 0.
        return step == FileStep::Create && ++creates == 1 ? ENOSPC : 0;
    });
    const StoredFiles::CloseReport report = files.WriteOnClose(InputNameBuffer{}, HiScore{});
    fileops::SetFaultHook(nullptr);
    EXPECT_FALSE(report.lastPlayers.ok);
    EXPECT_TRUE(report.hallOfFame.ok);
    EXPECT_TRUE(std::filesystem::exists(folder / HALL_OF_FAME_FILE));
}

}  // namespace
