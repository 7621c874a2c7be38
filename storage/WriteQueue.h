// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileOps.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

// Runs the writes of the files one after another on a thread of its own, in the
// order they were asked for, so that a slow disk holds up no one who does not
// wait for the result. Its end waits for every write asked for before it.
class WriteQueue {
public:
    using Job = std::function<fileops::WriteResult()>;
    // told on the writing thread, once the job is over
    using Done = std::function<void(const fileops::WriteResult&)>;

    WriteQueue();
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    std::shared_future<fileops::WriteResult> Submit(Job job, Done done = {});

private:
    struct Entry {
        Job job;
        Done done;
        std::promise<fileops::WriteResult> result;
    };
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Entry> entries;
    bool ending = false;
    std::thread worker;
};
