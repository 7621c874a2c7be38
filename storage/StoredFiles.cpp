// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/StoredFiles.h"

#include <cerrno>
#include <utility>

namespace {

// Loads and writes the program's files in one folder, and reports each outcome instead of throwing
// away what it could not read. The constructor takes the folder's lock first, and while another
// copy holds it nothing here writes, moves or removes a file. Loading checks the exact size, then
// the content; a file that could not be read, or was damaged and could not be moved aside, is
// remembered, and later writes to it return that failure. LoadSavedGame also keeps the file's
// identity, digest and player count, which RemoveSavedGame and LoadSeatRecord need, so it must run
// before them.
template <typename Record, std::size_t Size>
LoadResult Load(const std::string& path, Record& record, bool (*decode)(std::span<const std::uint8_t>, Record&),
                fileops::ReadResult& read)
{
    read = fileops::ReadExact(path, Size);
    switch (read.status) {
    case fileops::ReadStatus::Missing: return LoadResult::Missing;
    case fileops::ReadStatus::WrongSize: return LoadResult::Damaged;
    case fileops::ReadStatus::NotAFile: return LoadResult::NotAFile;
    case fileops::ReadStatus::Unreadable: return LoadResult::Unreadable;
    case fileops::ReadStatus::Ok: break;
    }
    return decode(read.bytes, record) ? LoadResult::Loaded : LoadResult::Damaged;
}

// A failure in the form of a write result, kept at load time and returned later in place of the
// write. The error is 0 when the file could be read but its content was refused.
fileops::WriteResult KeptUnread(int readError)
{
    return fileops::WriteResult{false, fileops::FileStep::Read, readError};
}

// a copy that found the folder in use never writes there
fileops::WriteResult InUse()
{
    return fileops::WriteResult{false, fileops::FileStep::Check, EBUSY};
}

}  // namespace

// The lock is made from the folder member, not from the moved parameter, so folder has to be
// initialised before lock.
StoredFiles::StoredFiles(std::string folderPath) : folder(std::move(folderPath)), lock(folder)
{
    // The other copy may be in the middle of a write, and its temporary files must stay.
    if (InUseByAnotherCopy())
        return;
    for (const char* file : {SAVED_GAME_FILE, LAST_PLAYERS_FILE, HALL_OF_FAME_FILE, SEAT_RECORD_FILE})
        fileops::RemoveStrayTemporaries(PathOf(file));
    // A folder that cannot be written only adds a note. Loading from it still goes ahead.
    if (const int error = fileops::FolderWriteError(folder))
        notes.push_back({StartUpNote::Kind::FolderUnwritable, folder, error, {}});
    // the saved game is read only when it is restored: one that never can be is told now
    if (fileops::HoldsOtherThanAFile(PathOf(SAVED_GAME_FILE)))
        notes.push_back({StartUpNote::Kind::NotAFile, SAVED_GAME_FILE, 0, {}});
}

// Only a lock held by another copy counts. Any other state of the lock lets this copy write.
bool StoredFiles::InUseByAnotherCopy() const
{
    return lock.Status() == fileops::FolderLock::State::HeldByAnother;
}

std::string StoredFiles::PathOf(const char* file) const
{
    return folder + "/" + file;
}

// Tells only that the file is there, not that LoadSavedGame will accept it.
bool StoredFiles::SavedGameExists() const
{
    return fileops::FileExists(PathOf(SAVED_GAME_FILE));
}

