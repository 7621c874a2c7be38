// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryStatus.h"

#include <QString>

// What opening the history found, in the player's words; empty when there is nothing to tell.
QString HistoryOpenReport(const HistoryStatus& status);
// What recording the game that just ended met, in the player's words; empty when it was recorded.
QString HistoryRecordReport(const HistoryStatus& status);
