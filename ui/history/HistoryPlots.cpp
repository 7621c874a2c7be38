// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history/HistoryPlots.h"

#include "history/GameReview.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// the plot's chart, put in place of the one it had (which the view does not delete)
QChart& FreshChart(QChartView& view, const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->legend()->setAlignment(Qt::AlignBottom);
    QFont small = chart->legend()->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    chart->legend()->setFont(small);
    QFont titleFont = chart->titleFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 0.9);
    chart->setTitleFont(titleFont);
    // The old chart is fetched before the swap, because the view forgets it then, and deleted
    // after it, once the view no longer shows it. Its series and axes go with it.
    QChart* old = view.chart();
    view.setChart(chart);
    delete old;
    return *chart;
}

// The chart takes ownership of the axis, but a series is not scaled by it until Attach has tied
// the two. Labels are rounded to whole numbers.
QValueAxis* Axis(QChart& chart, Qt::Alignment side, double low, double high, const QString& title)
{
    auto* axis = new QValueAxis;
    axis->setRange(low, high);
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    QFont small = axis->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    axis->setLabelsFont(small);
    axis->setTitleFont(small);
    chart.addAxis(axis, side);
    return axis;
}

// Qt ties a series to an axis only when both are already in the same chart, so addSeries and
// addAxis have to come first.
void Attach(QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y)
{
    series->attachAxis(x);
    series->attachAxis(y);
}

QString OptimumLabel(double optimum)
{
    return QStringLiteral("Best play %1").arg(optimum, 0, 'f', 2);
}

// The review's plot draws the total reached with this pen too, so a change here shows in all three
// plots.
QPen OptimumPen()
{
    QPen pen(QColor(0xc0, 0x20, 0x20));
    pen.setWidth(2);
    pen.setStyle(Qt::DashLine);
    return pen;
}

// Takes the span with both ends counted, so totals from 187 to 312 span 126: 126 / 20 / 5 is 1.26,
// rounded up to 2, which makes bands of 10 points. Equal totals span 1 and get the narrowest band,
// 5.
int BandWidth(int lowest, int highest)
{
    // about twenty bands, each a multiple of five points
    return std::max(5, static_cast<int>(std::ceil((highest - lowest + 1) / 20.0 / 5.0)) * 5);
}

}  // namespace

