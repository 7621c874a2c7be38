// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The one place that touches the file system. A name that is a symbolic link or
// not a regular file is never followed, read, written through or replaced, and a
// replacement is atomic and durable: a reader sees the old file or the new one.
namespace fileops {

// Check is the look at the name before a write or a removal: a link (ELOOP), a
// folder (EISDIR), a pipe (ESPIPE), a device (ENXIO) or a file its permissions
// keep from being written (EACCES) is left alone. Read names a file
// that was not replaced because it could not be read before.
enum class FileStep { Check, Create, Write, Sync, Flush, Rename, FolderSync, Remove, Read };

const char* StepName(FileStep step);

enum class ReadStatus {
    Ok,          // exactly the size asked for
    Missing,     // no such name
    WrongSize,   // a regular file of another size
    NotAFile,    // a link, a folder, a FIFO, a device: not opened
    Unreadable,  // a regular file that could not be read (permissions, I/O error)
};

// Which file a name held: a later look tells whether the name still holds it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::vector<std::uint8_t> bytes;
    int error = 0;
    FileIdentity identity;
};

struct WriteResult {
    bool ok = true;
    FileStep failedStep = FileStep::Create;
    int error = 0;
    // the new file is in place but the folder could not be synced: a power cut
    // may still bring back the old one
    int folderSyncError = 0;

    bool Durable() const { return ok && folderSyncError == 0; }
    std::string Describe() const;
};

// A regular file of that name exists (a link to one does not count).
bool FileExists(const std::string& path);
// The name holds something other than a regular file: a link, a folder, a FIFO, a device.
bool HoldsOtherThanAFile(const std::string& path);

ReadResult ReadExact(const std::string& path, std::size_t size);

// Writes the bytes to a temporary file beside path, syncs it, renames it over path
// and syncs the folder. The new file takes the permission bits of the one it
// replaces. A name that is not a regular file, or a file the user may not write,
// is not replaced. On failure the old file under path is untouched.
WriteResult ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Removes path (a missing file is no failure) and syncs the folder.
WriteResult RemoveFile(const std::string& path);

struct RemoveResult {
    WriteResult write;
    bool replacedMeanwhile = false;  // the name held another file, which was left in place
};
// Removes path only while it still holds the file that was read from it.
RemoveResult RemoveFileIfUnchanged(const std::string& path, const FileIdentity& read);

// Renames path to path + suffix, or to path + suffix + ".2" and so on when that
// name is taken, never replacing anything; keptAs receives the name used.
WriteResult SetAside(const std::string& path, const std::string& suffix, std::string& keptAs);

// 0 when a file can be created in the folder, else the reason.
int FolderWriteError(const std::string& folder);

// Removes temporary files that an interrupted ReplaceFile of path left behind,
// unless the process that made one is still alive.
void RemoveStrayTemporaries(const std::string& path);

// Held by one process at a time for a folder, and shared by every holder within
// that process. The kernel releases it when the process ends, however it ends; it
// leaves no file behind.
class FolderLock {
public:
    enum class State { Held, HeldByAnother, Unsupported };
    explicit FolderLock(const std::string& folder);
    State Status() const { return state; }

private:
    std::shared_ptr<const int> descriptor;
    State state = State::Unsupported;
};

// Test seam: called before each step; a non-zero result is taken as that step's
// errno. For Write it may also shorten *length to make a short write.
using FaultHook = std::function<int(FileStep step, std::size_t* length)>;
void SetFaultHook(FaultHook hook);

// Test seam: every change made to the disk, in the order it was made, as the
// kernel accepted it.
struct DiskOperation {
    enum Kind { Create, Write, FileSync, Rename, FolderSync, Remove };
    Kind kind;
    std::string path;    // the file, or the folder of a FolderSync
    std::string target;  // the new name of a Rename
    std::vector<std::uint8_t> bytes;  // what a Write appended
};
using OperationLog = std::function<void(const DiskOperation&)>;
void SetOperationLog(OperationLog log);

}  // namespace fileops
