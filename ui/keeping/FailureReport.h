// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileOps.h"

#include <QString>

// A failed file operation told in the player's words: which file, what went
// wrong with the disk or the folder, without the system's own terms. The caller
// adds what the player can do next.
QString FailureReport(const char* file, const fileops::WriteResult& result);

// What an error number means to a player, as the end of a sentence: of a write,
// and of a read.
QString FailureReason(int error);
QString ReadFailureReason(int error);
