// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FixedSizeWindows.h"

#include <QApplication>

#include <memory>

class QNFrame;
class QNWindow;

// The application: it builds the frame around the board and runs the event loop.
class QNApp : public QApplication {
public:
    QNApp(int& argc, char** argv);
    ~QNApp() override;

    void InitMainWindow(QNWindow* board);
    int Run();
    QNFrame* MainWindow() const { return frame.get(); }

private:
    FixedSizeWindows fixedSizeWindows;
    std::unique_ptr<QNFrame> frame;
};
