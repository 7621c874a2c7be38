#include "ui/QNApp.h"

#include "ui/QNFrame.h"
#include "ui/QNWindow.h"
#include "platform/TerminationSignals.h"

#include <QScreen>
#include <QSessionManager>

QNApp::QNApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QLatin1String(CAPTION));
}

QNApp::~QNApp() = default;

void QNApp::InitMainWindow()
{
    frame = std::make_unique<QNFrame>(new QNWindow(nullptr));
    frame->PlaceOn(*primaryScreen());

    // the window manager's close, Exit, the session's end and a termination
    // signal all take the one road through the closing question
    terminationSignals = std::make_unique<TerminationSignals>([this] { frame->ForceClose(); });
    // the session ends: close now, so that no later close finds the files already written
    connect(this, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { frame->ForceClose(); });
}

int QNApp::Run()
{
    InitMainWindow();
    auto* board = static_cast<QNWindow*>(frame->centralWidget());
    if (board->FolderInUse()) {
        board->ReportFolderInUse();
        return 1;
    }
    frame->show();
    QMetaObject::invokeMethod(board, &QNWindow::ReportStartUpProblems, Qt::QueuedConnection);
    return exec();
}
