// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryStatistics.h"

#include <QDialog>

#include <vector>

class HistoryDatabase;
class QChartView;
class QPushButton;
class QTableWidget;

// The figures of every player name in every mode, a row each, and for the row
// chosen the spread of its final totals and its totals over time, the optimum
// marked in both. Fits a 640 x 480 screen; the arrows choose a row, Tab reaches
// the plots and the buttons, Escape closes; each figure is named for a screen reader.
class StatisticsWindow : public QDialog {
    Q_OBJECT
public:
    explicit StatisticsWindow(const HistoryDatabase& history, QWidget* parent = nullptr);
    explicit StatisticsWindow(std::vector<PlayerFigures> figures, QWidget* parent = nullptr);

    // the names the export gives its two files in the folder chosen
    static constexpr char GAMES_CSV[] = "Zandrel games.csv";
    static constexpr char TURNS_CSV[] = "Zandrel turns.csv";

    const std::vector<PlayerFigures>& Figures() const { return figures; }
    int ChosenRow() const;

signals:
    // the newest game of the row chosen, to be reviewed
    void reviewRequested(qint64 gameId, int seat);

private:
    void Build();
    void FillTable();
    void ShowPlots(int row);
    // asks for a folder, writes the two files there and says how it went
    void Export();

    const HistoryDatabase* history = nullptr;  // what the export reads; none without one
    std::vector<PlayerFigures> figures;
    QTableWidget* table = nullptr;
    QChartView* spread = nullptr;
    QChartView* overTime = nullptr;
    QPushButton* review = nullptr;
    QPushButton* exportButton = nullptr;
};
