// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/GameRecord.h"
#include "history/GameReview.h"

#include <QDialog>

class QChartView;
class QComboBox;
class QLabel;
class QTableWidget;
class SingleTable;

// One recorded game against best play: what it cost, the costliest decisions with
// what best play would have done, and the expected final total along the game.
// A game of several seats offers each of them. Escape closes.
class ReviewWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int COSTLIEST_SHOWN = 5;

    // the table must be solved and outlive the window
    ReviewWindow(GameRecord game, int seat, const SingleTable& table, QWidget* parent = nullptr);

    const GameReview& Review() const { return review; }

private:
    void ShowSeat(int seat);

    GameRecord game;
    const SingleTable& table;
    GameReview review;
    QComboBox* seats = nullptr;
    QLabel* summary = nullptr;
    QTableWidget* costliest = nullptr;
    QChartView* along = nullptr;
};
