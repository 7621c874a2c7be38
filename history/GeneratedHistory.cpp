// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/GeneratedHistory.h"

#include "advisor/ParallelFor.h"
#include "advisor/Simulation.h"
#include "advisor/Strength.h"
#include "history/GameRecorder.h"

#include <array>

namespace {

// Plays games without a board and turns them into history records. PlayGame is handed a
// RecordingObserver, which passes what it is told to its GameRecorder and keeps the record made at
// the end. PlayRecordedGame then adds the date and the name, and GenerateHistory runs it for many
// games in parallel, giving each its own player, seed and slot in the result.
class RecordingObserver final : public GameObserver {
public:
    explicit RecordingObserver(int mode) : recorder(mode) {}
    void Thrown(const TurnMgr& turn) override { recorder.Throw(turn); }
    void TurnEnded(const Quindle& game) override { recorder.TurnEnded(game); }
    void Finished(const Quindle& game) override { finished = &game; record = recorder.Finished(game, 0); }

    GameRecorder recorder;
    const Quindle* finished = nullptr;
    GameRecord record;
};

struct Seat {
    const char* name;
    Strength strength;
};
// names as a player might type them, one with a comma and one with a quote
constexpr std::array<Seat, 4> SEATS{{{"Ada", Strength::Expert},
                                     {"Bo, Jr.", Strength::Good},
                                     {"Cy \"Ace\"", Strength::Casual},
                                     {"Di", Strength::Good}}};

}  // namespace

GameRecord PlayRecordedGame(const Player& player, int mode, const std::string& name, std::uint32_t seed,
                            std::int64_t playedAt)
{
    RecordingObserver observer(mode);
    SeededSource source(seed);
    PlayGame(player, mode, source, &observer);
    GameRecord record = observer.record;
    record.playedAt = playedAt;
    record.seats.front().name = name;
    return record;
}

std::vector<GameRecord> GenerateHistory(int games, std::uint32_t seed, const SingleTable& table,
                                        std::int64_t firstPlayedAt)
{
    const Advisor advisor(table);
    std::vector<GameRecord> records(static_cast<std::size_t>(games));
    ParallelFor(records.size(), 0, [&](std::size_t g) {
        const Seat& seat = SEATS[g % SEATS.size()];
        // The mode moves on after a full round of the four seats: game 5 is seat 1 in mode 2.
        const int mode = static_cast<int>(g / SEATS.size() % MODE_COUNT) + 1;
        // The multiplication wraps in unsigned arithmetic and spreads the seeds. With a plain sum,
        // game 1 of seed 1 would repeat game 0 of seed 2.
        const std::uint32_t gameSeed = seed * 2654435761u + static_cast<std::uint32_t>(g);
        const auto player = StrengthPlayer(seat.strength, &advisor, gameSeed);
        // The vector has its full size beforehand and each call writes only its own element, so no
        // lock is needed.
        GameRecord& record = records[g];
        record = PlayRecordedGame(*player, mode, seat.name, gameSeed, firstPlayedAt + static_cast<std::int64_t>(g) * 86400);
        record.seats.front().computer = true;
        record.seats.front().strength = StrengthName(seat.strength);
    });
    return records;
}
