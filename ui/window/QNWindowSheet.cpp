// SPDX-License-Identifier: GPL-3.0-or-later
// QNWindow: the board of a game, with the current player's score sheet.

#include "ui/board/BoardLayout.h"
#include "ui/dialogs/NameText.h"
#include "ui/window/QNWindow.h"

#include <cmath>

namespace {

// Draws one block's frame, row rules and column lines. Each pen is selected in a scope of its own,
// so that it is put back before the next one is selected. The width comes in as box_w because the
// sheet grows with the number of columns, mode.
void DrawBlock(DrawContext& dc, const SheetBlock& block, int box_w, int mode)
{
    const int left = ORIGIN.x;
    const int right = ORIGIN.x + box_w;
    const TPen black1{colors::BLACK, 1};
    const TBrush white{colors::WHITE};
    {
        const SelectedPenAndBrush rules(dc, black1, white);
        for (int k = 0; k < block.ruleCount; ++k) {
            const int y = block.firstRule + ROW_PITCH * k;
            dc.Line(TPoint(left, y), TPoint(right, y));
        }
    }
    {
        // the bottom rule ends one pixel lower than it starts
        const SelectedPenAndBrush frame(dc, TPen{colors::BLACK, 2}, white);
        dc.Line(TPoint(left, block.bottom), TPoint(right, block.bottom + 1));
        dc.Line(TPoint(left, block.top), TPoint(right, block.top));
        dc.Line(TPoint(left, block.top), TPoint(left, block.bottom));
        dc.Line(TPoint(right, block.top), TPoint(right, block.bottom));
    }
    const SelectedPenAndBrush columns(dc, black1, white);
    // One line per column in play: with mode 3, k runs over 0, 1 and 2.
    for (int k = 0; k < mode; ++k)
        dc.Line(TPoint(ColumnLineX(k), block.columnsTop), TPoint(ColumnLineX(k), block.columnsBottom));
}

QString Number(int value)
{
    return QString::number(value);
}

// a score box in the pen and brush selected, its number right-aligned unless it has none
void DrawBox(DrawContext& dc, TPoint p, const QString& text)
{
    // The rectangle is filled even when there is no number, which wipes whatever was in the box
    // before, an old number or the cursor's ring included.
    dc.Rectangle(TRect(p, SCORE_BOX));
    if (!text.isNull())
        dc.DrawText(text, TRect(p, SCORE_TXT_BOX), TextAlign::Right);
}

// the boxes of rows firstRow to lastRow of column col; the box chosen this turn is grey
void DrawScoreBoxes(DrawContext& dc, const SData& column, int col, const SelItem& selection, int firstRow,
                    int lastRow)
{
    const TPen greyPen{colors::GREY, 1};
    const TBrush greyBrush{colors::GREY};
    for (int row = firstRow; row <= lastRow; ++row) {
        const int value = column.ScoreData[row];
        // A null string, not merely an empty one, marks a box without a number, since DrawBox
        // tests isNull().
        const QString text = value != EMPTY_BOX ? Number(value) : QString();
        if (selection.row == row && selection.col == col) {
            // Lasts for this one box: when the scope ends, the column's own pen and brush are back
            // for the rows that follow.
            const SelectedPenAndBrush tentative(dc, greyPen, greyBrush);
            DrawBox(dc, ScoreBoxPoint(col, row), text);
        } else {
            DrawBox(dc, ScoreBoxPoint(col, row), text);
        }
    }
}

// the totals firstTotal to lastTotal of column col, always with their number
void DrawTotalBoxes(DrawContext& dc, const TotData& totals, int col, int firstTotal, int lastTotal)
{
    for (int t = firstTotal; t <= lastTotal; ++t)
        DrawBox(dc, TotalBoxPoint(col, t), Number(totals.Totals[t]));
}

// one column in its colour: each block's scoring rows, then the block's totals
void DrawColumn(DrawContext& dc, const BoardLook& look, const SData& column, int col, const SelItem& selection,
                const TotData& totals)
{
    // Stays selected through all four calls below, which draw with whatever pen and brush they
    // find.
    const SelectedPenAndBrush columnLook(dc, look.ColumnPen(col), look.ColumnBrush(col));
    DrawScoreBoxes(dc, column, col, selection, ONES, SIXES);
    DrawTotalBoxes(dc, totals, col, UPPER_SUM, UPPER_WITH_BONUS);
    DrawScoreBoxes(dc, column, col, selection, THREE_OF_A_KIND, CHANCE);
    DrawTotalBoxes(dc, totals, col, LOWER_SUM, WEIGHTED_TOTAL);
}

void DrawGrandTotal(DrawContext& dc, int total)
{
    const SelectedPenAndBrush grand(dc, TPen{colors::WHITE, 1}, TBrush{colors::WHITE});
    const TRect grandRect(GRAND_TOT_POINT, GRAND_TOT_BOX);
    dc.Rectangle(grandRect);
    dc.DrawText(Number(total), grandRect, TextAlign::Right);
}

}  // namespace

// The height is 14 points, at 72 points to the inch, rounded to whole pixels: at 96 pixels per
// inch 96 * 14 / 72 = 18.67 gives 19.
QFont QNWindow::NameFont(int pixelsPerInch)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(static_cast<int>(std::lround(pixelsPerInch * 14.0 / 72.0)));
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Ignores the area to be repainted and draws the whole board afresh through Dc().
void QNWindow::Paint(DrawContext&, bool, TRect&)
{
    DrawBoard();
}

