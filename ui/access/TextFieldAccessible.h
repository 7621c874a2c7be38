// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

// The text of a field as assistive technology reads it: the piece of a kind (a
// character, word, sentence, line) at an offset. Qt 6.4's own answer loops for ever at
// the end of a word or before a text's first word, and a screen reader asks just there
// whenever the caret moves; this one always ends.
QString TextPieceAt(const QString& text, int offset, QAccessible::TextBoundaryType kind, int* start, int* end);

// makes every single-line field answer for its text with TextPieceAt, and every read-only
// rich text answer as a document does; safe to call more than once
void InstallTextFieldAccessibility();
