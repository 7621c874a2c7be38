#include "platform/WindowBase.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

TWindow::TWindow(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TWindow::MakeBacking()
{
    const qreal ratio = devicePixelRatioF();
    const QSize logical = size().expandedTo(QSize(1, 1));
    QImage fresh(logical * ratio, QImage::Format_RGB32);
    fresh.setDevicePixelRatio(ratio);
    fresh.fill(palette().color(backgroundRole()));
    if (!backing.isNull()) {
        QPainter painter(&fresh);
        painter.drawImage(QPoint(0, 0), backing);
    }
    // the drawing context refers to this member, so it follows the new image
    backing = std::move(fresh);
}

DrawContext* TWindow::CreateClientDC()
{
    if (backing.isNull() || backing.devicePixelRatio() != devicePixelRatioF())
        MakeBacking();
    if (!clientDC)
        clientDC = std::make_unique<DrawContext>(backing, logicalDpiY(), [this](const QRect& rect) { Invalidate(rect); });
    return clientDC.get();
}

void TWindow::Invalidate(const QRect& rect)
{
    if (painting)
        return;
    drawnSinceFlush += rect;
    update(rect);
}

bool TWindow::SetTimer(unsigned timerId, unsigned periodMs)
{
    KillTimer(timerId);
    const int qtId = startTimer(static_cast<int>(periodMs), Qt::PreciseTimer);
    if (qtId == 0)
        return false;
    timers[timerId] = qtId;
    return true;
}

void TWindow::KillTimer(unsigned timerId)
{
    const auto found = timers.find(timerId);
    if (found == timers.end())
        return;
    killTimer(found->second);
    timers.erase(found);
}

void TWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    TPoint point(at.x(), at.y());
    EvLButtonDown(0, point);
}

void TWindow::mouseDoubleClickEvent(QMouseEvent*)
{
    // the second press of a double click is not a press of its own
}

void TWindow::timerEvent(QTimerEvent* event)
{
    for (const auto& [ourId, qtId] : timers)
        if (qtId == event->timerId()) {
            EvTimer(ourId);
            return;
        }
}

void TWindow::paintEvent(QPaintEvent* event)
{
    DrawContext* context = CreateClientDC();
    const bool onlyOurDrawing = (event->region() - drawnSinceFlush).isEmpty();
    if (!onlyOurDrawing) {
        painting = true;
        TRect whole(0, 0, width(), height());
        Paint(*context, true, whole);
        painting = false;
    }
    drawnSinceFlush -= event->region();
    QPainter painter(this);
    for (const QRect& rect : event->region())
        painter.drawImage(rect, backing, QRectF(rect.topLeft() * backing.devicePixelRatio(), rect.size() * backing.devicePixelRatio()));
}

void TWindow::resizeEvent(QResizeEvent*)
{
    if (!backing.isNull())
        MakeBacking();
}
