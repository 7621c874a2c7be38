// SPDX-License-Identifier: GPL-3.0-or-later
// QNWindow: clicks, the throw and its ticks, turns, and starting or restoring a game.

#include "ui/board/BoardLayout.h"
#include "ui/keeping/FailureReport.h"
#include "ui/dialogs/InputDialog.h"
#include "platform/MessageBox.h"
#include "ui/window/QNWindow.h"
#include "storage/Reachability.h"

#include <QShortcut>

#include <algorithm>
#include <cstring>

namespace {

enum Selection : int { NOTHING = -1, ROLL_BUTTON = 0, END_BUTTON = 1, OK_BUTTON = 2, DIE = 3, SCORE_BOX_HIT = 4 };

// a click on the first pixel of a column still counts for the column before it
int ColumnAt(int x, int left, int mode)
{
    return std::clamp((x - left - 1) / COLUMN_PITCH, 0, mode - 1);
}

// Removes leading and trailing blanks in place; true when a name is left.
bool TrimName(const StrFunc& strfunc, char (&name)[NAME_SIZE])
{
    strfunc.DeleteTrailingSpaces(name);
    const char* first = strfunc.DeleteLeadingSpaces(name);
    const std::size_t length = std::strlen(first);
    std::memmove(name, first, length);
    // the moved name leaves nothing of its old letters behind it in the file
    std::memset(name + length, 0, NAME_SIZE - length);
    return name[0] != '\0';
}

}  // namespace

int QNWindow::get_selection(TPoint& point, int& indx, int& col) const
{
    indx = -1;
    if (HsSelected == 1 && OK_RECT.Contains(point))
        return OK_BUTTON;
    if (!quindle)
        return NOTHING;
    const Enable& enable = quindle->turnMgr.enable;
    const int mode = quindle->Mode;
    if (ROLL_RECT.Contains(point) && enable.RollSel == 1)
        return ROLL_BUTTON;
    if (END_RECT.Contains(point) && enable.EndSel == 1)
        return END_BUTTON;
    if (enable.DieSel == 1)
        for (int i = 0; i < DICE_COUNT; ++i) {
            if (DieRectOf(i).Contains(point)) {
                indx = i;
                return DIE;
            }
        }
    // the boxes of the rows from firstRow down, one a row
    const auto boxHit = [&](const TRect& area, int firstRow) {
        if (!area.Contains(point) || enable.BoxSel != 1)
            return false;
        col = ColumnAt(point.x, area.left, mode);
        indx = firstRow + (point.y - area.top) / ROW_PITCH;
        return true;
    };
    if (boxHit(UpperScoreArea(mode), ONES) || boxHit(LowerScoreArea(mode), FIRST_LOWER_ROW))
        return SCORE_BOX_HIT;
    return NOTHING;
}

void QNWindow::EvLButtonDown(unsigned, TPoint& point)
{
    // the computer's turn is its own: a click on the board does nothing, and says nothing
    if (ComputerAtPlay())
        return;
    HideBoxCursor();
    PressAt(point);
}

void QNWindow::PressAt(TPoint point)
{
    int indx = -1;
    int col = -1;
    const int status = get_selection(point, indx, col);
    // over a game the hall of fame takes only its OK button, at once; while the
    // dice roll only the roll button acts, so what is scored is what the dice show
    if (HsSelected == 1 && status != OK_BUTTON)
        return;
    if (timer && status != ROLL_BUTTON && status != OK_BUTTON)
        return;
    if (status != NOTHING)
        ClearHint();
    switch (status) {
    case ROLL_BUTTON: RollDice(); break;
    case END_BUTTON: EndTurn(); break;
    case OK_BUTTON:
        HsSelected = 0;
        DrawBoard();
        break;
    case DIE: DieSelected(indx); break;
    case SCORE_BOX_HIT: BoxSelected(indx, col); break;
    default: return;
    }
    AskSeatToMove();
}

