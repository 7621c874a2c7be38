// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QNApp.h"
#include "ui/QNWindow.h"
#include "ui/StartOptions.h"
#include "platform/DataFolder.h"
#include "platform/MessageBox.h"

// Starts the program: information requests are answered before the application is made, and the
// options are read after it. The data folder is entered before Run, which builds the board; a
// failure there is shown in a message box, which needs the application, and ends the program.
int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QLatin1StringView(CAPTION));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZANDREL_VERSION));
    StartOptions::AnswerInformationRequests(argc, argv);

    QNApp app(argc, argv);
    // the desktop finds the menu entry, and with it the icon, by this name
    QGuiApplication::setDesktopFileName(QStringLiteral(ZANDREL_APP_ID));
    const StartOptions options = StartOptions::Read(QCoreApplication::arguments());
    if (options.inDataFolder) {
        if (const QString failure = DataFolder::Enter(); !failure.isEmpty()) {
            MessageBox(nullptr, failure, QLatin1StringView(CAPTION), MessageKind::Exclamation);
            return EXIT_FAILURE;
        }
    }
    return app.Run();
}
