// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/Records.h"
#include "tests/support/PersonInput.h"
#include "tests/ui/WindowFixture.h"

namespace {

// The tests here read the drawn picture pixel by pixel, with a game of one player and one column
// just started, so no throw has been made and the roll button stands ready.
class Board : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        StartGame({"Ann", "", "", ""}, 1, {0});
    }
    DieData& Die(int i) { return Probe().Game().turnMgr.diceData.Die[i]; }
    // Grows a rectangle over each pixel of exactly this colour and returns the smallest one that
    // holds them all, empty if there is none. Pixels at (2, 3) and (5, 4) give a rectangle at (2,
    // 3), 4 wide and 2 high. It doesn't tell whether the colour fills it.
    QRect ExtentOf(const QColor& color, const QRect& within) const
    {
        QRect extent;
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x)
                if (Pixel(x, y) == color)
                    extent |= QRect(x, y, 1, 1);
        return extent;
    }
};

TEST_F(Board, DieShowingOneHasOneCentredPip)
{
    for (int die = 0; die < DICE_COUNT; ++die) {
        Probe().DrawDie(0, die, 1);
        const TPoint at = DIE_POINT[static_cast<std::size_t>(die)];
        const QRect face(at.x + 9, at.y + 4, 32, 34);
        // A rectangle made from two points includes both, so the pip covers 10 by 10 pixels, from
        // 20 to 29 across and 16 to 25 down.
        EXPECT_EQ(ExtentOf(colors::BLACK, face), QRect(QPoint(at.x + 20, at.y + 16), QPoint(at.x + 29, at.y + 25)));
    }
}

TEST_F(Board, FacesShowTheirPips)
{
    const TPoint at = DIE_POINT[0];
    for (int value = 1; value <= 6; ++value) {
        Probe().DrawDie(0, 0, value);
        for (int pip = 0; pip < 7; ++pip) {
            const TPoint centre = at.OffsetBy(DOT_POINT[static_cast<std::size_t>(pip)].x + 5,
                                              DOT_POINT[static_cast<std::size_t>(pip)].y + 5);
            // The faces are drawn one over another on the same die, so the white places matter as
            // much as the black ones: a pip left from the face before would show there. The rows
            // of DOT_MATRIX count from zero, hence value - 1.
            const QColor expected = DOT_MATRIX[value - 1][pip] ? colors::BLACK : colors::WHITE;
            EXPECT_EQ(Pixel(centre.x, centre.y), expected) << "face " << value << " pip " << pip;
        }
    }
}

TEST_F(Board, HeldDieHasTheLightCyanFace)
{
    const TPoint at = DIE_POINT[2];
    Probe().DrawDie(1, 2, 6);
    EXPECT_EQ(Pixel(at.x + 25, at.y + 10), colors::LIGHT_CYAN);
    EXPECT_EQ(Pixel(at.x + 15, at.y + 9), colors::BLACK);
    Probe().DrawDie(0, 2, 6);
    EXPECT_EQ(Pixel(at.x + 25, at.y + 10), colors::WHITE);
}

TEST_F(Board, DrawDiceWithoutRepaintLeavesHeldDiceUntouched)
{
    Die(1).selected = 1;
    for (int i = 0; i < DICE_COUNT; ++i) {
        const TPoint at = DIE_POINT[static_cast<std::size_t>(i)];
        // The patch tells whether a die was drawn, since drawing covers it. After DrawDice(0) only
        // the held die, index 1, may still show it; DrawDice(1) draws the held die too.
        Mark(TRect(at.OffsetBy(22, 6), TSize(3, 3)), colors::LIGHT_MAGENTA);
    }
    Probe().DrawDice(0);
    for (int i = 0; i < DICE_COUNT; ++i) {
        const TPoint at = DIE_POINT[static_cast<std::size_t>(i)];
        EXPECT_EQ(Pixel(at.x + 23, at.y + 7) == colors::LIGHT_MAGENTA, i == 1) << "die " << i;
    }
    Probe().DrawDice(1);
    EXPECT_EQ(Pixel(DIE_POINT[1].x + 23, DIE_POINT[1].y + 7), colors::LIGHT_CYAN);
}

