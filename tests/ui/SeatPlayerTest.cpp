// SPDX-License-Identifier: GPL-3.0-or-later
// A seat's player is asked to move whenever its game waits for it, and its presses act
// as a person's clicks at the same points would.
#include "tests/ui/WindowFixture.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// Throws the dice whenever it may, and notes how the game stood each time it was asked.
class ThrowingSeat final : public SeatPlayer {
public:
    explicit ThrowingSeat(std::vector<int>& askedAt) : asked(askedAt) {}
    void YourMove(const Quindle& game, const Press& press) override
    {
        asked.push_back(game.turnMgr.RollNum);
        if (game.turnMgr.enable.RollSel == 1)
            QTimer::singleShot(0, [press] { press(CentreOf(ROLL_RECT)); });
    }

private:
    std::vector<int>& asked;
};

class Seats : public WindowFixture {};

TEST_F(Seats, AreAskedWhenTheGameWaitsAndPressAsAClickWould)
{
    std::vector<int> askedAt;
    StartGame({"Ann", "", "", ""}, 1, {0});
    window->SetSeatPlayer(0, std::make_unique<ThrowingSeat>(askedAt));
    ASSERT_EQ(askedAt, std::vector<int>{0});
    for (int thrown = 1; thrown <= MAX_THROWS; ++thrown) {
        // no die is held: all five roll the fewest ticks, and come to rest on 1 to 5
        for (int die = 0; die < DICE_COUNT; ++die)
            dice.Push(0);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->Throwing()) << "throw " << thrown;
        // never asked while the dice roll
        ASSERT_EQ(askedAt.size(), static_cast<std::size_t>(thrown));
        for (int tick = 0; tick < MIN_TOSS_COUNT; ++tick) {
            for (int die = 0; die < DICE_COUNT; ++die)
                dice.Push(die);
            Probe().Tick();
        }
        ASSERT_FALSE(window->Throwing());
    }
    EXPECT_EQ(askedAt, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Probe().Game().turnMgr.RollNum, MAX_THROWS);
    // no throw is left: it waits for a box, and presses nothing more
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->Throwing());
}

TEST_F(Seats, APersonIsAskedNothingAndPlaysByClicks)
{
    StartGame({"Ann", "", "", ""}, 1, {0});
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->Throwing());
    Throw({1, 2, 3, 4, 5});
    EXPECT_EQ(Probe().Game().turnMgr.RollNum, 1);
}

}  // namespace
