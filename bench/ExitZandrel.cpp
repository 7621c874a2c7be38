// SPDX-License-Identifier: GPL-3.0-or-later
// The game exactly as main starts it, saying on its standard output when its first
// frame is painted, so that a driver can end it at that moment and time the end.
#include "ui/shell/QNApp.h"
#include "ui/window/QNWindow.h"

#include <cstdio>

namespace {

class FirstPaintSay : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!said && event->type() == QEvent::Paint && dynamic_cast<QNWindow*>(object) != nullptr) {
            said = true;
            std::puts("painted");
            std::fflush(stdout);
        }
        return false;
    }

private:
    bool said = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QNApp app(argc, argv);
    FirstPaintSay say;
    app.installEventFilter(&say);
    return app.Run();
}
