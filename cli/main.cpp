// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/AdvisorCommand.h"

#include <iostream>

// Passes on the words after the program's name; the result becomes the exit status.
int main(int argc, char** argv)
{
    return RunAdvisorCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
