// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics or the review window on a history of generated games:
//   history_demo statistics [GAMES]   the statistics of GAMES games (36 by default)
//   history_demo review [SEED]        the review of a Single game of a Good computer seat
//   history_demo fill FILE [GAMES]    GAMES generated games (36 by default) added to the history FILE,
//                                     for the game's own statistics to show
// The history of the windows is made in a fresh temporary folder and removed at the end.

#include "advisor/SingleTable.h"
#include "advisor/Strength.h"
#include "history/GeneratedHistory.h"
#include "history/HistoryDatabase.h"
#include "ui/history/ReviewWindow.h"
#include "ui/history/StatisticsWindow.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString what = args.value(1, QStringLiteral("statistics"));
    const SingleTable table;
    if (what == QStringLiteral("fill")) {
        HistoryDatabase history(args.value(2).toStdString());
        const HistoryStatus recorded = history.RecordAll(GenerateHistory(args.value(3, QStringLiteral("36")).toInt(), 28, table));
        if (!recorded.Ok())
            std::fprintf(stderr, "the games were not recorded: %s\n", recorded.detail.c_str());
        return recorded.Ok() ? 0 : 1;
    }
    QTemporaryDir folder;
    HistoryDatabase history((folder.path() + QStringLiteral("/") + QLatin1String(HISTORY_FILE)).toStdString());
    if (what == QStringLiteral("statistics")) {
        const int games = args.value(2, QStringLiteral("36")).toInt();
        history.RecordAll(GenerateHistory(games, 28, table));
        StatisticsWindow window(history);
        ReviewWindow* shown = nullptr;
        QObject::connect(&window, &StatisticsWindow::reviewRequested, &window, [&](qint64 id, int seat) {
            delete shown;
            shown = new ReviewWindow(*history.Game(id), seat, table, &window);
            shown->show();
        });
        window.show();
        return app.exec();
    }
    const auto seed = static_cast<std::uint32_t>(args.value(2, QStringLiteral("3")).toUInt());
    const Advisor advisor(table);
    const auto player = StrengthPlayer(Strength::Good, &advisor, seed);
    ReviewWindow window(PlayRecordedGame(*player, SINGLE_MODE, "Bo", seed, 1767225600), 0, table);
    window.show();
    return app.exec();
}