TEST_F(Board, EraseRollButtonWhitensExactlyItsRectangle)
{
    // Mark's rectangle gives the right and bottom edges, QRect the width and height, so 455 - 320
    // = 135 is the same width. The white found inside runs from 325 to 449 and from 235 to 274,
    // 125 by 40, and the pixels just outside must keep the mark.
    Mark(TRect(320, 230, 455, 280), colors::LIGHT_MAGENTA);
    Probe().EraseRollButton();
    EXPECT_EQ(ExtentOf(colors::WHITE, QRect(320, 230, 135, 50)), QRect(QPoint(325, 235), QPoint(449, 274)));
    EXPECT_EQ(Pixel(324, 250), colors::LIGHT_MAGENTA);
    EXPECT_EQ(Pixel(450, 250), colors::LIGHT_MAGENTA);
    EXPECT_EQ(Pixel(400, 275), colors::LIGHT_MAGENTA);
    Mark(TRect(320, 300, 455, 350), colors::LIGHT_MAGENTA);
    Probe().EraseEndButton();
    EXPECT_EQ(ExtentOf(colors::WHITE, QRect(320, 300, 135, 50)), QRect(QPoint(325, 305), QPoint(449, 344)));
}

TEST_F(Board, ClosedButtonsDrawNothing)
{
    Probe().Game().turnMgr.enable.RollSel = 0;
    const QImage before = window->Image().copy();
    Probe().DrawRollButton();
    Probe().DrawEndButton();
    EXPECT_EQ(window->Image(), before);
}

TEST_F(Board, RollButtonShowsItsImageAndCaption)
{
    EXPECT_EQ(Pixel(326, 236), colors::WHITE);  // the two white columns left of the button
    EXPECT_EQ(Pixel(327, 236), colors::BLACK);
    EXPECT_EQ(Pixel(340, 245), colors::LIGHT_YELLOW);
    EXPECT_EQ(Pixel(400, 274), colors::WHITE);  // the image is a row shorter than its rectangle
    EXPECT_FALSE(ExtentOf(colors::BLACK, QRect(340, 245, 90, 20)).isEmpty());
}

// No game is started in the set-up, so the window shows the Hall of Fame from the beginning.
class HallOfFameScreen : public WindowFixture {};

TEST_F(HallOfFameScreen, CoversTheBoardInBlackWithAWhiteMargin)
{
    // In a picture 500 wide and 370 high the black runs from 1 to 497 and from 1 to 367. That
    // leaves a margin of one pixel at the left and top and two at the right and bottom.
    EXPECT_EQ(Pixel(0, 0), colors::WHITE);
    EXPECT_EQ(Pixel(0, 100), colors::WHITE);
    EXPECT_EQ(Pixel(1, 1), colors::BLACK);
    EXPECT_EQ(Pixel(497, 367), colors::BLACK);
    EXPECT_EQ(Pixel(498, 100), colors::WHITE);
    EXPECT_EQ(Pixel(100, 368), colors::WHITE);
    EXPECT_EQ(Pixel(499, 369), colors::WHITE);
}

TEST_F(HallOfFameScreen, EntriesStandInTheirRowsAndColumns)
{
    const auto inkIn = [this](const QColor& color, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (Pixel(x, y) == color)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkIn(colors::LIGHT_YELLOW, QRect(30, 113, 60, 14)));
    EXPECT_TRUE(inkIn(colors::LIGHT_RED, QRect(330, 284, 60, 14)));
    EXPECT_FALSE(inkIn(colors::LIGHT_RED, QRect(330, 300, 160, 60)));
    // "1800" fills all four places, so it starts where the score's box does
    int leftmost = 500;
    // If no red is found, leftmost stays at 500, beyond the scan, and fails the upper bound of
    // 432.
    for (int y = 113; y < 127; ++y)
        for (int x = 420; x < 498; ++x)
            if (Pixel(x, y) == colors::LIGHT_RED)
                leftmost = std::min(leftmost, x);
    EXPECT_GE(leftmost, 430);
    EXPECT_LE(leftmost, 432);
}

