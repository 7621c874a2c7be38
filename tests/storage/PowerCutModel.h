// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileOps.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// What a power cut may leave of one folder, under the most conservative model of
// the crash-consistency literature (the abstract persistence model with no
// ordering between operations that no fsync orders):
// - a file's appended data is durable only once that file has been fsynced;
//   until then each write may be lost, torn to a prefix, or present in size with
//   zeros in place of its bytes, each write independently of the others;
// - a name made, renamed or removed is durable only once its folder has been
//   fsynced; until then each such change may be undone, independently of the
//   others and of the data (a rename may persist before the data it names);
// - the name changes that did persist may have reached the disk in any order,
//   since no fsync orders them (a rename before the creation of its source).
class PowerCutModel {
public:
    // a folder's names and contents, all durable
    using Folder = std::map<std::string, std::vector<std::uint8_t>>;

    explicit PowerCutModel(const Folder& durable);

    // the program makes one more change to the disk
    void Issue(const fileops::DiskOperation& operation);

    // Calls visit with every folder a power cut at this moment may leave; returns
    // how many it built (the same folder may come from several choices and orders).
    long ForEachCut(const std::function<void(const Folder&)>& visit) const;

private:
    struct Pending {
        enum Kind { Name, Append, Rename, Unlink } kind;
        std::string name;
        std::string target;
        int inode = 0;
        std::size_t offset = 0;
        std::vector<std::uint8_t> bytes;
    };
    enum AppendFate { Lost, Torn, Zeros, Whole };
    static constexpr int APPEND_FATES = 4;

    void MakeDurable(const std::function<bool(const Pending&)>& which);
    static void ApplyName(const Pending& change, std::map<std::string, int>& names);
    static void ApplyData(const Pending& change, AppendFate fate, std::map<int, std::vector<std::uint8_t>>& data);

    std::map<std::string, int> durableNames;
    std::map<int, std::vector<std::uint8_t>> durableData;
    std::map<std::string, int> liveNames;  // what the running program sees
    std::map<int, std::size_t> liveSize;
    std::vector<Pending> pending;
    int nextInode = 0;
};
