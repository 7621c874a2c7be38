// The game exactly as main starts it, with the probe watching.
#include "ui/QNApp.h"
#include "ui/QNWindow.h"
#include "bench/StartupProbe.h"

int main(int argc, char** argv)
{
    QNApp app(argc, argv);
    StartupProbe probe([](QObject* object) { return dynamic_cast<QNWindow*>(object) != nullptr; });
    app.installEventFilter(&probe);
    return app.Run();
}