void QNWindow::AskSeatToMove()
{
    const bool waits = WaitsForPlayer();
    SeatPlayer* asked = waits ? seats.at(static_cast<std::size_t>(quindle->PlayerTurn)).get() : nullptr;
    const bool ready = !waits || asked->ReadyToMove([this] { AskSeatToMove(); });
    ShowThinking(!ready);
    if (!waits || !ready)
        return;
    // the person's box cursor stays with the person's turns, not on the computer's sheet
    if (!asked->PlaysByHand())
        HideBoxCursor();
    const Quindle* game = quindle.get();
    asked->YourMove(*quindle, [this, game, asked](TPoint point) {
        // a press meant for a game that has left the board, or for a turn that has passed, is dropped
        if (quindle.get() == game && WaitsForPlayer() && SeatToMove() == asked)
            PressAt(point);
    });
}

SeatPlayer* QNWindow::SeatToMove() const
{
    return quindle ? seats.at(static_cast<std::size_t>(quindle->PlayerTurn)).get() : nullptr;
}

bool QNWindow::ComputerAtPlay() const
{
    return BoardShown() && quindle->GameOver() == 0 && !SeatToMove()->PlaysByHand();
}

void QNWindow::ShowThinking(bool on)
{
    if (thinking == on)
        return;
    thinking = on;
    if (!BoardShown())
        return;
    EraseEndButton();
    DrawThinking();
    DrawEndButton();
}

void QNWindow::DrawThinking()
{
    if (!ComputerThinking())
        return;
    DrawContext& dc = Dc();
    dc.SetTextColor(colors::BLACK);
    dc.DrawText(QLatin1String(THINKING_TEXT), END_RECT, TextAlign::Center);
}

void QNWindow::DieSelected(int indx)
{
    DieData& die = quindle->turnMgr.diceData.Die[indx];
    die.selected = die.selected == 0 ? 1 : 0;
    DrawDie(die.selected, indx, die.value);
}

void QNWindow::BoxSelected(int indx, int col)
{
    TurnMgr& turn = quindle->turnMgr;
    // a box that already holds a score is no choice: nothing changes
    if (!turn.ItemSelected(col, indx))
        return;
    DrawScore(turn.PlayerData, quindle->Mode);
    const std::int16_t throwsLeft = turn.RollNum < MAX_THROWS ? 1 : 0;
    turn.enable.RollSel = throwsLeft;
    turn.enable.DieSel = throwsLeft;
    turn.enable.EndSel = 1;
    turn.enable.BoxSel = 1;
    DrawEndButton();
    if (turn.enable.RollSel == 0)
        EraseRollButton();
}

// the dice keep their faces; a timer stops itself when it is deleted
void QNWindow::StopThrow()
{
    timer.reset();
}

void QNWindow::RollDice()
{
    StopThrow();
    TurnMgr& turn = quindle->turnMgr;
    turn.DeleteSelection();
    turn.Selection.Init();
    DrawScore(turn.PlayerData, quindle->Mode);
    const int maxVal = turn.StartThrow(rand);
    timer = std::make_unique<Timer>(this, THROW_TIMER_ID, maxVal, THROW_TICK_MS);
}

void QNWindow::EvTimer(unsigned)
{
    if (timer)
        ThrowTick(timer->Expired() == 1);
}

void QNWindow::ThrowTick(bool last)
{
    TurnMgr& turn = quindle->turnMgr;
    for (DieData& die : turn.diceData.Die)
        if (die.tossCount > 0) {
            die.value = static_cast<std::int16_t>(rand.RandVal(FACE_COUNT) + 1);
            die.tossCount = last ? 0 : static_cast<std::int16_t>(die.tossCount - 1);
        }
    // the hall of fame covers the board: the throw goes on unseen
    const bool boardShown = HsSelected == 0;
    if (boardShown)
        DrawDice(0);
    if (!last)
        return;
    StopThrow();
    quindle->EvalDice();
    history.Throw(turn);
    if (!boardShown)
        return;
    HilightItems(0);
    EraseEndButton();
    if (turn.enable.RollSel == 1)
        DrawRollButton();
    else
        EraseRollButton();
    AskSeatToMove();
}

