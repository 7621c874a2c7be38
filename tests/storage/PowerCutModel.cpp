// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/storage/PowerCutModel.h"

#include <algorithm>

namespace {

// Replays disk operations on one folder and lists what a power cut could leave of it. It keeps a
// live view, a durable view and a queue of pending changes between them: Issue updates the live
// view and queues the change, and a sync moves the matching changes into the durable view.
// ForEachCut applies choices of the pending changes to copies of the durable view. Names point to
// inode numbers and data is stored by inode, so a name and its bytes can persist separately. Paths
// are reduced to their last part.
std::string BaseName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

PowerCutModel::PowerCutModel(const Folder& durable)
{
    for (const auto& [name, bytes] : durable) {
        const int inode = nextInode++;
        durableNames[name] = liveNames[name] = inode;
        durableData[inode] = bytes;
        liveSize[inode] = bytes.size();
    }
}

void PowerCutModel::Issue(const fileops::DiskOperation& operation)
{
    using Op = fileops::DiskOperation;
    const std::string name = BaseName(operation.path);
    switch (operation.kind) {
    case Op::Create: {
        const int inode = nextInode++;
        liveNames[name] = inode;
        liveSize[inode] = 0;
        durableData[inode];  // the inode itself, empty, may be all that persists
        pending.push_back({Pending::Name, name, {}, inode, 0, {}});
        break;
    }
    case Op::Write: {
        // at throws if the name was neither in the starting folder nor created since.
        const int inode = liveNames.at(name);
        // The offset is the live size before this write: two writes of 128 bytes get offsets 0 and
        // 128, whichever of them persists.
        pending.push_back({Pending::Append, name, {}, inode, liveSize[inode], operation.bytes});
        liveSize[inode] += operation.bytes.size();
        break;
    }
    case Op::FileSync: {
        const int inode = liveNames.at(name);
        // Matching by inode finds the appends even after a rename. The file's own name change
        // stays pending.
        MakeDurable([inode](const Pending& change) { return change.kind == Pending::Append && change.inode == inode; });
        break;
    }
    case Op::Rename: {
        const std::string target = BaseName(operation.target);
        const int inode = liveNames.at(name);
        // Only the live view changes here; the durable names still point to the target's old
        // inode, which a cut can bring back.
        liveNames.erase(name);
        liveNames[target] = inode;
        pending.push_back({Pending::Rename, name, target, inode, 0, {}});
        break;
    }
    case Op::Remove:
        liveNames.erase(name);
        pending.push_back({Pending::Unlink, name, {}, 0, 0, {}});
        break;
    case Op::FolderSync:
        MakeDurable([](const Pending& change) { return change.kind != Pending::Append; });
        break;
    }
}

void PowerCutModel::MakeDurable(const std::function<bool(const Pending&)>& which)
{
    // Changes are applied in the order they were issued and erased only afterwards. Both functions
    // can be called for each change, since each ignores the kinds that belong to the other.
    for (const Pending& change : pending)
        if (which(change)) {
            ApplyName(change, durableNames);
            ApplyData(change, Whole, durableData);
        }
    std::erase_if(pending, which);
}

void PowerCutModel::ApplyName(const Pending& change, std::map<std::string, int>& names)
{
    switch (change.kind) {
    case Pending::Name: names[change.name] = change.inode; break;
    // If the rename is applied before the creation, there is no old name to erase, and the
    // creation then adds it: both names hold the inode. The inode check spares an old name that
    // now holds another file.
    case Pending::Rename:
        // the new name holds the inode whether or not its first name ever persisted
        if (auto old = names.find(change.name); old != names.end() && old->second == change.inode)
            names.erase(old);
        names[change.target] = change.inode;
        break;
    case Pending::Unlink: names.erase(change.name); break;
    case Pending::Append: break;
    }
}

void PowerCutModel::ApplyData(const Pending& change, AppendFate fate, std::map<int, std::vector<std::uint8_t>>& data)
{
    if (change.kind != Pending::Append || fate == Lost)
        return;
    std::vector<std::uint8_t>& bytes = data[change.inode];
    // A torn write keeps the first half, rounded down: 2 bytes of 4.
    const std::size_t length = fate == Torn ? change.bytes.size() / 2 : change.bytes.size();
    // The file only grows, and a gap left by a lost earlier write is filled with zeros. For Zeros
    // this is the whole effect.
    bytes.resize(std::max(bytes.size(), change.offset + length), 0);
    if (fate != Zeros)
        std::copy_n(change.bytes.begin(), length, bytes.begin() + static_cast<std::ptrdiff_t>(change.offset));
}

long PowerCutModel::ForEachCut(const std::function<void(const Folder&)>& visit) const
{
    // one digit per pending change: an append's fate, or whether a name change persisted
    std::vector<int> choice(pending.size(), 0);
    long built = 0;
    // With a creation, one append and a rename pending there are 2 * 4 * 2 = 16 choices. The 4 in
    // which both name changes persist are visited in two orders, giving 20 folders. With nothing
    // pending, the durable folder is visited once.
    for (;;) {
        // the data of each inode lies apart from every name, so only the names' order counts
        std::map<int, std::vector<std::uint8_t>> data = durableData;
        std::vector<std::size_t> persisted;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (pending[i].kind == Pending::Append)
                ApplyData(pending[i], static_cast<AppendFate>(choice[i]), data);
            else if (choice[i] == 1)
                persisted.push_back(i);
        }
        // next_permutation reaches all orders only from a sorted start, which the ascending
        // indices provide.
        do {
            std::map<std::string, int> names = durableNames;
            for (const std::size_t i : persisted)
                ApplyName(pending[i], names);
            Folder folder;
            for (const auto& [name, inode] : names)
                folder[name] = data[inode];
            visit(folder);
            ++built;
        } while (std::next_permutation(persisted.begin(), persisted.end()));

        // Counts up like an odometer: a digit that reaches its base returns to 0 and carries to
        // the next. A carry past the last digit means that all choices were visited.
        std::size_t digit = 0;
        for (; digit < pending.size(); ++digit) {
            const int base = pending[digit].kind == Pending::Append ? APPEND_FATES : 2;
            if (++choice[digit] < base)
                break;
            choice[digit] = 0;
        }
        if (digit == pending.size())
            return built;
    }
}
