// SPDX-License-Identifier: GPL-3.0-or-later
// The writing thread: writes are made in the order asked for, off the asking
// thread, and none asked for is dropped when the queue ends.
#include "storage/WriteQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

TEST(WriteQueue, WritesRunInOrderOffTheAskingThreadAndAllBeforeItsEnd)
{
    std::vector<int> made;
    std::vector<std::thread::id> madeOn;
    std::shared_future<fileops::WriteResult> first;
    {
        WriteQueue queue;
        for (int i = 0; i < 20; ++i) {
            auto result = queue.Submit([&made, &madeOn, i] {
                // a slow first write holds back all the others
                if (i == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                made.push_back(i);
                madeOn.push_back(std::this_thread::get_id());
                return fileops::WriteResult{i % 2 == 0, fileops::FileStep::Write, i};
            });
            if (i == 0)
                first = result;
        }
        EXPECT_EQ(first.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "the asker waited";
    }
    ASSERT_EQ(made.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(made[static_cast<std::size_t>(i)], i);
        EXPECT_NE(madeOn[static_cast<std::size_t>(i)], std::this_thread::get_id());
    }
    EXPECT_TRUE(first.get().ok);
}

TEST(WriteQueue, TheOneToldAndTheOneWaitingHearTheSameResult)
{
    WriteQueue queue;
    std::promise<int> told;
    const auto result = queue.Submit([] { return fileops::WriteResult{false, fileops::FileStep::Sync, 5}; },
                          [&told](const fileops::WriteResult& outcome) { told.set_value(outcome.error); });
    EXPECT_EQ(told.get_future().get(), 5);
    EXPECT_EQ(result.get().error, 5);
}

}  // namespace
