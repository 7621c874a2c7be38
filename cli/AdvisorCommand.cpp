// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/AdvisorCommand.h"

#include "advisor/AdviceWords.h"
#include "advisor/Advisor.h"
#include "advisor/Calibration.h"
#include "advisor/Simulation.h"
#include "advisor/Strength.h"
#include "cli/TableCache.h"
#include "platform/FileOps.h"
#include "storage/Records.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

namespace {

// Turns a command line into calls on the advisor code and prints what they return.
// RunAdvisorCommand picks the handler by the first word; the handlers read the other words through
// Options and Parse. Arguments, and for a hint the saved game, are checked before TableCache::Load
// is called, so a mistake never costs the solving of the table. Complaints go to err and results
// to out, so the output can be read by another program.
constexpr char USAGE[] =
    "usage: zandrel-advisor optimum\n"
    "       zandrel-advisor simulate --mode 1|2|3 --games N --seed S [--player PLAYER]\n"
    "       zandrel-advisor hint --save FILE\n"
    "       zandrel-advisor calibrate --mode 2|3 --states K --games N --seed S\n"
    "       zandrel-advisor --help | --version\n"
    "optimum    the expected final total of best play in Single\n"
    "simulate   plays N games of one player; prints the average, then its standard error\n"
    "           (players: advisor, the default; greedy; the computer's strengths expert,\n"
    "           good and casual, whose whims are drawn from the seed)\n"
    "hint       the advice for the turn in a saved game, then the expected final total\n"
    "calibrate  the total a hint shows against the average of N games played on from\n"
    "           the same state, for K states at each of the start, middle and end of games\n";

constexpr char DESCRIPTION[] =
    "Best play for Zandrel from the command line.\n\n"
    "The table of best play is kept in $XDG_CACHE_HOME/zandrel (by default\n"
    "~/.cache/zandrel) and solved again when it is missing, damaged or stale.\n\n"
    "Options:\n"
    "  -h, --help     Displays this help.\n"
    "  -v, --version  Displays version information.\n";

// Returns the status as well as printing, so that a handler can complain and leave in one
// statement.
int Usage(std::ostream& err, const std::string& complaint)
{
    err << "zandrel-advisor: " << complaint << '\n' << USAGE;
    return USAGE_ERROR;
}

// Four decimals whatever the size, so 245.87 prints as "245.8700".
std::string Figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// Both bounds are allowed values. The whole text has to be the number: "12x" is refused because
// from_chars stops before its end, and so are an empty text, a leading space or plus sign, and a
// value too large for the type. A minus sign is refused for unsigned types.
template <typename Number>
std::optional<Number> Parse(const std::string& text, Number least, Number most)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

// "--name value" pairs, each name at most once and only from `allowed`
std::optional<std::map<std::string, std::string>> Options(const std::vector<std::string>& args,
                                                          const std::vector<std::string>& allowed)
{
    std::map<std::string, std::string> options;
    // Begins at 1 because args[0] is the command. A name without a value is refused: with
    // "simulate --mode", i is 1 and i + 1 equals the size. The value itself is not examined here.
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const bool known = std::find(allowed.begin(), allowed.end(), args[i]) != allowed.end();
        if (!known || i + 1 >= args.size() || options.count(args[i]) != 0)
            return std::nullopt;
        options[args[i]] = args[i + 1];
    }
    return options;
}

int Simulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto options = Options(args, {"--mode", "--games", "--seed", "--player"});
    // Options only refuses unknown, repeated and incomplete pairs, so the required names are
    // checked here; --player may be left out. The at() calls below rely on this check.
    if (!options || options->count("--mode") == 0 || options->count("--games") == 0 || options->count("--seed") == 0)
        return Usage(err, "simulate needs --mode, --games and --seed");
    const auto mode = Parse<int>(options->at("--mode"), SINGLE_MODE, TRIPLE_MODE);
    const auto games = Parse<int>(options->at("--games"), 1, 100000000);
    const auto seed = Parse<std::uint32_t>(options->at("--seed"), 0, UINT32_MAX);
    const std::string player = options->count("--player") != 0 ? options->at("--player") : "advisor";
    if (!mode)
        return Usage(err, "the mode is 1, 2 or 3");
    if (!games || !seed)
        return Usage(err, "the games are a count from 1, the seed a number from 0 to 4294967295");
    // the advisor plays as Expert does
    const std::map<std::string, Strength> strengths{{"advisor", Strength::Expert},
                                                    {"expert", Strength::Expert},
                                                    {"good", Strength::Good},
                                                    {"casual", Strength::Casual}};
    if (player != "greedy" && strengths.count(player) == 0)
        return Usage(err, "the player is advisor, greedy, expert, good or casual");
    SimulationResult result;
    if (player == "greedy") {
        // The leading :: picks the library function; without it the name would mean the handler it
        // stands in.
        result = ::Simulate(GreedyPlayer(), *mode, *games, *seed);
    } else {
        const Strength strength = strengths.at(player);
        // only Expert needs the table
        std::optional<SingleTable> table;
        // Declared after the table, so it is destroyed before it and the table outlives the
        // advisor built from it.
        std::optional<Advisor> advisor;
        // emplace returns a reference to the table now held in the optional, so the advisor is
        // built from that lasting object and not from a temporary.
        if (PlaysByTheTable(strength))
            advisor.emplace(table.emplace(TableCache::Load()));
        // The player lives until the end of the full expression, so for the whole simulation.
        // Strengths that do not play by the table get a null advisor. The one seed goes both to
        // the player and to the simulation.
        result = ::Simulate(*StrengthPlayer(strength, advisor ? &*advisor : nullptr, *seed), *mode, *games, *seed);
    }
    out << Figure(result.average) << '\n' << Figure(result.standardError) << '\n';
    return 0;
}

