// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/advice/HintTable.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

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

// who waits for the table, each on its context's thread; kept on the application's thread
struct Waiting {
    QPointer<QObject> context;
    std::function<void()> then;
};
std::vector<Waiting> waiting;

bool SolvedNow()
{
    return solving.valid() && solving.wait_for(std::chrono::seconds(0)) == std::future_status::ready &&
           solving.get()->Solved();
}

// on the application's thread, once the solving has ended
void TellTheWaiting()
{
    {
        const std::lock_guard<std::mutex> lock(guard);
        // the worker posted this just before its result was handed over
        if (solving.valid())
            solving.wait();
        if (!SolvedNow())
            return;
    }
    for (Waiting& told : std::exchange(waiting, {}))
        if (told.context)
            QMetaObject::invokeMethod(told.context, std::move(told.then), Qt::QueuedConnection);
}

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
                      auto table = std::make_shared<const SingleTable>(TableRules::Zandrel, threads, &ending);
                      if (QCoreApplication* application = QCoreApplication::instance(); application && table->Solved())
                          QMetaObject::invokeMethod(application, TellTheWaiting, Qt::QueuedConnection);
                      return table;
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

const SingleTable& HintTable::Get()
{
    return *Started().get();
}

bool HintTable::Ready()
{
    const std::lock_guard<std::mutex> lock(guard);
    return SolvedNow();
}

void HintTable::WhenReady(QObject* context, std::function<void()> then)
{
    Started();
    if (Ready())
        QMetaObject::invokeMethod(context, std::move(then), Qt::QueuedConnection);
    else
        waiting.push_back({context, std::move(then)});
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
