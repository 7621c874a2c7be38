// SPDX-License-Identifier: GPL-3.0-or-later
// A long random session: the program is started again and again in one folder
// with a monkey at its frame, and ended by the monkey's own close or by a
// SIGTERM at a random event. After every run the three files must be valid to
// the program's readers, no sanitizer may have spoken, the hall of fame must
// hold every entry it held before (a Clear aside), and no fault the monkey saw
// may be in its journal. The same seed plays the same session.
//   monkey_run SESSION_PROGRAM [--events N] [--seed S] [--min-games G]
//              [--min-entries E] [--plant-fault] [--keep]
// N events in all (default 3000), S the seed (default 7); fewer than G finished
// games or E hall-of-fame entries is a failure too (default 0). --plant-fault has
// every run damage Zandrel.hs behind the program's back, which the monkey must
// report. --keep leaves the folder in place. Prints the figures; exits 0 only
// when there was no failure.

#include "storage/Records.h"
#include "storage/StoredFiles.h"
#include "tests/monkey/HallOfFameHistory.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string session;
    long events = 3000;
    std::uint32_t seed = 7;
    long minGames = 0;
    long minEntries = 0;
    bool plantFault = false;
    bool keep = false;
};

struct Figures {
    long events = 0;
    long runs = 0;
    long signalled = 0;
    long closedByMonkey = 0;
    long begun = 0;
    long games = 0;
    long turns = 0;
    long entries = 0;
    long clears = 0;
    long failures = 0;
};

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// what the program wrote on its error output, without the offscreen platform's
// notes on what it cannot do
std::string Remarks(const std::string& output)
{
    std::istringstream lines(output);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.find("This plugin does not support") == std::string::npos &&
            line.find("XDG_RUNTIME_DIR not set") == std::string::npos)
            kept += line + '\n';
    return kept;
}

class Session {
public:
    Session(Options given, fs::path work) : options(std::move(given)), folder(work / "folder"), logs(std::move(work))
    {
        fs::create_directories(folder);
        fs::create_directories(logs / "home");
        WriteModestHallOfFame();
    }

    void Run()
    {
        // a program that never starts would make no events: give up after a few
        for (int unstarted = 0; figures.events < options.events && unstarted < 3;) {
            ++figures.runs;
            const long before = figures.events;
            OneRun();
            unstarted = figures.events == before ? unstarted + 1 : 0;
        }
        if (figures.games < options.minGames)
            Fail("only " + std::to_string(figures.games) + " games finished, fewer than " + std::to_string(options.minGames));
        if (figures.entries < options.minEntries)
            Fail("only " + std::to_string(figures.entries) + " hall-of-fame entries, fewer than " +
                 std::to_string(options.minEntries));
    }

    const Figures& Result() const { return figures; }

private:
    void Fail(const std::string& what)
    {
        ++figures.failures;
        std::cerr << "run " << figures.runs << ": " << what << '\n';
    }

    void OneRun()
    {
        const fs::path journal = logs / "run.journal";
        const fs::path errors = logs / "run.stderr";
        fs::remove(journal);
        const long closeAfter = 500 + Below(5000);
        const bool signal = Below(3) != 0;
        // mostly in play, now and then while the monkey's close asks its question
        const long signalAt = signal ? 20 + Below(closeAfter + 200) : 0;
        const pid_t child = Start(closeAfter, signalAt, journal, errors);
        if (child < 0)
            return Fail("the program could not be started");
        const int status = Wait(child);
        const Figures before = figures;
        ReadJournal(journal);
        if (figures.signalled == before.signalled)
            ++figures.closedByMonkey;
        std::cout << "run " << figures.runs << ": close after " << closeAfter << ", SIGTERM at "
                  << (signal ? std::to_string(signalAt) : std::string("none")) << "; "
                  << figures.events - before.events << " events, " << (figures.signalled - before.signalled)
                  << " SIGTERM, " << figures.begun - before.begun << " games begun, " << figures.games - before.games
                  << " finished, " << figures.turns - before.turns << " turns, " << figures.entries - before.entries
                  << " entries, " << figures.clears - before.clears << " clears\n";
        const std::string said = Remarks(ReadText(errors));
        for (const char* sanitizer : {"Sanitizer", "runtime error"})
            if (said.find(sanitizer) != std::string::npos)
                Fail("a sanitizer reported:\n" + said);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Fail("the program ended with status " + std::to_string(status) + ":\n" + said);
        CheckFiles();
        if (figures.failures > 0 && options.keep)
            fs::copy_file(errors, logs / ("run-" + std::to_string(figures.runs) + ".stderr"),
                          fs::copy_options::overwrite_existing);
    }

