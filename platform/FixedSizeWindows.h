// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Keeps the program's fixed-size windows alive through a maximise or full screen on
// Wayland. There a compositor may maximise any window, by its own keys or when Qt 6.4's
// own caption (drawn where the compositor draws none) has its maximise button clicked,
// and the window must then take the size the compositor gives: one held at its fixed size
// ends the connection, and the program with it. So on Wayland a fixed-size window keeps
// its size as its smallest and tells the compositor no largest: maximised, it is larger
// with its content where it was, and restored it is its own size again. An X window
// manager keeps fixed-size windows as they are, and nothing is changed there.
class FixedSizeWindows : public QObject {
public:
    explicit FixedSizeWindows(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void LeaveLargestOpen(QWidget& window);
};
