// SPDX-License-Identifier: GPL-3.0-or-later
// QNWindow: play by keys. Each key presses the point of the item it names, so it
// acts exactly as a click there would, under the same rules; the arrows move the
// box cursor, which is drawn only once a key has moved it.

#include "ui/access/BoardAccessible.h"
#include "ui/board/BoardLayout.h"
#include "ui/window/QNWindow.h"

#include <QAccessible>

namespace {

TPoint DieCentre(int die)
{
    return CentreOf(DieRectOf(die));
}

bool IsDieKey(int key)
{
    return key >= Qt::Key_1 && key <= Qt::Key_5;
}

bool MovesTheCursor(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down ||
           key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsPlayKey(int key)
{
    return IsDieKey(key) || MovesTheCursor(key) || key == Qt::Key_Space || key == Qt::Key_R || key == Qt::Key_E;
}

}  // namespace

bool QNWindow::BoardShown() const
{
    return quindle && HsSelected == 0;
}

bool QNWindow::EvKeyDown(int key)
{
    // the computer's turn is its own: the keys of play do nothing, and say nothing
    if (ComputerAtPlay() && IsPlayKey(key))
        return true;
    if (BoardShown()) {
        const QString refused = Refusal(key);
        if (!refused.isEmpty()) {
            TellRefusal(refused);
            return true;
        }
    }
    switch (key) {
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5: PressAt(DieCentre(key - Qt::Key_1)); return true;
    case Qt::Key_Space:
    case Qt::Key_R: PressAt(CentreOf(ROLL_RECT)); return true;
    case Qt::Key_E: PressAt(CentreOf(END_RECT)); return true;
    case Qt::Key_Left: MoveBoxCursor(-1, 0); return true;
    case Qt::Key_Right: MoveBoxCursor(1, 0); return true;
    case Qt::Key_Up: MoveBoxCursor(0, -1); return true;
    case Qt::Key_Down: MoveBoxCursor(0, 1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (HsSelected == 1)
            PressAt(CentreOf(OK_RECT));
        else if (cursor.shown)
            PressAt(CentreOf(cursor.Box()));
        else
            MoveBoxCursor(0, 0);
        return true;
    default: return false;
    }
}

// The first key only shows the cursor where it stands, so the player sees it before it moves.
void QNWindow::MoveBoxCursor(int columns, int rows)
{
    // the hall of fame covers the sheet: there is nothing to move over
    if (!BoardShown())
        return;
    if (!cursor.shown) {
        cursor.shown = true;
        DrawBoxCursor();
        return;
    }
    cursor.KeepWithin(quindle->Mode);
    cursor.Move(columns, rows, quindle->Mode);
    DrawScore(quindle->turnMgr.PlayerData, quindle->Mode);
}

// Why a key of play would do nothing now, in the words a player needs; empty when it acts.
// While the dice roll only the roll key acts.
QString QNWindow::Refusal(int key) const
{
    const TurnMgr& turn = quindle->turnMgr;
    const bool acts = IsDieKey(key) || MovesTheCursor(key) || key == Qt::Key_E;
    if (Throwing())
        return acts ? QStringLiteral("The dice are rolling.") : QString();
    const QString throwFirst = QStringLiteral("Throw the dice first.");
    if (IsDieKey(key) && turn.enable.DieSel == 0)
        return turn.RollNum == 0 ? throwFirst : QStringLiteral("No throws are left.");
    if (key == Qt::Key_E && turn.enable.EndSel == 0)
        return turn.RollNum == 0 ? throwFirst : QStringLiteral("Enter the dice in a box first.");
    return {};
}

void QNWindow::ResetBoxCursor()
{
    cursor.col = 0;
    cursor.row = 0;
}

void QNWindow::TellRefusal(const QString& why)
{
    if (auto* board = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(this)))
        board->Tell(why);
}

void QNWindow::HideBoxCursor()
{
    if (!cursor.shown)
        return;
    cursor.shown = false;
    if (BoardShown())
        DrawScore(quindle->turnMgr.PlayerData, quindle->Mode);
}

// a black ring two pixels wide just inside the box, over its fill and its number
void QNWindow::DrawBoxCursor()
{
    if (!cursor.shown || !BoardShown())
        return;
    cursor.KeepWithin(quindle->Mode);
    DrawContext& dc = Dc();
    const SelectedPenAndBrush black(dc, TPen{colors::BLACK, 1}, TBrush{colors::BLACK});
    const TRect box = cursor.Box();
    for (int inset = 0; inset < 2; ++inset) {
        const int l = box.left + inset, t = box.top + inset, r = box.right - 1 - inset, b = box.bottom - 1 - inset;
        dc.Line(TPoint(l, t), TPoint(r, t));
        dc.Line(TPoint(r, t), TPoint(r, b));
        dc.Line(TPoint(r, b), TPoint(l, b));
        dc.Line(TPoint(l, b), TPoint(l, t));
    }
}
