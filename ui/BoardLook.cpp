// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BoardLook.h"

#include "ui/BoardLayout.h"
#include "ui/QNWindow.h"

#include <QSettings>

#include <array>

namespace {

// Column c of the sheet and the hall of fame's table of mode c + 1 share a colour.
// The usual blue under black text, or as text on black, is 2.4 : 1; this one 9 : 1.
const QColor PALE_BLUE{128, 170, 255};
const std::array<QColor, COLUMN_COUNT> CONTRAST_COLOUR{colors::LIGHT_YELLOW, PALE_BLUE, colors::LIGHT_RED};

QColor ColumnColour(bool highContrast, int col)
{
    const auto c = static_cast<std::size_t>(col);
    return highContrast ? CONTRAST_COLOUR[c] : MBRUSH[c].color;
}

const QString HIGH_CONTRAST_KEY = QStringLiteral("highContrast");

}  // namespace

QColor BoardLook::DescriptionText(const QColor& usual) const
{
    return highContrast ? colors::BLACK : usual;
}

TPen BoardLook::ColumnPen(int col) const
{
    return TPen{ColumnColour(highContrast, col), 1};
}

TBrush BoardLook::ColumnBrush(int col) const
{
    return TBrush{ColumnColour(highContrast, col)};
}

QColor BoardLook::ModeText(int mode) const
{
    return ColumnColour(highContrast, mode);
}

bool LoadHighContrast()
{
    const QSettings settings{QLatin1String(CAPTION), QLatin1String(CAPTION)};
    return settings.value(HIGH_CONTRAST_KEY, false).toBool();
}

void StoreHighContrast(bool on)
{
    QSettings settings{QLatin1String(CAPTION), QLatin1String(CAPTION)};
    settings.setValue(HIGH_CONTRAST_KEY, on);
}
