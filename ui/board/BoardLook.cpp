// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/BoardLook.h"

#include "ui/board/BoardLayout.h"
#include "ui/board/Caption.h"

#include <QSettings>

#include <algorithm>
#include <array>
#include <cmath>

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

// dark enough for the white board, the grey box and the yellow, red and pale blue
// columns, and a light one for the deep blue column, on which no dark colour stands out
const QColor DARK_MARK{0, 0, 128};
const QColor LIGHT_MARK{255, 200, 0};
const QColor FREE_MARK{176, 0, 0};

double Luminance(const QColor& colour)
{
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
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

QColor BoardLook::KeepMark()
{
    return DARK_MARK;
}

QColor BoardLook::FreeMark()
{
    return FREE_MARK;
}

QColor BoardLook::BoxMarkOn(const QColor& box)
{
    return ContrastRatio(DARK_MARK, box) >= ContrastRatio(LIGHT_MARK, box) ? DARK_MARK : LIGHT_MARK;
}

QColor BoardLook::InkOn(const QColor& ground)
{
    return ContrastRatio(colors::BLACK, ground) >= ContrastRatio(colors::WHITE, ground) ? colors::BLACK : colors::WHITE;
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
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
