// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowBase.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

#include <cmath>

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
    // A press anywhere within a pixel is that pixel, whatever fraction the device pixel
    // ratio gives it. Qt hands the widget its position rounded to whole pixels; the
    // fraction it dropped is still in the position within the window.
    const QPointF inWindow = event->scenePosition();
    const QPointF at = event->position() + (inWindow - inWindow.toPoint());
    TPoint point(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    EvLButtonDown(0, point);
}

void TWindow::mouseDoubleClickEvent(QMouseEvent*)
{
    // the second press of a double click is not a press of its own
}

void TWindow::keyPressEvent(QKeyEvent* event)
{
    constexpr Qt::KeyboardModifiers commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((event->modifiers() & commandKeys) || !EvKeyDown(event->key()))
        QWidget::keyPressEvent(event);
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
    // copied device pixel for device pixel: a scaled copy would resample at a fractional ratio
    const qreal ratio = backing.devicePixelRatio();
    QPainter painter(this);
    painter.scale(1 / ratio, 1 / ratio);
    for (const QRect& rect : event->region()) {
        // the device pixels that hold any part of the logical rectangle
        const QRect pixels = QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio)
                                 .toAlignedRect();
        painter.drawImage(pixels, backing, pixels);
    }
}

void TWindow::resizeEvent(QResizeEvent*)
{
    if (!backing.isNull())
        MakeBacking();
}
