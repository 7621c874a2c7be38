// SPDX-License-Identifier: GPL-3.0-or-later
// The seat record beside a saved game: read back with its game, and refused, with
// every seat a person, for any game it was not written with.

#include "storage/StoredFiles.h"
#include "tests/storage/OnePlayerGame.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Hex(const Sha256Digest& digest)
{
    std::string hex;
    for (const std::uint8_t byte : digest) {
        // Room for two digits and the terminator snprintf adds. The format keeps a leading zero,
        // so 32 bytes give 64 characters.
        char two[3];
        std::snprintf(two, sizeof two, "%02x", byte);
        hex += two;
    }
    return hex;
}

Sha256Digest DigestOf(const std::string& text)
{
    return Sha256(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

TEST(Sha256, GivesTheKnownDigests)
{
    EXPECT_EQ(Hex(DigestOf("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(DigestOf("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the length no longer fits the first block
    EXPECT_EQ(Hex(DigestOf("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // 1000 bytes are 15 full blocks of 64 and 40 bytes more, so the state is carried through
    // several blocks before the padding.
    EXPECT_EQ(Hex(DigestOf(std::string(1000, 'a'))), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

// Two players: a person, then the computer playing Casual.
Quindle TwoSeatGame()
{
    Quindle game = OnePlayerGame(DOUBLE_MODE);
    game.PlayerCount = 2;
    std::snprintf(game.PlayerData[1].Name, NAME_SIZE, "Computer 2");
    game.PlayerData[1].ColorIndx = 1;
    return game;
}

SeatRecord CasualAtSecondSeat()
{
    SeatRecord record;
    // The four seed bytes differ, which makes their order in the file visible.
    record.seats[1] = {SeatKind{Strength::Casual}, 0xDEADBEEF};
    return record;
}

class SeatRecords : public testing::Test {
protected:
    // The hook outlives the test that set it, so it is cleared here even when a failed ASSERT ends
    // a test early; otherwise later tests would meet its faults.
    void TearDown() override { fileops::SetFaultHook(nullptr); }

    // Works from a new StoredFiles, as after a restart, with nothing remembered from the save. The
    // game must be loaded first because the record is checked against it; without a loaded game
    // the answer is OtherGame.
    SeatRecordResult Restore(SeatRecord& seats)
    {
        StoredFiles files(folder.path.string());
        Quindle game;
        EXPECT_EQ(files.LoadSavedGame(game), LoadResult::Loaded);
        return files.LoadSeatRecord(seats);
    }

    TempFolder folder;
};

TEST_F(SeatRecords, ComeBackWithTheirGameAfterARestartAndGoWithIt)
{
    {
        const StoredFiles::SaveReport saved = StoredFiles(folder.path.string()).SaveGame(TwoSeatGame(), CasualAtSecondSeat());
        ASSERT_TRUE(saved.game.Durable());
        ASSERT_TRUE(saved.seats.Durable());
    }
    EXPECT_EQ(ReadBytes(folder / SAVED_GAME_FILE), Bytes(EncodeGame(TwoSeatGame()))) << "the saved game is as before";
    const std::vector<std::uint8_t> image = ReadBytes(folder / SEAT_RECORD_FILE);
    // A digest of 32 bytes and four seats of six, two for the kind and four for the seed. Seat 1
    // therefore starts at 32 + 6 = 38.
    ASSERT_EQ(image.size(), 56u);
    const Sha256Digest game = Sha256(ReadBytes(folder / SAVED_GAME_FILE));
    EXPECT_TRUE(std::equal(game.begin(), game.end(), image.begin()));
    // seat 1: kind 3 (Casual), then the seed, least significant byte first
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 38, image.begin() + 44),
              (std::vector<std::uint8_t>{3, 0, 0xEF, 0xBE, 0xAD, 0xDE}));

    StoredFiles files(folder.path.string());
    Quindle restored;
    ASSERT_EQ(files.LoadSavedGame(restored), LoadResult::Loaded);
    SeatRecord seats;
    EXPECT_EQ(files.LoadSeatRecord(seats), SeatRecordResult::Belongs);
    EXPECT_EQ(seats, CasualAtSecondSeat());
    EXPECT_TRUE(files.RemoveSavedGame().write.Durable());
    EXPECT_TRUE(FilesIn(folder.path).empty()) << "the record goes with its game";
}

TEST_F(SeatRecords, AreRefusedForAGameSavedWithoutOneOrReplacedSince)
{
    StoredFiles files(folder.path.string());
    // saved by a copy that keeps no record
    ASSERT_TRUE(files.SaveGame(TwoSeatGame()).ok);
    // Starts with a computer at seat 1, so a refusal that left the argument untouched would be
    // noticed.
    SeatRecord seats = CasualAtSecondSeat();
    EXPECT_EQ(Restore(seats), SeatRecordResult::Missing);
    EXPECT_EQ(seats, SeatRecord{}) << "every seat a person";

    // replaced by such a copy since: one turn on, the same players
    ASSERT_TRUE(files.SaveGame(TwoSeatGame(), CasualAtSecondSeat()).seats.ok);
    Quindle later = TwoSeatGame();
    later.PlayerData[0].AddItem(0, 0, 3);
    later.TurnCount = 2;
    later.turnMgr.Init(&later.PlayerData[0]);
    // Saving without seats leaves the old record in the folder. Its digest is that of the earlier
    // game, and the box and turn added above change the image.
    ASSERT_TRUE(files.SaveGame(later).ok);
    const std::vector<std::uint8_t> stale = ReadBytes(folder / SEAT_RECORD_FILE);
    seats = CasualAtSecondSeat();
    EXPECT_EQ(Restore(seats), SeatRecordResult::OtherGame);
    EXPECT_EQ(seats, SeatRecord{});

    // no saved game loaded at all
    seats = CasualAtSecondSeat();
    EXPECT_EQ(StoredFiles(folder.path.string()).LoadSeatRecord(seats), SeatRecordResult::OtherGame);
    EXPECT_EQ(seats, SeatRecord{});
    EXPECT_EQ(ReadBytes(folder / SEAT_RECORD_FILE), stale) << "a record refused is left as it is";
}

TEST_F(SeatRecords, ADamagedOneIsRefusedAndLeftAsItIs)
{
    struct Damage {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        std::size_t size;
    };
    // The two size cases also write 0 over the first digest byte and still count as Damaged, not
    // OtherGame, so the size is judged before the digest. Byte 34 is in the seed of seat 0, a
    // person, who has none; byte 44 is the kind of seat 2, vacant in a game for two.
    const Damage damages[] = {
        {"one byte short", 0, 0, 55},
        {"one byte over", 0, 0, 57},
        {"an unknown kind", 38, 4, 56},
        {"a kind's high byte", 39, 1, 56},
        {"a person with a seed", 32 + 2, 1, 56},
        {"a computer where no one sits", 32 + 12, 1, 56},
    };
    for (const Damage& damage : damages) {
        // A sound game and record are saved again for each case, so the damage does not add up.
        ASSERT_TRUE(StoredFiles(folder.path.string()).SaveGame(TwoSeatGame(), CasualAtSecondSeat()).seats.ok);
        std::vector<std::uint8_t> image = ReadBytes(folder / SEAT_RECORD_FILE);
        image.resize(damage.size);
        image[damage.at] = damage.value;
        WriteBytes(folder / SEAT_RECORD_FILE, image);
        SeatRecord seats = CasualAtSecondSeat();
        EXPECT_EQ(Restore(seats), SeatRecordResult::Damaged) << damage.what;
        EXPECT_EQ(seats, SeatRecord{}) << damage.what;
        EXPECT_EQ(ReadBytes(folder / SEAT_RECORD_FILE), image) << damage.what;
    }
}

TEST_F(SeatRecords, ALinkUnderTheNameIsNeitherReadNorRemoved)
{
    StoredFiles files(folder.path.string());
    ASSERT_TRUE(files.SaveGame(TwoSeatGame(), CasualAtSecondSeat()).seats.ok);
    std::filesystem::rename(folder / SEAT_RECORD_FILE, folder / "elsewhere");
    std::filesystem::create_symlink(folder / "elsewhere", folder / SEAT_RECORD_FILE);
    SeatRecord seats;
    Quindle game;
    ASSERT_EQ(files.LoadSavedGame(game), LoadResult::Loaded);
    EXPECT_EQ(files.LoadSeatRecord(seats), SeatRecordResult::NotAFile);
    // The removal is reported as done although the link stays. Saving a new record under that name
    // is refused, and the file the link points to keeps its full size.
    EXPECT_TRUE(files.RemoveSavedGame().write.ok);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / SEAT_RECORD_FILE));
    EXPECT_FALSE(files.SaveGame(TwoSeatGame(), CasualAtSecondSeat()).seats.ok);
    EXPECT_EQ(ReadBytes(folder / "elsewhere").size(), SEAT_RECORD_IMAGE_SIZE);
}

TEST_F(SeatRecords, AFailedRecordLeavesTheGameSavedAndTheOldRecordRefused)
{
    StoredFiles files(folder.path.string());
    ASSERT_TRUE(files.SaveGame(OnePlayerGame(DOUBLE_MODE), SeatRecord{}).seats.ok);
    int creates = 0;
    // Returning an error number makes a step fail and 0 lets it pass. A save creates the game's
    // file first and the record's second, so the second Create is the record's. The hook is set
    // after the first save, whose own creates must not be counted.
    fileops::SetFaultHook([&creates](fileops::FileStep step, std::size_t*) {
        return step == fileops::FileStep::Create && ++creates == 2 ? ENOSPC : 0;
    });
    const StoredFiles::SaveReport report = files.SaveGame(TwoSeatGame(), CasualAtSecondSeat());
    fileops::SetFaultHook(nullptr);
    EXPECT_TRUE(report.game.ok);
    EXPECT_FALSE(report.seats.ok);
    SeatRecord seats;
    // The record on disk still carries the digest of the one-player game, so it is not taken for
    // the new one.
    EXPECT_EQ(Restore(seats), SeatRecordResult::OtherGame);
}

}  // namespace
