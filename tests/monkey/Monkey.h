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
// and now and then a close as the window system sends it. One event a
// millisecond; an event that opens a dialog waits in the dialog's loop while the
// next ones act inside it, as a person's would. The throw's ticks come a little
// faster than the clock gives them. What it finds wrong it tells the journal.
class Monkey : public QObject {
public:
    using Journal = std::function<void(const std::string& line)>;
    Monkey(QNFrame& frame, std::uint32_t seed, long closeAfter, Journal journal);

    // once the program has closed: the last look at the hall of fame
    void Finish();
    long Events() const { return events; }

private:
    void Step();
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
    Journal journal;
    long events = 0;
    int depth = 0;
    bool restoreFirst = true;  // a restart's first menu choice is Restore, then the turn is ended
    bool choosingRestore = false;
    bool wantTurnEnded = false;
    HiScore hallOfFame;
    const void* gameInPlay = nullptr;  // only compared: tells a new or restored game
    QPointer<QWidget> lastScores;
    QPointer<QWidget> lastMessage;
    QPointer<QWidget> lastDialog;
};
