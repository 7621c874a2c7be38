// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// What the command line asks of a start. --help and --version are answered on
// the terminal and end the program before any window opens.
struct StartOptions {
    // the files are kept in the player's data folder, not in the current folder
    bool inDataFolder = false;

    // Before the application exists: answers --help and --version, which need no display.
    static void AnswerInformationRequests(int& argc, char** argv);
    // With the application made (it has taken its own options out): the rest,
    // and a wrong option or argument ends the program with a message.
    static StartOptions Read(const QStringList& arguments);
};
