// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The player's own folder for the game's files, $XDG_DATA_HOME/zandrel
// (~/.local/share/zandrel when that is not set), readable by its owner only.
class DataFolder {
public:
    // empty when neither variable names a folder
    static QString Path();
    // Makes the folder when it is missing and makes it the working folder, so that
    // the files are read and written there. Returns why that failed, or nothing.
    static QString Enter();
};
