// QNWindow: the board of a game, with the current player's score sheet.

#include "ui/BoardLayout.h"
#include "ui/NameText.h"
#include "ui/QNWindow.h"

#include <cmath>

namespace {

// One block of the sheet: its rules, its 2-pixel frame and its column lines.
struct SheetBlock {
    // The y of the first thin rule; the others follow at ROW_PITCH, ruleCount in all.
    int firstRule;
    int ruleCount;
    int top;
    int bottom;
    // The column lines have their own extent, because they need not run the full height of the
    // frame.
    int columnsTop;
    int columnsBottom;
};

// the upper block's column lines start below the header bar
constexpr SheetBlock UPPER_BLOCK{32, 8, 10, 160, 32, 161};
// the lower block's stop at the "GRAND TOTAL" row, which has no divisions
constexpr SheetBlock LOWER_BLOCK{194, 10, 178, 354, 178, 339};

// Draws one block's lines without filling it, so the white ground and the header bar must be down
// before. mode is the number of score columns.
void DrawBlock(DrawContext& dc, const SheetBlock& block, int box_w, int mode)
{
    const TPen black1{colors::BLACK, 1};
    const TBrush white{colors::WHITE};
    {
        const SelectedPenAndBrush rules(dc, black1, white);
        for (int k = 0; k < block.ruleCount; ++k)
            dc.Line(TPoint(25, block.firstRule + ROW_PITCH * k), TPoint(25 + box_w, block.firstRule + ROW_PITCH * k));
    }
    {
        // the bottom rule ends one pixel lower than it starts
        const SelectedPenAndBrush frame(dc, TPen{colors::BLACK, 2}, white);
        dc.Line(TPoint(25, block.bottom), TPoint(25 + box_w, block.bottom + 1));
        dc.Line(TPoint(25, block.top), TPoint(25 + box_w, block.top));
        dc.Line(TPoint(25, block.top), TPoint(25, block.bottom));
        dc.Line(TPoint(25 + box_w, block.top), TPoint(25 + box_w, block.bottom));
    }
    const SelectedPenAndBrush columns(dc, black1, white);
    // The line at 146 parts the descriptions from the first column, whose boxes start at 147; each
    // further column has its line one pitch to the right.
    for (int k = 0; k < mode; ++k)
        dc.Line(TPoint(146 + COLUMN_PITCH * k, block.columnsTop), TPoint(146 + COLUMN_PITCH * k, block.columnsBottom));
}

QString Number(int value)
{
    return QString::number(value);
}

}  // namespace

QFont QNWindow::NameFont(int pixelsPerInch)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    // Turns 14 points into pixels at 72 points to the inch: at 96 pixels per inch, 18.67 rounds to
    // 19.
    font.setPixelSize(static_cast<int>(std::lround(pixelsPerInch * 14.0 / 72.0)));
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The arguments go unused: whatever part is asked for, the whole board is drawn again through the
// window's own context.
void QNWindow::Paint(DrawContext&, bool, TRect&)
{
    repaint();
}

void QNWindow::repaint()
{
    DrawContext& dc = Dc();
    // The hall of fame stands in for the board when there is no game or when it was asked for. The
    // return matters, as everything below dereferences quindle.
    if (!quindle || HsSelected != 0) {
        DrawHighScores();
        return;
    }
    const PData& player = quindle->PlayerData[quindle->PlayerTurn];
    const QColor playerColor = PLAYER_COLOR[static_cast<std::size_t>(player.ColorIndx)];
    const int mode = quindle->Mode;
    const int box_w = SheetWidth(mode);
    {
        const SelectedPenAndBrush clear(dc, TPen{colors::WHITE, 1}, TBrush{colors::WHITE});
        // This wipes the whole board, which is why the calls below ask for all descriptions and
        // all dice, not just the changed ones.
        dc.Rectangle(TRect(TPoint(1, 1), TSize(497, 367)));
    }
    {
        const SelectedPenAndBrush header(dc, TPen{colors::BLACK, 1}, TBrush{playerColor});
        dc.Rectangle(TRect(ORIGIN, TSize(box_w, 22)));
    }
    DrawBlock(dc, UPPER_BLOCK, box_w, mode);

    // SelectFont hands back the font it replaces; it is put back after the name, so the column
    // numbers and the sheet are not drawn in the bold name font.
    const QFont standard = dc.SelectFont(NameFont(dc.PixelsPerInchY()));
    dc.SetTextColor(colors::BLACK);
    dc.DrawText(NameText(player.Name), TRect(ORIGIN.OffsetBy(2, 2), TSize(120, 20)), TextAlign::Center);
    dc.SelectFont(standard);
    for (int k = 1; k <= mode; ++k)
        dc.DrawText(Number(k), TRect(147 + COLUMN_PITCH * (k - 1), 12, 187 + COLUMN_PITCH * (k - 1), 32),
                    TextAlign::Center);

    DrawBlock(dc, LOWER_BLOCK, box_w, mode);

    HilightItems(1);
    DrawScore(quindle->turnMgr.PlayerData, mode);
    DrawDice(1);
    DrawRollButton();
    DrawEndButton();
}