void QNWindow::DrawBoard()
{
    DrawContext& dc = Dc();
    // Must come before any use of the game below: CloseGame() resets quindle and then calls here,
    // which brings up the high scores.
    if (!quindle || HsSelected != 0) {
        DrawHighScores();
        return;
    }
    const PData& player = quindle->PlayerData[quindle->PlayerTurn];
    const QColor playerColor = PLAYER_COLOR[static_cast<std::size_t>(player.ColorIndx)];
    const int mode = quindle->Mode;
    const int box_w = SheetWidth(mode);
    {
        // Goes first, as everything after it is painted over this white ground.
        const SelectedPenAndBrush clear(dc, TPen{colors::WHITE, 1}, TBrush{colors::WHITE});
        dc.Rectangle(BOARD_RECT);
    }
    {
        const SelectedPenAndBrush header(dc, TPen{colors::BLACK, 1}, TBrush{playerColor});
        dc.Rectangle(TRect(ORIGIN, TSize(box_w, HEADER_HEIGHT)));
    }
    DrawBlock(dc, UPPER_BLOCK, box_w, mode);

    // The name alone uses this font; the one it replaces is kept and selected again before the
    // column numbers are drawn.
    const QFont standard = dc.SelectFont(NameFont(dc.PixelsPerInchY()));
    dc.SetTextColor(colors::BLACK);
    dc.DrawTextWithin(NameText(player.Name), NAME_RECT, TextAlign::Center, NAME_ROOM, SMALLEST_NAME_PIXELS);
    dc.SelectFont(standard);
    for (int m = 0; m < mode; ++m)
        dc.DrawText(Number(m + 1), ColumnNumberRect(m), TextAlign::Center);

    DrawBlock(dc, LOWER_BLOCK, box_w, mode);

    // The clearing above wiped the descriptions of the totals too, so all of them are asked for.
    HilightItems(1);
    DrawScore(quindle->turnMgr.PlayerData, mode);
    DrawDice(1);
    DrawRollButton();
    DrawEndButton();
    DrawThinking();
}

// Repaints the row descriptions, green behind those the turn marks. With all at 0 only the scoring
// rows are redrawn; otherwise the totals' descriptions as well.
void QNWindow::HilightItems(int all)
{
    DrawContext& dc = Dc();
    const TurnMgr& turn = quindle->turnMgr;
    const TPen whitePen{colors::WHITE, 1};
    const TPen greenPen{colors::LIGHT_GREEN, 1};
    const TBrush whiteBrush{colors::WHITE};
    const TBrush greenBrush{colors::LIGHT_GREEN};
    // the descriptions of the totals never change during a game
    const std::size_t upperCount = all != 0 ? UPPER_DESC.size() : UPPER_ROW_COUNT;
    const std::size_t lowerCount = all != 0 ? LOWER_DESC.size() : ROW_COUNT - FIRST_LOWER_ROW;

    // Fills the cell in either state, so a green left from an earlier call turns white once its
    // row is no longer marked. The text colour is left changed, so later drawing has to set its
    // own.
    auto describe = [&](TRect rect, bool worthTaking, const QColor& color, const char* text) {
        const SelectedPenAndBrush cell(dc, worthTaking ? greenPen : whitePen, worthTaking ? greenBrush : whiteBrush);
        dc.Rectangle(rect);
        dc.SetTextColor(look.DescriptionText(color));
        dc.DrawText(QLatin1String(text), rect.OffsetBy(4, 0), TextAlign::Left);
    };
    TRect udesc_rect = UDESC_RECT;
    for (std::size_t i = 0; i < upperCount; ++i) {
        const int row = static_cast<int>(i);
        // The row test comes first, so HilightItem is never asked about the totals, whose
        // descriptions follow the scoring rows in the same table.
        describe(udesc_rect, row < UPPER_ROW_COUNT && turn.HilightItem(row), UPPER_COLOR[i], UPPER_DESC[i]);
        udesc_rect = udesc_rect.OffsetBy(0, ROW_PITCH);
    }
    TRect ldesc_rect = LDESC_RECT;
    for (std::size_t i = 0; i < lowerCount; ++i) {
        const int row = FIRST_LOWER_ROW + static_cast<int>(i);
        describe(ldesc_rect, row < ROW_COUNT && turn.HilightItem(row), LOWER_COLOR[i], LOWER_DESC[i]);
        ldesc_rect = ldesc_rect.OffsetBy(0, ROW_PITCH);
    }
}

// Redraws all boxes and totals, computing the totals anew each time. The grey box comes from the
// current turn's selection, not from pdata, so pdata should belong to the player whose turn it is.
// A game must exist. Moving or hiding the box cursor also comes through here, since refilling the
// boxes erases the old ring.
void QNWindow::DrawScore(PData* pdata, int mode)
{
    DrawContext& dc = Dc();
    GTotData gTotData;
    pdata->CalcTotals(mode, gTotData);
    // HilightItems leaves the colour of its last description selected.
    dc.SetTextColor(colors::BLACK);
    for (int m = 0; m < mode; ++m)
        DrawColumn(dc, look, pdata->ScoreInfo[m], m, quindle->turnMgr.Selection, gTotData.Tots[m]);
    DrawGrandTotal(dc, gTotData.GrandTotal);
    // The hint and then the cursor come last, because the boxes drawn above would cover them.
    DrawHint();
    DrawBoxCursor();
}
