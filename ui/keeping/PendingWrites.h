// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/WriteQueue.h"

#include <QWidget>

#include <functional>

// The window's writes, made off its thread in the order asked for. Waiting for
// one keeps the window alive: paints and ticks go on while the player's input is
// held back, and a wait of more than half a second shows that it is saving.
class PendingWrites {
public:
    using Outcome = std::function<void(const fileops::WriteResult&)>;

    explicit PendingWrites(QWidget* window);

    // outcome, if any, is told on the window's thread once the write is made
    void Start(WriteQueue::Job job, Outcome outcome = {});
    // the write, after every earlier one, waited for
    fileops::WriteResult Finish(WriteQueue::Job job);
    // waits for every write asked for so far
    void FinishAll();
    // a wait is under way
    bool Waiting() const { return waits > 0; }

private:
    QWidget* window;
    int waits = 0;
    WriteQueue queue;
};

inline constexpr char SAVING_NOTICE_TEXT[] = "Saving...";
