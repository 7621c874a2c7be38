// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/SingleTable.h"
#include "cli/AdvisorCommand.h"
#include "storage/Records.h"
#include "tests/engine/DiceHelpers.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <cstdlib>

namespace {

// Runs the advisor's command line inside the test program and checks the exit status, the standard
// output and the error text of its commands. Command passes the arguments to RunAdvisorCommand
// with two string streams and packs what comes back, and Lines splits the output for tests that
// read figures from it. The hint tests write files into a temporary folder, one of them a game
// played up to its last turn. The strength test reads its expected figures from the README, so
// that document and the simulation have to agree.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Command(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunAdvisorCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// The newline is dropped, and a final newline adds no empty line: "a\nb\n" gives two entries. The
// tests that demand exactly one or two lines count on this.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(AdvisorCommand, RefusesBadArgumentsWithTheUsageAndStatusTwo)
{
    // Each entry breaks one rule: no command, an unknown one, a surplus word, a missing seed, a
    // mode above 3, no games, a count that is not a number, a negative seed, an unknown player, an
    // option given twice, an option without its value, and a hint without a proper --save. Keep a
    // new entry to a single mistake, or it no longer shows which check refused it.
    const std::vector<std::vector<std::string>> bad{
        {},
        {"best"},
        {"optimum", "now"},
        {"simulate"},
        {"simulate", "--mode", "2", "--games", "10"},
        {"simulate", "--mode", "4", "--games", "10", "--seed", "1"},
        {"simulate", "--mode", "1", "--games", "0", "--seed", "1"},
        {"simulate", "--mode", "1", "--games", "ten", "--seed", "1"},
        {"simulate", "--mode", "1", "--games", "10", "--seed", "-1"},
        {"simulate", "--mode", "1", "--games", "10", "--seed", "1", "--player", "nobody"},
        {"simulate", "--mode", "1", "--mode", "2", "--games", "10", "--seed", "1"},
        {"simulate", "--mode", "1", "--games", "10", "--seed"},
        {"hint"},
        {"hint", "--save"},
        {"hint", "--file", "Zandrel.sav"},
    };
    for (const auto& args : bad) {
        const Outcome run = Command(args);
        // The arguments are printed on failure because all entries share this line.
        EXPECT_EQ(run.status, USAGE_ERROR) << testing::PrintToString(args);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("usage: zandrel-advisor"), std::string::npos);
    }
}

TEST(AdvisorCommand, AnswersHelpAndVersionLikeTheGame)
{
    for (const std::string help : {"--help", "-h"}) {
        const Outcome run = Command({help});
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.err.empty());
        // rfind with position 0 can match only at the very start, so this is a test for a prefix:
        // the usage has to be the first thing printed.
        EXPECT_EQ(run.out.rfind("usage: zandrel-advisor optimum\n", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("-v, --version"), std::string::npos);
        EXPECT_NE(run.out.find("~/.cache/zandrel"), std::string::npos);
    }
    for (const std::string version : {"--version", "-v"}) {
        const Outcome run = Command({version});
        EXPECT_EQ(run.status, 0);
        // ZANDREL_VERSION has to be a string literal, since it is joined to its neighbours by
        // literal concatenation.
        EXPECT_EQ(run.out, "zandrel-advisor " ZANDREL_VERSION "\n");
    }
    // Help is an answer only when it stands alone; with a further word it counts as a usage error.
    EXPECT_EQ(Command({"--help", "optimum"}).status, USAGE_ERROR);
}

