// SPDX-License-Identifier: GPL-3.0-or-later
// QNWindow: who plays each seat of the game on the board, a person or the computer, and
// the record of it kept beside a saved game.

#include "ui/window/ComputerSeat.h"
#include "ui/window/QNWindow.h"

#include <limits>

namespace {

std::unique_ptr<SeatPlayer> PlayerFor(const SeatRecord::Seat& seat)
{
    if (seat.kind.IsComputer())
        return std::make_unique<ComputerSeat>(*seat.kind.computer, seat.seed);
    return std::make_unique<PersonAtTheBoard>();
}

}  // namespace

bool QNWindow::PlayedByComputer(int seat) const
{
    return !seats.at(static_cast<std::size_t>(seat))->PlaysByHand();
}

SeatRecord QNWindow::SeatsOfLines() const
{
    SeatRecord record;
    for (int seat = 0; seat < quindle->PlayerCount; ++seat) {
        SeatRecord::Seat& taken = record.seats[static_cast<std::size_t>(seat)];
        // the seats are drawn in a random order: each keeps the kind of the line its player came from
        taken.kind = lineKinds.at(static_cast<std::size_t>(quindle->PlayerData[seat].ColorIndx));
        // from the process's own source, not the dice's: seating a computer leaves the throws as they were
        if (taken.kind.IsComputer())
            taken.seed = static_cast<std::uint32_t>(Rand().RandVal(std::numeric_limits<int>::max())) + 1;
    }
    return record;
}

void QNWindow::SetSeatPlayer(int seat, std::unique_ptr<SeatPlayer> player)
{
    seats.at(static_cast<std::size_t>(seat)) = std::move(player);
    if (quindle && quindle->PlayerTurn == seat)
        AskSeatToMove();
}

void QNWindow::SeatPlayers(const SeatRecord& record)
{
    seatRecord = record;
    for (std::size_t seat = 0; seat < seats.size(); ++seat)
        seats[seat] = PlayerFor(record.seats[seat]);
}

std::array<SeatKind, MAX_PLAYERS> QNWindow::SeatKindsOfGame() const
{
    std::array<SeatKind, MAX_PLAYERS> kinds{};
    for (std::size_t seat = 0; seat < kinds.size(); ++seat)
        kinds[seat] = seatRecord.seats[seat].kind;
    return kinds;
}

QString QNWindow::SeatRestoredGame()
{
    SeatRecord record;
    const SeatRecordResult result = kept.LoadSeatRecord(record);
    SeatPlayers(record);
    bool computerExpected = false;
    // the next new game offers the restored game's players as they are seated now
    for (int seat = 0; seat < quindle->PlayerCount; ++seat) {
        SeatKind& line = lineKinds.at(static_cast<std::size_t>(quindle->PlayerData[seat].ColorIndx));
        computerExpected = computerExpected || line.IsComputer();
        line = record.seats[static_cast<std::size_t>(seat)].kind;
    }
    // A game with no record of its own (saved by an older copy, or put in place of the one
    // the record was written with) is most likely a game of people, and goes on as one: that
    // is worth a word only to a player who has the computer on one of its lines.
    const bool noRecordOfItsOwn = result == SeatRecordResult::Missing || result == SeatRecordResult::OtherGame;
    if (noRecordOfItsOwn && !computerExpected)
        return {};
    return KeptFiles::SeatRecordRefusal(result);
}
