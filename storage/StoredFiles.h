#pragma once

#include "platform/FileOps.h"
#include "storage/Records.h"

#include <string>

inline constexpr char SAVED_GAME_FILE[] = "Zandrel.sav";
inline constexpr char LAST_PLAYERS_FILE[] = "Zandrel.dat";
inline constexpr char HALL_OF_FAME_FILE[] = "Zandrel.hs";

enum class LoadResult { Loaded, Missing, Damaged, Unreadable };

// The three files of a folder and when each is read, written and removed.
// A file that was there but could not be read at start-up is never overwritten
// on closing, so one failed read cannot destroy a good hall of fame.
class StoredFiles {
public:
    explicit StoredFiles(std::string folder = ".");

    bool SavedGameExists() const;
    // a missing, damaged or unreadable file leaves the defaults in place
    LoadResult LoadLastPlayers(InputNameBuffer& buffer);
    LoadResult LoadHallOfFame(HiScore& table);

    // a damaged saved game is not loaded, and its file is left as it is
    LoadResult LoadSavedGame(Quindle& game) const;
    fileops::WriteResult RemoveSavedGame() const;
    fileops::WriteResult SaveGame(const Quindle& game) const;

    struct CloseReport {
        fileops::WriteResult lastPlayers;
        fileops::WriteResult hallOfFame;
        bool ok() const { return lastPlayers.ok && hallOfFame.ok; }
    };
    // the last players first, then the hall of fame
    CloseReport WriteOnClose(const InputNameBuffer& buffer, const HiScore& table) const;

    std::string PathOf(const char* file) const;

private:
    std::string folder;
    int lastPlayersReadError = 0;
    int hallOfFameReadError = 0;
};
