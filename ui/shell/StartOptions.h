// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the command line asks of a start, read before the application exists, so that
// nothing of it needs a display: --help and --version are answered on the terminal, and
// a wrong option or argument ends the program with a sentence and status 1. The toolkit's
// own options (-platform, -style and the like) pass, for the application to take.
struct StartOptions {
    // the files are kept in the player's data folder, not in the current folder
    bool inDataFolder = false;

    static StartOptions Read(int argc, char** argv);
};
