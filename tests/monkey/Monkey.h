// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/HiScore.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <random>
#include <string>

class QMenu;
class QMessageBox;
class QNFrame;
class QNWindow;
class QWidget;

// A person at random in front of the program's frame: clicks inside and outside
// the board, keys to whatever has the focus, menus opened and chosen from by
// clicks, every dialog and question answered with random keys, clicks and names,
// now and then a close as the window system sends it, and at one event a SIGTERM.
// One event a millisecond; an event that opens a dialog waits in the dialog's loop
// while the next ones act inside it, as a person's would. Everything comes by the
// count of events, never by the clock, so that a seed plays the same session again:
// the throw's ticks too, which the monkey gives in place of the window's timer, and
// the SIGTERM, after which the next event waits until the program has taken it.
// What it finds wrong it tells the journal.
class Monkey : public QObject {
public:
    using Journal = std::function<void(const std::string& line)>;
    // signalAt 0: no SIGTERM
    Monkey(QNFrame& frame, std::uint32_t seed, long closeAfter, long signalAt, Journal journal);

    // once the program has closed: the last look at the hall of fame
    void Finish();
    long Events() const { return events; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step();
    void NextStep();
    bool HasNothingToActOn() const;
    void RunTheThrowsClock();
    void RaiseTerminationSignal();
    void OnBoard();
    void OnPopup(QMenu& menu);
    void OnModal(QWidget& modal);
    void AnswerMessage(QMessageBox& box);
    void FillInDialog(QWidget& dialog);
    void TypeIntoFocus(QWidget& window);
    void ClickOnBoard();
    void OpenMenu(int popupIndex);
    void CloseAsTheWindowSystemDoes();
    // a game in play ends its turn by a throw, a box and End Turn
    void EndTurnOfTheGameInPlay();
    void WaitOutTheComputersTurn();
    void SettleThrow();
    void WatchHallOfFame();
    void CompareHallOfFameFile();
    void Fail(const std::string& what);

    void ClickBoard(int x, int y);
    bool OneIn(int n) { return Below(n) == 0; }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    QNFrame& frame;
    QNWindow& board;
    std::mt19937 random;
    long closeAfter;
    long signalAt;
    Journal journal;
    long events = 0;
    int depth = 0;
    bool restoreFirst = true;  // a restart's first menu choice is Restore, then the turn is ended
    bool choosingRestore = false;
    bool wantTurnEnded = false;
    bool waitingForSignal = false;
    HiScore hallOfFame;
    const void* gameInPlay = nullptr;  // only compared: tells a new or restored game
    QPointer<QWidget> lastScores;
    QPointer<QWidget> lastMessage;
    QPointer<QWidget> lastDialog;
};
