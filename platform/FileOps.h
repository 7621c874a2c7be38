#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The one place that touches the file system. A name that is a symbolic link or
// not a regular file is never followed, read or written through, and a
// replacement is atomic and durable: a reader sees the old file or the new one.
namespace fileops {

// Read names a file that was not replaced because it could not be read before.
enum class FileStep { Create, Write, Sync, Flush, Rename, FolderSync, Remove, Read };

const char* StepName(FileStep step);

enum class ReadStatus {
    Ok,          // exactly the size asked for
    Missing,     // no such name
    Unusable,    // present but not a regular file of that size: a link, a folder, a FIFO, a wrong size
    Unreadable,  // a regular file that could not be read (permissions, I/O error)
};

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::vector<std::uint8_t> bytes;
    int error = 0;
};

struct WriteResult {
    bool ok = true;
    FileStep failedStep = FileStep::Create;
    int error = 0;

    std::string Describe() const;
};

// A regular file of that name exists (a link to one does not count).
bool FileExists(const std::string& path);

ReadResult ReadExact(const std::string& path, std::size_t size);

// Writes the bytes to a temporary file beside path, syncs it, renames it over path
// and syncs the folder. On failure the old file under path is untouched.
WriteResult ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Removes path (a missing file is no failure) and syncs the folder.
WriteResult RemoveFile(const std::string& path);

// Removes temporary files that an interrupted ReplaceFile of path left behind.
void RemoveStrayTemporaries(const std::string& path);

// Test seam: called before each step; a non-zero result is taken as that step's
// errno. For Write it may also shorten *length to make a short write.
using FaultHook = std::function<int(FileStep step, std::size_t* length)>;
void SetFaultHook(FaultHook hook);

}  // namespace fileops
