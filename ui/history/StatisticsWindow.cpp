// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history/StatisticsWindow.h"

#include "engine/ScoreSheet.h"
#include "history/HistoryDatabase.h"
#include "history/CsvExport.h"
#include "platform/MessageBox.h"
#include "ui/history/HistoryPlots.h"

#include <QChartView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Lists the figures of every name and mode in a table and plots the totals of the chosen row below
// it. Build makes the widgets, FillTable writes one row per entry of figures in the same order,
// and each change of selection goes through ChosenRow to ShowPlots. A row number is therefore used
// directly as an index into figures, which holds only as long as the table is not sorted. The
// review is asked for by a signal, while the export is written from here.
struct Column {
    const char* heading;
    QString (*text)(const PlayerFigures&);
};

// The share is a fraction of one, shown as a whole percentage: 0.256 gives 26%.
QString Percent(double share)
{
    return QStringLiteral("%1%").arg(share * 100.0, 0, 'f', 0);
}

// Modes count from 1 and MODE_NAME from 0. A mode out of range is clamped first, so 0 gets the
// first name and does not read before the array.
QString ModeName(int mode)
{
    return QLatin1String(MODE_NAME[static_cast<std::size_t>(std::clamp(mode, 1, MODE_COUNT) - 1)]);
}

// The order matters in three places: SPOKEN has to match it, FillTable aligns everything from
// column 2 on as numbers, and ShowPlots takes the player's name from column 0.
const std::array<Column, 9> COLUMNS{{
    {"Name", [](const PlayerFigures& f) { return QString::fromLatin1(f.name.data(), static_cast<qsizetype>(f.name.size())); }},
    {"Mode", [](const PlayerFigures& f) { return ModeName(f.mode); }},
    {"Games", [](const PlayerFigures& f) { return QString::number(f.games); }},
    {"Average", [](const PlayerFigures& f) { return QString::number(f.average, 'f', 1); }},
    {"Best", [](const PlayerFigures& f) { return QString::number(f.best); }},
    {"Std. dev.", [](const PlayerFigures& f) { return QString::number(f.deviation, 'f', 1); }},
    {"Bonus", [](const PlayerFigures& f) { return Percent(f.bonusShare); }},
    {"5 alike", [](const PlayerFigures& f) { return Percent(f.fiveAlikeShare); }},
    {"vs. best play", [](const PlayerFigures& f) {
         // A number is formatted with a minus but no plus, so the plus is put in by hand: 4.2
         // becomes +4.2 and -4.2 stays as it is. Without a value to compare, a dash is shown.
         const auto against = f.AgainstOptimum();
         return against ? QStringLiteral("%1%2").arg(*against >= 0 ? QStringLiteral("+") : QString()).arg(*against, 0, 'f', 1)
                        : QStringLiteral("-");
     }},
}};

// what a screen reader says of a cell: the figure's name and its value
const std::array<const char*, 9> SPOKEN{"Name", "Mode", "Games", "Average total", "Best total", "Standard deviation",
                                        "Games with the upper bonus", "Games with 5 of a Kind",
                                        "Average against the best play's expected total"};

}  // namespace

StatisticsWindow::StatisticsWindow(const HistoryDatabase& kept, QWidget* parent)
    : StatisticsWindow(StatisticsOf(kept), parent)
{
    // Only the address is kept, so the database has to outlive the window. The button is enabled
    // in this constructor alone, so Export is reached by it only when history has been set.
    history = &kept;
    exportButton->setEnabled(kept.IsOpen());
}

StatisticsWindow::StatisticsWindow(std::vector<PlayerFigures> all, QWidget* parent)
    : QDialog(parent), figures(std::move(all))
{
    Build();
    FillTable();
    if (!figures.empty())
        table->selectRow(0);
    // With no figures nothing is selected and no signal comes, so this call is what draws the
    // empty plots and turns the review button off.
    ShowPlots(ChosenRow());
}

