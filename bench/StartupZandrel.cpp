// SPDX-License-Identifier: GPL-3.0-or-later
// The game exactly as main starts it, with the probe watching.
#include "ui/advice/HintTable.h"
#include "ui/shell/QNApp.h"
#include "ui/window/QNWindow.h"
#include "bench/StartupProbe.h"

int main(int argc, char** argv)
{
    QNApp app(argc, argv);
    // idle is counted once the table of best play, solved after the first frame, is ready
    StartupProbe probe([](QObject* object) { return dynamic_cast<QNWindow*>(object) != nullptr; },
                       [] { HintTable::Get(); });
    app.installEventFilter(&probe);
    return app.Run();
}
