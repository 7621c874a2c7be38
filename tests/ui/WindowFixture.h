// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/board/BoardLayout.h"
#include "ui/dialogs/InputDialog.h"
#include "tests/support/Modal.h"
#include "tests/support/QNWindowProbe.h"
#include "tests/support/QtPrinters.h"
#include "ui/window/QNWindow.h"
#include "tests/engine/ScriptedSource.h"
#include "tests/storage/TempFolder.h"

#include "platform/MessageBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

// A board window over a folder of its own, with dice and seat orders taken from a script.
class WindowFixture : public testing::Test {
protected:
    void SetUp() override { OpenWindow(); }
    void TearDown() override { DisarmModalAnswers(); }

    void OpenWindow()
    {
        window = std::make_unique<QNWindow>(nullptr, folder.path.string());
        Probe().SetRandomSource(dice);
        window->show();
        Probe().DrawBoard();
    }

    // New with these lines and mode; seatDraws picks the seat order as Rand does; on
    // `board` when the window has gone into a frame
    void StartGame(std::array<const char*, 4> lines, int mode, std::vector<int> seatDraws)
    {
        for (const int draw : seatDraws)
            dice.Push(draw);
        WhenModalOpens([lines, mode](QWidget* modal) {
            auto* dialog = qobject_cast<InputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            for (int line = 0; line < 4; ++line)
                dialog->NameField(line)->setText(QLatin1String(lines[static_cast<std::size_t>(line)]));
            dialog->ModeButton(mode - 1)->click();
            dialog->accept();
        });
        window->Command(CM_NEWGAME);
    }

    // One whole throw whose free dice, in board order, come to rest on faces.
    void Throw(std::vector<int> faces)
    {
        for (std::size_t i = 0; i < faces.size(); ++i)
            dice.Push(0);  // every free die rolls the fewest ticks
        Click(ROLL_RECT.left + 10, ROLL_RECT.top + 10);
        ASSERT_TRUE(window->Throwing());
        for (int tick = 0; tick < MIN_TOSS_COUNT; ++tick) {
            for (const int face : faces)
                dice.Push(face - 1);
            Probe().Tick();
        }
        ASSERT_FALSE(window->Throwing());
    }

    using FacesFor = std::function<std::vector<int>(int seat, int col, int row)>;

    // Plays every turn of a game by clicks: each seat fills its boxes column by column,
    // row by row, with faces(seat, col, row) in one throw; atFinalScores answers them.
    void PlayWholeGame(int mode, int players, const FacesFor& faces, std::function<void(QWidget*)> atFinalScores)
    {
        std::vector<int> boxesDone(static_cast<std::size_t>(players), 0);
        for (int turn = 0; turn < ROW_COUNT * mode * players; ++turn) {
            const int seat = window->Game()->PlayerTurn;
            const int box = boxesDone[static_cast<std::size_t>(seat)]++;
            Throw(faces(seat, box / ROW_COUNT, box % ROW_COUNT));
            ClickBox(box / ROW_COUNT, box % ROW_COUNT);
            if (turn + 1 == ROW_COUNT * mode * players)
                WhenModalOpens(atFinalScores);
            ClickEndTurn();
        }
    }

    // five alike in the upper rows and the rest, the highest each lower row takes
    static std::vector<int> Best(int row)
    {
        switch (row) {
        case 8: return {2, 2, 3, 3, 3};
        case 9: return {1, 2, 3, 4, 6};
        case 10: return {2, 3, 4, 5, 6};
        default: break;
        }
        const int face = row <= 5 ? row + 1 : 6;
        return {face, face, face, face, face};
    }

    void ClickEndTurn() { Click(END_RECT.left + 10, END_RECT.top + 10); }
    void Click(int x, int y) { QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(x, y)); }
    void ClickBox(int col, int row)
    {
        const TPoint box = ScoreBoxPoint(col, row);
        Click(box.x + 3, box.y + 5);
    }
    QColor Pixel(int x, int y) const { return window->Image().pixelColor(x, y); }
    // paints a marker where a later drawing should (or should not) paint over it
    void Mark(const TRect& rect, const QColor& color)
    {
        DrawContext* dc = window->CreateClientDC();
        const SelectedPenAndBrush marker(*dc, TPen{color, 1}, TBrush{color});
        dc->Rectangle(rect);
    }
    const TurnMgr& Turn() const { return window->Game()->turnMgr; }
    QNWindowProbe Probe() const { return QNWindowProbe(*window); }

    TempFolder folder;
    ScriptedSource dice;
    std::unique_ptr<QNWindow> window;
};

// What a score box at top-left p looks like when it is filled with fill and shows text.
inline QImage ExpectedBox(const QColor& fill, const QString& text)
{
    QImage expected(SCORE_BOX.cx, SCORE_BOX.cy, QImage::Format_RGB32);
    DrawContext dc(expected, 96, nullptr);
    dc.SelectPen(TPen{fill, 1});
    dc.SelectBrush(TBrush{fill});
    dc.Rectangle(TRect(TPoint(0, 0), SCORE_BOX));
    dc.SetTextColor(colors::BLACK);
    if (!text.isEmpty())
        dc.DrawText(text, TRect(TPoint(0, 0), SCORE_TXT_BOX), TextAlign::Right);
    return expected;
}

inline QImage BoxAt(const QImage& board, int col, int boxRow)
{
    // the upper block's box rows, then the lower block's (the seven scoring rows, then three totals)
    const TPoint box =
        boxRow < UPPER_BOX_ROWS ? UpperBoxPoint(col, boxRow) : LowerBoxPoint(col, boxRow - UPPER_BOX_ROWS);
    return board.copy(box.x, box.y, SCORE_BOX.cx, SCORE_BOX.cy);
}
