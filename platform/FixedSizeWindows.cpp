// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FixedSizeWindows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

const QSize NO_LARGEST(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

}  // namespace

FixedSizeWindows::FixedSizeWindows(QObject* parent) : QObject(parent)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qApp->installEventFilter(this);
}

bool FixedSizeWindows::eventFilter(QObject* watched, QEvent* event)
{
    const bool shownOrResized = event->type() == QEvent::Show || event->type() == QEvent::Resize;
    if (!shownOrResized || !watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show) {
        // after the show: the window's own show may fix its size (a message box does)
        QMetaObject::invokeMethod(
            this, [shown = QPointer<QWidget>(window)] {
                if (shown)
                    LeaveLargestOpen(*shown);
            },
            Qt::QueuedConnection);
    } else {
        // a widget hands its limits to its window again whenever they change
        LeaveLargestOpen(*window);
    }
    return false;
}

void FixedSizeWindows::LeaveLargestOpen(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    const bool fixed = window.minimumSize() == window.maximumSize();
    if (handle && fixed && handle->maximumSize() != NO_LARGEST)
        handle->setMaximumSize(NO_LARGEST);
}
