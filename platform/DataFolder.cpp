// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataFolder.h"

#include <QDir>
#include <QFileInfo>

QString DataFolder::Path()
{
    // a relative XDG_DATA_HOME is no folder at all by the desktop's rules, and without HOME
    // the toolkit would fall back on the root of the file system: neither is the player's own
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(dataHome)) {
        const QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home))
            return {};
        dataHome = QDir(home).filePath(QStringLiteral(".local/share"));
    }
    return QDir(QDir::cleanPath(dataHome)).filePath(QStringLiteral("zandrel"));
}

QString DataFolder::Enter()
{
    const QString path = Path();
    if (path.isEmpty())
        return QStringLiteral("No data folder can be found: neither HOME nor XDG_DATA_HOME names one. Start Zandrel "
                              "without --data-folder to keep the files in the current folder.");
    const QString parent = QFileInfo(path).absolutePath();
    // the saved game and the names of the players are nobody else's business
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!QFileInfo(path).isDir() && !(QDir().mkpath(parent) && QDir().mkdir(path, ownerOnly)))
        return QStringLiteral("The folder %1 could not be made.").arg(path);
    if (!QDir::setCurrent(path))
        return QStringLiteral("The folder %1 could not be opened.").arg(path);
    return {};
}
