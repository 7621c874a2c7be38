// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The expected final total of best play in one column, as the solved table gives it
// (a test holds the two together), for those who need the figure without solving it.
inline constexpr double SINGLE_OPTIMUM = 246.0873;
