// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a player starts it, with the second seat in the order of play taken by the
// computer: a game against it for the screen reader's test and a person's eye.
//   computer_seat_game [expert|good|casual]   (good when not told)
#include "ui/advice/HintTable.h"
#include "ui/board/Caption.h"
#include "ui/shell/QNApp.h"
#include "ui/shell/QNFrame.h"
#include "ui/window/ComputerSeat.h"
#include "ui/window/QNWindow.h"

#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QLatin1StringView(CAPTION));
    QNApp app(argc, argv);
    const char* named = argc > 1 ? argv[1] : "good";
    const Strength strength = std::strcmp(named, "expert") == 0   ? Strength::Expert
                              : std::strcmp(named, "casual") == 0 ? Strength::Casual
                                                                  : Strength::Good;
    auto board = std::make_unique<QNWindow>(nullptr);
    board->SetSeatPlayer(1, std::make_unique<ComputerSeat>(strength, 27u));
    QNWindow* framed = board.get();
    app.InitMainWindow(board.release());
    app.MainWindow()->show();
    HintTable::PrepareAfterFirstPaint(framed);
    const int status = app.exec();
    HintTable::Finish();
    return status;
}
