// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <sys/resource.h>
#include <thread>

// Watches a program start: notes when the watched window is first painted, then,
// once the work it does after that frame has settled, counts the timer events and
// the CPU time of the idle program for a while,
// prints the figures and ends the process (without closing, so no file is written).
class StartupProbe : public QObject {
public:
    // settled: returns once the program's start-up work after its first frame is done
    explicit StartupProbe(std::function<bool(QObject*)> isWatched, std::function<void()> settled = [] {})
        : watched(std::move(isWatched)), settle(std::move(settled))
    {
    }

    static long long MonotonicNs()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return now.tv_sec * 1000000000LL + now.tv_nsec;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && counting)
            ++timerEvents;
        if (event->type() == QEvent::Paint && !painted && watched(object)) {
            painted = true;
            firstPaint = MonotonicNs();
            std::thread([this] { WatchIdle(); }).detach();
        }
        return false;
    }

private:
    static long long CpuUs()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
               usage.ru_stime.tv_usec;
    }

    void WatchIdle()
    {
        using namespace std::chrono_literals;
        std::this_thread::sleep_for(500ms);
        settle();
        const long long cpuBefore = CpuUs();
        counting = true;
        std::this_thread::sleep_for(2s);
        counting = false;
        const long long cpuAfter = CpuUs();
        std::printf("first-paint-ns=%lld idle-timer-events=%d idle-cpu-us=%lld\n", firstPaint, timerEvents.load(),
                    cpuAfter - cpuBefore);
        std::fflush(stdout);
        std::_Exit(0);
    }

    std::function<bool(QObject*)> watched;
    std::function<void()> settle;
    bool painted = false;
    long long firstPaint = 0;
    std::atomic<bool> counting{false};
    std::atomic<int> timerEvents{0};
};
