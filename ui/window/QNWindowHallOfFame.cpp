// SPDX-License-Identifier: GPL-3.0-or-later
// QNWindow: the hall of fame screen, its Show and Clear commands, and the final scores.

#include "ui/board/BoardLayout.h"
#include "platform/MessageBox.h"
#include "ui/dialogs/NameText.h"
#include "ui/window/QNWindow.h"
#include "ui/dialogs/ScoreDialog.h"

#include <algorithm>
#include <iterator>

// Paints the hall of fame over the board, clears it on request and enters a finished game's
// totals. EndTurn takes CurrentScores once, offers them through OfferScoresToHallOfFame and then
// passes the same list to ShowScores, all while quindle still exists. The places earned stay in
// newInHallOfFame for NewInHallOfFame to look up. HsSelected is 1 while the screen covers a game,
// until the OK button sets it back to 0.
void QNWindow::DrawHighScores()
{
    DrawContext& dc = Dc();
    {
        const SelectedPenAndBrush black(dc, TPen{colors::BLACK, 1}, TBrush{colors::BLACK});
        dc.Rectangle(BOARD_RECT);
    }
    dc.SetTextColor(colors::LIGHT_GREEN);
    dc.DrawText(QLatin1String(CAPTION), HS_CAPTION_RECT, TextAlign::Center);
    dc.SetTextColor(colors::GREY);
    dc.DrawText(QStringLiteral("HALL OF FAME"), HS_TITLE_RECT, TextAlign::Center);

    for (int m = 0; m < MODE_COUNT; ++m) {
        const auto mode = static_cast<std::size_t>(m);
        dc.SetTextColor(look.ModeText(m));
        const TPoint p = MODE_LOC[mode];
        dc.DrawText(QLatin1String(MODE_NAME[mode]), TRect(p, MODE_TITLE_SIZE), TextAlign::Center);
        // The underscores, drawn 3 lower in a rectangle of the same size, underline the mode's
        // title.
        dc.DrawText(QStringLiteral("______"), TRect(p.OffsetBy(0, 3), MODE_TITLE_SIZE), TextAlign::Center);
        for (int place = 0; place < HS_PLACES; ++place) {
            const HsInfo& entry = hiScore.Info[m][place];
            const TRect at = HallOfFameEntry(m, place);
            // The name gets only HS_NAME_WIDTH of the line, as the score is drawn on it too,
            // XNAMEDIFF further right.
            const TRect nameRoom(at.TopLeft(), TSize(HS_NAME_WIDTH, at.Height()));
            dc.DrawTextWithin(NameText(entry.Name), at, TextAlign::Left, nameRoom, SMALLEST_NAME_PIXELS);
            dc.DrawText(QString::asprintf("%4d", entry.Score), at.OffsetBy(XNAMEDIFF, 0), TextAlign::Left);
        }
    }
    if (HsSelected == 1)
        DrawOkButton();
}

void QNWindow::EvHighScore()
{
    // With no game there is no board to return to, so the flag is not set here. Once set, PressAt
    // takes only the OK button and ThrowTick draws no dice.
    if (quindle)
        HsSelected = 1;
    DrawHighScores();
}

void QNWindow::EvHsClear()
{
    if (MessageBox(this, QStringLiteral("Clear the High Scores?"), QLatin1String(CAPTION), MessageKind::Question) == IDYES) {
        hiScore.Init();
        StoreHallOfFame(QStringLiteral("The cleared hall of fame"));
    }
}

// Needs a game, as quindle is used unchecked; the count goes unused because the vector carries its
// own size.
std::vector<HsInfo> QNWindow::CurrentScores() const
{
    int pcount = 0;
    std::vector<HsInfo> scoreInfo;
    quindle->GetScores(pcount, scoreInfo);
    return scoreInfo;
}

void QNWindow::OfferScoresToHallOfFame(const std::vector<HsInfo>& scoreInfo)
{
    newInHallOfFame.clear();
    // Mode counts from 1 but the table from 0, so mode 1 is kept here as 0.
    const int mode = quindle->Mode - 1;
    int entered = 0;
    for (std::size_t seat = 0; seat < scoreInfo.size(); ++seat) {
        // the hall of fame is for people: a computer's total only shows in the final scores
        if (PlayedByComputer(static_cast<int>(seat)))
            continue;
        const HsInfo& score = scoreInfo[seat];
        // Asked before Update, which changes the table the answer depends on.
        const int place = hiScore.PlaceFor(quindle->Mode, score.Score);
        if (hiScore.Update(quindle->Mode, score.Score, score.Name) == 0)
            continue;
        ++entered;
        // the places this game earned before it move down with the rest
        for (HallOfFamePlace& earlier : newInHallOfFame)
            if (earlier.place >= place)
                ++earlier.place;
        // If one seat enters at place 1 and a later one at place 0, the first moves to 2; an entry
        // pushed to HS_PLACES has left the table. Places alone are compared, as one game has one
        // mode.
        std::erase_if(newInHallOfFame, [](const HallOfFamePlace& moved) { return moved.place >= HS_PLACES; });
        newInHallOfFame.push_back({mode, place});
    }
    StoreHallOfFame(entered == 0   ? QStringLiteral("The hall of fame")
                    : entered == 1 ? QStringLiteral("The new entry")
                                   : QStringLiteral("The new entries"));
}

bool QNWindow::NewInHallOfFame(int mode, int place) const
{
    return std::any_of(newInHallOfFame.begin(), newInHallOfFame.end(),
                       [mode, place](const HallOfFamePlace& entry) { return entry.mode == mode && entry.place == place; });
}

void QNWindow::ShowScores(const std::vector<HsInfo>& scoreInfo, const QString& title, bool finalScores)
{
    // Seats without a player stay false.
    std::array<bool, MAX_PLAYERS> computers{};
    for (std::size_t seat = 0; seat < scoreInfo.size(); ++seat)
        computers.at(seat) = PlayedByComputer(static_cast<int>(seat));
    ScoreDialog dialog(this, static_cast<int>(scoreInfo.size()), scoreInfo.data(), computers);
    dialog.setWindowTitle(title);
    // Must come before exec, which returns only once the dialog is closed.
    if (finalScores)
        OfferReview(dialog);
    dialog.exec();
}

// Shows the totals as they stand; the hall of fame is offered them only when the game ends.
void QNWindow::DisplayScores()
{
    // The temporary list lives until ShowScores returns, so the dialog's pointer into it stays
    // valid.
    ShowScores(CurrentScores(), QStringLiteral("Scores"));
}
