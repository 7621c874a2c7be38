#pragma once

#include "platform/Geometry.h"

#include <QMainWindow>

#include <map>

class QNWindow;
class QAction;

// The fixed-size frame around the board: caption, icon, menu 100 and its
// enablers, and a close that always asks the board once.
class QNFrame : public QMainWindow {
public:
    explicit QNFrame(QNWindow* client);

    QAction* Action(int commandId) const { return actions.at(commandId); }
    // closes whatever the answers: the session ends or a signal asks for it
    void ForceClose();
    // where the frame goes on a screen of that size
    static TPoint FramePosition(TSize screen);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void AnswerEnablers();

    QNWindow* window;
    std::map<int, QAction*> actions;
    bool forced = false;
};
