#include "platform/FileOps.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileops {
namespace {

FaultHook& Hook()
{
    static FaultHook hook;
    return hook;
}

int InjectedFault(FileStep step, std::size_t* length = nullptr)
{
    return Hook() ? Hook()(step, length) : 0;
}

constexpr const char TEMP_MARK[] = ".zandrel-tmp.";

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

WriteResult Failure(FileStep step, int error)
{
    return WriteResult{false, step, error};
}

int SyncFolder(const std::string& folder)
{
    if (const int fault = InjectedFault(FileStep::FolderSync))
        return fault;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

int CreateTemporary(const std::string& path, std::string& tempPath)
{
    static std::atomic<unsigned> counter{0};
    if (const int fault = InjectedFault(FileStep::Create))
        return -fault;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = path + TEMP_MARK + std::to_string(::getpid()) + "." + std::to_string(counter++);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd >= 0 ? fd : -errno;
    }
    return -EEXIST;
}

// a link (refused by O_NOFOLLOW) or a FIFO without a writer is no file of ours
ReadStatus StatusOfFailedOpen(int error)
{
    if (error == ENOENT)
        return ReadStatus::Missing;
    return error == ELOOP || error == ENXIO ? ReadStatus::Unusable : ReadStatus::Unreadable;
}

// Reads until bytes is full, the file ends or a read fails; returns how many came.
std::size_t ReadAll(int fd, std::span<std::uint8_t> bytes, int& error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// one more byte means the file grew while we read it
bool AtEnd(int fd)
{
    std::uint8_t extra = 0;
    return ::read(fd, &extra, 1) == 0;
}

// Takes the bytes of an open file only when it is a regular file of exactly that size.
void ReadOpenFile(int fd, std::size_t size, ReadResult& result)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = errno;
        result.status = ReadStatus::Unreadable;
        return;
    }
    if (!S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) != size) {
        result.status = ReadStatus::Unusable;
        return;
    }
    result.bytes.resize(size);
    const bool exact = ReadAll(fd, result.bytes, result.error) == size && AtEnd(fd);
    result.status = exact ? ReadStatus::Ok : result.error != 0 ? ReadStatus::Unreadable : ReadStatus::Unusable;
    if (!exact)
        result.bytes.clear();
}

int WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t length = bytes.size() - done;
        if (const int fault = InjectedFault(FileStep::Write, &length))
            return fault;
        const ssize_t written = ::write(fd, bytes.data() + done, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace

const char* StepName(FileStep step)
{
    switch (step) {
    case FileStep::Create: return "create";
    case FileStep::Write: return "write";
    case FileStep::Sync: return "sync";
    case FileStep::Flush: return "flush";
    case FileStep::Rename: return "rename";
    case FileStep::FolderSync: return "folder sync";
    case FileStep::Remove: return "remove";
    case FileStep::Read: return "read at start-up";
    }
    return "?";
}

std::string WriteResult::Describe() const
{
    if (ok)
        return "written";
    if (failedStep == FileStep::Read)
        return std::string("kept as it was, since it could not be read at start-up: ") + std::strerror(error);
    return std::string(StepName(failedStep)) + " failed: " + std::strerror(error);
}

void SetFaultHook(FaultHook hook)
{
    Hook() = std::move(hook);
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

ReadResult ReadExact(const std::string& path, std::size_t size)
{
    ReadResult result;
    // O_NONBLOCK keeps a FIFO of that name from blocking the open; it is refused below
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        result.status = StatusOfFailedOpen(errno);
        return result;
    }
    ReadOpenFile(fd, size, result);
    ::close(fd);
    return result;
}

WriteResult ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::string tempPath;
    const int fd = CreateTemporary(path, tempPath);
    if (fd < 0)
        return Failure(FileStep::Create, -fd);

    auto abandon = [&](FileStep step, int error, bool stillOpen) {
        if (stillOpen)
            ::close(fd);
        ::unlink(tempPath.c_str());
        return Failure(step, error);
    };
    if (const int error = WriteAll(fd, bytes))
        return abandon(FileStep::Write, error, true);
    if (const int error = InjectedFault(FileStep::Sync); error != 0 || ::fsync(fd) != 0)
        return abandon(FileStep::Sync, error != 0 ? error : errno, true);
    if (const int error = InjectedFault(FileStep::Flush)) {
        ::close(fd);
        return abandon(FileStep::Flush, error, false);
    }
    if (::close(fd) != 0)
        return abandon(FileStep::Flush, errno, false);
    if (const int error = InjectedFault(FileStep::Rename); error != 0 || ::rename(tempPath.c_str(), path.c_str()) != 0)
        return abandon(FileStep::Rename, error != 0 ? error : errno, false);
    if (const int error = SyncFolder(FolderOf(path)))
        return Failure(FileStep::FolderSync, error);
    return WriteResult{};
}

WriteResult RemoveFile(const std::string& path)
{
    if (const int error = InjectedFault(FileStep::Remove))
        return Failure(FileStep::Remove, error);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return Failure(FileStep::Remove, errno);
    if (const int error = SyncFolder(FolderOf(path)))
        return Failure(FileStep::FolderSync, error);
    return WriteResult{};
}

void RemoveStrayTemporaries(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const std::string prefix = BaseOf(path) + TEMP_MARK;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const std::string full = folder + "/" + name;
        struct stat info {};
        if (name.starts_with(prefix) && ::lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(full.c_str());
    }
    ::closedir(dir);
}

}  // namespace fileops
