// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>

class QWidget;

// The dialogs' 8-point font: the face the templates name, falling back to DejaVu Sans.
QFont DialogFont();

// Dialog templates place their controls in dialog units of their font: a unit is
// a quarter of its average character width across and an eighth of its height
// down (6 x 13 pixels for 8 points at 96 dots per inch).
QRect FromDialogUnits(const QRect& units, const QFont& font);

// Gives the dialog its font, moves every child that the template placed from the
// dialog units it was laid out in, and sizes the dialog's client. A text wider
// than its template's box grows about its alignment instead of being cut. Frames
// and dividers go beneath the controls they surround.
void PlaceFromDialogUnits(QWidget& dialog, int widthUnits, int heightUnits);