TEST_F(HallOfFameScreen, OkButtonOnlyWhenCalledUpOverAGame)
{
    const QColor okFace(192, 192, 192);
    EXPECT_EQ(Pixel(215, 320), colors::BLACK);
    Click(250, 330);
    EXPECT_EQ(Pixel(215, 320), colors::BLACK);

    window->Command(CM_HIGHSCORE);  // state A: no game, no button
    EXPECT_EQ(window->IsHsSelected(), 0);
    EXPECT_EQ(Pixel(215, 320), colors::BLACK);

    StartGame({"Ann", "", "", ""}, 1, {0});
    window->Command(CM_HIGHSCORE);  // state D
    EXPECT_EQ(window->IsHsSelected(), 1);
    EXPECT_EQ(Pixel(215, 320), okFace);
    // A second call leaves the Hall of Fame up and doesn't switch back to the board.
    window->Command(CM_HIGHSCORE);
    EXPECT_EQ(window->IsHsSelected(), 1);

    Click(250, 330);  // back to the board
    EXPECT_EQ(window->IsHsSelected(), 0);
    EXPECT_EQ(Pixel(340, 245), colors::LIGHT_YELLOW);
}

TEST_F(HallOfFameScreen, ClearAskedYesRestoresTheDefaultsAndNoKeepsTheTable)
{
    HiScore changed;
    changed.Update(1, 350, "Top");
    const HiScoreImage image = EncodeHiScore(changed);
    // The file has to be there before the window opens, since the 350 must be read from it. It
    // beats the first place of the cleared table, 300.
    WriteBytes(folder / HALL_OF_FAME_FILE, {image.begin(), image.end()});
    OpenWindow();
    ASSERT_EQ(window->HallOfFame().Info[0][0].Score, 350);

    // a Yes/No question has no third answer: Escape and the title bar's close leave it open
    auto seen = std::make_shared<MessageSeen>();
    bool openAfterEscape = false;
    bool openAfterClose = false;
    // Set up before the command, which waits for the answer. The N at the end is what closes the
    // question; without it the command would not return.
    AnswerNextMessageBox(
        [&](QMessageBox* box) {
            PressKey(box, Qt::Key_Escape);
            openAfterEscape = box->isVisible();
            CloseAsWindowSystem(box);
            openAfterClose = box->isVisible();
            PressKey(box, Qt::Key_N);
        },
        seen);
    window->Command(CM_HSCLEAR);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_TRUE(openAfterClose);
    EXPECT_EQ(seen->text, QStringLiteral("Clear the High Scores?"));
    EXPECT_EQ(seen->caption, QStringLiteral("Zandrel"));
    EXPECT_EQ(seen->icon, QMessageBox::Question);
    EXPECT_EQ(window->HallOfFame().Info[0][0].Score, 350);
    EXPECT_EQ(ReadBytes(folder / HALL_OF_FAME_FILE), std::vector<std::uint8_t>(image.begin(), image.end()));

    AnswerMessageBoxWithKey(Qt::Key_Y);
    window->Command(CM_HSCLEAR);
    EXPECT_EQ(window->HallOfFame().Info[0][0].Score, 300);
    EXPECT_STREQ(window->HallOfFame().Info[0][0].Name, "XXXXXXXXXX");
    // the cleared table is in the file at once, not only at closing
    Probe().FinishWrites();
    const HiScoreImage cleared = EncodeHiScore(HiScore{});
    EXPECT_EQ(ReadBytes(folder / HALL_OF_FAME_FILE), std::vector<std::uint8_t>(cleared.begin(), cleared.end()));
}

}  // namespace
