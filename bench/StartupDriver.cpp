// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the game and the floor program side by side, several times each, and
// prints the time from the start of the process to its first painted frame, its
// peak memory and what it costs while idle.
//   startup_driver GAME FLOOR [RUNS]
// Or ends two builds of the game by SIGTERM once their first frame is painted (at
// once and after a delay, while the table of best play is being solved) and prints
// the time each takes to end, side by side.
//   startup_driver --exit GAME OTHER_GAME [RUNS]

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Each measurement launches a program as a child with its standard output on a pipe. In the
// start-up mode Start reads the pipe to its end, joins the printed figures with the child's
// resource usage into a Run, and main reduces the runs to medians. The --exit mode waits for the
// word "painted" instead, sends SIGTERM and times the wait for the end. Both modes alternate the
// two programs run by run, so a slow drift in the machine's load falls on both, and keep one
// temporary folder for all runs, removed at the end.
struct Run {
    double startupMs = 0;
    double peakMb = 0;
    int idleTimerEvents = 0;
    double idleCpuMs = 0;
};

// CLOCK_MONOTONIC is one clock for the whole system, so a first-paint time taken in the child can
// be subtracted from a start time taken here. Setting the wall clock does not make it jump.
long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// the program started in the folder on the offscreen platform, its output on *output
pid_t Launch(const std::string& program, const std::string& folder, int* output)
{
    int out[2];
    if (pipe(out) != 0)
        std::exit(1);
    const pid_t child = fork();
    if (child == 0) {
        // Only standard output goes into the pipe. Standard error stays the driver's own, so
        // warnings of the program do not mix with the text that is parsed.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        // The child leaves by _exit, since exit would also flush the stdio buffers copied from the
        // driver by fork and so print the driver's pending text a second time.
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        // The folder has already been changed, so a relative program path is looked up from the
        // temporary folder; the paths given should be absolute. execl returns only when it fails.
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The driver has to give up its own copy of the write end, or the read loop in Start would
    // never see the end of the output.
    close(out[1]);
    *output = out[0];
    return child;
}

Run Start(const std::string& program, const std::string& folder)
{
    // Taken before the fork, so the start-up time includes creating the process and loading the
    // program.
    const long long started = MonotonicNs();
    int out[1];
    const pid_t child = Launch(program, folder, out);
    std::string text;
    char buffer[256];
    // Runs until end of file, which comes once the child's end of the pipe is closed. Reading
    // before waiting also keeps a child from blocking on a full pipe while the driver waits for
    // it.
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child; getrusage with RUSAGE_CHILDREN would give the
    // highest peak of all children so far, mixing game and floor.
    wait4(child, &status, 0, &usage);
    long long firstPaint = 0, cpuUs = 0;
    Run run;
    // The match starts at the first character, so other output ahead of the figures fails here, as
    // does a child that could not be executed and left the text empty.
    if (std::sscanf(text.c_str(), "first-paint-ns=%lld idle-timer-events=%d idle-cpu-us=%lld", &firstPaint,
                    &run.idleTimerEvents, &cpuUs) != 3) {
        std::fprintf(stderr, "%s printed no figures: %s\n", program.c_str(), text.c_str());
        std::exit(1);
    }
    run.startupMs = static_cast<double>(firstPaint - started) / 1e6;
    // Linux gives ru_maxrss in KiB, so 51200 becomes 50 MiB.
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.idleCpuMs = static_cast<double>(cpuUs) / 1000.0;
    return run;
}

// Takes a copy, so sorting leaves the caller's order alone. Needs at least one value; five values
// give the third smallest, four give the upper of the middle two.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// ms from the SIGTERM, sent `delayMs` after the program says its first frame is painted, to its end
double TimeToEnd(const std::string& program, const std::string& folder, int delayMs)
{
    int out = -1;
    const pid_t child = Launch(program, folder, &out);
    std::string text;
    char buffer[64];
    // The search comes before the read, so no further read can block once the word is there. It
    // covers all text so far, because the word may arrive split over two reads.
    for (ssize_t got; text.find("painted") == std::string::npos && (got = read(out, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    if (text.find("painted") == std::string::npos) {
        std::fprintf(stderr, "%s never said its frame was painted\n", program.c_str());
        std::exit(1);
    }
    if (delayMs > 0)
        usleep(static_cast<useconds_t>(delayMs) * 1000);
    const long long signalled = MonotonicNs();
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    const long long ended = MonotonicNs();
    // Closed only after the child has ended, so that anything it still prints while ending does
    // not meet a pipe without a reader.
    close(out);
    return static_cast<double>(ended - signalled) / 1e6;
}

int CompareEnds(const std::string& game, const std::string& other, int runs, const std::string& folder)
{
    std::printf("\n%-40s %12s %12s\n", "SIGTERM after the first frame, ms to end", "this build", "other build");
    for (const int delayMs : {0, 100}) {
        std::vector<double> mine, theirs;
        for (int i = 0; i < runs; ++i) {
            mine.push_back(TimeToEnd(game, folder, delayMs));
            theirs.push_back(TimeToEnd(other, folder, delayMs));
        }
        const std::string when = delayMs == 0 ? "at once" : "after " + std::to_string(delayMs) + " ms";
        std::printf("%-40s %12.1f %12.1f\n", (when + ", median").c_str(), Median(mine), Median(theirs));
        std::printf("%-40s %12.1f %12.1f\n", (when + ", most").c_str(), *std::max_element(mine.begin(), mine.end()),
                    *std::max_element(theirs.begin(), theirs.end()));
    }
    std::printf("(%d runs each, offscreen platform)\n", runs);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--exit") == 0) {
        char pattern[] = "/tmp/zandrel-exit-XXXXXX";
        // mkdtemp writes the final name over the X's, which is why the pattern is a writable array
        // and not a string literal.
        const std::string folder = mkdtemp(pattern);
        const int status = CompareEnds(argv[2], argv[3], argc > 4 ? std::atoi(argv[4]) : 9, folder);
        const std::string command = "rm -rf '" + folder + "'";
        return std::system(command.c_str()) == 0 ? status : 1;
    }
    if (argc < 3)
        return 2;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    char pattern[] = "/tmp/zandrel-startup-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    std::vector<Run> game, floor;
    for (int i = 0; i < runs; ++i) {
        game.push_back(Start(argv[1], folder));
        floor.push_back(Start(argv[2], folder));
    }
    // The pointer to member lets one function serve each of the double fields. idleTimerEvents is
    // an int and is reduced to its largest value below instead, so a single run with stray timers
    // shows.
    const auto median = [](const std::vector<Run>& all, double Run::*field) {
        std::vector<double> values;
        for (const Run& run : all)
            values.push_back(run.*field);
        return Median(values);
    };
    int gameTimers = 0, floorTimers = 0;
    for (const Run& run : game)
        gameTimers = std::max(gameTimers, run.idleTimerEvents);
    for (const Run& run : floor)
        floorTimers = std::max(floorTimers, run.idleTimerEvents);

    const double gameStart = median(game, &Run::startupMs), floorStart = median(floor, &Run::startupMs);
    const double gameMb = median(game, &Run::peakMb), floorMb = median(floor, &Run::peakMb);
    std::printf("\n%-34s %10s %10s %8s\n", "start-up (median of runs)", "game", "floor", "ratio");
    std::printf("%-34s %10.1f %10.1f %8.2f\n", "first painted frame, ms", gameStart, floorStart, gameStart / floorStart);
    std::printf("%-34s %10.1f %10.1f %8.2f\n", "peak memory, MiB", gameMb, floorMb, gameMb / floorMb);
    std::printf("%-34s %10d %10d\n", "timer events in 2 s idle (most)", gameTimers, floorTimers);
    std::printf("%-34s %10.2f %10.2f\n", "CPU in 2 s idle, ms", median(game, &Run::idleCpuMs),
                median(floor, &Run::idleCpuMs));
    std::printf("(%d runs each, offscreen platform)\n", runs);
    std::string command = "rm -rf '" + folder + "'";
    return std::system(command.c_str()) == 0 ? 0 : 1;
}
