// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/Records.h"
#include "storage/SeatRecord.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

// Every reader has at least one valid seed, which it accepts, and one damaged seed,
// which it refuses.
TEST(SeedCorpus, ValidSeedsAreAcceptedAndDamagedOnesRefused)
{
    const std::filesystem::path corpus = FUZZ_CORPUS;
    std::map<std::string, std::pair<int, int>> seeds;  // valid and damaged, by reader
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        // The folder directly holding a seed names its reader, however deep that folder lies in
        // the corpus: a file at names/valid goes to DecodeNames.
        const std::string reader = entry.path().parent_path().filename().string();
        // An unknown folder has to stop the test here, because the choice below ends in
        // DecodeHiScore and would hand it every name it does not recognise.
        ASSERT_TRUE(reader == "game" || reader == "names" || reader == "hiscore" || reader == "seats") << entry.path();
        const auto bytes = ReadBytes(entry.path().string());
        Quindle game;
        InputNameBuffer buffer;
        HiScore table;
        SeatRecord seats;
        Sha256Digest savedGame{};
        const bool accepted = reader == "game"    ? DecodeGame(bytes, game)
                              : reader == "names" ? DecodeNames(bytes, buffer)
                              : reader == "seats" ? DecodeSeatRecord(bytes, seats, savedGame)
                                                  : DecodeHiScore(bytes, table);
        // Only these two exact names, without an extension, mark a seed as valid. A seed under any
        // other name is expected to be refused.
        const bool valid = entry.path().filename().string() == "valid" || entry.path().filename().string() == "first-run";
        EXPECT_EQ(accepted, valid) << entry.path();
        ++(valid ? seeds[reader].first : seeds[reader].second);
    }
    // Asking the map for a reader that had no files creates a pair of zeros, so an absent folder
    // or an empty corpus fails here, although the loop above would have had nothing to check.
    for (const char* reader : {"game", "names", "hiscore", "seats"}) {
        EXPECT_GE(seeds[reader].first, 1) << "no valid seed for the " << reader << " reader";
        EXPECT_GE(seeds[reader].second, 1) << "no damaged seed for the " << reader << " reader";
    }
}

}  // namespace
