/*
 * Scales each coordinate and size by its axis and rounds to the nearest pixel, halves away from
 * zero: 141 units across make 211.5, so 212.
 */
#include "DialogUnits.h"

#include <QWidget>

#include <cmath>

namespace {
int Pixels(int units, double perUnit)
{
    return static_cast<int>(std::lround(units * perUnit));
}
}  // namespace

QRect FromDialogUnits(const QRect& units)
{
    return QRect(Pixels(units.x(), DLU_X_PIXELS), Pixels(units.y(), DLU_Y_PIXELS), Pixels(units.width(), DLU_X_PIXELS),
                 Pixels(units.height(), DLU_Y_PIXELS));
}

void PlaceFromDialogUnits(QWidget& dialog, int widthUnits, int heightUnits)
{
    // Direct children only, as deeper ones keep their geometry. A second call would scale the
    // pixels again.
    for (QWidget* child : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->setGeometry(FromDialogUnits(child->geometry()));
    dialog.setFixedSize(Pixels(widthUnits, DLU_X_PIXELS), Pixels(heightUnits, DLU_Y_PIXELS));
}
