// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/SingleTable.h"

#include <string>

// The table of best play kept in the user's cache folder ($XDG_CACHE_HOME/zandrel,
// by default ~/.cache/zandrel) between runs of zandrel-advisor: read back when it is
// whole and is what this program solves, else solved and written there again through
// the crash-safe replacement. A folder that cannot be written only costs the solving.
class TableCache {
public:
    static std::string Folder();
    static std::string Path() { return Folder() + "/advice-table"; }
    static SingleTable Load();
};
