// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keeping/FailureReport.h"

#include <cerrno>
#include <cstring>

// Turns an errno value or a whole write result into words for the player. FailureReason and
// ReadFailureReason give a fragment without capital or full stop, which FailureReport and the
// start-up notes set into sentences of their own. FailureReport rules out the special outcomes one
// by one, so its last sentence deals only with a failure that needs no wording of its own.
QString FailureReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("the disk is full");
    case EACCES:
    case EPERM: return QStringLiteral("the folder does not allow writing");
    case EROFS: return QStringLiteral("the disk does not allow writing");
    case EISDIR:
    case ENOTEMPTY: return QStringLiteral("the name is taken by a folder");
    case ELOOP: return QStringLiteral("the name is taken by a link, which is left alone");
    case ENXIO: return QStringLiteral("the name is taken by a device, which is left alone");
    case ESPIPE: return QStringLiteral("the name is taken by a pipe, which is left alone");
    case EXDEV: return QStringLiteral("the new file could not be moved into place, since the folder spans two disks");
    case EMFILE:
    case ENFILE: return QStringLiteral("too many files are open at once on this computer");
    case EBUSY: return QStringLiteral("another copy of Zandrel keeps its files in this folder");
    case EIO: return QStringLiteral("the disk reported a fault");
    case ENOENT: return QStringLiteral("the folder is gone");
    default: return QStringLiteral("the system reported \"%1\"").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// The permission codes need other words for a read, since FailureReason blames the folder: EACCES
// gives "its permissions do not let Zandrel read it" here.
QString ReadFailureReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("its permissions do not let Zandrel read it");
    case EIO: return QStringLiteral("the disk reported a fault");
    default: return FailureReason(error);
    }
}

QString FailureReport(const char* file, const fileops::WriteResult& result)
{
    const QString name = QLatin1String(file);
    // A durable result must not be passed in, because an ok one is always told as a failed folder
    // sync.
    if (result.ok)
        return QStringLiteral("%1 was saved, but the folder could not be synced (%2): a power cut in the next moments "
                              "could still undo it.")
            .arg(name, FailureReason(result.folderSyncError));
    if (result.failedStep == fileops::FileStep::Read)
        return QStringLiteral("%1 was kept as it was: it could not be read when the game started.").arg(name);
    // a file the player may not write is refused before the folder is tried
    if (result.failedStep == fileops::FileStep::Check && result.error == EACCES)
        return QStringLiteral("%1 could not be written: the file is read-only.").arg(name);
    const QString what = result.failedStep == fileops::FileStep::Remove ? QStringLiteral("removed") : QStringLiteral("written");
    // The three texts are filled in by one call, so a percent sign inside a name is not taken for
    // a place marker.
    return QStringLiteral("%1 could not be %2: %3.").arg(name, what, FailureReason(result.error));
}
