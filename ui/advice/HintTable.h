// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/SingleTable.h"

#include <functional>

class QObject;
class QWidget;

// The table of best play is the same for every window and takes about a second to
// solve, so it is solved once per process on worker threads, which end when the
// table is done: nothing of it runs while the program is idle.
class HintTable {
public:
    // starts the solving unless it has started; returns at once
    static void Prepare();
    // starts the solving once the window's first frame is painted, so that it is not delayed
    static void PrepareAfterFirstPaint(QWidget* window);
    // the table, solved first (or waited for) if it is not ready yet
    static const SingleTable& Get();
    // whether Get would return at once
    static bool Ready();
    // Calls `then` on the thread of `context` once the table is ready (at once, queued, when it
    // is), unless `context` is gone by then; starts the solving if it has not started.
    static void WhenReady(QObject* context, std::function<void()> then);
    // at the program's end: stops a solving under way and waits the moment its threads
    // take to see it, since the end must not tear down what they read
    static void Finish();
};
