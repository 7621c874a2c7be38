// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QNWindow;
class QAction;
class TerminationSignals;

// The fixed-size frame around the board: caption, icon, menu 100 and its
// enablers, and a close that always asks the board once.
class QNFrame : public QMainWindow {
public:
    explicit QNFrame(QNWindow* client);
    ~QNFrame() override;

    QAction* Action(int commandId) const { return actions.at(commandId); }
    // A termination signal: the close is carried out whatever the answers; one that
    // comes while a close is under way joins it.
    void ForceClose();
    // The session ends: see QNWindow::CommitData; the program is not ended here.
    void SessionEnds(const std::function<bool()>& mayAsk);
    // Where a frame of that size goes: centred for the board a little above the middle of
    // the screen, in the screen's own coordinates, then moved within the screen's available
    // area; a frame too large for it keeps its top left there, the caption and the menu bar.
    static QPoint FramePosition(const QRect& screen, const QRect& available, QSize frame);
    // A screen as Qt gives it: its whole area and the part of it for windows.
    struct ScreenArea {
        QRect screen;
        QRect available;
    };
    // Among the desktop's screens, the primary first: on the first whose area for windows
    // holds the whole frame, else on the primary, where the caption and the menu bar stay.
    static QPoint FramePosition(const std::vector<ScreenArea>& screens, QSize frame);
    // on the desktop's screens as they are now
    void Place();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void AnswerEnablers();
    // the keys of play go back to the board once a menu has closed
    void GiveTheBoardItsKeys();

    QNWindow* window;
    std::map<int, QAction*> actions;
    bool forced = false;
    bool closeUnderWay = false;  // the board is asked whether it may close
    std::unique_ptr<TerminationSignals> terminationSignals;
};
