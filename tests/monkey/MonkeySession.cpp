// SPDX-License-Identifier: GPL-3.0-or-later
// The program as it starts from its menu entry, in the current folder, with a
// monkey at its frame instead of a person.
//   monkey_session SEED CLOSE_AFTER SIGNAL_AT JOURNAL [--plant-fault]
// The monkey closes the frame as the window system does once CLOSE_AFTER events
// have passed, and sends the program a SIGTERM at event SIGNAL_AT (0: never).
// The journal gets "start" once the program runs, a line for each game started or
// restored ("begin"), game finished ("game"), turn ended on purpose ("turn"), new
// hall-of-fame entry ("entry"), Clear ("clear"), SIGTERM ("signal") and fault
// ("fail ..."), and at the end "end" with the number of events. --plant-fault
// damages Zandrel.hs behind the program's back once it has read it, a fault the
// monkey must tell.

#include "storage/Records.h"
#include "storage/StoredFiles.h"
#include "tests/monkey/Monkey.h"
#include "ui/shell/QNApp.h"
#include "ui/shell/QNFrame.h"
#include "ui/window/Pace.h"
#include "ui/window/QNWindow.h"
#include "tests/support/QNWindowProbe.h"

#include <QTimer>

#include <fstream>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QLatin1StringView(CAPTION));
    QNApp app(argc, argv);
    // each run starts with the computer's turns at the fastest pace; the monkey may choose another in the menu
    StorePace(Pace::Fast);
    const QStringList arguments = QCoreApplication::arguments();
    const bool plantFault = arguments.size() == 6 && arguments.at(5) == QStringLiteral("--plant-fault");
    if (arguments.size() != 5 && !plantFault)
        return 2;
    const std::uint32_t seed = arguments.at(1).toUInt();
    const long closeAfter = arguments.at(2).toLong();
    const long signalAt = arguments.at(3).toLong();
    std::ofstream journalFile(arguments.at(4).toStdString(), std::ios::app);
    const Monkey::Journal journal = [&journalFile](const std::string& line) { journalFile << line << '\n' << std::flush; };

    SeededSource dice(seed);
    std::unique_ptr<Monkey> monkey;
    QTimer::singleShot(0, &app, [&] {
        QNFrame* frame = app.MainWindow();
        QNWindowProbe(*static_cast<QNWindow*>(frame->centralWidget())).SetRandomSource(dice);
        if (plantFault) {
            // the right size, and no score of -1 is valid
            const std::string damaged(HISCORE_IMAGE_SIZE, '\xFF');
            std::ofstream(HALL_OF_FAME_FILE, std::ios::binary).write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
        }
        monkey = std::make_unique<Monkey>(*frame, seed, closeAfter, signalAt, journal);
        journal("start");
    });
    const int status = app.Run();
    if (monkey) {
        monkey->Finish();
        journal("end " + std::to_string(monkey->Events()));
    }
    return status;
}
