// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Registers the images, the icon and the built-in help, which live in a static library.
void InitZandrelResources();

class QIcon;
// The program's one icon, "QNICON": the die showing five, on a transparent ground, in every
// size the desktop asks for (the same images as the desktop entry's).
QIcon ProgramIcon();