// The advice on one line ("throw", "keep" and the kept dice's places 1 to 5 in
// board order, or "enter", the column and the row), then the expected total.
int Hint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto options = Options(args, {"--save"});
    if (!options || options->count("--save") == 0)
        return Usage(err, "hint needs --save FILE");
    const std::string& path = options->at("--save");
    // Only a successful read is decoded, as || stops at the first failure. Either failure gives
    // the same message and status 1, since the arguments themselves were well formed.
    const fileops::ReadResult read = fileops::ReadExact(path, GAME_IMAGE_SIZE);
    Quindle game;
    if (read.status != fileops::ReadStatus::Ok || !DecodeGame(read.bytes, game)) {
        err << "zandrel-advisor: " << path << " is not a saved game that can be read\n";
        return 1;
    }
    // Ties the turn in progress to the sheet of the player whose turn it is, so it has to come
    // before the advisor looks at the game.
    game.RestoreGame();
    const SingleTable table = TableCache::Load();
    const Advice advice = Advisor(table).Advise(game);
    switch (advice.step) {
    case Advice::Step::Throw: out << "throw"; break;
    case Advice::Step::Keep:
        out << "keep";
        // Places count from 1 in the output: dice 0 and 2 kept print as "keep 1 3".
        for (int i = 0; i < DICE_COUNT; ++i)
            if (advice.keep[static_cast<std::size_t>(i)])
                out << ' ' << i + 1;
        break;
    // The column is stored from 0 and printed from 1, while the row is printed by its label.
    case Advice::Step::Enter:
        out << "enter " << advice.col + 1 << ' ' << ROW_LABEL[static_cast<std::size_t>(advice.row)];
        break;
    }
    out << '\n' << Figure(advice.expectedTotal) << '\n';
    return 0;
}

// One line a state: mode, turn, throws made, the figure shown, the simulated average,
// its standard error and how far the figure lies from it in per cent.
int Calibrate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto options = Options(args, {"--mode", "--states", "--games", "--seed"});
    // Options lets through only these four names, each once, so a count of four means that none is
    // absent.
    if (!options || options->size() != 4)
        return Usage(err, "calibrate needs --mode, --states, --games and --seed");
    // Starts at DOUBLE_MODE, so Single is refused here although simulate accepts it.
    const auto mode = Parse<int>(options->at("--mode"), DOUBLE_MODE, TRIPLE_MODE);
    const auto states = Parse<int>(options->at("--states"), 1, 1000);
    const auto games = Parse<int>(options->at("--games"), 2, 10000000);
    const auto seed = Parse<std::uint32_t>(options->at("--seed"), 0, UINT32_MAX);
    if (!mode || !states || !games || !seed)
        return Usage(err, "the mode is 2 or 3, the states 1 to 1000, the games 2 or more, the seed a number");
    const SingleTable table = TableCache::Load();
    char line[160];
    // The widths match those of the row format below and have to change together with them, or the
    // columns no longer line up.
    std::snprintf(line, sizeof line, "%-5s %5s %7s %10s %12s %8s %9s\n", "mode", "turn", "throws", "shown",
                  "simulated", "s.e.", "off, %");
    out << line;
    for (const CalibrationRow& row : ::Calibrate(Advisor(table), *mode, *states, *games, *seed)) {
        // Deviation is a fraction and is turned into per cent here: 0.0123 prints as +1.23. The
        // forced sign tells a figure shown too high from one too low.
        std::snprintf(line, sizeof line, "%-5d %5d %7d %10.1f %12.1f %8.1f %+9.2f\n", row.mode, row.turn,
                      row.throwsMade, row.shown, row.simulated.average, row.simulated.standardError,
                      100.0 * row.Deviation());
        out << line;
    }
    return 0;
}

}  // namespace

// Expects the arguments without the program's name, so args[0] is the command. Help and version
// count only when they stand alone; "--help optimum" ends as an unknown command.
int RunAdvisorCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return Usage(err, "no command given");
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << USAGE << '\n' << DESCRIPTION;
        return 0;
    }
    if (args.size() == 1 && (args[0] == "--version" || args[0] == "-v")) {
        // The version is joined to the text as adjacent literals, so ZANDREL_VERSION has to be
        // defined as a quoted string.
        out << "zandrel-advisor " ZANDREL_VERSION "\n";
        return 0;
    }
    if (args[0] == "optimum") {
        if (args.size() != 1)
            return Usage(err, "optimum takes no arguments");
        out << Figure(TableCache::Load().Optimum()) << '\n';
        return 0;
    }
    if (args[0] == "calibrate")
        return Calibrate(args, out, err);
    if (args[0] == "simulate")
        return Simulate(args, out, err);
    if (args[0] == "hint")
        return Hint(args, out, err);
    return Usage(err, "unknown command " + args[0]);
}
