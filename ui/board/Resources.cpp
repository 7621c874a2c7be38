// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/Resources.h"

#include <QDir>
#include <QIcon>
#include <QtGlobal>

void InitZandrelResources()
{
    Q_INIT_RESOURCE(zandrel);
}

QIcon ProgramIcon()
{
    InitZandrelResources();
    // one image drawn for each size, named by it
    const QDir sizes(QStringLiteral(":/icons/QNICON"));
    QIcon icon;
    for (const QString& size : sizes.entryList())
        icon.addFile(sizes.filePath(size), QSize(size.toInt(), size.toInt()));
    return icon;
}
