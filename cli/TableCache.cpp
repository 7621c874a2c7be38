// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TableCache.h"

#include "platform/FileOps.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

// Load returns the cached table if its image is read and accepted, and otherwise solves a new one
// and writes it back for the next run. Errors in making the folder or writing the file are passed
// over, so the caller gets a table either way.
std::string TableCache::Folder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // the folder named must be absolute to count; else the default, as for every program
    if (cache != nullptr && cache[0] == '/')
        return std::string(cache) + "/zandrel";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.cache/zandrel";
}

SingleTable TableCache::Load()
{
    const std::string path = Path();
    const fileops::ReadResult read = fileops::ReadExact(path, SingleTable::ImageSize());
    if (read.status == fileops::ReadStatus::Ok)
        if (std::optional<SingleTable> kept = SingleTable::FromImage(read.bytes))
            return std::move(*kept);
    SingleTable solved;
    std::error_code ignored;
    std::filesystem::create_directories(Folder(), ignored);
    // Replaces the mode rather than adding to it, which takes away any rights of group and others,
    // also on a folder that already existed.
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 ignored);
    const std::vector<std::uint8_t> image = solved.Image();
    fileops::ReplaceFile(path, image);
    return solved;
}
