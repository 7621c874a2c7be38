// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QNApp.h"

#include "ui/HintTable.h"
#include "ui/QNFrame.h"
#include "ui/QNWindow.h"


// Builds the frame and its board, ends the run with status 1 when the board reports its folder in
// use, and otherwise shows the frame and enters the event loop, where the queued report of
// start-up problems is delivered.
QNApp::QNApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QLatin1String(CAPTION));
}

QNApp::~QNApp() = default;

void QNApp::InitMainWindow()
{
    frame = std::make_unique<QNFrame>(new QNWindow(nullptr));
    frame->Place();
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
    HintTable::PrepareAfterFirstPaint(board);
    QMetaObject::invokeMethod(board, &QNWindow::ReportStartUpProblems, Qt::QueuedConnection);
    const int status = exec();
    HintTable::Finish();
    return status;
}
