// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keeping/PendingWrites.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

// Hands file writes to a queue and brings their results back to the window's thread. Start returns
// at once and posts the outcome; Finish waits in a local event loop, and FinishAll is Finish with
// an empty job. A long wait puts up a notice, taken down when the wait's scope ends.
constexpr int NOTICE_DELAY_MS = 500;

// A small box over the window and a busy cursor, while a write is awaited.
class SavingNotice {
public:
    explicit SavingNotice(QWidget* window) : over(window) {}
    ~SavingNotice()
    {
        // Show makes the label and pushes the cursor together, so the label tells whether there is
        // a cursor to pop.
        if (label)
            QApplication::restoreOverrideCursor();
    }
    void Show()
    {
        if (!over)
            return;
        label = std::make_unique<QLabel>(QLatin1String(SAVING_NOTICE_TEXT), over->window(),
                                         Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        label->setObjectName(QStringLiteral("saving-notice"));
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setMargin(12);
        label->setAttribute(Qt::WA_ShowWithoutActivating);
        label->adjustSize();
        const QPoint centre = over->mapToGlobal(over->rect().center());
        label->move(centre - QPoint(label->width() / 2, label->height() / 2));
        label->show();
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }

private:
    QPointer<QWidget> over;
    std::unique_ptr<QLabel> label;
};

}  // namespace

PendingWrites::PendingWrites(QWidget* owner) : window(owner) {}

void PendingWrites::Start(WriteQueue::Job job, Outcome outcome)
{
    if (!outcome) {
        queue.Submit(std::move(job));
        return;
    }
    // the window outlives its queue, whose end waits for this
    QWidget* toldTo = window;
    queue.Submit(std::move(job), [toldTo, outcome = std::move(outcome)](const fileops::WriteResult& result) {
        QMetaObject::invokeMethod(toldTo, [outcome, result] { outcome(result); }, Qt::QueuedConnection);
    });
}

fileops::WriteResult PendingWrites::Finish(WriteQueue::Job job)
{
    QEventLoop loop;
    // The quit is posted, not called: one called before exec would be lost, while a posted one
    // waits for the loop to run.
    const auto result = queue.Submit(std::move(job), [&loop](const fileops::WriteResult&) {
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // a quick write is taken at once: its posted quit dies with the loop
    if (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        // A count, not a flag: an event handled inside the loop may start a wait of its own, and
        // Waiting must hold until the outer one ends.
        ++waits;
        SavingNotice notice(window);
        // The loop is the timer's context, so a write done in 200 ms shows no notice and the timer
        // dies with the loop.
        QTimer::singleShot(NOTICE_DELAY_MS, &loop, [&notice] { notice.Show(); });
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        --waits;
    }
    return result.get();
}

void PendingWrites::FinishAll()
{
    Finish([] { return fileops::WriteResult{}; });
}
