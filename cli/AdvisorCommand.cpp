// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/AdvisorCommand.h"

#include "advisor/AdviceWords.h"
#include "advisor/Advisor.h"
#include "advisor/Simulation.h"
#include "advisor/Strength.h"
#include "platform/FileOps.h"
#include "storage/Records.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

namespace {

constexpr char USAGE[] =
    "usage: zandrel-advisor optimum\n"
    "       zandrel-advisor simulate --mode 1|2|3 --games N --seed S [--player PLAYER]\n"
    "       zandrel-advisor hint --save FILE\n"
    "optimum   the expected final total of best play in Single\n"
    "simulate  plays N games of one player; prints the average, then its standard error\n"
    "          (players: advisor, the default; greedy; the computer's strengths expert,\n"
    "          good and casual, whose whims are drawn from the seed)\n"
    "hint      the advice for the turn in a saved game, then the expected final total\n";

int Usage(std::ostream& err, const std::string& complaint)
{
    err << "zandrel-advisor: " << complaint << '\n' << USAGE;
    return USAGE_ERROR;
}

std::string Figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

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
        result = ::Simulate(GreedyPlayer(), *mode, *games, *seed);
    } else {
        const Strength strength = strengths.at(player);
        // only Expert needs the table solved
        std::optional<SingleTable> table;
        std::optional<Advisor> advisor;
        if (PlaysByTheTable(strength))
            advisor.emplace(table.emplace());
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
    const fileops::ReadResult read = fileops::ReadExact(path, GAME_IMAGE_SIZE);
    Quindle game;
    if (read.status != fileops::ReadStatus::Ok || !DecodeGame(read.bytes, game)) {
        err << "zandrel-advisor: " << path << " is not a saved game that can be read\n";
        return 1;
    }
    game.RestoreGame();
    const SingleTable table;
    const Advice advice = Advisor(table).Advise(game);
    switch (advice.step) {
    case Advice::Step::Throw: out << "throw"; break;
    case Advice::Step::Keep:
        out << "keep";
        for (int i = 0; i < DICE_COUNT; ++i)
            if (advice.keep[static_cast<std::size_t>(i)])
                out << ' ' << i + 1;
        break;
    case Advice::Step::Enter:
        out << "enter " << advice.col + 1 << ' ' << ROW_LABEL[static_cast<std::size_t>(advice.row)];
        break;
    }
    out << '\n' << Figure(advice.expectedTotal) << '\n';
    return 0;
}

}  // namespace

int RunAdvisorCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return Usage(err, "no command given");
    if (args[0] == "optimum") {
        if (args.size() != 1)
            return Usage(err, "optimum takes no arguments");
        out << Figure(SingleTable().Optimum()) << '\n';
        return 0;
    }
    if (args[0] == "simulate")
        return Simulate(args, out, err);
    if (args[0] == "hint")
        return Hint(args, out, err);
    return Usage(err, "unknown command " + args[0]);
}
