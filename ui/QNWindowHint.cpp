// SPDX-License-Identifier: GPL-3.0-or-later
// QNWindow: the Hint command, its enabler, and the hint's marks on the board.

#include "advisor/AdviceWords.h"
#include "advisor/Advisor.h"
#include "platform/MessageBox.h"
#include "ui/BoardLayout.h"
#include "ui/HintTable.h"
#include "ui/QNWindow.h"

namespace {

// an orange that nothing else on the board is drawn in
const QColor HINT_COLOR{255, 112, 0};
// the rings keep clear of the dice's shadows and of each other
constexpr int RING_GAP = 2;
constexpr int RING_WIDTH = 3;

// a frame in the pen and brush selected, just outside `rect`
void DrawRing(DrawContext& dc, const TRect& rect)
{
    constexpr int out = RING_GAP + RING_WIDTH;
    const TRect outer(rect.left - out, rect.top - out, rect.right + out, rect.bottom + out);
    const TRect inner(rect.left - RING_GAP, rect.top - RING_GAP, rect.right + RING_GAP, rect.bottom + RING_GAP);
    dc.Rectangle(TRect(outer.left, outer.top, outer.right, inner.top));
    dc.Rectangle(TRect(outer.left, inner.bottom, outer.right, outer.bottom));
    dc.Rectangle(TRect(outer.left, inner.top, inner.left, inner.bottom));
    dc.Rectangle(TRect(inner.right, inner.top, outer.right, inner.bottom));
}

// the roll button, and the dice to keep, ringed in the pen and brush selected
void DrawRings(DrawContext& dc, const Advice& advice)
{
    if (advice.step == Advice::Step::Keep)
        for (int i = 0; i < DICE_COUNT; ++i)
            if (advice.keep[static_cast<std::size_t>(i)])
                DrawRing(dc, DieRectOf(i));
    DrawRing(dc, ROLL_RECT);
}

// the box filled in the brush selected, with the score it holds for now, if any
void DrawBoxMark(DrawContext& dc, int col, int row, const SData& column)
{
    const TPoint box = ScoreBoxPoint(col, row);
    dc.Rectangle(TRect(box, SCORE_BOX));
    if (column.ScoreData[row] != EMPTY_BOX) {
        dc.SetTextColor(colors::BLACK);
        dc.DrawText(QString::number(column.ScoreData[row]), TRect(box, SCORE_TXT_BOX), TextAlign::Right);
    }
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
    const Advice advice = Advisor(HintTable::Get()).Advise(*quindle);
    ClearHint();
    shownHint = advice;
    // the sheet's drawing ends with the hint's marks, under the box cursor
    DrawScore(quindle->turnMgr.PlayerData, quindle->Mode);
    const QString words = QString::fromStdString(AdviceSentence(advice, quindle->turnMgr, quindle->Mode)) +
                          QLatin1Char('\n') + QString::fromStdString(ExpectationSentence(advice, quindle->Mode));
    MessageBox(this, words, QLatin1String(CAPTION), MessageKind::Information);
}

void QNWindow::DrawHint()
{
    if (!shownHint || !BoardShown())
        return;
    DrawContext& dc = Dc();
    const SelectedPenAndBrush orange(dc, TPen{HINT_COLOR, 1}, TBrush{HINT_COLOR});
    if (shownHint->step == Advice::Step::Enter)
        DrawBoxMark(dc, shownHint->col, shownHint->row, quindle->turnMgr.PlayerData->ScoreInfo[shownHint->col]);
    else
        DrawRings(dc, *shownHint);
}

void QNWindow::ClearHint()
{
    if (!shownHint)
        return;
    const Advice shown = *shownHint;
    shownHint.reset();
    if (!BoardShown())
        return;
    if (shown.step == Advice::Step::Enter) {
        DrawScore(quindle->turnMgr.PlayerData, quindle->Mode);
    } else {
        // the rings lie on the board's white
        DrawContext& dc = Dc();
        const SelectedPenAndBrush white(dc, TPen{colors::WHITE, 1}, TBrush{colors::WHITE});
        DrawRings(dc, shown);
    }
}
