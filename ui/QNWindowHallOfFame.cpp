// QNWindow: the hall of fame screen, its Show and Clear commands, and the final scores.

#include "ui/BoardLayout.h"
#include "platform/MessageBox.h"
#include "ui/NameText.h"
#include "ui/QNWindow.h"
#include "ui/ScoreDialog.h"

namespace {

namespace screen {
constexpr int width = 497;
}
constexpr int HDR_HT = 16;
constexpr int XLOC = 30;
constexpr int XDIFF = 150;
constexpr int YLOC = 80;
constexpr int SCORE_W = 60;
constexpr int SCORE_H = 14;
constexpr int XNAMEDIFF = 100;
constexpr int ENTRY_PITCH = 19;

constexpr TSize SCORE_SIZE{SCORE_W, SCORE_H};
// The columns start at x 30, 180 and 330, at the same height.
constexpr std::array<TPoint, MODE_COUNT> MODE_LOC{{{XLOC, YLOC}, {XLOC + XDIFF, YLOC}, {XLOC + 2 * XDIFF, YLOC}}};
const std::array<QColor, MODE_COUNT> MODE_COLOR{colors::LIGHT_YELLOW, colors::LIGHT_BLUE, colors::LIGHT_RED};
constexpr std::array<const char*, MODE_COUNT> MODE_TEXT{"Single", "Double", "Triple"};

}  // namespace

void QNWindow::DrawHighScores()
{
    DrawContext& dc = Dc();
    TPoint p(1, 1);
    {
        const SelectedPenAndBrush black(dc, TPen{colors::BLACK, 1}, TBrush{colors::BLACK});
        dc.Rectangle(TRect(p, TSize(screen::width, 367)));
    }
    dc.SetTextColor(colors::LIGHT_GREEN);
    // p moves down the page: from y 1 to 17 for the caption, then to 49 for the heading.
    p = p.OffsetBy(0, 16);
    dc.DrawText(QLatin1String(CAPTION), TRect(p, TSize(screen::width, HDR_HT)), TextAlign::Center);
    dc.SetTextColor(colors::GREY);
    p = p.OffsetBy(0, 32);
    dc.DrawText(QStringLiteral("HALL OF FAME"), TRect(p, TSize(screen::width, HDR_HT)), TextAlign::Center);

    for (int m = 0; m < MODE_COUNT; ++m) {
        const auto mode = static_cast<std::size_t>(m);
        dc.SetTextColor(MODE_COLOR[mode]);
        p = MODE_LOC[mode];
        dc.DrawText(QLatin1String(MODE_TEXT[mode]), TRect(p, TSize(130, HDR_HT)), TextAlign::Center);
        dc.DrawText(QStringLiteral("______"), TRect(p.OffsetBy(0, 3), TSize(130, HDR_HT)), TextAlign::Center);
        p = p.OffsetBy(0, SCORE_H);
        TRect entry(p, SCORE_SIZE);
        for (const HsInfo& place : hiScore.Info[m]) {
            // The step comes before the drawing, so the first entry lies at 80 + 14 + 19 = 113 and
            // the next at 132.
            entry = entry.OffsetBy(0, ENTRY_PITCH);
            dc.DrawText(NameText(place.Name), entry, TextAlign::Left);
            dc.DrawText(QString::asprintf("%4d", place.Score), entry.OffsetBy(XNAMEDIFF, 0), TextAlign::Left);
        }
    }
    // EvHighScore sets the flag only while a game exists, so a table shown for want of a game gets
    // no button from it.
    if (HsSelected == 1)
        DrawOkButton();
}

void QNWindow::EvHighScore()
{
    // The flag makes later repaints keep to this screen although a game exists; with no game,
    // repaint shows it anyway.
    if (quindle)
        HsSelected = 1;
    DrawHighScores();
}

void QNWindow::EvHsClear()
{
    // Any answer but Yes leaves the table as it is.
    if (MessageBox(this, QStringLiteral("Clear the High Scores?"), QLatin1String(CAPTION), MessageKind::Question) == IDYES)
        hiScore.Init();
}

std::vector<HsInfo> QNWindow::CurrentScores() const
{
    // ShowScores takes the count from the vector's size, so pcount goes no further. A game must
    // exist here; EvShowScores tests for one first.
    int pcount = 0;
    std::vector<HsInfo> scoreInfo;
    quindle->GetScores(pcount, scoreInfo);
    return scoreInfo;
}

void QNWindow::OfferScoresToHallOfFame(const std::vector<HsInfo>& scoreInfo)
{
    // The scores are entered under the mode of the game, so the game must not be dropped before
    // this runs.
    for (const HsInfo& score : scoreInfo)
        hiScore.Update(quindle->Mode, score.Score, score.Name);
}

void QNWindow::ShowScores(const std::vector<HsInfo>& scoreInfo)
{
    // The dialog gets a bare pointer into scoreInfo; exec returns only once the dialog is closed,
    // so the vector outlives that use.
    ScoreDialog dialog(this, static_cast<int>(scoreInfo.size()), scoreInfo.data());
    dialog.exec();
}

// Shows the totals as they stand; the hall of fame is offered them only when the game ends.
void QNWindow::DisplayScores()
{
    ShowScores(CurrentScores());
}
