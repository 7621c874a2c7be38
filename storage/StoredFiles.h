// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileOps.h"
#include "storage/Records.h"
#include "storage/SeatRecord.h"

#include <optional>
#include <string>
#include <vector>

inline constexpr char SAVED_GAME_FILE[] = "Zandrel.sav";
inline constexpr char LAST_PLAYERS_FILE[] = "Zandrel.dat";
inline constexpr char HALL_OF_FAME_FILE[] = "Zandrel.hs";
// beside the saved game: which of its seats the computer plays
inline constexpr char SEAT_RECORD_FILE[] = "Zandrel.seats";
// what a damaged file is renamed to, beside the name it had
inline constexpr char DAMAGED_SUFFIX[] = ".damaged";

enum class LoadResult { Loaded, Missing, Damaged, NotAFile, Unreadable };

// What became of the seat record of a saved game. Only Belongs applies it; in every
// other case the game is restored with every seat a person.
enum class SeatRecordResult {
    Belongs,     // written with the very saved game last loaded
    Missing,     // none there: the game was saved by a copy that keeps no seat record
    OtherGame,   // written with another saved game: this one has been replaced since
    Damaged,     // of the wrong size, or a field out of its limits
    NotAFile,    // a link, a folder or a device, left alone
    Unreadable,
};

// Something start-up found in the folder that the player should hear of.
struct StartUpNote {
    enum class Kind {
        FolderUnwritable,  // file is the folder
        DamagedSetAside,   // keptAs is the damaged file's new name; error, if any, is the folder sync's
        DamagedKept,       // it could not be set aside, so it is left in place
        NotAFile,          // a link, a folder or a device, left alone
        Unreadable,
    };
    Kind kind;
    std::string file;
    int error = 0;
    std::string keptAs;
};

// The three files of a folder and when each is read, written and removed.
// One copy of the program at a time keeps its files in a folder; a second copy
// finds it in use. A file that was there but could not be read at start-up is
// never overwritten, so one failed read cannot destroy a good hall of fame; a
// damaged one is first set aside under a name of its own.
class StoredFiles {
public:
    explicit StoredFiles(std::string folder = ".");

    // another copy of the program keeps its files in this folder
    bool InUseByAnotherCopy() const;
    const std::string& Folder() const { return folder; }
    const std::vector<StartUpNote>& StartUpNotes() const { return notes; }

    bool SavedGameExists() const;
    // a missing, damaged or unreadable file leaves the defaults in place
    LoadResult LoadLastPlayers(InputNameBuffer& buffer);
    LoadResult LoadHallOfFame(HiScore& table);

    // a damaged saved game is not loaded, and its file is left as it is
    LoadResult LoadSavedGame(Quindle& game);
    // removes the saved game last loaded, and then its seat record, unless the name
    // now holds another game
    fileops::RemoveResult RemoveSavedGame() const;
    fileops::WriteResult SaveGame(const Quindle& game) const;

    struct SaveReport {
        fileops::WriteResult game;
        fileops::WriteResult seats;  // not tried when the game was not written
    };
    // the game, then the record of its seats, which is bound to the game's bytes: a
    // failure between the two leaves a record that belongs to no game there
    SaveReport SaveGame(const Quindle& game, const SeatRecord& seats) const;
    // the seat record of the saved game LoadSavedGame last loaded; every seat a person
    // unless it belongs to that game. A damaged record is left as it is.
    SeatRecordResult LoadSeatRecord(SeatRecord& seats) const;
    fileops::WriteResult WriteHallOfFame(const HiScore& table) const;

    struct CloseReport {
        fileops::WriteResult lastPlayers;
        fileops::WriteResult hallOfFame;
        bool ok() const { return lastPlayers.Durable() && hallOfFame.Durable(); }
    };
    // the last players first, then the hall of fame
    CloseReport WriteOnClose(const InputNameBuffer& buffer, const HiScore& table) const;

    std::string PathOf(const char* file) const;

private:
    template <typename Record, std::size_t Size>
    LoadResult LoadKept(const char* file, Record& record, bool (*decode)(std::span<const std::uint8_t>, Record&),
                        std::optional<fileops::WriteResult>& kept);
    // replaces the file, unless another copy holds the folder or start-up kept it as it was
    fileops::WriteResult WriteUnlessKept(const char* file, const std::optional<fileops::WriteResult>& kept,
                                         std::span<const std::uint8_t> bytes) const;

    std::string folder;
    fileops::FolderLock lock;
    std::vector<StartUpNote> notes;
    // why a file that was there at start-up is left as it is, not written
    std::optional<fileops::WriteResult> lastPlayersKept;
    std::optional<fileops::WriteResult> hallOfFameKept;
    fileops::FileIdentity savedGameRead;
    // of the bytes of the saved game last loaded
    std::optional<Sha256Digest> savedGameDigest;
    int savedGamePlayers = 0;
};
