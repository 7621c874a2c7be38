// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Registers the images, the icon and the built-in help, which live in a static library.
void InitZandrelResources();