// The table is kept in the cache folder and read back by the next call; one found
// damaged or of another solving is solved again and replaced.
TEST(AdvisorCommand, KeepsTheTableInTheCacheFolderAndSolvesAgainOneThatIsDamagedOrStale)
{
    TempFolder cache;
    const char* before = std::getenv("XDG_CACHE_HOME");
    // The value is copied before setenv runs, because setenv may invalidate the pointer getenv
    // returned. The pointer itself is later compared with null only, to tell an unset variable
    // from an empty one.
    const std::string kept = before != nullptr ? before : "";
    setenv("XDG_CACHE_HOME", cache.path.c_str(), 1);
    const std::string path = (cache.path / "zandrel" / "advice-table").string();
    const std::vector<std::uint8_t> image = SingleTable().Image();
    const auto optimum = [] { return Lines(Command({"optimum"}).out); };
    // The folder is new, so this first call has to solve the table and write it. Its output is the
    // yardstick for the later calls.
    const std::vector<std::string> expected = optimum();
    EXPECT_EQ(ReadBytes(path), image);

    std::vector<std::uint8_t> damaged = image;
    // One flipped bit a third of the way in leaves the length as it was, so only a check of the
    // content can notice it. The second variant lacks its last four bytes and covers a wrong
    // length.
    damaged[damaged.size() / 3] ^= 0x40;
    std::vector<std::uint8_t> shorter(image.begin(), image.end() - 4);
    for (const auto& bytes : {damaged, shorter}) {
        WriteBytes(path, bytes);
        EXPECT_EQ(optimum(), expected);
        // The file must again equal the image byte for byte, which shows that the bad table was
        // replaced and not merely ignored.
        EXPECT_EQ(ReadBytes(path), image);
    }
    // The variable belongs to the whole process, so later tests would see the temporary folder if
    // it were not put back. The checks above are EXPECT and not ASSERT, so a failed one does not
    // return before this point.
    if (before != nullptr)
        setenv("XDG_CACHE_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

TEST(AdvisorCommand, OptimumPrintsTheTablesFigure)
{
    const Outcome run = Command({"optimum"});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    // The tolerance is half a unit of the fourth decimal, the most that rounding to four decimals
    // can shift the figure.
    EXPECT_NEAR(std::stod(lines[0]), SingleTable().Optimum(), 0.00005);
}

TEST(AdvisorCommand, SimulatePrintsTheAverageThenItsStandardErrorAndRepeatsItsSeed)
{
    const std::vector<std::string> args{"simulate", "--mode", "2", "--games", "50", "--seed", "4", "--player", "greedy"};
    const Outcome run = Command(args);
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_GT(std::stod(lines[0]), 300.0);
    EXPECT_GT(std::stod(lines[1]), 0.0);
    // These are loose bounds for plausibility: for an average of 400 the standard error would have
    // to lie between 0 and 40. The exact figures are left to the test against the README.
    EXPECT_LT(std::stod(lines[1]), std::stod(lines[0]) / 10);
    EXPECT_EQ(Command(args).out, run.out);
}

// The README's table of strengths: per mode, each player's average and its standard error.
struct Figure {
    double average;
    double standardError;
};
using StrengthTable = std::map<std::string, std::map<std::string, Figure>>;

// Picks out the lines that consist of a mode name and exactly four cells of the form "average ±
// error"; other lines are skipped. The cells are matched to the players by position, so the order
// of the names here must be that of the README's columns. If the file cannot be opened the table
// stays empty, which the caller checks.
StrengthTable ReadmeStrengths()
{
    const std::regex row(R"(^\| (Single|Double|Triple) \|(( [0-9.]+ ± [0-9.]+ \|){4})$)");
    const std::regex cell(R"(([0-9.]+) ± ([0-9.]+))");
    const std::vector<std::string> players{"expert", "good", "casual", "greedy"};
    StrengthTable table;
    std::ifstream readme(ZANDREL_README);
    for (std::string line; std::getline(readme, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, row))
            continue;
        // The iterator below keeps pointing into the text it searches, so the four cells are
        // copied into a string that lives as long as the loop.
        const std::string cells = match[2];
        // The row pattern demands four cells, which keeps this iterator within the four names.
        auto player = players.begin();
        for (auto it = std::sregex_iterator(cells.begin(), cells.end(), cell); it != std::sregex_iterator(); ++it)
            table[match[1]][*player++] = Figure{std::stod((*it)[1]), std::stod((*it)[2])};
    }
    return table;
}

TEST(AdvisorCommand, ShortRunsOfEachStrengthAgreeWithTheReadmesTable)
{
    const StrengthTable table = ReadmeStrengths();
    // Only three mode names can become keys, so a size of three means that every mode was found.
    // ASSERT stops here, before at() would throw for a missing one.
    ASSERT_EQ(table.size(), static_cast<std::size_t>(MODE_COUNT)) << "the table of strengths in " << ZANDREL_README;
    // each strength at least 20 points below the one above in Single
    const auto& single = table.at("Single");
    EXPECT_LE(single.at("good").average, single.at("expert").average - 20.0);
    EXPECT_LE(single.at("casual").average, single.at("good").average - 20.0);
    // 300 games with the table's seed; four of their standard errors (about 9 points in
    // Single, 20 in Double, 31 in Triple) leave room for any fair dice and still tell
    // every strength from its neighbours
    for (int mode = SINGLE_MODE; mode <= MODE_COUNT; ++mode)
        for (const auto& [player, figure] : table.at(MODE_NAME[static_cast<std::size_t>(mode - 1)])) {
            const Outcome run =
                Command({"simulate", "--mode", std::to_string(mode), "--games", "300", "--seed", "1", "--player", player});
            ASSERT_EQ(run.status, 0) << run.err;
            const std::vector<std::string> lines = Lines(run.out);
            ASSERT_EQ(lines.size(), 2u);
            // The tolerance comes from the error this run printed on its second line, not from the
            // one in the README.
            EXPECT_NEAR(std::stod(lines[0]), figure.average, 4.0 * std::stod(lines[1])) << player << " in mode " << mode;
        }
}

// a Single game played to its last turn, every box but "5 of a Kind" given a throw
Quindle LastTurnOfSingle(std::array<int, DICE_COUNT> lastThrow)
{
    Pnames players;
    std::snprintf(players.name[0].name, NAME_SIZE, "Ann");
    SeededSource source(1);
    Quindle game(SINGLE_MODE, 1, players, Rand(source));
    // The constructor starts no turn; this call opens the first one.
    game.SetNextPlayer();
    for (int row = ONES; row < ROW_COUNT; ++row) {
        // Leaving this row out means twelve boxes are filled, and the last SetNextPlayer of the
        // loop opens the thirteenth turn.
        if (row == FIVE_OF_A_KIND)
            continue;
        // These dice are no five of a kind, so no wildcard can arise. EvalDice works out the
        // candidates, ItemSelected enters one in the first column, and SetNextPlayer leaves it
        // there and moves on.
        SetDice(game.turnMgr, {1, 2, 3, 4, 6});
        game.EvalDice();
        game.turnMgr.ItemSelected(0, row);
        game.SetNextPlayer();
    }
    // Only one throw is evaluated in this turn, so two more remain for the hint to plan with.
    SetDice(game.turnMgr, lastThrow);
    game.EvalDice();
    return game;
}

TEST(AdvisorCommand, HintReadsASavedGameAndAdvisesItsTurn)
{
    TempFolder folder;
    const Quindle game = LastTurnOfSingle({4, 4, 2, 4, 4});
    const GameImage image = EncodeGame(game);
    WriteBytes(folder / "Zandrel.sav", {image.begin(), image.end()});
    const Outcome run = Command({"hint", "--save", folder / "Zandrel.sav"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    // Positions count from 1: the dice 4 4 2 4 4 have their fours at 1, 2, 4 and 5, and the third
    // die is to be thrown again.
    EXPECT_EQ(lines[0], "keep 1 2 4 5");
    GTotData totals;
    game.PlayerData[0].CalcTotals(SINGLE_MODE, totals);
    // One die with two throws left shows a four with probability 1 - (5/6)² = 11/36, and "5 of a
    // Kind" is worth 50. The filled boxes hold 16 in the upper rows, 30 for the small straight and
    // 16 for chance, so the expected final score is 62 + 15.2778 = 77.2778.
    EXPECT_NEAR(std::stod(lines[1]), totals.GrandTotal + 50.0 * 11.0 / 36.0, 0.00005);
}

TEST(AdvisorCommand, HintOnAFileThatIsNoSavedGameFailsWithStatusOne)
{
    TempFolder folder;
    WriteBytes(folder / "short.sav", {1, 2, 3});
    // A file that is absent and one too short to hold a game both give status 1, apart from the
    // status of a usage error, and the message has to name the file.
    for (const std::string& name : {folder / "missing.sav", folder / "short.sav"}) {
        const Outcome run = Command({"hint", "--save", name});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find(name), std::string::npos);
    }
}

}  // namespace
