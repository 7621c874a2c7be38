#pragma once

#include <QRect>

class QWidget;

// Dialog templates give their controls in dialog units of their 8-point font;
// a unit is a quarter of its average character width across and an eighth of
// its height down (6 x 13 pixels at 96 dots per inch).
inline constexpr double DLU_X_PIXELS = 6.0 / 4.0;
inline constexpr double DLU_Y_PIXELS = 13.0 / 8.0;

QRect FromDialogUnits(const QRect& units);

// Moves every child that the template placed, and sizes the dialog's client,
// from the dialog units they were laid out in.
void PlaceFromDialogUnits(QWidget& dialog, int widthUnits, int heightUnits);
