// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/StoredFiles.h"
#include "tests/storage/OnePlayerGame.h"
#include "tests/storage/TempFolder.h"

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The writes the program makes, each with the files it touches before and after.
// A file that should not exist is std::nullopt.
using FileState = std::map<std::string, std::optional<std::vector<std::uint8_t>>>;

// One write and the files around it: Lay puts the before state into a folder, and Current reads a
// file back in the form the after state uses.
struct WriteScenario {
    std::string name;
    FileState before;
    FileState after;
    std::function<bool(StoredFiles&)> write;  // true when the write reported success
};

// One player in Triple at the start of that turn.
inline std::vector<std::uint8_t> GameBytes(int turnCount)
{
    // Two turn counts give two different images, so the state before a write can be told from the
    // state after it.
    return Bytes(EncodeGame(OnePlayerGame(TRIPLE_MODE, turnCount)));
}

// A computer at seat 0, a person at the others, bound to the game of GameBytes(turnCount).
inline SeatRecord ComputerAtFirstSeat(std::uint32_t seed)
{
    SeatRecord record;
    record.seats[0] = {SeatKind{Strength::Good}, seed};
    return record;
}

inline std::vector<std::uint8_t> SeatRecordBytes(int turnCount, std::uint32_t seed)
{
    // The digest ties the record to one exact game image, so turnCount must be that of the game
    // file beside it. A record made for turn 3 does not belong to the game of turn 9.
    return Bytes(EncodeSeatRecord(ComputerAtFirstSeat(seed), Sha256(GameBytes(turnCount))));
}

inline std::vector<WriteScenario> AllWrites()
{
    InputNameBuffer oldNames;
    std::snprintf(oldNames.name[0], NAME_SIZE, "Old");
    InputNameBuffer newNames;
    std::snprintf(newNames.name[2], NAME_SIZE, "New");
    newNames.mode = 1;
    HiScore oldTable;
    HiScore newTable;
    // 1000 beats the default's best of 900 in the second mode, so the new table differs from the
    // old one.
    newTable.Update(2, 1000, "New");

    std::vector<WriteScenario> scenarios;
    scenarios.push_back({"saved game",
                         {{SAVED_GAME_FILE, GameBytes(3)}},
                         {{SAVED_GAME_FILE, GameBytes(9)}},
                         [](StoredFiles& files) {
                             Quindle game;
                             return DecodeGame(GameBytes(9), game) && files.SaveGame(game).Durable();
                         }});
    scenarios.push_back({"saved game and its seat record",
                         {{SAVED_GAME_FILE, GameBytes(3)}, {SEAT_RECORD_FILE, SeatRecordBytes(3, 1)}},
                         {{SAVED_GAME_FILE, GameBytes(9)}, {SEAT_RECORD_FILE, SeatRecordBytes(9, 2)}},
                         [](StoredFiles& files) {
                             Quindle game;
                             if (!DecodeGame(GameBytes(9), game))
                                 return false;
                             // Seed 2 and turn 9 must match the record in the after state. Both
                             // reports are checked because the game can be saved while its record
                             // fails.
                             const StoredFiles::SaveReport report = files.SaveGame(game, ComputerAtFirstSeat(2));
                             return report.game.Durable() && report.seats.Durable();
                         }});
    scenarios.push_back({"last players and hall of fame",
                         {{LAST_PLAYERS_FILE, Bytes(EncodeNames(oldNames))}, {HALL_OF_FAME_FILE, Bytes(EncodeHiScore(oldTable))}},
                         {{LAST_PLAYERS_FILE, Bytes(EncodeNames(newNames))}, {HALL_OF_FAME_FILE, Bytes(EncodeHiScore(newTable))}},
                         [newNames, newTable](StoredFiles& files) {
                             // Both files are read first and their contents dropped. What is
                             // written comes from the captured copies, which outlive the locals of
                             // AllWrites.
                             InputNameBuffer ignored;
                             HiScore unread;
                             files.LoadLastPlayers(ignored);
                             files.LoadHallOfFame(unread);
                             return files.WriteOnClose(newNames, newTable).ok();
                         }});
    scenarios.push_back({"hall of fame at the end of a game",
                         {{HALL_OF_FAME_FILE, Bytes(EncodeHiScore(oldTable))}},
                         {{HALL_OF_FAME_FILE, Bytes(EncodeHiScore(newTable))}},
                         [newTable](StoredFiles& files) {
                             HiScore unread;
                             files.LoadHallOfFame(unread);
                             return files.WriteHallOfFame(newTable).Durable();
                         }});
    scenarios.push_back({"removal on restore",
                         {{SAVED_GAME_FILE, GameBytes(3)}, {SEAT_RECORD_FILE, SeatRecordBytes(3, 1)}},
                         {{SAVED_GAME_FILE, std::nullopt}, {SEAT_RECORD_FILE, std::nullopt}},
                         [](StoredFiles& files) {
                             Quindle game;
                             // The && stops before the removal if the game did not load.
                             // RemoveSavedGame takes the seat record away too, so both names end
                             // up absent.
                             return files.LoadSavedGame(game) == LoadResult::Loaded &&
                                    files.RemoveSavedGame().write.Durable();
                         }});
    std::vector<std::uint8_t> damaged = Bytes(EncodeHiScore(oldTable));
    // Byte 1 is the high byte of that score: 300 is 0x012C and becomes 0x812C, or -32468.
    damaged[1] ^= 0x80;  // the first score turns negative
    const std::string damagedName = std::string(HALL_OF_FAME_FILE) + DAMAGED_SUFFIX;
    // The damaged bytes move unchanged to the name with the suffix, and the original name is free
    // again.
    scenarios.push_back({"damaged hall of fame set aside at start-up",
                         {{HALL_OF_FAME_FILE, damaged}, {damagedName, std::nullopt}},
                         {{HALL_OF_FAME_FILE, std::nullopt}, {damagedName, damaged}},
                         [](StoredFiles& files) {
                             HiScore table;
                             // The load comes first in the chain because it adds the note; read
                             // earlier, back() could meet an empty list.
                             return files.LoadHallOfFame(table) == LoadResult::Damaged &&
                                    files.StartUpNotes().back().kind == StartUpNote::Kind::DamagedSetAside &&
                                    files.StartUpNotes().back().error == 0;
                         }});
    return scenarios;
}

inline void Lay(const TempFolder& folder, const FileState& state)
{
    // An entry of nullopt is passed over, not deleted, so the folder must not already hold that
    // file.
    for (const auto& [name, content] : state)
        if (content)
            WriteBytes(folder / name, *content);
}

inline std::optional<std::vector<std::uint8_t>> Current(const TempFolder& folder, const std::string& name)
{
    // A missing file gives nullopt and an empty one an empty vector, so the two stay distinct and
    // the result compares directly with a FileState entry.
    if (!std::filesystem::exists(folder / name))
        return std::nullopt;
    return ReadBytes(folder / name);
}