void QNWindow::SettleThrow()
{
    if (timer)
        ThrowTick(true);
}

void QNWindow::EndTurn()
{
    StopThrow();
    history.TurnEnded(*quindle);
    if (quindle->SetNextPlayer()) {
        // every final total is offered once, in seat order, before the ranking shows
        const std::vector<HsInfo> finalScores = CurrentScores();
        OfferScoresToHallOfFame(finalScores);
        kept.HoldReports(true);
        RecordFinishedGame();
        ShowScores(finalScores, QStringLiteral("Final Scores"), true);
        kept.HoldReports(false);
        quindle.reset();
    } else if (quindle->PlayerCount > 1)
        ResetBoxCursor();
    EraseEndButton();
    DrawBoard();
    ShowHeldReports();
}

void QNWindow::NewGame()
{
    int indx[NAME_LINES] = {};
    int pcount = 0;
    InputDialog dialog(this, Buffer, lineKinds);
    // the rules for names can be read while they are typed
    new QShortcut(QKeySequence::HelpContents, &dialog, this, [this, &dialog] { DisplayHelp(&dialog); });
    if (dialog.exec() == IDOK)
        for (int j = 0; j < NAME_LINES; ++j)
            if (TrimName(strfunc, Buffer.name[j]))
                indx[pcount++] = j;
    const int mode = Buffer.mode;
    if (pcount == 0)
        return;
    Pnames players;
    for (int k = 0; k < pcount; ++k) {
        std::memcpy(players.name[k].name, Buffer.name[indx[k]], NAME_SIZE);
        players.name[k].color_indx = static_cast<std::int16_t>(indx[k]);
    }
    StopThrow();
    quindle = std::make_unique<Quindle>(mode, pcount, players, rand);
    SeatPlayers(SeatsOfLines());
    quindle->SetNextPlayer();
    history.GameStarted(*quindle, SeatKindsOfGame());
    newInHallOfFame.clear();
    ResetBoxCursor();
    if (HsSelected == 0)
        DrawBoard();
    AskSeatToMove();
}

void QNWindow::RestoreGame()
{
    auto restored = std::make_unique<Quindle>();
    const LoadResult loaded = kept.LoadSavedGame(*restored);
    if (loaded == LoadResult::Damaged)
        ReportFailure(QStringLiteral("%1 is damaged and was not restored.").arg(QLatin1String(SAVED_GAME_FILE)));
    if (loaded != LoadResult::Loaded)
        return;
    StopThrow();
    quindle = std::move(restored);
    newInHallOfFame.clear();
    ResetBoxCursor();
    Buffer.mode = quindle->Mode;
    for (int s = 0; s < quindle->PlayerCount; ++s)
        std::memcpy(Buffer.name[quindle->PlayerData[s].ColorIndx], quindle->PlayerData[s].Name, NAME_SIZE);
    quindle->RestoreGame();
    const QString unseated = SeatRestoredGame();
    history.GameRestored(*quindle, SeatKindsOfGame());
    if (StoredMidThrow(quindle->turnMgr)) {
        ReadyStoredThrowToSettle(quindle->turnMgr);
        ThrowTick(true);
    }
    if (HsSelected == 0)
        DrawBoard();
    const QString removal = kept.RemoveRestoredGame();
    SavedGame = kept.SavedGameExists() ? 1 : 0;
    // a game that can be restored again would count twice
    if (SavedGame == 1)
        history.StopRecording();
    for (const QString& told : {unseated, removal})
        if (!told.isEmpty())
            ReportFailure(told);
    AskSeatToMove();
}
