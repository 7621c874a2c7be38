// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DrawContext.h"

#include <QColor>

// The colours the board and the hall of fame are drawn in. In high contrast every text
// stands out from what it is drawn on by at least 4.5 to 1, and a held die is dark where
// a free one is light; otherwise everything looks as it always has.
struct BoardLook {
    bool highContrast = false;

    // the text of a row's description on the sheet, usually in the row's own colour
    QColor DescriptionText(const QColor& usual) const;
    TPen ColumnPen(int col) const;
    TBrush ColumnBrush(int col) const;
    // the names and scores of a mode on the hall of fame screen
    QColor ModeText(int mode) const;

    // The hint's marks, each at least 3 to 1 against what it lies on: the rings round
    // the dice to keep and the roll button, and the dashed rings round held dice to
    // free, lie on the board's white; the box to choose is filled in a dark or a light
    // colour, whichever stands out more from the box's own (its column's, or the grey
    // of the box chosen for now).
    static QColor KeepMark();
    static QColor FreeMark();
    static QColor BoxMarkOn(const QColor& box);
    // black or white, whichever stands out more from the colour: for text on a mark
    static QColor InkOn(const QColor& ground);
};

// the contrast ratio of two colours, 1 to 21, from their relative luminance
double ContrastRatio(const QColor& a, const QColor& b);

// the player's choice, kept in the user's settings
bool LoadHighContrast();
void StoreHighContrast(bool on);
