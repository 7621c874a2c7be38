// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls of a save and of closing, as strace sees them: every file goes to a
// temporary beside it, which is written, synced and renamed over the file's name, and
// then the folder is synced, so that a power cut leaves the old file or the new one.
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <sys/wait.h>

namespace {

// A path in the folder by its name, "." for the folder itself and "NAME~" for a
// temporary of NAME; empty for anything else.
std::string InFolder(const std::string& path, const std::string& folder)
{
    if (path == folder)
        return ".";
    if (!path.starts_with(folder + "/"))
        return {};
    const std::string name = path.substr(folder.size() + 1);
    const auto temporary = name.find(".zandrel-tmp.");
    return temporary == std::string::npos ? name : name.substr(0, temporary) + "~";
}

// The calls of the trace that touch the folder, in short ("write Zandrel.sav~",
// "fsync .", "rename Zandrel.sav~ Zandrel.sav"), with the session's step marks
// ("step save"); a run of writes to one file counts once.
std::vector<std::string> FolderCalls(const std::string& trace, const std::string& folder)
{
    // the writer's thread is traced too: its lines start with its id
    static const std::regex write(R"re(^(?:\d+ +)?write\(\d+<([^>]*)>, "(.*?)"(\.\.\.)?, \d+\)\s+= \d+)re");
    static const std::regex sync(R"re(^(?:\d+ +)?f(?:data)?sync\(\d+<([^>]*)>\)\s+= 0)re");
    static const std::regex rename(R"re(^(?:\d+ +)?rename(?:at2?)?\((?:[^"]*)"([^"]*)", (?:[^"]*)"([^"]*)".*\)\s+= 0)re");
    static const std::regex mark(R"re(^zandrel-step (\w+)\\n$)re");
    std::vector<std::string> calls;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        std::string call;
        if (std::regex_search(line, m, write)) {
            std::smatch step;
            const std::string text = m[2];
            if (std::regex_match(text, step, mark))
                call = "step " + step[1].str();
            else if (const std::string name = InFolder(m[1], folder); !name.empty())
                call = "write " + name;
        } else if (std::regex_search(line, m, sync)) {
            if (const std::string name = InFolder(m[1], folder); !name.empty())
                call = "fsync " + name;
        } else if (std::regex_search(line, m, rename)) {
            const std::string from = InFolder(m[1], folder);
            const std::string to = InFolder(m[2], folder);
            if (!from.empty() || !to.empty())
                call = "rename " + from + " " + to;
        }
        if (!call.empty() && (calls.empty() || call != calls.back() || !call.starts_with("write ")))
            calls.push_back(call);
    }
    return calls;
}

std::vector<std::string> DurableReplace(const std::string& name)
{
    return {"write " + name + "~", "fsync " + name + "~", "rename " + name + "~ " + name, "fsync ."};
}

TEST(SystemCalls, EachFileIsWrittenSyncedRenamedAndItsFolderSyncedInThatOrder)
{
    if (std::system("strace -V > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed";
    TempFolder game;
    TempFolder work;
    const std::string folder = std::filesystem::canonical(game.path).string();
    const std::string trace = work / "trace";
    const std::string errors = work / "errors";
    // the leak checker cannot run under a tracer
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen strace -f -qq -y -s 100 "
                                "-e trace=write,fsync,fdatasync,rename,renameat,renameat2 -o '" +
                                trace + "' '" SAVE_AND_CLOSE "' '" + folder + "' > /dev/null 2> '" + errors + "'";
    const int status = std::system(command.c_str());
    const auto bytes = ReadBytes(errors);
    const std::string errorText(bytes.begin(), bytes.end());
    if (errorText.find("ptrace") != std::string::npos)
        GTEST_SKIP() << "strace cannot trace here: " << errorText;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errorText;

    const auto traced = ReadBytes(trace);
    const std::vector<std::string> calls = FolderCalls(std::string(traced.begin(), traced.end()), folder);
    const auto firstStep = std::find(calls.begin(), calls.end(), "step save");
    ASSERT_NE(firstStep, calls.end());
    std::vector<std::string> expected{"step save"};
    for (const std::vector<std::string>& part :
         // a saved game, then the record of its seats; a restore removes both
         {DurableReplace("Zandrel.sav"), DurableReplace("Zandrel.seats"), {"step restore", "fsync .", "fsync ."},
          {"step close"}, DurableReplace("Zandrel.sav"), DurableReplace("Zandrel.seats"), DurableReplace("Zandrel.dat"), DurableReplace("Zandrel.hs"), {"step closed"},
          // the history of games, closed with the window, takes its log into the file
          {"fsync Zandrel.history-wal", "fsync Zandrel.history"}})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(std::vector<std::string>(firstStep, calls.end()), expected);
}

}  // namespace
