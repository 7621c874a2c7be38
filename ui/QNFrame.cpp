// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QNFrame.h"

#include "ui/BoardLayout.h"
#include "ui/MenuTable.h"
#include "ui/QNWindow.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>

#include <algorithm>

QNFrame::QNFrame(QNWindow* client) : window(client)
{
    setWindowTitle(QLatin1String(CAPTION));
    setWindowIcon(QIcon(QStringLiteral(":/icons/QNICON")));
    // a caption, a system menu and a minimise box; no sizing border, no maximise box
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setCentralWidget(window);
    window->SetFrame(this);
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

void QNFrame::PlaceOn(const QScreen& screen)
{
    // the frame's size is fixed by its layout, which has not run before the first show
    adjustSize();
    move(FramePosition(screen.geometry(), screen.availableGeometry(), frameGeometry().size()));
}

void QNFrame::BuildMenu()
{
    QMenu* popup = nullptr;
    for (const MenuItem& item : MENU_100) {
        if (!popup || popup->title() != QLatin1String(item.popup)) {
            popup = menuBar()->addMenu(QLatin1String(item.popup));
            connect(popup, &QMenu::aboutToShow, this, &QNFrame::AnswerEnablers);
            connect(popup, &QMenu::aboutToHide, this, &QNFrame::GiveTheBoardItsKeys, Qt::QueuedConnection);
        }
        QAction* action = popup->addAction(QLatin1String(item.text));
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
}

void QNFrame::closeEvent(QCloseEvent* event)
{
    if (!window->CanClose(!forced)) {
        event->ignore();
        return;
    }
    event->accept();
    // a close carried out while a dialog is open over the board (a signal during
    // the final scores) takes the dialog with it, or the program would wait on it
    for (QDialog* dialog : findChildren<QDialog*>())
        dialog->reject();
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
