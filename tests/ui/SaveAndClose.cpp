// SPDX-License-Identifier: GPL-3.0-or-later
// A player's session for a tracer to watch: a stored game is restored and saved from
// the menu, restored again, and the frame closed with "Save the Game?" answered Yes.
// Each step is marked on the standard output, so that the tracer can tell the
// system calls of one step from those of the next.
#include "storage/StoredFiles.h"
#include "tests/support/Modal.h"
#include "ui/shell/QNFrame.h"
#include "ui/window/QNWindow.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void Mark(const char* step)
{
    const std::string line = std::string("zandrel-step ") + step + "\n";
    // not buffered: the mark lands between the steps' own calls
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0)
        std::perror("mark");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_and_close FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    // settings of its own: a line another program left to the computer would ask a question here
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const std::string folder = argv[1];
    Pnames players;
    std::snprintf(players.name[0].name, NAME_SIZE, "Ann");
    Quindle stored(SINGLE_MODE, 1, players);
    stored.SetNextPlayer();
    if (!StoredFiles(folder).SaveGame(stored).ok)
        return 3;

    auto* window = new QNWindow(nullptr, folder);
    QNFrame frame(window);
    frame.show();
    window->Command(CM_RESTOREGAME);
    if (!window->Game())
        return 4;
    Mark("save");
    window->Command(CM_SAVEGAME);
    Mark("restore");
    window->Command(CM_RESTOREGAME);
    if (!window->Game())
        return 5;
    Mark("close");
    AnswerMessageBox(QMessageBox::Yes);
    frame.close();
    Mark("closed");
    return frame.isVisible() || window->IsSavedGame() != 1 ? 6 : 0;
}