void StatisticsWindow::Build()
{
    setWindowTitle(QStringLiteral("Statistics"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    table = new QTableWidget(this);
    table->setAccessibleName(QStringLiteral("Figures by name and mode"));
    table->setColumnCount(static_cast<int>(COLUMNS.size()));
    QStringList headings;
    for (const Column& column : COLUMNS)
        headings << QLatin1String(column.heading);
    table->setHorizontalHeaderLabels(headings);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setMinimumHeight(120);
    layout->addWidget(table, 2);

    auto* plots = new QHBoxLayout;
    spread = new QChartView(this);
    overTime = new QChartView(this);
    for (QChartView* view : {spread, overTime}) {
        view->setRenderHint(QPainter::Antialiasing);
        view->setFocusPolicy(Qt::StrongFocus);
        view->setMinimumSize(280, 220);
        plots->addWidget(view);
    }
    layout->addLayout(plots, 3);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    review = buttons->addButton(QStringLiteral("&Review the newest game"), QDialogButtonBox::ActionRole);
    exportButton = buttons->addButton(QStringLiteral("&Export as CSV..."), QDialogButtonBox::ActionRole);
    // Off until the constructor that is given a database finds it open; a window made from figures
    // alone has nothing to export.
    exportButton->setEnabled(false);
    connect(exportButton, &QPushButton::clicked, this, &StatisticsWindow::Export);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(review, &QPushButton::clicked, this, [this] {
        const int row = ChosenRow();
        if (row < 0)
            return;
        // The totals are in the order played, so the last one is the newest game. Taking it needs
        // at least one total in every entry of figures.
        const TotalOnDate& newest = figures[static_cast<std::size_t>(row)].totals.back();
        emit reviewRequested(newest.gameId, newest.seat);
    });
    layout->addWidget(buttons);
    // ShowPlots uses both plots and the review button, so all of them have to exist before the
    // selection first changes.
    connect(table, &QTableWidget::itemSelectionChanged, this, [this] { ShowPlots(ChosenRow()); });
    resize(632, 440);
}

void StatisticsWindow::FillTable()
{
    table->setRowCount(static_cast<int>(figures.size()));
    for (std::size_t r = 0; r < figures.size(); ++r)
        for (std::size_t c = 0; c < COLUMNS.size(); ++c) {
            auto* item = new QTableWidgetItem(COLUMNS[c].text(figures[r]));
            // The spoken text carries the figure's full name, because a heading such as "Std.
            // dev." is cut short to fit its column.
            item->setData(Qt::AccessibleTextRole, QStringLiteral("%1: %2").arg(QLatin1String(SPOKEN[c]), item->text()));
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    if (figures.empty()) {
        // The note takes one row spanning all columns. That row can be selected like any other,
        // though no entry of figures stands behind it.
        table->setRowCount(1);
        auto* none = new QTableWidgetItem(QStringLiteral("No game has been recorded yet."));
        table->setItem(0, 0, none);
        table->setSpan(0, 0, 1, static_cast<int>(COLUMNS.size()));
    }
}

int StatisticsWindow::ChosenRow() const
{
    const auto rows = table->selectionModel()->selectedRows();
    // An empty figures counts as no choice even when the row with the note is selected, so a
    // result of 0 or more is a valid index.
    if (rows.isEmpty() || figures.empty())
        return -1;
    return rows.front().row();
}

void StatisticsWindow::ShowPlots(int row)
{
    review->setEnabled(row >= 0);
    if (row < 0) {
        // Empty totals replace the charts of an earlier choice with bare ones, whose description
        // says that no game is recorded.
        ShowTotalsSpread(*spread, {}, QString(), std::nullopt);
        ShowTotalsOverTime(*overTime, {}, QString(), std::nullopt);
        return;
    }
    const PlayerFigures& chosen = figures[static_cast<std::size_t>(row)];
    // The same player has a row for each mode, so the mode is named along with the player.
    const QString whose = QStringLiteral("%1, %2").arg(COLUMNS[0].text(chosen), ModeName(chosen.mode));
    ShowTotalsSpread(*spread, chosen.totals, whose, chosen.optimum);
    ShowTotalsOverTime(*overTime, chosen.totals, whose, chosen.optimum);
}

void StatisticsWindow::Export()
{
    QFileDialog ask(this, QStringLiteral("Export the history into a folder"), QDir::homePath());
    ask.setFileMode(QFileDialog::Directory);
    ask.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // Leaving the dialog without a folder ends here, with nothing written and no message.
    if (ask.exec() != QDialog::Accepted || ask.selectedFiles().isEmpty())
        return;
    const QDir folder(ask.selectedFiles().front());
    // This only joins the folder and the file name; nothing is written before ExportCsv runs.
    const QString games = folder.filePath(QLatin1String(GAMES_CSV));
    const QString turns = folder.filePath(QLatin1String(TURNS_CSV));
    // One call writes both files, and the result holds either the counts for the message or the
    // file that failed.
    const CsvExportResult done = ExportCsv(*history, games, turns);
    if (done.ok)
        MessageBox(this,
                   QStringLiteral("The history was exported: %1 games in %2, and their %3 turns in %4.")
                       .arg(done.games)
                       .arg(QDir::toNativeSeparators(games))
                       .arg(done.turns)
                       .arg(QDir::toNativeSeparators(turns)),
                   QStringLiteral("Zandrel"), MessageKind::Information);
    else
        MessageBox(this,
                   QStringLiteral("%1 could not be written. Nothing else was changed.").arg(QDir::toNativeSeparators(done.failedFile)),
                   QStringLiteral("Zandrel"), MessageKind::Exclamation);
}
