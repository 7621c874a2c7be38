// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/QtPrinters.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

// Input as a person gives it: a click lands on whatever widget lies at that spot
// of the window (so stacking and hidden or disabled widgets count), keys go to
// the widget that has the focus, and a close comes from the window system.

// The widget that keys reach in window: it is made the active window first, as a
// window manager does when a window opens.
inline QWidget* FocusIn(QWidget* window)
{
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, 1000)) << "the window did not become active";
    }
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == window ? focus : window;
}

// A left click at point of window, on the widget a person's click would reach there.
inline void ClickAt(QWidget* window, QPoint point)
{
    QWidget* target = window->childAt(point);
    if (!target)
        target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
}

// A click at the middle of where control shows in its window.
inline void ClickOn(QWidget* control)
{
    QWidget* window = control->window();
    ClickAt(window, control->mapTo(window, control->rect().center()));
}

// Opens the box's list by a click and clicks the choice in it.
inline void ChooseByClicks(QComboBox* box, const QString& choice)
{
    ClickOn(box);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000)) << "the list did not open";
    // the list takes no release until a double click's time after it opened
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex item = list->model()->index(box->findText(choice), 0);
    ASSERT_TRUE(item.isValid()) << choice.toStdString();
    QWidget* popup = list->window();
    ClickAt(popup, list->viewport()->mapTo(popup, list->visualRect(item).center()));
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 2000)) << "the list stayed open";
}

inline void TypeInto(QWidget* window, const QString& text)
{
    QTest::keyClicks(FocusIn(window), text);
}

inline void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(FocusIn(window), key, modifiers);
}

// The close box of the title bar, or the window manager's Close: the window system's own close request.
inline void CloseAsWindowSystem(QWidget* window)
{
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window->windowHandle());
}

#include "tests/support/Modal.h"

// Answers the next message box with one key sent to its focus widget (Return,
// Escape, a mnemonic letter), as AnswerNextMessageBox does.
inline void AnswerMessageBoxWithKey(Qt::Key key, std::shared_ptr<MessageSeen> seen = nullptr,
                                    const QString& passOver = QString())
{
    AnswerNextMessageBox([key](QMessageBox* box) { PressKey(box, key); }, std::move(seen), passOver);
}
