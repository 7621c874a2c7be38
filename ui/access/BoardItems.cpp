// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/BoardItems.h"

#include "ui/board/BoardLayout.h"
#include "ui/dialogs/NameText.h"
#include "ui/window/QNWindow.h"

#include <array>

namespace {

// Answers from the window's present state, keeping nothing of its own, which items are shown, what
// each is called and says, where it lies and whether a press acts on it. ShownItems lists either
// the hall of fame or the running game. The other functions switch on an item's part, since its
// index and col mean different things from part to part. Items that are only read carry their
// value inside their name, so ItemName calls ItemValue for them. BoardNews searches these words,
// so a change of wording here must be matched there.
constexpr std::array<const char*, FACE_COUNT> FACE_WORD{"one", "two", "three", "four", "five", "six"};
// the sheet calls two of them "Total": said aloud, each needs its block
constexpr std::array<const char*, TOTAL_COUNT> TOTAL_NAME{"Upper Total", "Upper Total + Bonus", "Lower Total",
                                                          "Combined Total", "Total times N"};

const TurnMgr& Turn(const QNWindow& board)
{
    return board.Game()->turnMgr;
}

QString Column(int col)
{
    // Columns count from 0 inside and from 1 in speech, so col 0 is told as column 1.
    return QStringLiteral("column %1").arg(col + 1);
}

QString RowName(int row)
{
    // Rows are numbered straight through both blocks. Row FIRST_LOWER_ROW is therefore entry 0 of
    // the lower labels, and the row before it is looked up in the upper ones.
    return QLatin1String(row < FIRST_LOWER_ROW ? UPPER_DESC[static_cast<std::size_t>(row)]
                                               : LOWER_DESC[static_cast<std::size_t>(row - FIRST_LOWER_ROW)]);
}

QString DieValue(const QNWindow& board, int die)
{
    const DieData& data = Turn(board).diceData.Die[die];
    // During a throw only a die with tosses left is rolling; one that has none left already tells
    // its face.
    if (board.Throwing() && data.tossCount > 0)
        return QStringLiteral("rolling");
    // Die values start at 1, so a 5 reads entry 4, "five". A value of 0 would index outside the
    // table.
    const QString face = QLatin1String(FACE_WORD[static_cast<std::size_t>(data.value - 1)]);
    return data.selected != 0 ? face + QStringLiteral(", held") : face;
}

QString BoxValue(const QNWindow& board, int row, int col)
{
    const TurnMgr& turn = Turn(board);
    const int score = turn.PlayerData->ScoreInfo[col].ScoreData[row];
    // The selected box prints a score of its own, which the next test would call entered, so the
    // selection must be asked about first.
    if (turn.Selection.row == row && turn.Selection.col == col)
        return QStringLiteral("tentative %1").arg(score);
    if (score != EMPTY_BOX)
        return QStringLiteral("entered %1").arg(score);
    // while the dice roll the last throw's candidates are no longer what they show
    if (turn.enable.BoxSel == 1 && !board.Throwing())
        return QStringLiteral("%1 possible").arg(turn.scoreData.ScoreData[row]);
    return QStringLiteral("empty");
}

// a screen reader reads a label's name and not its description, so a figure goes in the name
QString Labelled(const QString& label, const QString& value)
{
    return label + QStringLiteral(": ") + value;
}

GTotData Totals(const QNWindow& board)
{
    GTotData totals;
    // Each call works out the full set of totals from the player's scores, even when the caller
    // wants a single figure, so a total cannot lag behind the boxes.
    Turn(board).PlayerData->CalcTotals(board.Game()->Mode, totals);
    return totals;
}

QString HallOfFameValue(const QNWindow& board, int place, int mode)
{
    // The table is indexed by mode and then place, while a BoardItem holds the place in index and
    // the mode in col.
    const HsInfo& entry = board.HallOfFame().Info[mode][place];
    // A place without a name counts as empty, and its score is not told.
    if (entry.Name[0] == '\0')
        return QStringLiteral("empty");
    const QString said = QStringLiteral("%1, %2").arg(NameText(entry.Name)).arg(entry.Score);
    return board.NewInHallOfFame(mode, place) ? said + QStringLiteral(", new") : said;
}

}  // namespace

std::vector<BoardItem> ShownItems(const QNWindow& board)
{
    std::vector<BoardItem> items;
    if (!board.BoardShown()) {
        for (int mode = 0; mode < MODE_COUNT; ++mode)
            for (int place = 0; place < HS_PLACES; ++place)
                items.push_back({BoardPart::HallOfFameEntry, place, mode});
        if (board.IsHsSelected() == 1)
            items.push_back({BoardPart::OkButton});
        return items;
    }
    const int mode = board.Game()->Mode;
    const Enable& enable = Turn(board).enable;
    items.push_back({BoardPart::Player});
    // The mode is also the number of columns. In mode 2 the list runs through the rows and totals
    // of the first column, then those of the second, before the grand total.
    for (int col = 0; col < mode; ++col) {
        for (int row = 0; row < ROW_COUNT; ++row)
            items.push_back({BoardPart::Box, row, col});
        for (int total = 0; total < TOTAL_COUNT; ++total)
            items.push_back({BoardPart::Total, total, col});
    }
    items.push_back({BoardPart::GrandTotal});
    for (int die = 0; die < DICE_COUNT; ++die)
        items.push_back({BoardPart::Die, die});
    // The two buttons are listed only while enabled. Their coming and going changes the length of
    // the list, and with it the order that the board announces.
    if (enable.RollSel == 1)
        items.push_back({BoardPart::RollButton});
    if (enable.EndSel == 1)
        items.push_back({BoardPart::EndButton});
    return items;
}

