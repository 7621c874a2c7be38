// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// How opening the history, or recording a game in it, went.
struct HistoryStatus {
    enum class Kind {
        Ok,
        InUseByAnotherCopy,  // the copy that holds the folder keeps the history
        Unopenable,          // error: the reason, when the system gave one
        DamagedSetAside,     // keptAs: the damaged file's new name; a new history was started
        DamagedKept,         // damaged, and it could not be set aside: it is left as it is
        Locked,              // another program holds it
        Newer,               // made by a newer Zandrel: left as it is
        DiskFull,            // the game was not recorded; the history is as it was
        WriteFailed,         // the game was not recorded; the history is as it was
        NotOpen,             // there is no history to record in
    };
    Kind kind = Kind::Ok;
    int error = 0;
    std::string keptAs;
    std::string detail;  // the database's own words, for a log

    bool Ok() const { return kind == Kind::Ok; }
};
