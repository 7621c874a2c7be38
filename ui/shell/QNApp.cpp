// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/QNApp.h"

#include "ui/advice/HintTable.h"
#include "ui/shell/QNFrame.h"
#include "ui/window/QNWindow.h"


QNApp::QNApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QLatin1String(CAPTION));
}

QNApp::~QNApp() = default;

void QNApp::InitMainWindow(QNWindow* board)
{
    frame = std::make_unique<QNFrame>(board);
    frame->Place();
}

int QNApp::Run()
{
    auto board = std::make_unique<QNWindow>(nullptr);
    // A copy refused at start-up has nothing to keep. It gets no frame, so no handler of
    // termination signals either: a signal ends it at once, its message with it.
    if (board->FolderInUse()) {
        board->ReportFolderInUse();
        return 1;
    }
    QNWindow* framed = board.get();
    InitMainWindow(board.release());
    frame->show();
    HintTable::PrepareAfterFirstPaint(framed);
    QMetaObject::invokeMethod(framed, &QNWindow::ReportStartUpProblems, Qt::QueuedConnection);
    const int status = exec();
    HintTable::Finish();
    return status;
}
