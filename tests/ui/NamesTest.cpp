// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/Records.h"
#include "tests/ui/WindowFixture.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Names of every width: short, ten capitals, ten of the widest capital and of the
// widest small letter, mixed case with descenders, and an ordinary long one.
constexpr std::array<const char*, 6> NAMES{"Ann", "XXXXXXXXXX", "WWWWWWWWWW", "mmmmmmmmmm", "Peggy Gray", "MARGARETHA"};

// the smallest rectangle holding every pixel in which two images of one size differ
QRect Differences(const QImage& a, const QImage& b)
{
    QRect found;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                found |= QRect(x, y, 1, 1);
    return found;
}

class Names : public WindowFixture {
protected:
    // the board as it is, and as it is with the current player's name blank
    std::pair<QImage, QImage> BoardWithAndWithoutTheName()
    {
        const QImage with = window->Image().copy();
        Quindle& game = Probe().Game();
        char (&name)[NAME_SIZE] = game.PlayerData[game.PlayerTurn].Name;
        char kept[NAME_SIZE];
        std::memcpy(kept, name, NAME_SIZE);
        std::strcpy(name, " ");
        Probe().DrawBoard();
        const QImage without = window->Image().copy();
        std::memcpy(name, kept, NAME_SIZE);
        Probe().DrawBoard();
        return {with, without};
    }
    bool MarginIsWhite() const
    {
        const QRect board = ToQRect(BOARD_RECT);
        for (int y = 0; y < CLIENT_HEIGHT; ++y)
            for (int x = 0; x < CLIENT_WIDTH; ++x)
                if (!board.contains(x, y) && Pixel(x, y) != colors::WHITE)
                    return false;
        return true;
    }
};

// A name is drawn whole within the header's strip, between its frame and the first
// column number, stepping down in size where the name font is too wide or, with its
// descenders, too deep for it; nothing outside the strip changes with the name.
TEST_F(Names, StayWholeWithinTheStripInEveryMode)
{
    const QRect strip = ToQRect(NAME_STRIP);
    // a letter that reaches the frame is cut, or read as part of the line
    const QRect clearOfTheFrame = strip.adjusted(1, 1, -1, -1);
    for (int mode = 1; mode <= MODE_COUNT; ++mode)
        for (const char* name : NAMES) {
            StartGame({name, "", "", ""}, mode, {0});
            const auto [with, without] = BoardWithAndWithoutTheName();
            const QRect ink = Differences(with, without);
            ASSERT_FALSE(ink.isEmpty()) << name;
            EXPECT_TRUE(strip.contains(ink)) << name << " in mode " << mode;
            EXPECT_TRUE(clearOfTheFrame.contains(ink)) << name << " in mode " << mode;
            const int centre = (NAME_RECT.left + NAME_RECT.right) / 2;
            EXPECT_LE(std::abs((ink.left() + ink.right() + 1) / 2 - centre), 2) << name;
        }
}

// The white margin around the board is painted by no one, so a name drawn into
// it would stay there for the rest of the run.
TEST_F(Names, LeaveTheMarginWhiteThroughAWholeGame)
{
    StartGame({"WWWWWWWWWW", "mmmmmmmmmm", "XXXXXXXXXX", "Peggy Gray"}, 1, {0, 0, 0, 0});
    std::array<int, MAX_PLAYERS> boxesDone{};
    const int turns = ROW_COUNT * MAX_PLAYERS;
    for (int turn = 0; turn < turns; ++turn) {
        ASSERT_TRUE(MarginIsWhite()) << "turn " << turn;
        Throw({1, 2, 3, 4, 5});
        ClickBox(0, boxesDone[static_cast<std::size_t>(window->Game()->PlayerTurn)]++);
        if (turn + 1 == turns)
            WhenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
        Click(END_RECT.left + 10, END_RECT.top + 10);
    }
    EXPECT_EQ(window->Game(), nullptr);
    EXPECT_TRUE(MarginIsWhite());
}

// In the hall of fame a name wider than its room is drawn smaller, whole, and
// short of its score: the scores show exactly as they do beside blank names.
TEST_F(Names, InTheHallOfFameShowWholeAndLeaveTheirScoresClear)
{
    constexpr std::array<int, MODE_COUNT> best{375, 1125, 2250};
    const auto openWith = [this, &best](bool named) {
        HiScore table;
        for (int m = 0; m < MODE_COUNT; ++m)
            for (std::size_t i = 0; i < NAMES.size(); ++i)
                table.Update(m + 1, best[static_cast<std::size_t>(m)] - static_cast<int>(i), named ? NAMES[i] : " ");
        const HiScoreImage image = EncodeHiScore(table);
        WriteBytes(folder / HALL_OF_FAME_FILE, {image.begin(), image.end()});
        OpenWindow();
        return window->Image().copy();
    };
    const QImage named = openWith(true);
    const QImage blank = openWith(false);
    for (int m = 0; m < MODE_COUNT; ++m)
        for (std::size_t i = 0; i < HS_PLACES; ++i) {
            const TPoint at = MODE_LOC[static_cast<std::size_t>(m)].OffsetBy(0, SCORE_H + ENTRY_PITCH * (static_cast<int>(i) + 1));
            const QRect entryRow(at.x, at.y, XDIFF, SCORE_H);
            const QRect ink = Differences(named.copy(entryRow), blank.copy(entryRow)).translated(entryRow.topLeft());
            if (i >= NAMES.size()) {
                EXPECT_TRUE(ink.isEmpty());
                continue;
            }
            ASSERT_FALSE(ink.isEmpty()) << NAMES[i];
            EXPECT_GE(ink.left(), at.x) << NAMES[i];
            EXPECT_LT(ink.right(), at.x + HS_NAME_WIDTH - 1) << NAMES[i] << " in mode " << m + 1;
        }
}

}  // namespace
