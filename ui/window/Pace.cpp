// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/Pace.h"

#include "ui/board/Caption.h"

#include <QSettings>

namespace {

// Keeps the chosen pace in the user's settings as its enum number: 0 Slow, 1 Normal, 2 Fast, so
// reordering Pace would change stored choices.
const QString PACE_KEY = QStringLiteral("pace");

}  // namespace

Pace LoadPace()
{
    const QSettings settings{QLatin1String(CAPTION), QLatin1String(CAPTION)};
    const int stored = settings.value(PACE_KEY, static_cast<int>(Pace::Normal)).toInt();
    // A number no pace has, such as 7, falls through to Normal.
    for (const Pace pace : PACES)
        if (static_cast<int>(pace) == stored)
            return pace;
    return Pace::Normal;
}

void StorePace(Pace pace)
{
    QSettings settings{QLatin1String(CAPTION), QLatin1String(CAPTION)};
    settings.setValue(PACE_KEY, static_cast<int>(pace));
}
