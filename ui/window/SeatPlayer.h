// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Quindle.h"
#include "platform/Geometry.h"

#include <functional>


// Who plays a seat. The window asks the seat to move whenever its game waits for the
// seat's next action (a throw, a die held or freed, a box, the end of the turn); the
// seat answers with presses at the points of the items it chooses, the very path a
// person's click or key takes, so that it plays under the same rules.
class SeatPlayer {
public:
    // presses the board at a point, as a click there would
    using Press = std::function<void(TPoint)>;

    virtual ~SeatPlayer() = default;
    // A seat that presses does so later, at its own pace, never from inside this call,
    // which comes from the middle of the window's handling of the last press or tick.
    virtual void YourMove(const Quindle& game, const Press& press) = 0;
    // false for a seat the computer plays: during its turns the board takes no clicks or keys of play
    virtual bool PlaysByHand() const { return true; }
    // Whether the seat can be asked to move now. One that cannot yet (its table of best play
    // is still being solved) calls `ready` once it can, on the window's thread, unless the
    // seat is gone by then.
    virtual bool ReadyToMove(std::function<void()> /*ready*/) { return true; }
};

// A person at the board: moves by clicks and keys, which reach the window without asking.
class PersonAtTheBoard final : public SeatPlayer {
public:
    void YourMove(const Quindle&, const Press&) override {}
};
