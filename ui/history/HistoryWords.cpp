// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history/HistoryWords.h"

#include "history/HistoryDatabase.h"
#include "ui/keeping/FailureReport.h"

namespace {

// Turns the outcome of opening or recording the history into sentences for the player. Both
// reports choose by the status's kind and return an empty string where there is nothing to say.
// FailureReason words the system's error numbers, with EIO taken in several cases where the status
// carries none.
QString File()
{
    return QLatin1String(HISTORY_FILE);
}

QString PlayGoesOn()
{
    return QStringLiteral("The games can still be played, but they are not recorded.");
}

}  // namespace

QString HistoryOpenReport(const HistoryStatus& status)
{
    // There is no default, so a kind added later gets the empty string at the end until it has a
    // case of its own.
    switch (status.kind) {
    case HistoryStatus::Kind::Ok:
    case HistoryStatus::Kind::NotOpen:
    // the other copy says what it has to say about the folder
    case HistoryStatus::Kind::InUseByAnotherCopy: return {};
    case HistoryStatus::Kind::Unopenable:
        // An error of 0 gives no reason to tell, so the sentence goes without one.
        return status.error != 0
                   ? QStringLiteral("%1 could not be opened: %2. %3").arg(File(), FailureReason(status.error), PlayGoesOn())
                   : QStringLiteral("%1 could not be opened. %2").arg(File(), PlayGoesOn());
    // The history starts afresh here, so the sentence about games not being recorded is left out.
    case HistoryStatus::Kind::DamagedSetAside:
        return QStringLiteral("%1 is damaged, so the history of games starts afresh. The damaged file is kept as %2.")
            .arg(File(), QString::fromStdString(status.keptAs));
    case HistoryStatus::Kind::DamagedKept:
        return QStringLiteral("%1 is damaged. It could not be set aside (%2), so it is left as it is. %3")
            .arg(File(), FailureReason(status.error), PlayGoesOn());
    case HistoryStatus::Kind::Locked:
        return QStringLiteral("%1 is in use by another program. %2").arg(File(), PlayGoesOn());
    case HistoryStatus::Kind::Newer:
        return QStringLiteral("%1 was made by a newer version of Zandrel, so it is left as it is. %2").arg(File(), PlayGoesOn());
    case HistoryStatus::Kind::DiskFull:
    case HistoryStatus::Kind::WriteFailed:
        return QStringLiteral("%1 could not be made ready: %2. %3")
            .arg(File(), FailureReason(status.error != 0 ? status.error : EIO), PlayGoesOn());
    }
    return {};
}

QString HistoryRecordReport(const HistoryStatus& status)
{
    // A pattern with gaps for the file and the reason; arg returns a filled copy.
    const QString unrecorded = QStringLiteral("This game could not be recorded in %1: %2. The games recorded before it "
                                              "are kept as they were.");
    switch (status.kind) {
    case HistoryStatus::Kind::Ok:
    case HistoryStatus::Kind::NotOpen:
    case HistoryStatus::Kind::InUseByAnotherCopy: return {};
    case HistoryStatus::Kind::Locked:
        return unrecorded.arg(File(), QStringLiteral("another program is using it"));
    // A full disk is worded from ENOSPC, whatever error the status carries.
    case HistoryStatus::Kind::DiskFull: return unrecorded.arg(File(), FailureReason(ENOSPC));
    // WriteFailed comes here, as does any kind not named above.
    default: return unrecorded.arg(File(), FailureReason(status.error != 0 ? status.error : EIO));
    }
}
