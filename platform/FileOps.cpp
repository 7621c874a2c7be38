// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileOps.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileops {
namespace {

FaultHook& Hook()
{
    static FaultHook hook;
    return hook;
}

OperationLog& Log()
{
    static OperationLog log;
    return log;
}

int InjectedFault(FileStep step, std::size_t* length = nullptr)
{
    return Hook() ? Hook()(step, length) : 0;
}

void Record(DiskOperation::Kind kind, const std::string& path, const std::string& target = {},
            std::span<const std::uint8_t> bytes = {})
{
    // The bytes are copied only when a log is set. Callers record a step after it succeeded, so a
    // failed one leaves no entry.
    if (Log())
        Log()(DiskOperation{kind, path, target, {bytes.begin(), bytes.end()}});
}

// ReplaceFile's temporaries are named path, mark, process id, a dot and a counter, as in
// game.dat.zandrel-tmp.4711.0. RemoveStrayTemporaries takes such names apart again, so both must
// change together.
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

FileIdentity IdentityOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

// An fsync interrupted by a signal has not failed: it is asked again.
int Sync(int fd, FileStep step)
{
    for (;;) {
        // A fault stands in for the fsync, and an injected EINTR is retried like a real one, so a
        // hook must not return it without end.
        int error = InjectedFault(step);
        if (error == 0 && ::fsync(fd) != 0)
            error = errno;
        if (error != EINTR)
            return error;
    }
}

// A close that fails may be the first word of a write the kernel could not make; the
// descriptor is released either way, so it is never closed again.
int CloseWritten(int fd)
{
    const int fault = InjectedFault(FileStep::Flush);
    const int error = ::close(fd) != 0 ? errno : 0;
    return fault != 0 ? fault : error;
}

int SyncFolder(const std::string& folder)
{
    // A name is kept in its folder, not in the file, so a rename or a removal is sure to outlast a
    // power cut only once the folder itself is synced.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = Sync(fd, FileStep::FolderSync);
    ::close(fd);
    if (result == 0)
        Record(DiskOperation::FolderSync, folder);
    return result;
}

// A folder sync that fails after the name changed leaves the change made.
WriteResult InPlace(const std::string& path)
{
    WriteResult result;
    result.folderSyncError = SyncFolder(FolderOf(path));
    return result;
}

// Returns the descriptor, or the errno made negative so that one int carries both.
int CreateTemporary(const std::string& path, std::string& tempPath)
{
    static std::atomic<unsigned> counter{0};
    if (const int fault = InjectedFault(FileStep::Create))
        return -fault;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The counter moves on with each attempt, so a name left behind by an earlier process with
        // the same id is passed over. O_EXCL refuses a name that exists, so no other file is
        // opened for writing.
        tempPath = path + TEMP_MARK + std::to_string(::getpid()) + "." + std::to_string(counter++);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            Record(DiskOperation::Create, tempPath);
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
    return error == ELOOP || error == ENXIO ? ReadStatus::NotAFile : ReadStatus::Unreadable;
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
            // Zero bytes means the end of the file and leaves error at 0, by which ReadOpenFile
            // tells a file that shrank from a read that failed.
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
    // The descriptor is examined, not the name, so the checks hold for the very file that is read
    // even if the name changes hands meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = errno;
        result.status = ReadStatus::Unreadable;
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadStatus::NotAFile;
        return;
    }
    // Set before the size is judged, so a file of the wrong size can still be recognised by
    // RemoveFileIfUnchanged.
    result.identity = IdentityOf(info);
    if (static_cast<std::size_t>(info.st_size) != size) {
        result.status = ReadStatus::WrongSize;
        return;
    }
    result.bytes.resize(size);
    // The file may change after fstat: when 100 bytes are asked for, one cut to 60 ends ReadAll
    // early and one grown to 101 fails AtEnd. Both become WrongSize, and the bytes read so far are
    // dropped.
    const bool exact = ReadAll(fd, result.bytes, result.error) == size && AtEnd(fd);
    result.status = exact ? ReadStatus::Ok : result.error != 0 ? ReadStatus::Unreadable : ReadStatus::WrongSize;
    if (!exact)
        result.bytes.clear();
}

