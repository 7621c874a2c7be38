// SPDX-License-Identifier: GPL-3.0-or-later
// QNWindow: the Hint command, its enabler, and the hint's marks on the board.

#include "platform/MessageBox.h"
#include "ui/board/BoardLayout.h"
#include "ui/window/QNWindow.h"

#include <vector>

namespace {

// the rings keep clear of the dice's shadows and of each other
constexpr int RING_GAP = 2;
constexpr int RING_WIDTH = 3;
constexpr int RING_REACH = RING_GAP + RING_WIDTH;
// a dashed ring's dashes and the gaps between them, along each side
constexpr int DASH = 6;
constexpr int DASH_GAP = 4;
constexpr int BOX_MARK_RIM = 2;

TRect Around(const TRect& rect, int by)
{
    return TRect(rect.left - by, rect.top - by, rect.right + by, rect.bottom + by);
}

// the four sides of a ring just outside `rect`
std::array<TRect, 4> RingSides(const TRect& rect)
{
    const TRect outer = Around(rect, RING_REACH);
    const TRect inner = Around(rect, RING_GAP);
    return {TRect(outer.left, outer.top, outer.right, inner.top), TRect(outer.left, inner.bottom, outer.right, outer.bottom),
            TRect(outer.left, inner.top, inner.left, inner.bottom), TRect(inner.right, inner.top, outer.right, inner.bottom)};
}

// a frame in the pen and brush selected, just outside `rect`
void DrawRing(DrawContext& dc, const TRect& rect)
{
    for (const TRect& side : RingSides(rect))
        dc.Rectangle(side);
}

// the same frame broken into dashes: a die to free, told from one to keep by its shape as well as its colour
void DrawDashedRing(DrawContext& dc, const TRect& rect)
{
    for (const TRect& side : RingSides(rect)) {
        const bool across = side.Width() > side.Height();
        const int length = across ? side.Width() : side.Height();
        for (int from = 0; from < length; from += DASH + DASH_GAP) {
            const int to = std::min(from + DASH, length);
            dc.Rectangle(across ? TRect(side.left + from, side.top, side.left + to, side.bottom)
                                : TRect(side.left, side.top + from, side.right, side.top + to));
        }
    }
}

// The box filled within a rim of its own colour, which parts the mark from the sheet's
// black rules and keeps the box cursor's ring on the colour it is always drawn on; with
// the score it holds for now, if any.
void DrawBoxMark(DrawContext& dc, const BoardLook& look, int col, int row, const SData& column, bool tentative)
{
    const TPoint box = ScoreBoxPoint(col, row);
    const QColor mark = BoardLook::BoxMarkOn(tentative ? colors::GREY : look.ColumnBrush(col).color);
    const SelectedPenAndBrush filled(dc, TPen{mark, 1}, TBrush{mark});
    dc.Rectangle(Around(TRect(box, SCORE_BOX), -BOX_MARK_RIM));
    if (column.ScoreData[row] != EMPTY_BOX) {
        dc.SetTextColor(BoardLook::InkOn(mark));
        dc.DrawText(QString::number(column.ScoreData[row]), TRect(box, SCORE_TXT_BOX), TextAlign::Right);
    }
}

// what the marks of this advice cover on the board
std::vector<TRect> MarkedRects(const Advice& advice, const std::array<bool, DICE_COUNT>& free)
{
    if (advice.step == Advice::Step::Enter)
        return {TRect(ScoreBoxPoint(advice.col, advice.row), SCORE_BOX)};
    std::vector<TRect> marked{Around(ROLL_RECT, RING_REACH)};
    for (int i = 0; i < DICE_COUNT; ++i)
        if (advice.keep[static_cast<std::size_t>(i)] || free[static_cast<std::size_t>(i)])
            marked.push_back(Around(DieRectOf(i), RING_REACH));
    return marked;
}

}  // namespace

bool QNWindow::WaitsForPlayer() const
{
    return BoardShown() && quindle->GameOver() == 0 && !timer;
}

void QNWindow::CeHint(TCommandEnabler& ce) const
{
    ce.Enable(WaitsForPlayer());
}

void QNWindow::EvHint()
{
    if (!WaitsForPlayer())
        return;
    const Advice advice = Hint::BestPlay(*quindle);
    ClearHint();
    hint.Show(advice, quindle->turnMgr);
    // the sheet's drawing ends with the hint's marks, under the box cursor
    DrawScore(quindle->turnMgr.PlayerData, quindle->Mode);
    const QString words = Hint::Words(advice, *quindle);
    std::vector<QRect> marked;
    for (const TRect& rect : MarkedRects(advice, hint.Frees()))
        marked.emplace_back(mapToGlobal(ToQRect(rect).topLeft()), ToQRect(rect).size());
    InformationClearOf(this, words, QLatin1String(CAPTION), marked);
}

void QNWindow::DrawHint()
{
    if (!hint.Shown() || !BoardShown())
        return;
    const Advice& advised = hint.Advised();
    DrawContext& dc = Dc();
    if (advised.step == Advice::Step::Enter) {
        const SelItem& chosen = quindle->turnMgr.Selection;
        DrawBoxMark(dc, look, advised.col, advised.row, quindle->turnMgr.PlayerData->ScoreInfo[advised.col],
                    chosen.col == advised.col && chosen.row == advised.row);
        return;
    }
    {
        const SelectedPenAndBrush keep(dc, TPen{BoardLook::KeepMark(), 1}, TBrush{BoardLook::KeepMark()});
        for (int i = 0; i < DICE_COUNT; ++i)
            if (advised.keep[static_cast<std::size_t>(i)])
                DrawRing(dc, DieRectOf(i));
        DrawRing(dc, ROLL_RECT);
    }
    const SelectedPenAndBrush free(dc, TPen{BoardLook::FreeMark(), 1}, TBrush{BoardLook::FreeMark()});
    for (int i = 0; i < DICE_COUNT; ++i)
        if (hint.Frees()[static_cast<std::size_t>(i)])
            DrawDashedRing(dc, DieRectOf(i));
}

void QNWindow::ClearHint()
{
    const std::optional<Advice> cleared = hint.Clear();
    if (!cleared)
        return;
    const Advice& shown = *cleared;
    if (!BoardShown())
        return;
    if (shown.step == Advice::Step::Enter) {
        DrawScore(quindle->turnMgr.PlayerData, quindle->Mode);
        return;
    }
    // the rings lie on the board's white
    DrawContext& dc = Dc();
    const SelectedPenAndBrush white(dc, TPen{colors::WHITE, 1}, TBrush{colors::WHITE});
    for (int i = 0; i < DICE_COUNT; ++i)
        DrawRing(dc, DieRectOf(i));
    DrawRing(dc, ROLL_RECT);
}
