// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/DialogUnits.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <cmath>

namespace {

int Pixels(int units, int baseUnit, int unitsPerBase)
{
    // The fraction survives until this single rounding, which takes halves away from zero: 141
    // units at a base of 6 over 4 are 211.5, so 212.
    return static_cast<int>(std::lround(static_cast<double>(units) * baseUnit / unitsPerBase));
}

void LetTextShowWhole(QLabel& label)
{
    const int needed = label.sizeHint().width();
    const QRect box = label.geometry();
    if (needed <= box.width())
        return;
    const int grow = needed - box.width();
    // Centred text grows to both sides: 9 missing pixels move the left edge by 4 and the right by
    // 5. Other alignments keep their left edge.
    const int left = label.alignment() & Qt::AlignHCenter ? box.left() - grow / 2 : box.left();
    label.setGeometry(left, box.top(), needed, box.height());
}

}  // namespace

QFont DialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(8);
    return font;
}

QRect FromDialogUnits(const QRect& units, const QFont& font)
{
    const QFontMetrics metrics(font);
    const int x = metrics.averageCharWidth();
    const int y = metrics.height();
    // Position and size are rounded separately, so controls that touch in units may end up a pixel
    // apart or overlapping.
    return QRect(Pixels(units.x(), x, 4), Pixels(units.y(), y, 8), Pixels(units.width(), x, 4),
                 Pixels(units.height(), y, 8));
}

void PlaceFromDialogUnits(QWidget& dialog, int widthUnits, int heightUnits)
{
    dialog.setFont(DialogFont());
    const QFont font = dialog.font();
    // Each geometry is read as units and overwritten with pixels, so a second call would scale it
    // again.
    for (QWidget* child : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->setGeometry(FromDialogUnits(child->geometry(), font));
        // Comes after the font and the conversion, because the size hint is in pixels of that
        // font.
        if (auto* label = qobject_cast<QLabel*>(child))
            LetTextShowWhole(*label);
        // frames and dividers only decorate: they lie under the controls and take no click
        if (child->metaObject() == &QFrame::staticMetaObject) {
            child->lower();
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    dialog.setFixedSize(FromDialogUnits(QRect(0, 0, widthUnits, heightUnits), font).size());
}
