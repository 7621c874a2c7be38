// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// Calls work(i) for every i below count, spread over `threads` threads (0: as many
// as the machine has); returns when all are done. Once *stop is true the threads
// take no further i, so the call returns as soon as the calls under way end.
template <typename Work>
void ParallelFor(std::size_t count, unsigned threads, Work work, const std::atomic<bool>* stop = nullptr)
{
    const unsigned used = threads == 0 ? std::max(1u, std::thread::hardware_concurrency()) : threads;
    std::atomic<std::size_t> next{0};
    const auto stopped = [stop] { return stop != nullptr && stop->load(std::memory_order_relaxed); };
    auto drain = [&] {
        for (std::size_t i = next++; i < count && !stopped(); i = next++)
            work(i);
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < used; ++t)
        helpers.emplace_back(drain);
    drain();
    for (std::thread& helper : helpers)
        helper.join();
}
