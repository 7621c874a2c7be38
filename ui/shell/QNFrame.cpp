// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/QNFrame.h"

#include "ui/board/BoardLayout.h"
#include "ui/shell/MenuTable.h"
#include "ui/window/QNWindow.h"
#include "ui/board/Resources.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <QSessionManager>

#include <algorithm>

QNFrame::QNFrame(QNWindow* client) : window(client)
{
    setWindowTitle(QLatin1String(CAPTION));
    // every window of the program shows it: the frame, the dialogs, the questions and the help
    QApplication::setWindowIcon(ProgramIcon());
    setWindowIcon(QApplication::windowIcon());
    // a caption, a system menu and a minimise box; no sizing border, no maximise box
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setCentralWidget(window);
    window->SetFrame(this, [this] { ForceClose(); });
    BuildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // the keys of play go to the board
    window->setFocus();

    // the window manager's close, Exit, the session's end and a termination
    // signal all take the one road through the closing question
    terminationSignals = std::make_unique<TerminationSignals>([this] { ForceClose(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        bool asked = false;
        SessionEnds([&manager, &asked] { return asked = manager.allowsInteraction(); });
        if (asked)
            manager.release();
    });
}

QNFrame::~QNFrame() = default;

QPoint QNFrame::FramePosition(const QRect& screen, const QRect& available, QSize frame)
{
    const QPoint centred =
        screen.topLeft() + QPoint((screen.width() - CLIENT_WIDTH) / 2, (screen.height() - CLIENT_HEIGHT) / 2 - 20);
    const QPoint farthest = available.bottomRight() + QPoint(1, 1) - QPoint(frame.width(), frame.height());
    return {std::max(std::min(centred.x(), farthest.x()), available.left()),
            std::max(std::min(centred.y(), farthest.y()), available.top())};
}

QPoint QNFrame::FramePosition(const std::vector<ScreenArea>& screens, QSize frame)
{
    const auto holds = [frame](const ScreenArea& area) {
        return area.available.width() >= frame.width() && area.available.height() >= frame.height();
    };
    const auto chosen = std::find_if(screens.begin(), screens.end(), holds);
    const ScreenArea& area = chosen != screens.end() ? *chosen : screens.front();
    return FramePosition(area.screen, area.available, frame);
}

void QNFrame::Place()
{
    std::vector<ScreenArea> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    screens.push_back({primary->geometry(), primary->availableGeometry()});
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            screens.push_back({screen->geometry(), screen->availableGeometry()});
    // the frame's size is fixed by its layout, which has not run before the first show
    adjustSize();
    move(FramePosition(screens, frameGeometry().size()));
}

void QNFrame::BuildMenu()
{
    QMenu* popup = nullptr;
    QMenu* submenu = nullptr;
    for (const MenuItem& item : MENU_100) {
        if (!popup || popup->title() != QLatin1String(item.popup)) {
            popup = menuBar()->addMenu(QLatin1String(item.popup));
            connect(popup, &QMenu::aboutToShow, this, &QNFrame::AnswerEnablers);
            connect(popup, &QMenu::aboutToHide, this, &QNFrame::GiveTheBoardItsKeys, Qt::QueuedConnection);
        }
        if (!item.submenu)
            submenu = nullptr;
        else if (!submenu || submenu->title() != QLatin1String(item.submenu)) {
            submenu = popup->addMenu(QLatin1String(item.submenu));
            connect(submenu, &QMenu::aboutToShow, this, &QNFrame::AnswerEnablers);
        }
        QAction* action = (submenu ? submenu : popup)->addAction(QLatin1String(item.text));
        const int id = item.id;
        connect(action, &QAction::triggered, window, [this, id] { window->Command(id); });
        actions[id] = action;
    }
    actions.at(CM_HELP)->setShortcut(QKeySequence(Qt::Key_F1));
    // F10 opens the menu bar at its first popup, as desktop users expect
    auto* openMenuBar = new QAction(this);
    openMenuBar->setShortcut(QKeySequence(Qt::Key_F10));
    connect(openMenuBar, &QAction::triggered, this, [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
    addAction(openMenuBar);
    AnswerEnablers();
}

// A menu closed by Escape leaves the menu bar holding the keys with nothing to show it, so
// Space, the arrows and the dice keys would do nothing: the board takes them back. A menu
// that gave way to another menu, a dialog or a message has nothing to give back yet.
void QNFrame::GiveTheBoardItsKeys()
{
    if (!QApplication::activePopupWidget() && !QApplication::activeModalWidget() && isActiveWindow() &&
        QApplication::focusWidget() != window)
        window->setFocus(Qt::PopupFocusReason);
}

void QNFrame::AnswerEnablers()
{
    TCommandEnabler save(*actions.at(CM_SAVEGAME));
    window->CeSaveGame(save);
    TCommandEnabler restore(*actions.at(CM_RESTOREGAME));
    window->CeRestoreGame(restore);
    TCommandEnabler showScores(*actions.at(CM_SHOWSCORES));
    window->CeShowScores(showScores);
    TCommandEnabler highContrast(*actions.at(CM_HIGHCONTRAST));
    window->CeHighContrast(highContrast);
    TCommandEnabler hint(*actions.at(CM_HINT));
    window->CeHint(hint);
    for (const int pace : {CM_PACESLOW, CM_PACENORMAL, CM_PACEFAST}) {
        TCommandEnabler paceItem(*actions.at(pace));
        window->CePace(paceItem, pace);
    }
    TCommandEnabler statistics(*actions.at(CM_STATISTICS));
    window->CeStatistics(statistics);
}

void QNFrame::closeEvent(QCloseEvent* event)
{
    closeUnderWay = true;
    const bool mayClose = window->CanClose(!forced);
    closeUnderWay = false;
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    // a close carried out while a dialog is open over the board (a signal during
    // the final scores) takes the dialog with it, or the program would wait on it
    for (QDialog* dialog : findChildren<QDialog*>())
        dialog->reject();
}

void QNFrame::showEvent(QShowEvent* event)
{
    // the native window is made at the first show, and made anew after it was taken down
    windowHandle()->installEventFilter(this);
    QMainWindow::showEvent(event);
}

bool QNFrame::eventFilter(QObject* watched, QEvent* event)
{
    // While Exit's or a signal's close asks its question, the toolkit lets the window
    // system's close through and, taking it as part of that close, would take the board
    // down with the question still open: that close waits for the answer like any other.
    if (watched == windowHandle() && event->type() == QEvent::Close && closeUnderWay) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void QNFrame::ForceClose()
{
    if (window->DeferToCloseUnderWay())
        return;
    // the forced state belongs to this close alone
    forced = true;
    close();
    forced = false;
}

void QNFrame::SessionEnds(const std::function<bool()>& mayAsk)
{
    if (!window->DeferToCloseUnderWay())
        window->CommitData(mayAsk);
}