// Counts the totals per band, draws the counts as one stepped area standing on zero, and lays the
// optimum over it as an upright line.
void ShowTotalsSpread(QChartView& view, const std::vector<TotalOnDate>& totals, const QString& whose,
                      std::optional<double> optimum)
{
    QChart& chart = FreshChart(view, QStringLiteral("Final totals"));
    view.setAccessibleName(QStringLiteral("Spread of final totals"));
    // The extremes taken below are read through iterators into totals, so an empty list has to
    // leave here. The view then keeps the fresh chart with its title alone.
    if (totals.empty()) {
        view.setAccessibleDescription(QStringLiteral("No game recorded."));
        return;
    }
    const auto [low, high] = std::minmax_element(totals.begin(), totals.end(),
                                                 [](const TotalOnDate& a, const TotalOnDate& b) { return a.total < b.total; });
    const int width = BandWidth(low->total, high->total);
    // The division drops the remainder, so the first band starts on a multiple of the width: a
    // lowest total of 187 with bands of 10 gives 180.
    const int first = low->total / width * width;
    // The added one makes room for the band the highest total falls in: from 180 to 312 with bands
    // of 10 is 132 / 10 + 1 = 14 bands, the last one 310 to 319.
    std::vector<int> count(static_cast<std::size_t>((high->total - first) / width + 1), 0);
    for (const TotalOnDate& game : totals)
        ++count[static_cast<std::size_t>((game.total - first) / width)];
    // The first of several equally full bands is found, so on a tie the description names the
    // lowest of them.
    const auto most = std::max_element(count.begin(), count.end());

    // Each band adds its left and its right edge at the same height, so the outline runs flat
    // across a band and jumps upright at the next one, which gives the look of bars.
    auto* outline = new QLineSeries;
    auto* floor = new QLineSeries;
    for (std::size_t band = 0; band < count.size(); ++band) {
        const double left = first + static_cast<double>(band) * width;
        outline->append(left, count[band]);
        outline->append(left + width, count[band]);
        floor->append(left, 0);
        floor->append(left + width, 0);
    }
    auto* bars = new QAreaSeries(outline, floor);
    // the area does not own the lines it lies between
    outline->setParent(bars);
    floor->setParent(bars);
    bars->setName(QStringLiteral("Games per %1 points").arg(width));
    bars->setColor(QColor(0x40, 0x70, 0xb0));
    bars->setBorderColor(QColor(0x20, 0x40, 0x80));
    chart.addSeries(bars);
    double left = first;
    double right = first + static_cast<double>(count.size()) * width;
    // The optimum may lie outside the bands played, so the axis is widened until at least one
    // band's width lies between the line and either end.
    if (optimum) {
        left = std::min(left, *optimum - width);
        right = std::max(right, *optimum + width);
    }
    QValueAxis* x = Axis(chart, Qt::AlignBottom, left, right, QStringLiteral("Final total"));
    // ticks on the bands' edges, about five of them
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(first);
    // The interval is a whole number of bands: 14 bands give 14 / 5 = 2, a tick every 20 points
    // when bands are 10 wide. Fewer than five bands would give 0, so one band is the least.
    x->setTickInterval(width * std::max(1, static_cast<int>(count.size()) / 5));
    // whole games on the count's axis
    const int step = std::max(1, (*most + 3) / 4);
    // The top is the first multiple of the step above the fullest band: 13 games give a step of 4
    // and a top of 16, and 16 games a step of 4 and a top of 20, so the bars end below the edge.
    const int top = (*most / step + 1) * step;
    QValueAxis* y = Axis(chart, Qt::AlignLeft, 0, top, QStringLiteral("Games"));
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(step);
    Attach(bars, x, y);
    // The fullest band is named by its first and last total, so the upper figure is one less than
    // the start of the next band: 250 to 259 for a width of 10.
    QString description = QStringLiteral("Final totals of %1 over %2 games: from %3 to %4, most often %5 to %6.")
                              .arg(whose)
                              .arg(totals.size())
                              .arg(low->total)
                              .arg(high->total)
                              .arg(first + (most - count.begin()) * width)
                              .arg(first + (most - count.begin() + 1) * width - 1);
    if (optimum) {
        auto* mark = new QLineSeries;
        mark->setName(OptimumLabel(*optimum));
        mark->setPen(OptimumPen());
        // The line runs the full height of the count's axis, so it can be drawn only once top is
        // known.
        mark->append(*optimum, 0);
        mark->append(*optimum, top);
        chart.addSeries(mark);
        Attach(mark, x, y);
        description += QStringLiteral(" The expected total of best play, %1, is marked.").arg(*optimum, 0, 'f', 2);
    }
    view.setAccessibleDescription(description);
}

// The totals must come in the order played: the first and last entries set the ends of the time
// axis, and the averages in the description are taken from both ends of the list.
void ShowTotalsOverTime(QChartView& view, const std::vector<TotalOnDate>& totals, const QString& whose,
                        std::optional<double> optimum)
{
    QChart& chart = FreshChart(view, QStringLiteral("Final totals over time"));
    view.setAccessibleName(QStringLiteral("Final totals over time"));
    if (totals.empty()) {
        view.setAccessibleDescription(QStringLiteral("No game recorded."));
        return;
    }
    auto* games = new QLineSeries;
    games->setName(QStringLiteral("Final total"));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(totals.size()));
    int lowest = totals.front().total;
    int highest = lowest;
    for (const TotalOnDate& game : totals) {
        // playedAt counts seconds, while a date axis places its points by milliseconds since the
        // epoch.
        points.append(QPointF(static_cast<double>(game.playedAt) * 1000.0, game.total));
        lowest = std::min(lowest, game.total);
        highest = std::max(highest, game.total);
    }
    games->replace(points);
    // Up to 100 games each get a dot; beyond that the line is drawn alone.
    games->setPointsVisible(totals.size() <= 100);
    chart.addSeries(games);
    auto* x = new QDateTimeAxis;
    const qint64 firstAt = totals.front().playedAt * 1000;
    // one game alone still spans a day, so that the axis has a length
    const qint64 lastAt = std::max<qint64>(totals.back().playedAt * 1000, firstAt + 86400000);
    x->setRange(QDateTime::fromMSecsSinceEpoch(firstAt), QDateTime::fromMSecsSinceEpoch(lastAt));
    x->setFormat(QStringLiteral("d MMM yy"));
    x->setTickCount(4);
    QFont small = x->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    x->setLabelsFont(small);
    chart.addAxis(x, Qt::AlignBottom);
    double low = lowest;
    double high = highest;
    // The optimum is taken into the range, so that its line stays in sight even when every game
    // fell short of it.
    if (optimum) {
        low = std::min(low, *optimum);
        high = std::max(high, *optimum);
    }
    QValueAxis* y = Axis(chart, Qt::AlignLeft, low - 5, high + 5, QStringLiteral("Final total"));
    // This rounds the range and the tick count it finds, so it has to follow the setting of the
    // range.
    y->applyNiceNumbers();
    Attach(games, x, y);
    // the first and the last tenth of the games, to say which way it went
    const std::size_t tenth = std::max<std::size_t>(1, totals.size() / 10);
    // Averages a tenth of the games from the given index on, which may be at most totals.size() -
    // tenth. With 57 games the tenth is 5, so games 0 to 4 are set against games 52 to 56. Fewer
    // than ten games would give a tenth of 0, hence the least of one.
    const auto average = [&](std::size_t from) {
        double sum = 0.0;
        for (std::size_t g = from; g < from + tenth; ++g)
            sum += totals[g].total;
        return sum / static_cast<double>(tenth);
    };
    QString description =
        QStringLiteral("Final totals of %1 in the order played, %2 games from %3 to %4; the first games averaged %5, "
                       "the latest %6.")
            .arg(whose)
            .arg(totals.size())
            .arg(QDateTime::fromSecsSinceEpoch(totals.front().playedAt).date().toString(Qt::TextDate),
                 QDateTime::fromSecsSinceEpoch(totals.back().playedAt).date().toString(Qt::TextDate))
            .arg(average(0), 0, 'f', 1)
            .arg(average(totals.size() - tenth), 0, 'f', 1);
    if (optimum) {
        auto* mark = new QLineSeries;
        mark->setName(OptimumLabel(*optimum));
        mark->setPen(OptimumPen());
        // The line ends at lastAt and not at the last game's time, so that a single game still
        // gets a line with some length.
        mark->append(static_cast<double>(firstAt), *optimum);
        mark->append(static_cast<double>(lastAt), *optimum);
        chart.addSeries(mark);
        Attach(mark, x, y);
        description += QStringLiteral(" The expected total of best play, %1, is marked.").arg(*optimum, 0, 'f', 2);
    }
    view.setAccessibleDescription(description);
}

