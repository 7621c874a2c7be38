// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/BoardNews.h"

#include "ui/board/BoardLayout.h"
#include "ui/window/QNWindow.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr int ROWS_WORTH_TELLING = 3;

const QString ROLLING = QStringLiteral("rolling");

bool AnyDieRolling(const BoardView& view)
{
    return std::any_of(view.items.begin(), view.items.end(), [](const auto& entry) {
        return entry.first.part == BoardPart::Die && entry.second.value == ROLLING;
    });
}

// "Dice: two, five held, five, one, six."
QString Dice(const BoardView& view)
{
    QStringList faces;
    for (const auto& [item, said] : view.items)
        if (item.part == BoardPart::Die)
            faces << QString(said.value).replace(QStringLiteral(", held"), QStringLiteral(" held"));
    return QStringLiteral("Dice: %1.").arg(faces.join(QStringLiteral(", ")));
}

// the rows whose boxes would score most with these dice, best first
QString RowsWorthTaking(const QNWindow& board)
{
    const TurnMgr& turn = board.Game()->turnMgr;
    std::vector<std::pair<int, int>> offers;  // score, row
    for (int row = 0; row < ROW_COUNT; ++row) {
        bool open = false;
        for (int col = 0; col < board.Game()->Mode; ++col)
            open = open || turn.PlayerData->ScoreInfo[col].ScoreData[row] == EMPTY_BOX;
        if (open && turn.scoreData.ScoreData[row] > 0)
            offers.emplace_back(turn.scoreData.ScoreData[row], row);
    }
    std::stable_sort(offers.begin(), offers.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (offers.empty())
        return QStringLiteral("No open row scores.");
    QStringList best;
    for (std::size_t i = 0; i < offers.size() && i < ROWS_WORTH_TELLING; ++i) {
        const int row = offers[i].second;
        const char* name = row < FIRST_LOWER_ROW ? UPPER_DESC[static_cast<std::size_t>(row)]
                                                 : LOWER_DESC[static_cast<std::size_t>(row - FIRST_LOWER_ROW)];
        best << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(offers[i].first);
    }
    return QStringLiteral("Best: %1.").arg(best.join(QStringLiteral(", ")));
}

QString ThrowsMade(const QNWindow& board)
{
    return QStringLiteral("Throw %1 of %2.").arg(board.Game()->turnMgr.RollNum).arg(MAX_THROWS);
}

QString HallOfFame(const BoardView& now)
{
    QStringList news{QStringLiteral("Hall of Fame.")};
    for (const auto& [item, said] : now.items)
        if (item.part == BoardPart::HallOfFameEntry && said.value.endsWith(QStringLiteral(", new")))
            news << said.name + QLatin1Char('.');
    return news.join(QLatin1Char(' '));
}

}  // namespace

BoardView BoardView::Of(const QNWindow& board)
{
    BoardView now{BoardName(board), BoardDescription(board), {}, ShownItems(board), CursorItem(board),
                  board.BoardShown() ? board.Game()->turnMgr.RollNum : 0};
    for (const BoardItem& item : now.order)
        now.items.emplace(item, Said{ItemName(board, item), ItemValue(board, item), ItemHeld(board, item)});
    return now;
}

QString NewsBetween(const BoardView& was, const BoardView& now, const QNWindow& board)
{
    QStringList news;
    if (!board.BoardShown())
        return now.boardName != was.boardName ? HallOfFame(now) : QString();
    if (now.boardDescription != was.boardDescription)
        news << now.boardDescription + QLatin1Char('.');
    // a new turn or game is told by whose turn it is alone
    if (now.boardDescription != was.boardDescription || was.boardName != now.boardName)
        return news.join(QLatin1Char(' '));
    // a throw may settle before its rolling was ever painted
    const bool settled = !AnyDieRolling(now) && (AnyDieRolling(was) || now.throwsMade != was.throwsMade);
    if (settled)
        news << Dice(now) << ThrowsMade(board) << RowsWorthTaking(board);
    for (const auto& [item, said] : now.items) {
        const auto old = was.items.find(item);
        if (old == was.items.end() || said == old->second)
            continue;
        if (item.part == BoardPart::Die && !settled && said.held != old->second.held)
            news << QStringLiteral("%1 %2, %3.").arg(said.name, said.held ? QStringLiteral("held") : QStringLiteral("free"),
                                                    said.value.section(QLatin1Char(','), 0, 0));
        if (item.part == BoardPart::Box && said.value.startsWith(QStringLiteral("tentative")))
            news << QStringLiteral("%1: %2. %3.").arg(said.name, said.value.section(QLatin1Char(' '), 1),
                                                     now.items.at(BoardItem{BoardPart::GrandTotal}).name);
    }
    return news.join(QLatin1Char(' '));
}
