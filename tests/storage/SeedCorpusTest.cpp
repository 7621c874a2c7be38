#include "storage/Records.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(SeedCorpus, ValidSeedsAreAcceptedAndDamagedOnesRefused)
{
    const std::filesystem::path corpus = FUZZ_CORPUS;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        const std::string reader = entry.path().parent_path().filename().string();
        const auto bytes = ReadBytes(entry.path().string());
        Quindle game;
        InputNameBuffer buffer;
        HiScore table;
        const bool accepted = reader == "game" ? DecodeGame(bytes, game)
                              : reader == "names" ? DecodeNames(bytes, buffer)
                                                  : DecodeHiScore(bytes, table);
        const bool valid = entry.path().filename().string() == "valid" || entry.path().filename().string() == "first-run";
        EXPECT_EQ(accepted, valid) << entry.path();
    }
}

}  // namespace
