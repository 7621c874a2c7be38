// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/QNApp.h"
#include "ui/window/QNWindow.h"
#include "ui/shell/StartOptions.h"
#include "platform/DataFolder.h"
#include "platform/MessageBox.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The toolkit ends the program with an abort when no display can be opened: the player is
// told so in a sentence instead, and the program ends with status 1.
void ReportNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr,
                 "%s: No display could be opened to show the game on (DISPLAY is %s, WAYLAND_DISPLAY is %s).\n",
                 qPrintable(QCoreApplication::applicationName()),
                 qEnvironmentVariableIsEmpty("DISPLAY") ? "not set" : qPrintable(qEnvironmentVariable("DISPLAY")),
                 qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "not set"
                                                                 : qPrintable(qEnvironmentVariable("WAYLAND_DISPLAY")));
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QLatin1StringView(CAPTION));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZANDREL_VERSION));
    const StartOptions options = StartOptions::Read(argc, argv);

    const QtMessageHandler usual = qInstallMessageHandler(ReportNoDisplay);
    QNApp app(argc, argv);
    qInstallMessageHandler(usual);
    // the desktop finds the menu entry, and with it the icon, by this name
    QGuiApplication::setDesktopFileName(QStringLiteral(ZANDREL_APP_ID));
    if (options.inDataFolder) {
        if (const QString failure = DataFolder::Enter(); !failure.isEmpty()) {
            MessageBox(nullptr, failure, QLatin1StringView(CAPTION), MessageKind::Exclamation);
            return EXIT_FAILURE;
        }
    }
    return app.Run();
}