// Draws the descriptions, with a green ground for the rows the turn marks. With all set, the total
// rows are drawn too; with 0, just the rows that take a score: 0 to 5 above and 6 to 12 below.
void QNWindow::HilightItems(int all)
{
    DrawContext& dc = Dc();
    const TurnMgr& turn = quindle->turnMgr;
    const TPen whitePen{colors::WHITE, 1};
    const TPen greenPen{colors::LIGHT_GREEN, 1};
    const TBrush whiteBrush{colors::WHITE};
    const TBrush greenBrush{colors::LIGHT_GREEN};
    const int u_limit = all != 0 ? 7 : 5;
    const int l_limit = all != 0 ? 10 : 6;

    // The ground is filled even when the row is not marked, since that white is what removes an
    // earlier green.
    auto describe = [&](TRect rect, bool worthTaking, const QColor& color, const char* text) {
        const SelectedPenAndBrush look(dc, worthTaking ? greenPen : whitePen, worthTaking ? greenBrush : whiteBrush);
        dc.Rectangle(rect);
        dc.SetTextColor(color);
        dc.DrawText(QLatin1String(text), rect.OffsetBy(4, 0), TextAlign::Left);
    };
    TRect udesc_rect = UDESC_RECT;
    for (int i = 0; i <= u_limit; ++i) {
        // The test of i comes first because 6 and 7 are total rows here, while HilightItem's 6 is
        // the first row of the lower block; without it the upper total would light up with that
        // row.
        describe(udesc_rect, i <= 5 && turn.HilightItem(i), UPPER_COLOR[static_cast<std::size_t>(i)],
                 UPPER_DESC[static_cast<std::size_t>(i)]);
        udesc_rect = udesc_rect.OffsetBy(0, ROW_PITCH);
    }
    TRect ldesc_rect = LDESC_RECT;
    for (int i = 0; i <= l_limit; ++i) {
        // Lower rows are numbered on from the upper ones: i 0 is row 6 and i 6 is row 12, the last
        // that takes a score.
        const int row = i + 6;
        describe(ldesc_rect, row <= 12 && turn.HilightItem(row), LOWER_COLOR[static_cast<std::size_t>(i)],
                 LOWER_DESC[static_cast<std::size_t>(i)]);
        ldesc_rect = ldesc_rect.OffsetBy(0, ROW_PITCH);
    }
}

void QNWindow::DrawScore(PData* pdata, int mode)
{
    DrawContext& dc = Dc();
    GTotData gTotData;
    // The totals are worked out afresh on each call, so the total boxes follow the scores as they
    // stand.
    pdata->CalcTotals(mode, gTotData);
    const SelItem& selection = quindle->turnMgr.Selection;
    const TPen greyPen{colors::GREY, 1};
    const TBrush greyBrush{colors::GREY};
    dc.SetTextColor(colors::BLACK);

    // Fills the box in whatever pen and brush the caller has selected, wiping the old number. A
    // null text leaves it blank.
    auto box = [&](TPoint p, const QString& text) {
        dc.Rectangle(TRect(p, SCORE_BOX));
        if (!text.isNull())
            dc.DrawText(text, TRect(p, SCORE_TXT_BOX), TextAlign::Right);
    };
    // p is taken by reference and left just below the last row, so totalRows carries on from
    // there.
    auto scoreRows = [&](TPoint& p, int m, int firstRow, int lastRow) {
        for (int i = firstRow; i <= lastRow; ++i) {
            const int value = pdata->ScoreInfo[m].ScoreData[i];
            // An empty box gives a null string and stays blank, while a score of 0 is printed as
            // "0".
            const QString text = value != EMPTY_BOX ? Number(value) : QString();
            // The turn's selected box goes grey to set it apart from its column. Grey is held for
            // this one box, and the column's colours serve again for the next.
            if (selection.row == i && selection.col == m) {
                const SelectedPenAndBrush tentative(dc, greyPen, greyBrush);
                box(p, text);
            } else {
                box(p, text);
            }
            p = p.OffsetBy(0, ROW_PITCH);
        }
    };
    auto totalRows = [&](TPoint& p, int m, int firstTotal, int lastTotal) {
        for (int t = firstTotal; t <= lastTotal; ++t) {
            box(p, Number(gTotData.Tots[m].Totals[t]));
            p = p.OffsetBy(0, ROW_PITCH);
        }
    };

    for (int m = 0; m < mode; ++m) {
        const SelectedPenAndBrush column(dc, MPEN[static_cast<std::size_t>(m)], MBRUSH[static_cast<std::size_t>(m)]);
        // The upper boxes start one pixel below the rule at 32. Six scores and totals 0 and 1 fill
        // the block's eight rows; from 179, seven scores and totals 2 to 4 fill the lower ten.
        TPoint p(147 + COLUMN_PITCH * m, 33);
        scoreRows(p, m, 0, 5);
        totalRows(p, m, 0, 1);
        p = TPoint(147 + COLUMN_PITCH * m, 179);
        scoreRows(p, m, 6, 12);
        totalRows(p, m, 2, 4);
    }

    // The grand total sums up no single column, so it is drawn once, after the loop, in white
    // instead of a column's colours.
    const SelectedPenAndBrush grand(dc, TPen{colors::WHITE, 1}, TBrush{colors::WHITE});
    const TRect grandRect(GRAND_TOT_POINT, GRAND_TOT_BOX);
    dc.Rectangle(grandRect);
    dc.DrawText(Number(gTotData.GrandTotal), grandRect, TextAlign::Right);
}
