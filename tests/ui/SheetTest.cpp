// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/WindowFixture.h"

namespace {

// Checks the score sheet by reading single pixels of the window's image, or by comparing parts of
// it with pictures built separately. A test starts a one-player game, brings the sheet to a state
// by throws, by clicks or by writing into the player's data, and then looks at the image. What is
// written with AddItem goes past the window, so a draw through Probe() has to follow before the
// picture is read.
class Sheet : public WindowFixture {
protected:
    // The line given gets the name and the other three stay empty, so the game has one player
    // whichever line is chosen.
    void Start(int mode, int line = 0)
    {
        std::array<const char*, 4> lines{"", "", "", ""};
        lines[static_cast<std::size_t>(line)] = "Ann";
        StartGame(lines, mode, {0});
    }
    PData& Player() { return Probe().Game().PlayerData[0]; }
    // boxRow counts the boxes as drawn, totals included, while ClickBox and AddItem count scoring
    // rows: scoring row 8 is box row 10, because two totals lie between rows 5 and 6.
    void ExpectBox(int col, int boxRow, const QColor& fill, const QString& text)
    {
        EXPECT_EQ(BoxAt(window->Image(), col, boxRow), ExpectedBox(fill, text))
            << "column " << col << " box row " << boxRow << " expected " << text.toStdString();
    }
};

TEST_F(Sheet, SingleSpansTwentyFiveToOneEightyEight)
{
    Start(1);
    EXPECT_EQ(Pixel(187, 100), colors::BLACK);  // the 2-pixel right edge covers 187 and 188
    EXPECT_EQ(Pixel(188, 100), colors::BLACK);
    EXPECT_EQ(Pixel(189, 100), colors::WHITE);
    EXPECT_EQ(Pixel(24, 100), colors::BLACK);
    EXPECT_EQ(Pixel(25, 100), colors::BLACK);
    EXPECT_EQ(Pixel(146, 100), colors::BLACK);
    EXPECT_EQ(Pixel(200, 20), colors::WHITE);  // no second column number
}

TEST_F(Sheet, TripleSpansTwentyFiveToTwoSeventyWithThreeColumnLines)
{
    Start(3);
    EXPECT_EQ(Pixel(270, 100), colors::BLACK);
    EXPECT_EQ(Pixel(271, 100), colors::WHITE);
    // The column lines stand 41 pixels apart: 146, 187, 228.
    for (const int x : {146, 187, 228}) {
        EXPECT_EQ(Pixel(x, 100), colors::BLACK) << x;
        EXPECT_EQ(Pixel(x, 338), colors::BLACK) << x;
    }
    // the column lines stop at the "GRAND TOTAL" row
    EXPECT_EQ(Pixel(187, 345), colors::WHITE);
    EXPECT_EQ(Pixel(228, 345), colors::WHITE);
    EXPECT_EQ(Pixel(146, 345), colors::WHITE);
    // the frames' bottom rules end a pixel lower than they start
    EXPECT_EQ(Pixel(26, 160), colors::BLACK);
    EXPECT_EQ(Pixel(26, 161), colors::WHITE);
    EXPECT_EQ(Pixel(268, 161), colors::BLACK);
    EXPECT_EQ(Pixel(268, 162), colors::WHITE);
    EXPECT_EQ(Pixel(268, 355), colors::BLACK);
    EXPECT_EQ(Pixel(26, 355), colors::WHITE);
}

TEST_F(Sheet, HeaderShowsTheColumnNumbers)
{
    Start(3);
    for (int k = 0; k < 3; ++k) {
        bool ink = false;
        // The scan keeps between the column lines, 147 to 185 for the first column and 188 to 226
        // for the second; a black line inside it would count as ink.
        for (int y = 12; y < 32; ++y)
            for (int x = 147 + 41 * k; x < 186 + 41 * k; ++x)
                ink = ink || Pixel(x, y) == colors::BLACK;
        EXPECT_TRUE(ink) << "column number " << k + 1;
    }
}

TEST_F(Sheet, HeaderTakesTheColourOfThePlayersLine)
{
    for (int line = 0; line < 4; ++line) {
        Start(1, line);
        EXPECT_EQ(Pixel(28, 29), PLAYER_COLOR[static_cast<std::size_t>(line)]) << "line " << line;
    }
}

TEST_F(Sheet, ThrowHighlightsTheRowsWorthTaking)
{
    Start(1);
    Throw({3, 3, 3, 5, 6});
    const auto descriptionAt = [this](int row) {
        // From row 6 on, the rows lie below the upper totals: row 5 starts at 113, row 6 at 179
        // and row 12 at 275.
        const int y = row <= 5 ? 33 + 16 * row : 179 + 16 * (row - 6);
        return Pixel(140, y + 7);
    };
    EXPECT_EQ(descriptionAt(2), colors::LIGHT_GREEN);
    EXPECT_EQ(descriptionAt(6), colors::LIGHT_GREEN);
    // Having points is not enough to be lit: the single 5 leaves row 4 white.
    for (const int row : {0, 4, 7, 8, 9, 10, 11, 12})
        EXPECT_EQ(descriptionAt(row), colors::WHITE) << "row " << row;
}

TEST_F(Sheet, HighlightingTheScoringRowsLeavesTheTotalsDescriptionsAlone)
{
    Start(1);
    // The red is a marker: a description that is drawn again loses it.
    for (const int y : {129, 145, 291, 307, 323, 339})
        Mark(TRect(TPoint(26, y), DESC_SIZE), colors::LIGHT_RED);
    Probe().HilightItems(0);
    for (const int y : {129, 145, 291, 307, 323, 339})
        EXPECT_EQ(Pixel(140, y + 7), colors::LIGHT_RED) << y;
    Probe().HilightItems(1);
    EXPECT_EQ(Pixel(140, 129 + 7), colors::WHITE);
}

TEST_F(Sheet, BoxesShowTheirScoresAndTheTentativeOneIsGrey)
{
    Start(2);
    Throw({2, 2, 3, 3, 3});
    // A score of 0 must show as "0", unlike a box not yet filled, which stays blank.
    Player().AddItem(0, 0, 0);
    Probe().DrawScore(&Player(), 2);
    ExpectBox(0, 0, colors::LIGHT_YELLOW, QStringLiteral("0"));
    ExpectBox(0, 1, colors::LIGHT_YELLOW, QString());
    ExpectBox(1, 0, colors::LIGHT_BLUE, QString());

    ClickBox(0, 8);
    ExpectBox(0, 10, colors::GREY, QStringLiteral("25"));
    // Choosing the other column moves the tentative score: the first box goes back to blank
    // yellow, and the second column counts 25 twice, giving 50.
    ClickBox(1, 8);
    ExpectBox(0, 10, colors::LIGHT_YELLOW, QString());
    ExpectBox(1, 10, colors::GREY, QStringLiteral("25"));
    ExpectBox(1, 15, colors::LIGHT_BLUE, QStringLiteral("25"));
    ExpectBox(1, 17, colors::LIGHT_BLUE, QStringLiteral("50"));
}

TEST_F(Sheet, TotalsShowTheBonusAndTheWeightOfTheThirdColumn)
{
    Start(3);
    // These add up to 63, which earns the bonus: 63 + 35 = 98 in box row 7.
    const int upper[6] = {3, 6, 9, 12, 15, 18};
    for (int row = 0; row < 6; ++row)
        Player().AddItem(0, row, upper[row]);
    // 30 + 40 + 30 = 100, which the third column counts three times: 300.
    for (const auto& [row, score] : {std::pair{12, 30}, std::pair{10, 40}, std::pair{9, 30}})
        Player().AddItem(2, row, score);
    Probe().DrawBoard();
    ExpectBox(0, 6, colors::LIGHT_YELLOW, QStringLiteral("63"));
    ExpectBox(0, 7, colors::LIGHT_YELLOW, QStringLiteral("98"));
    ExpectBox(2, 16, colors::LIGHT_RED, QStringLiteral("100"));
    ExpectBox(2, 17, colors::LIGHT_RED, QStringLiteral("300"));
    ExpectBox(1, 17, colors::LIGHT_BLUE, QStringLiteral("0"));
    QImage grand(GRAND_TOT_BOX.cx, GRAND_TOT_BOX.cy, QImage::Format_RGB32);
    DrawContext dc(grand, 96, nullptr);
    dc.SelectPen(TPen{colors::WHITE, 1});
    dc.Rectangle(TRect(TPoint(0, 0), GRAND_TOT_BOX));
    // 98 + 0 + 300 from the three columns.
    dc.DrawText(QStringLiteral("398"), TRect(TPoint(0, 0), GRAND_TOT_BOX), TextAlign::Right);
    EXPECT_EQ(window->Image().copy(147, 340, GRAND_TOT_BOX.cx, GRAND_TOT_BOX.cy), grand);
}

// ten letters narrow enough for the strip keep the name font's full size
TEST_F(Sheet, TenCharacterNameIsCentredInTheNameFont)
{
    StartGame({"Ella Smith", "", "", ""}, 1, {0});
    // The expected picture has the size of the whole client area, so the text can be drawn at the
    // window's own coordinates; just the strip is compared.
    QImage expected(CLIENT_WIDTH, CLIENT_HEIGHT, QImage::Format_RGB32);
    expected.fill(PLAYER_COLOR[0]);
    DrawContext dc(expected, 96, nullptr);
    dc.SelectFont(QNWindow::NameFont(96));
    dc.SetTextColor(colors::BLACK);
    dc.DrawText(QStringLiteral("Ella Smith"), TRect(27, 12, 147, 32), TextAlign::Center);
    const QRect nameStrip(27, 11, 119, 20);
    EXPECT_EQ(window->Image().copy(nameStrip), expected.copy(nameStrip));
    // the name is there to compare: the strip is not the bare header colour
    QImage bareHeader(nameStrip.size(), QImage::Format_RGB32);
    bareHeader.fill(PLAYER_COLOR[0]);
    EXPECT_NE(expected.copy(nameStrip), bareHeader);
}

TEST_F(Sheet, RepaintGivesTheSameImageAsThePiecewiseUpdates)
{
    Start(3);
    Throw({4, 4, 2, 5, 6});
    Click(310, 50);
    Click(440, 170);
    ClickBox(1, 3);
    Throw({1, 2, 3});
    ClickBox(2, 9);
    ClickBox(0, 12);
    // A deep copy, since DrawBoard draws into the window's image again.
    const QImage piecewise = window->Image().copy();
    Probe().DrawBoard();
    EXPECT_EQ(window->Image(), piecewise);
    // Images of different formats never compare equal, hence the conversion.
    EXPECT_EQ(window->grab().toImage().convertToFormat(QImage::Format_RGB32), piecewise);
}

}  // namespace
