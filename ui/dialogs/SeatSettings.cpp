// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/SeatSettings.h"

#include "ui/board/Caption.h"

#include <QSettings>

namespace {

// Remembers who plays each line of the new-game dialog, as one word per line in the user settings:
// a person's word or the name of a strength. Storing writes the keys and words that loading looks
// up, so a change to either has to be made on both sides.
const QLatin1String PERSON_WORD("Person");

QString KeyOf(std::size_t line)
{
    return QStringLiteral("Seats/Line%1").arg(line + 1);
}

}  // namespace

SeatKinds LoadSeatKinds()
{
    const QSettings settings{QLatin1String(CAPTION), QLatin1String(CAPTION)};
    SeatKinds kinds{};
    for (std::size_t line = 0; line < kinds.size(); ++line) {
        const QString word = settings.value(KeyOf(line), PERSON_WORD).toString();
        for (const Strength strength : STRENGTHS)
            if (word == QLatin1String(StrengthName(strength)))
                kinds[line].computer = strength;
    }
    return kinds;
}

void StoreSeatKinds(const SeatKinds& kinds)
{
    QSettings settings{QLatin1String(CAPTION), QLatin1String(CAPTION)};
    for (std::size_t line = 0; line < kinds.size(); ++line)
        settings.setValue(KeyOf(line), kinds[line].computer ? QLatin1String(StrengthName(*kinds[line].computer))
                                                            : PERSON_WORD);
}