// Turns a load result into a start-up note and, where the file must not be replaced, into a kept
// failure. A missing file gives neither, so a later write can create it. With the folder in use
// elsewhere, a damaged file is still returned as Damaged, but without a note.
template <typename Record, std::size_t Size>
LoadResult StoredFiles::LoadKept(const char* file, Record& record,
                                 bool (*decode)(std::span<const std::uint8_t>, Record&),
                                 std::optional<fileops::WriteResult>& kept)
{
    fileops::ReadResult read;
    const LoadResult loaded = Load<Record, Size>(PathOf(file), record, decode, read);
    if (loaded == LoadResult::Unreadable) {
        // The content may be intact though it could not be read now, so WriteUnlessKept must not
        // put a new file over it.
        kept = KeptUnread(read.error);
        notes.push_back({StartUpNote::Kind::Unreadable, file, read.error, {}});
    } else if (loaded == LoadResult::NotAFile) {
        notes.push_back({StartUpNote::Kind::NotAFile, file, 0, {}});
    } else if (loaded == LoadResult::Damaged && !InUseByAnotherCopy()) {
        // the copy that holds the folder sets it aside; this one writes nothing there
        // kept beside under a name that says so, before anything replaces it
        std::string keptAs;
        const fileops::WriteResult moved = fileops::SetAside(PathOf(file), DAMAGED_SUFFIX, keptAs);
        // The note takes the bare file name: the folder's path and the slash after it are cut off,
        // so with folder "/a/b" the path "/a/b/x" becomes "x".
        if (moved.ok) {
            // a power cut before the folder is synced may bring the name back: it is set aside again
            notes.push_back({StartUpNote::Kind::DamagedSetAside, file, moved.folderSyncError, keptAs.substr(folder.size() + 1)});
        } else {
            // The damaged file still has its own name and a write would destroy it, so writes are
            // blocked. The reason the move failed goes into the note.
            kept = KeptUnread(0);
            notes.push_back({StartUpNote::Kind::DamagedKept, file, moved.error, {}});
        }
    }
    return loaded;
}

LoadResult StoredFiles::LoadLastPlayers(InputNameBuffer& buffer)
{
    return LoadKept<InputNameBuffer, NAMES_IMAGE_SIZE>(LAST_PLAYERS_FILE, buffer, DecodeNames, lastPlayersKept);
}

LoadResult StoredFiles::LoadHallOfFame(HiScore& table)
{
    return LoadKept<HiScore, HISCORE_IMAGE_SIZE>(HALL_OF_FAME_FILE, table, DecodeHiScore, hallOfFameKept);
}

LoadResult StoredFiles::LoadSavedGame(Quindle& game)
{
    fileops::ReadResult read;
    const LoadResult loaded = Load<Quindle, GAME_IMAGE_SIZE>(PathOf(SAVED_GAME_FILE), game, DecodeGame, read);
    // Kept whatever the result, so that RemoveSavedGame can tell whether the file is still the one
    // read here.
    savedGameRead = read.identity;
    // Cleared before the result is looked at. Otherwise a failed load would leave the digest of an
    // earlier game, and a seat record could be matched to that one.
    savedGameDigest.reset();
    if (loaded == LoadResult::Loaded) {
        // Taken over the bytes as read, the same bytes SaveGame hashed when it wrote the record.
        savedGameDigest = Sha256(read.bytes);
        savedGamePlayers = game.PlayerCount;
    }
    return loaded;
}

SeatRecordResult StoredFiles::LoadSeatRecord(SeatRecord& seats) const
{
    // Every result but Belongs leaves the caller with the default seats, persons with seed 0.
    seats = SeatRecord{};
    const fileops::ReadResult read = fileops::ReadExact(PathOf(SEAT_RECORD_FILE), SEAT_RECORD_IMAGE_SIZE);
    switch (read.status) {
    case fileops::ReadStatus::Missing: return SeatRecordResult::Missing;
    case fileops::ReadStatus::WrongSize: return SeatRecordResult::Damaged;
    case fileops::ReadStatus::NotAFile: return SeatRecordResult::NotAFile;
    case fileops::ReadStatus::Unreadable: return SeatRecordResult::Unreadable;
    case fileops::ReadStatus::Ok: break;
    }
    SeatRecord record;
    Sha256Digest belongsTo{};
    if (!DecodeSeatRecord(read.bytes, record, belongsTo))
        return SeatRecordResult::Damaged;
    // Without a loaded game there is no digest, and even a well-formed record counts as another
    // game's.
    if (!savedGameDigest || belongsTo != *savedGameDigest)
        return SeatRecordResult::OtherGame;
    // With two players, seats 2 and 3 must not be the computer's. DecodeSeatRecord cannot test
    // this, as the record does not hold the number of players.
    for (std::size_t seat = static_cast<std::size_t>(savedGamePlayers); seat < record.seats.size(); ++seat)
        if (record.seats[seat].kind.IsComputer())
            return SeatRecordResult::Damaged;  // no one sits there
    seats = record;
    return SeatRecordResult::Belongs;
}

