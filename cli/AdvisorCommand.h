// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

inline constexpr int USAGE_ERROR = 2;

// The zandrel-advisor command line: "optimum", "simulate" and "hint", each printing
// one figure a line. Returns the exit status: 0 done, 1 a file that could not be
// used, USAGE_ERROR for bad arguments (with the usage on err).
int RunAdvisorCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
