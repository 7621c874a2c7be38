// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed again afterwards.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp writes the unique name over the six X characters in place, so it needs a
        // modifiable string and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "zandrel-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    // Access is restored first, since a test may have taken it away and remove_all could then not
    // empty the folder. The overloads taking an error code keep a failed clean-up from throwing
    // out of the destructor.
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    // Two copies would share one path, and the first to be destroyed would delete the folder under
    // the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that is absent or cannot be opened gives an empty vector, the same as an empty file.
// Stream buffer iterators keep whitespace bytes, which formatted reading would skip.
inline std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// the bytes of a record's image, as a file holds them
inline std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> image)
{
    return {image.begin(), image.end()};
}

// Lists the top level only, subfolders included, in whatever order the system returns.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// what the folder holds besides the history of games ("Zandrel.history") and its log
inline std::vector<std::string> FilesBesideTheHistoryIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names = FilesIn(folder);
    std::erase_if(names, [](const std::string& name) { return name.starts_with("Zandrel.history"); });
    return names;
}
