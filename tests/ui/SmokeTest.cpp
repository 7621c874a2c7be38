/*
 * Plays part of a game and saves two window pictures; asserts nothing.
 */
#include "WindowFixture.h"

TEST_F(WindowFixture, Screenshot)
{
    window->Image().save("/tmp/hof.png");
    StartGame({"Ann", "", "Bob", ""}, 3, {1, 0});
    Throw({3, 3, 3, 5, 6});
    Click(310, 50);
    ClickBox(1, 2);
    window->Image().save("/tmp/board.png");
}