int WriteAll(int fd, const std::string& tempPath, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take less than it is given, so the rest is offered again. With 10 bytes and a
        // hook that cuts the first length to 4, the next round offers the remaining 6, and each
        // piece is recorded separately.
        std::size_t length = bytes.size() - done;
        if (const int fault = InjectedFault(FileStep::Write, &length))
            return fault;
        const ssize_t written = ::write(fd, bytes.data() + done, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        // Without this, a write that takes nothing would be repeated for ever.
        if (written == 0)
            return EIO;
        Record(DiskOperation::Write, tempPath, {}, bytes.subspan(done, static_cast<std::size_t>(written)));
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

// What a name holds before it is replaced: 0 to go ahead, else why it is left alone.
int CheckReplaceable(const std::string& path, struct stat& old, bool& exists)
{
    // lstat looks at the name itself, so a link is seen as a link. The codes for the file types
    // below are picked here for Describe to put into words. old has meaning only when exists is
    // true.
    exists = ::lstat(path.c_str(), &old) == 0;
    if (!exists)
        return errno == ENOENT ? 0 : errno;
    if (S_ISLNK(old.st_mode))
        return ELOOP;
    if (S_ISDIR(old.st_mode))
        return EISDIR;
    if (S_ISFIFO(old.st_mode))
        return ESPIPE;
    if (!S_ISREG(old.st_mode))
        return ENXIO;
    // the replace needs only the folder's permission; the file's own bits still count
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

// The new file keeps the old one's permission bits, and its owner where we may set it.
void TakeOver(int fd, const struct stat& old)
{
    ::fchmod(fd, old.st_mode & 07777);
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // only root may give a file away: the new file stays the user's own
    }
}

bool ProcessAlive(const std::string& pidText)
{
    char* end = nullptr;
    const long pid = std::strtol(pidText.c_str(), &end, 10);
    if (end == pidText.c_str() || pid <= 0)
        return false;
    // Signal 0 is not delivered; it only asks whether the process exists, and EPERM means that it
    // does, under another user. Zero and negative numbers would address groups of processes, so
    // they were turned away above.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

const char* StepName(FileStep step)
{
    switch (step) {
    case FileStep::Check: return "check";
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
    if (ok && folderSyncError != 0)
        return std::string("written, but the folder could not be synced: ") + std::strerror(folderSyncError);
    if (ok)
        return "written";
    if (failedStep == FileStep::Read)
        return std::string("kept as it was, since it could not be read at start-up") +
               (error != 0 ? std::string(": ") + std::strerror(error) : std::string());
    // CheckReplaceable gives these codes a meaning of its own, which strerror would miss: ESPIPE
    // stands for a pipe, and ENXIO for whatever else is not a regular file.
    if (failedStep == FileStep::Check) {
        switch (error) {
        case ELOOP: return "the name is a link, which is left alone";
        case EISDIR: return "the name is a folder, which is left alone";
        case ENXIO: return "the name is a device, which is left alone";
        case ESPIPE: return "the name is a pipe, which is left alone";
        case EACCES: return "the file is read-only, so it was not replaced";
        case EBUSY: return "another copy of the game keeps its files in this folder";
        default: return std::string("the file cannot be replaced: ") + std::strerror(error);
        }
    }
    return std::string(StepName(failedStep)) + " failed: " + std::strerror(error);
}

void SetFaultHook(FaultHook hook)
{
    Hook() = std::move(hook);
}

void SetOperationLog(OperationLog log)
{
    Log() = std::move(log);
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    // A missing name gives false here and in HoldsOtherThanAFile too, so the two are not
    // opposites.
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool HoldsOtherThanAFile(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

ReadResult ReadExact(const std::string& path, std::size_t size)
{
    ReadResult result;
    // a device is not even opened: opening one can have effects of its own
    if (HoldsOtherThanAFile(path)) {
        result.status = ReadStatus::NotAFile;
        return result;
    }
    // O_NONBLOCK keeps a FIFO that took the name meanwhile from blocking the open
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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
    struct stat old {};
    bool exists = false;
    if (const int refusal = CheckReplaceable(path, old, exists))
        return Failure(FileStep::Check, refusal);

    std::string tempPath;
    const int fd = CreateTemporary(path, tempPath);
    if (fd < 0)
        return Failure(FileStep::Create, -fd);
    // Done while the file is still empty, so the bytes arrive under the old file's permissions.
    if (exists)
        TakeOver(fd, old);

    // A failure between the creation and the rename ends here: the temporary goes and path keeps
    // what it had. error is passed by value, so close and unlink cannot disturb it through errno.
    // After CloseWritten the descriptor is gone, hence stillOpen.
    auto abandon = [&](FileStep step, int error, bool stillOpen) {
        if (stillOpen)
            ::close(fd);
        ::unlink(tempPath.c_str());
        return Failure(step, error);
    };
    if (const int error = WriteAll(fd, tempPath, bytes))
        return abandon(FileStep::Write, error, true);
    // The bytes must reach the disk before the new name does; otherwise a power cut could leave
    // path naming a file whose contents are missing.
    if (const int error = Sync(fd, FileStep::Sync))
        return abandon(FileStep::Sync, error, true);
    Record(DiskOperation::FileSync, tempPath);
    if (const int error = CloseWritten(fd))
        return abandon(FileStep::Flush, error, false);
    if (const int error = InjectedFault(FileStep::Rename); error != 0 || ::rename(tempPath.c_str(), path.c_str()) != 0)
        return abandon(FileStep::Rename, error != 0 ? error : errno, false);
    Record(DiskOperation::Rename, tempPath, path);
    return InPlace(path);
}

WriteResult RemoveFile(const std::string& path)
{
    if (const int error = InjectedFault(FileStep::Remove))
        return Failure(FileStep::Remove, error);
    // A missing file counts as removed, and as nothing changed the folder is not synced.
    if (::unlink(path.c_str()) != 0)
        return errno == ENOENT ? WriteResult{} : Failure(FileStep::Remove, errno);
    Record(DiskOperation::Remove, path);
    return InPlace(path);
}

RemoveResult RemoveFileIfUnchanged(const std::string& path, const FileIdentity& read)
{
    if (const int fault = InjectedFault(FileStep::Check))
        return {Failure(FileStep::Check, fault), false};
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0)
        return {errno == ENOENT ? WriteResult{} : Failure(FileStep::Remove, errno), false};
    // ReplaceFile moves another file, with an inode of its own, over the name, and that is what
    // this notices. Only the identity is compared, not the contents. A link or a folder that took
    // the name counts as replaced too.
    if (!S_ISREG(now.st_mode) || IdentityOf(now) != read)
        return {WriteResult{}, true};
    return {RemoveFile(path), false};
}

WriteResult SetAside(const std::string& path, const std::string& suffix, std::string& keptAs)
{
    for (int attempt = 1; attempt < 100; ++attempt) {
        // With the suffix ".bad", "save" becomes "save.bad", then "save.bad.2" and so on up to
        // "save.bad.99". After a failure keptAs still holds the last name tried, so it counts only
        // when the result is ok.
        keptAs = path + suffix + (attempt == 1 ? std::string() : "." + std::to_string(attempt));
        if (const int fault = InjectedFault(FileStep::Rename))
            return Failure(FileStep::Rename, fault);
        int moved = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, keptAs.c_str(), RENAME_NOREPLACE);
        // file systems that cannot refuse to replace: look first
        struct stat taken {};
        // EINVAL is the answer of a file system without RENAME_NOREPLACE. A plain rename follows
        // only when lstat finds the new name free; otherwise errno becomes EEXIST, which sends the
        // loop on to the next name.
        if (moved != 0 && errno == EINVAL && ::lstat(keptAs.c_str(), &taken) != 0 && errno == ENOENT)
            moved = ::rename(path.c_str(), keptAs.c_str());
        else if (moved != 0 && errno == EINVAL)
            errno = EEXIST;
        if (moved == 0) {
            Record(DiskOperation::Rename, path, keptAs);
            return InPlace(path);
        }
        if (errno != EEXIST)
            return Failure(FileStep::Rename, errno);
    }
    return Failure(FileStep::Rename, EEXIST);
}

int FolderWriteError(const std::string& folder)
{
    // Creating an entry takes both write and search permission on the folder.
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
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
        if (!name.starts_with(prefix) || ::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        // a temporary is named after the process writing it
        const std::string owner = name.substr(prefix.size(), name.find('.', prefix.size()) - prefix.size());
        // For game.dat.zandrel-tmp.4711.0 the owner is 4711. A live owner, this process included,
        // may still be writing and keeps its file; text that is no process id counts as dead.
        if (!ProcessAlive(owner) && ::unlink(full.c_str()) == 0)
            Record(DiskOperation::Remove, full);
    }
    ::closedir(dir);
}

FolderLock::FolderLock(const std::string& folder)
{
    // flock belongs to the open descriptor, so a second open of the folder would be refused even
    // within this process. The map finds the earlier lock by identity, so two spellings of one
    // folder share it, and its weak pointers do not keep a lock alive.
    static std::map<FileIdentity, std::weak_ptr<const int>> held;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    std::weak_ptr<const int>& holder = held[IdentityOf(info)];
    if (const auto shared = holder.lock()) {
        ::close(fd);
        descriptor = shared;
        state = State::Held;
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close can change it. EWOULDBLOCK means that the lock is taken;
        // another error means that it could not be tried.
        state = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unsupported;
        ::close(fd);
        return;
    }
    // The deleter runs when the last FolderLock sharing the descriptor is gone, and closing it
    // releases the lock, so a later FolderLock has to ask for it anew.
    descriptor = std::shared_ptr<const int>(new int(fd), [](const int* owned) {
        ::close(*owned);
        delete owned;
    });
    holder = descriptor;
    state = State::Held;
}

}  // namespace fileops
