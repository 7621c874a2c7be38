// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history/ReviewWindow.h"

#include "ui/history/HistoryPlots.h"

#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Shows how one seat of a recorded game played: a summary, a table of the costliest decisions and
// a plot of the expected total. The constructor builds the widgets empty, then ShowSeat reviews
// the seat and fills all three, and choosing another player runs it again. The window holds the
// game itself but only a reference to the solved table.
QString Plain(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ReviewWindow::ReviewWindow(GameRecord recorded, int seat, const SingleTable& solved, QWidget* parent)
    : QDialog(parent), game(std::move(recorded)), table(solved)
{
    setWindowTitle(QStringLiteral("Review"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    // A game of one seat gets no list, so seats stays null and is tested before it is used below.
    if (game.seats.size() > 1) {
        auto* row = new QHBoxLayout;
        seats = new QComboBox(this);
        // Names go in by seat order, so the index of the list is the seat number ShowSeat takes.
        for (const RecordedSeat& each : game.seats)
            seats->addItem(Plain(each.name));
        auto* label = new QLabel(QStringLiteral("&Player:"), this);
        label->setBuddy(seats);
        row->addWidget(label);
        row->addWidget(seats, 1);
        layout->addLayout(row);
        // Connected only after the names are in: the first item added moves the index of a combo
        // box from -1 to 0, which would call ShowSeat before the summary, table and plot exist.
        connect(seats, &QComboBox::currentIndexChanged, this, &ReviewWindow::ShowSeat);
    }
    summary = new QLabel(this);
    summary->setWordWrap(true);
    // Player names are part of the text, so it is shown as written and not read as markup.
    summary->setTextFormat(Qt::PlainText);
    // A label takes no keyboard focus by default; with it, the summary can be reached by Tab.
    summary->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(summary);

    costliest = new QTableWidget(0, 5, this);
    costliest->setAccessibleName(QStringLiteral("The costliest decisions"));
    costliest->setHorizontalHeaderLabels({QStringLiteral("Turn"), QStringLiteral("Throw"), QStringLiteral("Played"),
                                          QStringLiteral("Best play"), QStringLiteral("Cost")});
    costliest->verticalHeader()->hide();
    costliest->verticalHeader()->setDefaultSectionSize(costliest->fontMetrics().height() + 6);
    costliest->setSelectionBehavior(QAbstractItemView::SelectRows);
    costliest->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next widget instead of stepping through the cells.
    costliest->setTabKeyNavigation(false);
    costliest->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    costliest->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    costliest->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    layout->addWidget(costliest, 2);

    along = new QChartView(this);
    along->setRenderHint(QPainter::Antialiasing);
    along->setFocusPolicy(Qt::StrongFocus);
    along->setMinimumHeight(200);
    layout->addWidget(along, 3);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(632, 440);
    if (seats)
        seats->setCurrentIndex(seat);
    // Setting the index above calls ShowSeat only if it changes, and seat 0 is already current
    // once the names are in. This call covers that case and the game without a list; for another
    // seat it fills the window again with the same figures.
    ShowSeat(seat);
}

void ReviewWindow::ShowSeat(int seat)
{
    review = ReviewGame(game, seat, table);
    const QString how = review.exact ? QStringLiteral("exact, by the solved table")
                                     : QStringLiteral("the advisor's estimate: more than one column has no exact figure");
    // Without the first turns there are no costs to give, so this summary tells the final total
    // and the reason only.
    if (!review.reviewable)
        summary->setText(QStringLiteral("%1 reached %2. This game was restored from a saved game, so its first turns are "
                                        "not known and it cannot be reviewed.")
                             .arg(Plain(review.name))
                             .arg(review.finalTotal));
    else
        summary->setText(QStringLiteral("%1 reached %2. Best play expected %3 at the start; the decisions cost %4 points "
                                        "in expectation (%5).")
                             .arg(Plain(review.name))
                             .arg(review.finalTotal)
                             .arg(review.expectedAtStart, 0, 'f', 2)
                             .arg(review.TotalCost(), 0, 'f', 1)
                             .arg(how));
    summary->setAccessibleName(summary->text());

    const std::vector<ReviewedDecision> worst = review.Costliest(COSTLIEST_SHOWN);
    // The row count follows the seat shown, so no rows of the seat before remain when this one has
    // fewer decisions to list.
    costliest->setRowCount(static_cast<int>(worst.size()));
    for (std::size_t r = 0; r < worst.size(); ++r) {
        const ReviewedDecision& decision = worst[r];
        const QStringList cells{QString::number(decision.turn), QString::number(decision.afterThrow),
                                QString::fromStdString(decision.played), QString::fromStdString(decision.best),
                                QString::number(decision.cost, 'f', 2)};
        // These go by the same index as cells, so a column added or moved there has to be added or
        // moved here and in the header labels.
        const QStringList spoken{QStringLiteral("Turn"), QStringLiteral("After throw"), QStringLiteral("Played"),
                                 QStringLiteral("Best play"), QStringLiteral("Expected points lost")};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setData(Qt::AccessibleTextRole, QStringLiteral("%1: %2").arg(spoken[c], cells[c]));
            if (c == 0 || c == 1 || c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes the item over and deletes the one it replaces, so showing seat after
            // seat does not pile items up.
            costliest->setItem(static_cast<int>(r), c, item);
        }
    }
    ShowExpectedAlong(*along, review);
}
