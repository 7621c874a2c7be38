// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/WriteQueue.h"

// Hands jobs from the submitting threads to one worker through a deque guarded by the mutex, and
// hands each result back through a shared future. The worker starts once the members declared
// before it exist, and the destructor joins it after the deque has drained.
WriteQueue::WriteQueue() : worker([this] { Run(); }) {}

WriteQueue::~WriteQueue()
{
    {
        const std::lock_guard<std::mutex> hold(mutex);
        ending = true;
    }
    wake.notify_one();
    worker.join();
}

std::shared_future<fileops::WriteResult> WriteQueue::Submit(Job job, Done done)
{
    std::shared_future<fileops::WriteResult> result;
    {
        const std::lock_guard<std::mutex> hold(mutex);
        entries.push_back(Entry{std::move(job), std::move(done), {}});
        // Taken under the lock, since after it the worker may move the entry out.
        result = entries.back().result.get_future().share();
    }
    wake.notify_one();
    return result;
}

void WriteQueue::Run()
{
    for (;;) {
        Entry entry;
        {
            std::unique_lock<std::mutex> hold(mutex);
            wake.wait(hold, [this] { return ending || !entries.empty(); });
            // every write asked for is made before the end
            if (entries.empty())
                return;
            entry = std::move(entries.front());
            entries.pop_front();
        }
        const fileops::WriteResult result = entry.job();
        // whoever waits for the result finds the telling over
        if (entry.done)
            entry.done(result);
        entry.result.set_value(result);
    }
}
