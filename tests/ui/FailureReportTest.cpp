// SPDX-License-Identifier: GPL-3.0-or-later
// What the player is told when a file cannot be written, read or removed: the
// file's name and the reason in the player's words, never the system's.
#include "ui/keeping/FailureReport.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Builds failed write results from a step and an errno value, turns each into a sentence and
// compares it with the full expected text. The reason depends on both parts, so the rows repeat
// some errors with different steps; a second test covers the reasons for failed reads, which need
// the error alone.
TEST(FailureReport, NamesTheFileAndTheReasonInThePlayersWords)
{
    using fileops::FileStep;
    struct Row {
        // Filled in the order success, failed step, error code; the rows are all failures.
        fileops::WriteResult result;
        const char* said;
    };
    // EACCES shows why the step counts: at Create the folder is to blame, at Check the file is
    // read-only, and at Remove the sentence says "removed" instead of "written". EISDIR, on the
    // other hand, reads the same at Rename and at Check.
    for (const Row& row : {
             Row{{false, FileStep::Write, ENOSPC}, "Zandrel.sav could not be written: the disk is full."},
             Row{{false, FileStep::Create, EACCES}, "Zandrel.sav could not be written: the folder does not allow writing."},
             Row{{false, FileStep::Rename, EISDIR}, "Zandrel.sav could not be written: the name is taken by a folder."},
             Row{{false, FileStep::Check, EISDIR}, "Zandrel.sav could not be written: the name is taken by a folder."},
             Row{{false, FileStep::Check, EACCES}, "Zandrel.sav could not be written: the file is read-only."},
             Row{{false, FileStep::Create, EROFS}, "Zandrel.sav could not be written: the disk does not allow writing."},
             Row{{false, FileStep::Remove, EACCES}, "Zandrel.sav could not be removed: the folder does not allow writing."},
             Row{{false, FileStep::Rename, EXDEV},
                 "Zandrel.sav could not be written: the new file could not be moved into place, since the folder spans "
                 "two disks."},
             Row{{false, FileStep::Create, EMFILE},
                 "Zandrel.sav could not be written: too many files are open at once on this computer."},
             Row{{false, FileStep::Create, ENFILE},
                 "Zandrel.sav could not be written: too many files are open at once on this computer."},
             Row{{false, FileStep::Check, ESPIPE},
                 "Zandrel.sav could not be written: the name is taken by a pipe, which is left alone."},
             Row{{false, FileStep::Check, EBUSY},
                 "Zandrel.sav could not be written: another copy of Zandrel keeps its files in this folder."},
         }) {
        const QString said = FailureReport("Zandrel.sav", row.result);
        EXPECT_EQ(said, QLatin1String(row.said));
        // The expected text already rules this out; the three checks spell out the rule for anyone
        // who adds a row. For ENOSPC, strerror would say something like "No space left on device".
        EXPECT_FALSE(said.contains(QLatin1String(std::strerror(row.result.error)))) << row.said;
        EXPECT_FALSE(said.contains(QLatin1String("the system reported"))) << row.said;
        EXPECT_FALSE(said.contains(QLatin1String(fileops::StepName(row.result.failedStep)) + QStringLiteral(" failed")));
    }
}

TEST(FailureReport, AFileThatMayNotBeReadIsToldSo)
{
    // Only the reason comes back here, without the file's name or a full stop, so the caller can
    // build it into a sentence.
    EXPECT_EQ(ReadFailureReason(EACCES), QStringLiteral("its permissions do not let Zandrel read it"));
    EXPECT_EQ(ReadFailureReason(EIO), QStringLiteral("the disk reported a fault"));
}

}  // namespace
