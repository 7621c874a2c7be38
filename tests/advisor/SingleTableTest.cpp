// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/SingleOptimum.h"
#include "advisor/SingleTable.h"
#include "tests/advisor/Tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <vector>

namespace {

ColumnState OnlyOpen(int row)
{
    // every upper row filled: the bonus is settled and the sum no longer counts
    return ColumnState{ColumnState::ALL_ROWS & ~(1 << row), 0, false};
}

TEST(SingleTable, MatchesThePublishedOptimumOfTheFiveAlikeBonusVariant)
{
    const SingleTable variant(TableRules::FiveAlikeBonus);
    EXPECT_NEAR(variant.Optimum(), 254.5896, 0.00005);
}

TEST(SingleTable, GameRulesOptimumLiesBelowTheVariantsWithoutItsBonus)
{
    // the variant adds 100 for every further five alike; the game has no such bonus
    EXPECT_GT(GameTable().Optimum(), 240.0);
    EXPECT_LT(GameTable().Optimum(), 254.5896);
}

TEST(SingleTable, TheOptimumsConstantIsTheSolvedTables)
{
    EXPECT_NEAR(GameTable().Optimum(), SINGLE_OPTIMUM, 0.00005);
}

TEST(SingleTable, OneBoxLeftIsWorthItsBestThreeThrowAverage)
{
    // Chance: each die kept from the first throw at 5 or more, from the second at 4 or more,
    // is worth 14/3 on average
    EXPECT_NEAR(GameTable().Value(OnlyOpen(CHANCE)), 5.0 * 14.0 / 3.0, 1e-4);
    // "5 of a Kind": chasing the most common face gives five alike in three throws with
    // chance 2783176 / 60466176
    EXPECT_NEAR(GameTable().Value(OnlyOpen(FIVE_OF_A_KIND)), 50.0 * 2783176.0 / 60466176.0, 1e-4);
    // "Large Straight": 40 times the chance of a straight in three throws, at least one throw's
    EXPECT_GT(GameTable().Value(OnlyOpen(LARGE_STRAIGHT)), 40.0 * 240.0 / 7776.0);
    EXPECT_EQ(GameTable().Value(ColumnState{ColumnState::ALL_ROWS, UPPER_BONUS_THRESHOLD, false}), 0.0);
}

TEST(SingleTable, CountsTheBonusAnUpperEntryCanStillEarn)
{
    // Sixes alone open: every six is kept, so each die shows a six after three throws
    // with chance p, and the number of sixes is binomial
    const double p = 1.0 - 125.0 / 216.0;
    const auto atLeast = [p](int k) {
        double chance = 0.0;
        for (int n = k; n <= 5; ++n) {
            double ways = 1.0;
            for (int i = 0; i < n; ++i)
                ways = ways * (5 - i) / (i + 1);
            chance += ways * std::pow(p, n) * std::pow(1.0 - p, 5 - n);
        }
        return chance;
    };
    const int sixesOpen = ColumnState::ALL_ROWS & ~(1 << SIXES);
    const double sixes = 30.0 * p;
    EXPECT_NEAR(GameTable().Value(ColumnState{sixesOpen, UPPER_BONUS_THRESHOLD, false}), sixes, 1e-4);
    // from 45 three sixes reach 63; from 44 it takes four
    EXPECT_NEAR(GameTable().Value(ColumnState{sixesOpen, 45, false}), sixes + 35.0 * atLeast(3), 1e-4);
    EXPECT_NEAR(GameTable().Value(ColumnState{sixesOpen, 44, false}), sixes + 35.0 * atLeast(4), 1e-4);
    // from 32 not even five sixes reach it
    EXPECT_NEAR(GameTable().Value(ColumnState{sixesOpen, 32, false}), sixes, 1e-4);
}

TEST(SingleTable, FitsInTwoMebibytes)
{
    EXPECT_LE(GameTable().Bytes(), std::size_t{2} << 20);
}

// FNV-1a, 64 bits, as the image's last eight bytes hold it
void Reseal(std::vector<std::uint8_t>& image)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i + 8 < image.size(); ++i)
        hash = (hash ^ image[i]) * 1099511628211ull;
    for (std::size_t b = 0; b < 8; ++b)
        image[image.size() - 8 + b] = static_cast<std::uint8_t>(hash >> (8 * b));
}

TEST(SingleTable, ReadsBackItsImageAndNoDamagedOrStaleOne)
{
    const std::vector<std::uint8_t> image = GameTable().Image();
    ASSERT_EQ(image.size(), SingleTable::ImageSize());
    const std::optional<SingleTable> back = SingleTable::FromImage(image);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->Solved());
    EXPECT_EQ(back->Image(), image);
    EXPECT_EQ(back->Optimum(), GameTable().Optimum());

    std::vector<std::uint8_t> resealed = image;
    Reseal(resealed);
    ASSERT_EQ(resealed, image) << "the test's checksum is the image's";

    const auto changed = [&image](auto change) {
        std::vector<std::uint8_t> bytes = image;
        change(bytes);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"cut short", changed([](auto& b) { b.resize(b.size() - 1); })},
        {"a byte of a value flipped", changed([](auto& b) { b[b.size() / 2] ^= 0x10; })},
        {"another format", changed([](auto& b) { ++b[8]; Reseal(b); })},
        {"the other rules", changed([](auto& b) { b[12] = 1; Reseal(b); })},
        // a whole table of other values, well sealed, as an older solving might have left
        {"values this solving would not give", changed([](auto& b) {
             for (std::size_t at = 20; at + 8 < b.size(); at += 4)
                 b[at + 1] ^= 0x01;
             Reseal(b);
         })},
        {"a value no solving gives", changed([](auto& b) { std::fill(b.begin() + 20, b.begin() + 24, 0xff); Reseal(b); })},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(SingleTable::FromImage(c.bytes).has_value()) << c.what;
}

TEST(SingleTable, StoppedWhileSolvingSaysSoAndEndsAtOnce)
{
    std::atomic<bool> stop{true};
    const SingleTable stopped(TableRules::Zandrel, 2, &stop);
    EXPECT_FALSE(stopped.Solved());
    EXPECT_TRUE(GameTable().Solved());
}

}  // namespace
