// SPDX-License-Identifier: GPL-3.0-or-later
// Every write the program makes, recorded change by change as the file operations
// make them, and cut by a power failure after each change under the conservative
// model of PowerCutModel. Every folder a cut may leave must read back, through the
// program's own readers, as the old files or the new, never anything else and
// never neither, and as the new once the write has reported success.

#include "tests/storage/PowerCutModel.h"
#include "tests/storage/Scenarios.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Recording {
    std::vector<fileops::DiskOperation> changes;
    bool succeeded = false;
};

// piece > 0 makes the program write in pieces of that many bytes, so that each
// piece can be lost on its own
Recording Record(const WriteScenario& scenario, std::size_t piece)
{
    TempFolder folder;
    Lay(folder, scenario.before);
    Recording recording;
    fileops::SetOperationLog([&recording](const fileops::DiskOperation& change) { recording.changes.push_back(change); });
    fileops::SetFaultHook([piece](fileops::FileStep step, std::size_t* length) {
        if (step == fileops::FileStep::Write && piece > 0)
            *length = std::min(*length, piece);
        return 0;
    });
    StoredFiles files(folder.path.string());
    recording.succeeded = scenario.write(files);
    fileops::SetFaultHook(nullptr);
    fileops::SetOperationLog(nullptr);
    return recording;
}

PowerCutModel::Folder Durable(const FileState& state)
{
    PowerCutModel::Folder folder;
    for (const auto& [name, content] : state)
        if (content)
            folder[name] = *content;
    return folder;
}

// What the program reads from name: a record re-encoded from what its reader
// accepted, a refused one as its bytes, any other file as its bytes.
std::optional<std::vector<std::uint8_t>> ReadBack(const TempFolder& folder, const std::string& name)
{
    // taken first: a reader sets a refused file aside
    const auto raw = Current(folder, name);
    StoredFiles files(folder.path.string());
    if (name == SAVED_GAME_FILE) {
        Quindle game;
        return files.LoadSavedGame(game) == LoadResult::Loaded ? Bytes(EncodeGame(game)) : raw;
    }
    if (name == LAST_PLAYERS_FILE) {
        InputNameBuffer buffer;
        return files.LoadLastPlayers(buffer) == LoadResult::Loaded ? Bytes(EncodeNames(buffer)) : raw;
    }
    if (name == HALL_OF_FAME_FILE) {
        HiScore table;
        return files.LoadHallOfFame(table) == LoadResult::Loaded ? Bytes(EncodeHiScore(table)) : raw;
    }
    return raw;
}

struct Figures {
    long built = 0;
    long checked = 0;
    long wrong = 0;
};

Figures CutEverywhere(const WriteScenario& scenario, const Recording& recording)
{
    Figures figures;
    std::set<PowerCutModel::Folder> seen;
    PowerCutModel model(Durable(scenario.before));
    for (std::size_t issued = 0; issued <= recording.changes.size(); ++issued) {
        if (issued > 0)
            model.Issue(recording.changes[issued - 1]);
        const bool reported = recording.succeeded && issued == recording.changes.size();
        figures.built += model.ForEachCut([&](const PowerCutModel::Folder& left) {
            if (!seen.insert(left).second && !reported)
                return;
            ++figures.checked;
            TempFolder folder;
            for (const auto& [name, content] : left)
                WriteBytes(folder / name, content);
            for (const auto& [name, before] : scenario.before) {
                const auto& after = scenario.after.at(name);
                const auto now = ReadBack(folder, name);
                const bool valid = reported ? now == after : now == before || now == after;
                if (!valid) {
                    ++figures.wrong;
                    if (figures.wrong <= 3)
                        ADD_FAILURE() << scenario.name << ": a cut after change " << issued << " of "
                                      << recording.changes.size() << " leaves " << name << " "
                                      << (now == before ? std::string("as it was, though the write had reported success")
                                          : now ? std::to_string(now->size()) + " bytes, neither its old nor its new version"
                                                : std::string("missing, neither its old nor its new version"));
                }
            }
        });
    }
    return figures;
}

TEST(PowerCut, EveryCutLeavesTheOldFilesOrTheNew)
{
    long wrong = 0;
    for (const std::size_t piece : {std::size_t{0}, std::size_t{128}})
        for (const WriteScenario& scenario : AllWrites()) {
            const Recording recording = Record(scenario, piece);
            ASSERT_TRUE(recording.succeeded) << scenario.name;
            ASSERT_FALSE(recording.changes.empty()) << scenario.name;
            const Figures figures = CutEverywhere(scenario, recording);
            wrong += figures.wrong;
            std::printf("power cut, %s%s: %zu changes, %ld states built, %ld checked, %ld wrong\n",
                        scenario.name.c_str(), piece > 0 ? ", written in pieces of 128 bytes" : "",
                        recording.changes.size(), figures.built, figures.checked, figures.wrong);
        }
    EXPECT_EQ(wrong, 0);
}

// The model itself: a replace without the file's fsync can leave the name holding
// an empty or torn file, and one without the folder's fsync can lose the rename.
TEST(PowerCut, TheModelFindsTheCutsAProtocolWithoutItsSyncsSuffers)
{
    using Op = fileops::DiskOperation;
    const std::vector<std::uint8_t> oldBytes = {1, 2, 3, 4}, newBytes = {5, 6, 7, 8};
    const Op create{Op::Create, "d/f.tmp", {}, {}}, write{Op::Write, "d/f.tmp", {}, newBytes},
        fileSync{Op::FileSync, "d/f.tmp", {}, {}}, rename{Op::Rename, "d/f.tmp", "d/f", {}},
        folderSync{Op::FolderSync, "d", {}, {}};
    const auto leaves = [&](const std::vector<Op>& changes) {
        PowerCutModel model({{"f", oldBytes}});
        std::set<std::vector<std::uint8_t>> seen;
        for (const Op& change : changes) {
            model.Issue(change);
            model.ForEachCut([&seen](const PowerCutModel::Folder& left) {
                seen.insert(left.contains("f") ? left.at("f") : std::vector<std::uint8_t>{9});
            });
        }
        return seen;
    };
    using Seen = std::set<std::vector<std::uint8_t>>;
    EXPECT_EQ(leaves({create, write, fileSync, rename, folderSync}), (Seen{oldBytes, newBytes}));
    const Seen withoutFileSync = leaves({create, write, rename, folderSync});
    EXPECT_TRUE(withoutFileSync.contains({}));
    EXPECT_TRUE(withoutFileSync.contains({5, 6}));
    EXPECT_TRUE(withoutFileSync.contains({0, 0, 0, 0}));
    // without the folder's fsync the last cut may still find the old file
    PowerCutModel unsynced({{"f", oldBytes}});
    for (const Op& change : {create, write, fileSync, rename})
        unsynced.Issue(change);
    Seen last;
    bool bothNames = false;
    unsynced.ForEachCut([&](const PowerCutModel::Folder& left) {
        last.insert(left.at("f"));
        // the rename reached the disk before the temporary's creation did
        bothNames = bothNames || (left.contains("f.tmp") && left.at("f") == newBytes);
    });
    EXPECT_EQ(last, (Seen{oldBytes, newBytes}));
    EXPECT_TRUE(bothNames);
}

}  // namespace