    pid_t Start(long closeAfter, long signalAt, const fs::path& journal, const fs::path& errors)
    {
        const std::string seed = std::to_string(options.seed + static_cast<std::uint32_t>(figures.runs));
        const std::string close = std::to_string(closeAfter);
        const std::string signal = std::to_string(signalAt);
        const pid_t child = fork();
        if (child != 0)
            return child;
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        // what the monkey writes where a player may choose (the history's export) stays in the session's folder
        setenv("HOME", (logs / "home").c_str(), 1);
        // and so do its settings (the seats, the pace), which no other test must meet
        setenv("XDG_CONFIG_HOME", (logs / "config").c_str(), 1);
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) {
            dup2(err, STDERR_FILENO);
            dup2(err, STDOUT_FILENO);
        }
        execl(options.session.c_str(), options.session.c_str(), seed.c_str(), close.c_str(), signal.c_str(),
              journal.c_str(), options.plantFault ? "--plant-fault" : static_cast<char*>(nullptr),
              static_cast<char*>(nullptr));
        _exit(127);
    }

    int Wait(pid_t child)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(300);
        for (;;) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child)
                return status;
            if (Clock::now() > deadline) {
                Fail("the program did not close");
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                return 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void ReadJournal(const fs::path& journal)
    {
        std::istringstream lines(ReadText(journal));
        bool ended = false;
        clearedThisRun = false;
        for (std::string line; std::getline(lines, line);) {
            if (line == "begin")
                ++figures.begun;
            else if (line == "game")
                ++figures.games;
            else if (line == "entry")
                ++figures.entries;
            else if (line == "turn")
                ++figures.turns;
            else if (line == "signal")
                ++figures.signalled;
            else if (line == "clear") {
                ++figures.clears;
                clearedThisRun = true;
            } else if (line.starts_with("fail "))
                Fail(line.substr(5));
            else if (line.starts_with("end ")) {
                figures.events += std::stol(line.substr(4));
                ended = true;
            }
        }
        if (!ended)
            Fail("the program ended without its closing figures");
    }

    // After a run: the three files as the program reads them, nothing beside them but
    // the history of games and its log, and the hall of fame keeping what it held.
    void CheckFiles()
    {
        const std::set<std::string> allowed{SAVED_GAME_FILE,       SEAT_RECORD_FILE,      LAST_PLAYERS_FILE,
                                            HALL_OF_FAME_FILE,     "Zandrel.history",     "Zandrel.history-wal",
                                            "Zandrel.history-shm"};
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (!allowed.contains(name))
                Fail("a file beside the three: " + name);
        }
        InputNameBuffer names;
        const auto namesBytes = ReadFile(folder / LAST_PLAYERS_FILE);
        if (!namesBytes || !DecodeNames(*namesBytes, names))
            Fail("Zandrel.dat is missing or not valid");
        if (const auto saved = ReadFile(folder / SAVED_GAME_FILE)) {
            Quindle game;
            if (!DecodeGame(*saved, game))
                Fail("Zandrel.sav is not valid");
        }
        HiScore table;
        const auto tableBytes = ReadFile(folder / HALL_OF_FAME_FILE);
        if (!tableBytes || !DecodeHiScore(*tableBytes, table)) {
            Fail("Zandrel.hs is missing or not valid");
            return;
        }
        if (!KeepsEveryEntry(clearedThisRun ? HiScore{} : hallOfFame, table))
            Fail("Zandrel.hs lost an entry it held before");
        hallOfFame = table;
    }

    // A table of small scores that the monkey's games can enter, so that there
    // are entries of its own to keep.
    void WriteModestHallOfFame()
    {
        for (auto& mode : hallOfFame.Info)
            for (int place = 0; place < HS_PLACES; ++place) {
                mode[place].Score = static_cast<std::int16_t>(5 * (HS_PLACES - place));
                std::snprintf(mode[place].Name, NAME_SIZE, "Early %d", place);
            }
        const HiScoreImage image = EncodeHiScore(hallOfFame);
        std::ofstream(folder / HALL_OF_FAME_FILE, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }

    long Below(long n) { return std::uniform_int_distribution<long>(0, n - 1)(random); }

    Options options;
    fs::path folder;
    fs::path logs;
    std::mt19937 random{options.seed};
    Figures figures;
    HiScore hallOfFame;
    bool clearedThisRun = false;
};

std::optional<Options> ReadOptions(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    Options options;
    options.session = fs::absolute(argv[1]).string();
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--keep")
            options.keep = true;
        else if (option == "--events" && i + 1 < argc)
            options.events = std::atol(argv[++i]);
        else if (option == "--seed" && i + 1 < argc)
            options.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (option == "--min-games" && i + 1 < argc)
            options.minGames = std::atol(argv[++i]);
        else if (option == "--min-entries" && i + 1 < argc)
            options.minEntries = std::atol(argv[++i]);
        else if (option == "--plant-fault")
            options.plantFault = true;
        else
            return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: monkey_run SESSION_PROGRAM [--events N] [--seed S] [--min-games G] [--min-entries E]"
                     " [--plant-fault] [--keep]\n";
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "zandrel-monkey-XXXXXX").string();
    const fs::path work = mkdtemp(pattern.data());
    const Clock::time_point began = Clock::now();
    Session session(*options, work);
    session.Run();
    const Figures& f = session.Result();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - began).count();
    std::cout << "events " << f.events << ", runs " << f.runs << " (ended by SIGTERM " << f.signalled
              << ", closed by the monkey " << f.closedByMonkey << "), games started or restored " << f.begun
              << ", games finished " << f.games
              << ", turns ended on purpose " << f.turns << ", hall-of-fame changes that kept every entry " << f.entries
              << ", hall of fame cleared " << f.clears << ", failures "
              << f.failures << ", " << seconds << " s, seed " << options->seed << '\n';
    // the planted fault's failures are the ones expected
    if (options->keep || (f.failures > 0 && !options->plantFault))
        std::cout << "the folder and logs are kept in " << work << '\n';
    else
        fs::remove_all(work);
    return f.failures == 0 ? 0 : 1;
}
