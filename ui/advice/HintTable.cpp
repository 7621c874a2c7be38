// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/advice/HintTable.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/resource.h>

namespace {

using Solved = std::shared_future<std::shared_ptr<const SingleTable>>;

// two threads solve it in about a second; more would only crowd a busy machine
constexpr unsigned SOLVING_THREADS = 2;
constexpr int SOLVING_NICENESS = 10;

std::mutex guard;
Solved solving;
// set when the program ends: the solving threads stop at their next state
std::atomic<bool> ending{false};

Solved Started()
{
    const std::lock_guard<std::mutex> lock(guard);
    if (!solving.valid())
        solving = std::async(std::launch::async, [] {
                      // The window goes on answering the player meanwhile: a core is left to it,
                      // and the solving threads (which inherit this one's niceness) yield to it.
                      setpriority(PRIO_PROCESS, 0, SOLVING_NICENESS);
                      const unsigned cores = std::thread::hardware_concurrency();
                      const unsigned threads = std::clamp(cores, 2u, SOLVING_THREADS + 1) - 1;
                      return std::make_shared<const SingleTable>(TableRules::Zandrel, threads, &ending);
                  }).share();
    return solving;
}

// Waits for the window's first paint, starts the solving just after it, and goes.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // queued, so that the paint is done and on the screen first
            QTimer::singleShot(0, [] { HintTable::Prepare(); });
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void HintTable::Prepare()
{
    Started();
}

void HintTable::PrepareAfterFirstPaint(QWidget* window)
{
    new FirstPaintWatch(window);
}

bool HintTable::Ready()
{
    const std::lock_guard<std::mutex> lock(guard);
    return solving.valid() && solving.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const SingleTable& HintTable::Get()
{
    return *Started().get();
}

void HintTable::Finish()
{
    ending = true;
    const std::unique_lock<std::mutex> lock(guard);
    if (solving.valid()) {
        solving.wait();
        // a stopped solving leaves no table: one asked for after all is solved anew
        if (!solving.get()->Solved())
            solving = {};
    }
    ending = false;
}
