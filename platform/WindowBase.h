// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DrawContext.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <map>
#include <memory>

// The window base the board stands on: it routes a left press (a double click's
// second press is not one), a key press, the ticks of its window timers and the
// system's paint requests, and owns the backing image that its drawing context draws into.
class TWindow : public QWidget {
public:
    explicit TWindow(QWidget* parent = nullptr);

    // a client drawing context over the backing image, made on first use
    DrawContext* CreateClientDC();
    const QImage& Image() const { return backing; }

    bool SetTimer(unsigned timerId, unsigned periodMs);
    void KillTimer(unsigned timerId);
    bool TimerRunning(unsigned timerId) const { return timers.contains(timerId); }
    // what has been drawn and not yet shown on the screen
    const QRegion& DrawnSinceFlush() const { return drawnSinceFlush; }

protected:
    virtual void EvLButtonDown(unsigned modKeys, TPoint& point) = 0;
    virtual void EvTimer(unsigned timerId) = 0;
    // a key without Ctrl, Alt or Meta; false leaves it to the frame (menus, shortcuts)
    virtual bool EvKeyDown(int) { return false; }
    // the system asks for the client area to be painted again
    virtual void Paint(DrawContext& dc, bool erase, TRect& rect) = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void MakeBacking();
    void Invalidate(const QRect& rect);

    QImage backing;
    std::unique_ptr<DrawContext> clientDC;
    QRegion drawnSinceFlush;
    bool painting = false;
    std::map<unsigned, int> timers;  // our id to Qt's
};