// Plots each expected total against its index, so that 0 on the axis stands before the first
// throw, and adds the total reached as a level line to compare with.
void ShowExpectedAlong(QChartView& view, const GameReview& review)
{
    QChart& chart = FreshChart(view, QStringLiteral("Expected final total along the game"));
    view.setAccessibleName(QStringLiteral("Expected final total along the game"));
    const std::vector<double> along = review.ExpectedAlong();
    if (review.decisions.empty()) {
        view.setAccessibleDescription(QStringLiteral("No decision to show."));
        return;
    }
    auto* expected = new QLineSeries;
    expected->setName(review.exact ? QStringLiteral("Expected final total with best play from there on")
                                   : QStringLiteral("Expected final total, the advisor's estimate"));
    for (std::size_t d = 0; d < along.size(); ++d)
        expected->append(static_cast<double>(d), along[d]);
    chart.addSeries(expected);
    auto* reached = new QLineSeries;
    reached->setName(QStringLiteral("Final total %1").arg(review.finalTotal));
    reached->setPen(OptimumPen());
    reached->append(0, review.finalTotal);
    // The last index is along.size() - 1, so along must hold a value here; front, back and the
    // extremes below need one as well.
    reached->append(static_cast<double>(along.size() - 1), review.finalTotal);
    chart.addSeries(reached);
    const auto [low, high] = std::minmax_element(along.begin(), along.end());
    // The total reached can lie outside all the expectations, so it is taken into the range to
    // keep its line in sight.
    const double bottom = std::min<double>(*low, review.finalTotal);
    const double top = std::max<double>(*high, review.finalTotal);
    QValueAxis* x = Axis(chart, Qt::AlignBottom, 0, static_cast<double>(along.size() - 1), QStringLiteral("Decision"));
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    // The interval is a multiple of five that gives about five steps: 40 values make 40 / 5 / 5 =
    // 1.6, rounded up to 2, so a tick every 10 decisions.
    x->setTickInterval(std::max(1.0, std::ceil(static_cast<double>(along.size()) / 5.0 / 5.0) * 5.0));
    QValueAxis* y = Axis(chart, Qt::AlignLeft, bottom - 5, top + 5, QStringLiteral("Expected total"));
    y->applyNiceNumbers();
    Attach(expected, x, y);
    Attach(reached, x, y);
    view.setAccessibleDescription(
        QStringLiteral("The expected final total was %1 before the first throw and %2 after the last of %3 "
                       "decisions; it ranged from %4 to %5.")
            .arg(along.front(), 0, 'f', 1)
            .arg(along.back(), 0, 'f', 1)
            .arg(review.decisions.size())
            .arg(*low, 0, 'f', 1)
            .arg(*high, 0, 'f', 1));
}
