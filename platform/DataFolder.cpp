// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString DataFolder::Path()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("zandrel"));
}

QString DataFolder::Enter()
{
    const QString path = Path();
    const QString parent = QFileInfo(path).absolutePath();
    // the saved game and the names of the players are nobody else's business
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!QFileInfo(path).isDir() && !(QDir().mkpath(parent) && QDir().mkdir(path, ownerOnly)))
        return QStringLiteral("The folder %1 could not be made.").arg(path);
    if (!QDir::setCurrent(path))
        return QStringLiteral("The folder %1 could not be opened.").arg(path);
    return {};
}
