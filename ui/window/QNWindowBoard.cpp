// SPDX-License-Identifier: GPL-3.0-or-later
// QNWindow: the dice, their pips and the three buttons.

#include "ui/board/BoardLayout.h"
#include "ui/window/QNWindow.h"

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
        if (repaint != 0 || die.selected == 0)
            DrawDie(die.selected, i, die.value);
    }
}

void QNWindow::DrawDie(int selected, int dieNum, int value)
{
    DrawContext& dc = Dc();
    const TPoint at = DIE_POINT[static_cast<std::size_t>(dieNum)];
    // the image covers its whole square, so the old pips go with it
    // in high contrast a held die is dark with light pips: told by its lightness, which every eye sees
    const bool dark = selected != 0 && look.highContrast;
    dc.BitBlt(at, dark ? DarkSelBitmap : selected != 0 ? SelBitmap : Bitmap);
    const QColor pip = dark ? colors::WHITE : colors::BLACK;
    const SelectedPenAndBrush pips(dc, TPen{pip, 1}, TBrush{pip});
    for (std::size_t p = 0; p < DOT_POINT.size(); ++p)
        if (DOT_MATRIX[value - 1][p] != 0)
            DrawDot(at.x + DOT_POINT[p].x, at.y + DOT_POINT[p].y);
}

void QNWindow::DrawDot(int x, int y)
{
    Dc().Ellipse(TRect(TPoint(x, y), DOT_SIZE));
}

// a game button's image at its rectangle's corner, its caption centred in the whole rectangle
void QNWindow::DrawGameButton(const TRect& rect, const QImage& image, const QString& caption)
{
    DrawContext& dc = Dc();
    dc.BitBlt(rect.TopLeft(), image);
    dc.SetTextColor(colors::BLACK);
    dc.DrawText(caption, rect, TextAlign::Center);
}

void QNWindow::DrawRollButton()
{
    const TurnMgr& turn = quindle->turnMgr;
    if (turn.enable.RollSel != 0)
        DrawGameButton(ROLL_RECT, RollButton, QLatin1String(TEXT_DESC[static_cast<std::size_t>(turn.RollNum)]));
}

void QNWindow::DrawEndButton()
{
    if (quindle->turnMgr.enable.EndSel != 0)
        DrawGameButton(END_RECT, EndButton, QLatin1String(END_TEXT));
}

void QNWindow::DrawOkButton()
{
    Dc().BitBlt(OK_RECT.TopLeft(), OkButton);
}

void QNWindow::EraseButton(const TRect& rect)
{
    DrawContext& dc = Dc();
    const SelectedPenAndBrush white(dc, TPen{colors::WHITE, 1}, TBrush{colors::WHITE});
    dc.Rectangle(rect);
}

void QNWindow::EraseRollButton()
{
    EraseButton(ROLL_RECT);
}

void QNWindow::EraseEndButton()
{
    EraseButton(END_RECT);
}