fileops::RemoveResult StoredFiles::RemoveSavedGame() const
{
    if (InUseByAnotherCopy())
        return {InUse(), false};
    fileops::RemoveResult removed = fileops::RemoveFileIfUnchanged(PathOf(SAVED_GAME_FILE), savedGameRead);
    // A record left behind belongs to no game there and is never applied, so a failure
    // to remove it costs nothing; the next save replaces it.
    const std::string record = PathOf(SEAT_RECORD_FILE);
    // The record goes only after its game has gone. If the game could not be removed, or another
    // file took its place meanwhile, the record stays, since it may belong to the game still
    // there.
    if (removed.write.ok && !removed.replacedMeanwhile && fileops::FileExists(record))
        fileops::RemoveFile(record);
    return removed;
}

// Leaves the seat record alone. Unless the new image equals the old one byte for byte, that
// record's digest no longer matches and LoadSeatRecord answers OtherGame.
fileops::WriteResult StoredFiles::SaveGame(const Quindle& game) const
{
    if (InUseByAnotherCopy())
        return InUse();
    return fileops::ReplaceFile(PathOf(SAVED_GAME_FILE), EncodeGame(game));
}

StoredFiles::SaveReport StoredFiles::SaveGame(const Quindle& game, const SeatRecord& seats) const
{
    if (InUseByAnotherCopy())
        return {InUse(), InUse()};
    // One image serves both the file and the digest, which ties the record to exactly the bytes
    // written.
    const GameImage image = EncodeGame(game);
    // The seats start as a failure with error 0, which stands when the game itself could not be
    // written and the record was not tried.
    SaveReport report{fileops::ReplaceFile(PathOf(SAVED_GAME_FILE), image), {false, fileops::FileStep::Check, 0}};
    // The game goes first. If the second write fails, the old record carries the digest of the old
    // game and is not applied to the new one.
    if (report.game.ok)
        report.seats = fileops::ReplaceFile(PathOf(SEAT_RECORD_FILE), EncodeSeatRecord(seats, Sha256(image)));
    return report;
}

fileops::WriteResult StoredFiles::WriteUnlessKept(const char* file, const std::optional<fileops::WriteResult>& kept,
                                                  std::span<const std::uint8_t> bytes) const
{
    if (InUseByAnotherCopy())
        return InUse();
    // A failure kept at load time is returned as it was and the file is not touched.
    return kept ? *kept : fileops::ReplaceFile(PathOf(file), bytes);
}

fileops::WriteResult StoredFiles::WriteHallOfFame(const HiScore& table) const
{
    return WriteUnlessKept(HALL_OF_FAME_FILE, hallOfFameKept, EncodeHiScore(table));
}

StoredFiles::CloseReport StoredFiles::WriteOnClose(const InputNameBuffer& buffer, const HiScore& table) const
{
    CloseReport report;
    // The two writes are independent: a failure here does not keep the hall of fame from being
    // written.
    report.lastPlayers = WriteUnlessKept(LAST_PLAYERS_FILE, lastPlayersKept, EncodeNames(buffer));
    report.hallOfFame = WriteHallOfFame(table);
    return report;
}
