// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "advisor/Strength.h"
#include "ui/window/Pace.h"
#include "ui/window/SeatPlayer.h"

#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// A seat the computer plays at a strength. Asked to move, it decides the turn's next step
// as its player would and, after the pace's pause, presses the one item that step needs:
// the roll button, a die to hold or free (one die a press), the box, then End Turn. Each
// press comes back as a new request to move, so the turn plays out step by step on the
// board. While a modal window is open over the board it waits, as a person at the table
// would while someone reads the scores; a press still pending when the seat is gone is
// never made.
class ComputerSeat final : public SeatPlayer {
public:
    ComputerSeat(Strength strength, std::uint32_t seed);

    void YourMove(const Quindle& game, const Press& press) override;
    bool PlaysByHand() const override { return false; }
    bool ReadyToMove(std::function<void()> ready) override;

    // the point of the item the seat's player would press next
    TPoint NextPress(const Quindle& game);

private:
    const Player& Decider();
    void PressNow();

    Strength played;
    std::uint32_t fancySeed;
    // Expert's advisor, made once the table of best play is there
    std::optional<Advisor> advisor;
    std::unique_ptr<Player> player;
    bool waitingForTable = false;
    QTimer pause;
    Press pending;
    TPoint pendingAt;
};
