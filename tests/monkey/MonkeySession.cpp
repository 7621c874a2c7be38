// SPDX-License-Identifier: GPL-3.0-or-later
// The program as it starts from its menu entry, in the current folder, with a
// monkey at its frame instead of a person.
//   monkey_session SEED CLOSE_AFTER JOURNAL
// The monkey closes the frame as the window system does once CLOSE_AFTER events
// have passed; a termination signal may end it sooner. The journal gets "start"
// once the program runs, a line for each game started or restored ("begin"),
// game finished ("game"), turn ended on purpose ("turn"), new hall-of-fame entry
// ("entry"), Clear ("clear") and fault ("fail ..."), and at the end "end" with
// the number of events.

#include "tests/monkey/Monkey.h"
#include "ui/QNApp.h"
#include "ui/QNFrame.h"
#include "ui/QNWindow.h"
#include "tests/support/QNWindowProbe.h"

#include <QTimer>

#include <fstream>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QLatin1StringView(CAPTION));
    QNApp app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 2;
    const std::uint32_t seed = arguments.at(1).toUInt();
    const long closeAfter = arguments.at(2).toLong();
    std::ofstream journalFile(arguments.at(3).toStdString(), std::ios::app);
    const Monkey::Journal journal = [&journalFile](const std::string& line) { journalFile << line << '\n' << std::flush; };

    SeededSource dice(seed);
    std::unique_ptr<Monkey> monkey;
    QTimer::singleShot(0, &app, [&] {
        QNFrame* frame = app.MainWindow();
        QNWindowProbe(*static_cast<QNWindow*>(frame->centralWidget())).SetRandomSource(dice);
        monkey = std::make_unique<Monkey>(*frame, seed, closeAfter, journal);
        journal("start");
    });
    const int status = app.Run();
    if (monkey) {
        monkey->Finish();
        journal("end " + std::to_string(monkey->Events()));
    }
    return status;
}