QString ItemName(const QNWindow& board, const BoardItem& item)
{
    switch (item.part) {
    case BoardPart::Player: return Labelled(QStringLiteral("Player"), ItemValue(board, item));
    case BoardPart::Die: return QStringLiteral("Die %1").arg(item.index + 1);
    case BoardPart::Box: return RowName(item.index) + QStringLiteral(", ") + Column(item.col);
    case BoardPart::Total:
        return Labelled(QLatin1String(TOTAL_NAME[static_cast<std::size_t>(item.index)]) + QStringLiteral(", ") + Column(item.col),
                        ItemValue(board, item));
    case BoardPart::GrandTotal: return Labelled(QLatin1String(LOWER_DESC.back()), ItemValue(board, item));
    // The caption is picked by the number of throws made, so this button's name can change during
    // a turn.
    case BoardPart::RollButton: return QLatin1String(TEXT_DESC[static_cast<std::size_t>(Turn(board).RollNum)]);
    case BoardPart::EndButton: return QLatin1String(END_TEXT);
    case BoardPart::OkButton: return QStringLiteral("OK");
    case BoardPart::HallOfFameEntry:
        return Labelled(
            QStringLiteral("%1, place %2").arg(QLatin1String(MODE_NAME[static_cast<std::size_t>(item.col)])).arg(item.index + 1),
            ItemValue(board, item));
    }
    // Each part returns above. Without a default case, a compiler can warn when a new part is not
    // handled.
    return {};
}

QString ItemValue(const QNWindow& board, const BoardItem& item)
{
    switch (item.part) {
    case BoardPart::Player: return NameText(Turn(board).PlayerData->Name);
    case BoardPart::Die: return DieValue(board, item.index);
    case BoardPart::Box: return BoxValue(board, item.index, item.col);
    case BoardPart::Total: return QString::number(Totals(board).Tots[item.col].Totals[item.index]);
    case BoardPart::GrandTotal: return QString::number(Totals(board).GrandTotal);
    case BoardPart::HallOfFameEntry: return HallOfFameValue(board, item.index, item.col);
    default: return {};
    }
}

// The layout helpers take the column first and then the row, total or place, the reverse of the
// field order in BoardItem.
TRect ItemRect(const BoardItem& item)
{
    switch (item.part) {
    case BoardPart::Player: return NAME_RECT;
    case BoardPart::Die: return DieRectOf(item.index);
    case BoardPart::Box: return TRect(ScoreBoxPoint(item.col, item.index), SCORE_BOX);
    case BoardPart::Total: return TRect(TotalBoxPoint(item.col, item.index), SCORE_BOX);
    case BoardPart::GrandTotal: return TRect(GRAND_TOT_POINT, GRAND_TOT_BOX);
    case BoardPart::RollButton: return ROLL_RECT;
    case BoardPart::EndButton: return END_RECT;
    case BoardPart::OkButton: return OK_RECT;
    case BoardPart::HallOfFameEntry: {
        // The call is to the layout function that shares its name with the enum value. An entry's
        // area starts at the name's rectangle and has its right edge shifted by XNAMEDIFF.
        const TRect name = HallOfFameEntry(item.col, item.index);
        return TRect(name.left, name.top, name.right + XNAMEDIFF, name.bottom);
    }
    }
    return {};
}

bool ItemTakesPress(const QNWindow& board, const BoardItem& item)
{
    // The OK button belongs to the hall of fame, so it must be settled before the next test turns
    // away everything while no game board is shown.
    if (item.part == BoardPart::OkButton)
        return board.IsHsSelected() == 1;
    if (!board.BoardShown())
        return false;
    const Enable& enable = Turn(board).enable;
    // while the dice roll only the roll button acts
    const bool still = !board.Throwing();
    switch (item.part) {
    case BoardPart::Die: return still && enable.DieSel == 1;
    case BoardPart::Box:
        // Only a box without a score takes a press, and only while boxes can be chosen at all.
        return still && enable.BoxSel == 1 && Turn(board).PlayerData->ScoreInfo[item.col].ScoreData[item.index] == EMPTY_BOX;
    case BoardPart::RollButton: return enable.RollSel == 1;
    case BoardPart::EndButton: return still && enable.EndSel == 1;
    default: return false;
    }
}

bool ItemHeld(const QNWindow& board, const BoardItem& item)
{
    // The order of the tests matters: the dice are read through the game, which is asked for only
    // once the board is known to be shown.
    return item.part == BoardPart::Die && board.BoardShown() && Turn(board).diceData.Die[item.index].selected != 0;
}

std::optional<BoardItem> CursorItem(const QNWindow& board)
{
    if (!board.BoardShown() || !board.Cursor().shown)
        return std::nullopt;
    // The cursor is copied, so fitting it to the mode's columns leaves the window's own cursor as
    // it was.
    BoxCursor cursor = board.Cursor();
    cursor.KeepWithin(board.Game()->Mode);
    return BoardItem{BoardPart::Box, cursor.row, cursor.col};
}

QString BoardName(const QNWindow& board)
{
    return board.BoardShown() ? QStringLiteral("Board") : QStringLiteral("Hall of Fame");
}

QString BoardDescription(const QNWindow& board)
{
    // The hall of fame has no turn to describe, and the game is not read for it.
    if (!board.BoardShown())
        return {};
    const Quindle& game = *board.Game();
    // the last turn is over: the final scores are on their way
    if (game.GameOver())
        return QStringLiteral("Game over");
    // in a game of one the name alone would not change from turn to turn
    return QStringLiteral("%1's turn, round %2 of %3")
        .arg(NameText(Turn(board).PlayerData->Name))
        .arg(game.TurnCount)
        .arg(TURNS_PER_COLUMN * game.Mode);
}
