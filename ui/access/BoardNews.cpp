// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/BoardNews.h"

#include "ui/board/BoardLayout.h"
#include "ui/dialogs/NameText.h"
#include "ui/window/QNWindow.h"

#include <QStringList>

#include <algorithm>

namespace {

// Puts the board into a snapshot of words and turns two snapshots into the sentences to be spoken.
// BoardView::Of gathers what BoardItems says of each shown item, and NewsBetween compares an
// earlier snapshot with a later one. A passed turn comes first, then a computer player's thinking,
// a settled throw, and single dice and boxes. The comparison looks for words such as "rolling",
// "tentative" and ", new", which must match those BoardItems writes. Throws and best rows are read
// from the window, so it must still be in the state of the later snapshot.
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
    // A held die reads "five, held". Its comma is dropped so that commas in the sentence only part
    // one die from the next.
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
        // A row is open if at least one of its columns is empty, and it is offered once however
        // many are.
        bool open = false;
        for (int col = 0; col < board.Game()->Mode; ++col)
            open = open || turn.PlayerData->ScoreInfo[col].ScoreData[row] == EMPTY_BOX;
        if (open && turn.scoreData.ScoreData[row] > 0)
            offers.emplace_back(turn.scoreData.ScoreData[row], row);
    }
    // The sort is stable, so rows with equal scores keep the order of the sheet. Offers of 10, 25,
    // 25 and 5 are told as 25, 25 and 10, and the fourth is left out.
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
    // Only places that BoardItems marks as new are read out. The name already holds the place, the
    // player and the score, so nothing else is added.
    for (const auto& [item, said] : now.items)
        if (item.part == BoardPart::HallOfFameEntry && said.value.endsWith(QStringLiteral(", new")))
            news << said.name + QLatin1Char('.');
    return news.join(QLatin1Char(' '));
}

}  // namespace

BoardView BoardView::Of(const QNWindow& board)
{
    // The fields are filled by position, so this list must follow their order in BoardView.
    // Without a game board the number of throws is 0 and the game is not asked.
    BoardView now{BoardName(board), BoardDescription(board), {}, ShownItems(board), CursorItem(board),
                  board.BoardShown() ? board.Game()->turnMgr.RollNum : 0,
                  board.ComputerAtPlay() ? NameText(board.Game()->turnMgr.PlayerData->Name) : QString(),
                  board.ComputerThinking()};
    for (const BoardItem& item : now.order)
        now.items.emplace(item, Said{ItemName(board, item), ItemValue(board, item), ItemHeld(board, item)});
    if (board.BoardShown()) {
        now.seat = board.Game()->PlayerTurn;
        now.round = board.Game()->TurnCount;
        now.players = board.Game()->PlayerCount;
    }
    return now;
}

QString NewsBetween(const BoardView& was, const BoardView& now, const QNWindow& board)
{
    QStringList news;
    // In the hall of fame only its appearance is news; later changes there give no words.
    if (!board.BoardShown())
        return now.boardName != was.boardName ? HallOfFame(now) : QString();
    const bool turnPassed = now.boardDescription != was.boardDescription;
    // The name comes from the earlier view, because by now the turn may belong to someone else.
    if (turnPassed && !was.computerName.isEmpty() && now.FollowsOn(was))
        news << QStringLiteral("%1 ends the turn.").arg(was.computerName);
    if (turnPassed)
        news << now.boardDescription + QLatin1Char('.');
    // Thinking is told when it starts, and again when the turn passes from one computer player
    // straight to another, since the flag may then stay set.
    if (now.thinking && (!was.thinking || turnPassed))
        news << QStringLiteral("%1 is thinking.").arg(now.computerName);
    // a new turn or game is told by whose turn it is alone
    if (turnPassed || was.boardName != now.boardName)
        return news.join(QLatin1Char(' '));
    const QString& computer = now.computerName;
    // a throw may settle before its rolling was ever painted
    const bool settled = !AnyDieRolling(now) && (AnyDieRolling(was) || now.throwsMade != was.throwsMade);
    if (settled)
        news << Dice(now) << ThrowsMade(board) << RowsWorthTaking(board);
    for (const auto& [item, said] : now.items) {
        const auto old = was.items.find(item);
        // Items that have just appeared have nothing to be compared with and are passed over.
        if (old == was.items.end() || said == old->second)
            continue;
        // Up to the first comma, "five, held" gives "five"; after the first space, "tentative 25"
        // gives "25" in the next line.
        const QString face = said.value.section(QLatin1Char(','), 0, 0);
        const QString score = said.value.section(QLatin1Char(' '), 1);
        // The lookup relies on ShownItems listing the grand total whenever the game board is
        // shown. Its name already contains the figure.
        const QString& total = now.items.at(BoardItem{BoardPart::GrandTotal}).name;
        // A settled throw has told all dice with their holds, so single holds are left out then.
        if (item.part == BoardPart::Die && !settled && said.held != old->second.held)
            news << (computer.isEmpty()
                         ? QStringLiteral("%1 %2, %3.").arg(said.name, said.held ? QStringLiteral("held") : QStringLiteral("free"), face)
                         : QStringLiteral("%1 %2 %3, %4.")
                               .arg(computer, said.held ? QStringLiteral("holds") : QStringLiteral("frees"),
                                    said.name.toLower(), face));
        // Only a tentative score is told. When the same box later becomes entered, no sentence is
        // added.
        if (item.part == BoardPart::Box && said.value.startsWith(QStringLiteral("tentative")))
            news << (computer.isEmpty() ? QStringLiteral("%1: %2. %3.").arg(said.name, score, total)
                                        : QStringLiteral("%1 enters %2 in %3. %4.").arg(computer, score, said.name, total));
    }
    return news.join(QLatin1Char(' '));
}
