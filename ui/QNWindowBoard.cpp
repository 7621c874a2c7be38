// QNWindow: the dice, their pips and the three buttons.

#include "BoardLayout.h"
#include "QNWindow.h"

// Draws the dice and buttons through one drawing context, made on first use and then shared.
// DrawDice hands dice to DrawDie, which lays down the die's image and has DrawDot add the pips in
// the pen and brush DrawDie has selected. The roll and end buttons are drawn only while the turn
// enables them; a disabled one is left as it stands, so taking it off the board needs the matching
// erase call.
DrawContext& QNWindow::Dc()
{
    if (!DC) {
        DC = CreateClientDC();
        DC->SetBkModeTransparent();
    }
    return *DC;
}

void QNWindow::DrawDice(int repaint)
{
    const DiceData& dice = quindle->turnMgr.diceData;
    for (int i = 0; i < DICE_COUNT; ++i) {
        const DieData& die = dice.Die[i];
        // With repaint 0 a selected die is skipped and keeps the picture it has.
        if (repaint != 0 || die.selected == 0)
            DrawDie(die.selected, i, die.value);
    }
}

void QNWindow::DrawDie(int selected, int dieNum, int value)
{
    DrawContext& dc = Dc();
    const TPoint at = DIE_POINT[static_cast<std::size_t>(dieNum)];
    // the image covers its whole square, so the old pips go with it
    dc.BitBlt(at, selected != 0 ? SelBitmap : Bitmap);
    const SelectedPenAndBrush black(dc, TPen{colors::BLACK, 1}, TBrush{colors::BLACK});
    // The matrix row is value - 1, so value must be at least 1.
    for (int p = 0; p < 7; ++p)
        if (DOT_MATRIX[value - 1][p] != 0)
            DrawDot(at.x + DOT_POINT[static_cast<std::size_t>(p)].x, at.y + DOT_POINT[static_cast<std::size_t>(p)].y);
}

void QNWindow::DrawDot(int x, int y)
{
    Dc().Ellipse(TRect(TPoint(x, y), DOT_SIZE));
}

void QNWindow::DrawRollButton()
{
    const TurnMgr& turn = quindle->turnMgr;
    if (turn.enable.RollSel == 0)
        return;
    DrawContext& dc = Dc();
    dc.BitBlt(ROLL_RECT.TopLeft(), RollButton);
    dc.SetTextColor(colors::BLACK);
    dc.DrawText(QLatin1String(TEXT_DESC[static_cast<std::size_t>(turn.RollNum)]), ROLL_RECT, TextAlign::Center);
}

void QNWindow::DrawEndButton()
{
    if (quindle->turnMgr.enable.EndSel == 0)
        return;
    DrawContext& dc = Dc();
    dc.BitBlt(END_RECT.TopLeft(), EndButton);
    dc.SetTextColor(colors::BLACK);
    dc.DrawText(QLatin1String(END_TEXT), END_RECT, TextAlign::Center);
}

void QNWindow::DrawOkButton()
{
    Dc().BitBlt(OK_RECT.TopLeft(), OkButton);
}

void QNWindow::EraseRollButton()
{
    DrawContext& dc = Dc();
    const SelectedPenAndBrush white(dc, TPen{colors::WHITE, 1}, TBrush{colors::WHITE});
    dc.Rectangle(ROLL_RECT);
}

void QNWindow::EraseEndButton()
{
    DrawContext& dc = Dc();
    const SelectedPenAndBrush white(dc, TPen{colors::WHITE, 1}, TBrush{colors::WHITE});
    dc.Rectangle(END_RECT);
}
