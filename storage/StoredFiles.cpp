#include "storage/StoredFiles.h"

#include <utility>

namespace {

template <typename Record, std::size_t Size>
LoadResult Load(const std::string& path, Record& record, bool (*decode)(std::span<const std::uint8_t>, Record&),
                int& readError)
{
    const fileops::ReadResult read = fileops::ReadExact(path, Size);
    switch (read.status) {
    case fileops::ReadStatus::Missing: return LoadResult::Missing;
    case fileops::ReadStatus::Unusable: return LoadResult::Damaged;
    case fileops::ReadStatus::Unreadable: readError = read.error; return LoadResult::Unreadable;
    case fileops::ReadStatus::Ok: break;
    }
    return decode(read.bytes, record) ? LoadResult::Loaded : LoadResult::Damaged;
}

fileops::WriteResult KeptUnread(int readError)
{
    return fileops::WriteResult{false, fileops::FileStep::Read, readError};
}

}  // namespace

StoredFiles::StoredFiles(std::string folderPath) : folder(std::move(folderPath))
{
    for (const char* file : {SAVED_GAME_FILE, LAST_PLAYERS_FILE, HALL_OF_FAME_FILE})
        fileops::RemoveStrayTemporaries(PathOf(file));
}

std::string StoredFiles::PathOf(const char* file) const
{
    return folder + "/" + file;
}

bool StoredFiles::SavedGameExists() const
{
    return fileops::FileExists(PathOf(SAVED_GAME_FILE));
}

LoadResult StoredFiles::LoadLastPlayers(InputNameBuffer& buffer)
{
    return Load<InputNameBuffer, NAMES_IMAGE_SIZE>(PathOf(LAST_PLAYERS_FILE), buffer, DecodeNames,
                                                   lastPlayersReadError);
}

LoadResult StoredFiles::LoadHallOfFame(HiScore& table)
{
    return Load<HiScore, HISCORE_IMAGE_SIZE>(PathOf(HALL_OF_FAME_FILE), table, DecodeHiScore, hallOfFameReadError);
}

LoadResult StoredFiles::LoadSavedGame(Quindle& game) const
{
    int ignoredError = 0;
    return Load<Quindle, GAME_IMAGE_SIZE>(PathOf(SAVED_GAME_FILE), game, DecodeGame, ignoredError);
}

fileops::WriteResult StoredFiles::RemoveSavedGame() const
{
    return fileops::RemoveFile(PathOf(SAVED_GAME_FILE));
}

fileops::WriteResult StoredFiles::SaveGame(const Quindle& game) const
{
    return fileops::ReplaceFile(PathOf(SAVED_GAME_FILE), EncodeGame(game));
}

StoredFiles::CloseReport StoredFiles::WriteOnClose(const InputNameBuffer& buffer, const HiScore& table) const
{
    CloseReport report;
    report.lastPlayers = lastPlayersReadError != 0
                             ? KeptUnread(lastPlayersReadError)
                             : fileops::ReplaceFile(PathOf(LAST_PLAYERS_FILE), EncodeNames(buffer));
    report.hallOfFame = hallOfFameReadError != 0 ? KeptUnread(hallOfFameReadError)
                                                 : fileops::ReplaceFile(PathOf(HALL_OF_FAME_FILE), EncodeHiScore(table));
    return report;
}
