// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus: for each reader a valid file and a few damaged ones.
//   make_seeds DIR   fills DIR/game, DIR/names, DIR/hiscore and DIR/seats

#include "storage/Records.h"
#include "storage/SeatRecord.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds sample files in memory with the program's own encoders and derives damaged ones by
// cutting bytes off, overwriting some, or filling a whole image with one value. main turns each
// encoded image into an editable vector through Bytes, and Write puts it on disk. A valid image is
// written before its buffer is altered, so the order of the steps in main matters. The folders
// under DIR must exist beforehand: Write creates none and skips a file it cannot open.
void Write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

template <typename Image>
std::vector<std::uint8_t> Bytes(const Image& image)
{
    return {image.begin(), image.end()};
}

Quindle GameInProgress()
{
    Pnames players;
    std::snprintf(players.name[0].name, NAME_SIZE, "Ann");
    std::snprintf(players.name[1].name, NAME_SIZE, "Bob");
    players.name[1].color_indx = 2;
    SeededSource source(7);
    Quindle game(2, 2, players, Rand(source));
    game.SetNextPlayer();
    // The dice become 2, 3, 4, 5 and 6, a large straight, which is the row 10 chosen below. They
    // are set before EvalDice because ItemSelected enters a candidate score worked out from them.
    for (int i = 0; i < DICE_COUNT; ++i)
        game.turnMgr.diceData.Die[i].value = static_cast<std::int16_t>(i + 2);
    game.EvalDice();
    game.turnMgr.diceData.Die[1].selected = 1;
    game.turnMgr.ItemSelected(1, 10);
    // ItemSelected does not touch the enable flags, so the one for ending the turn is set by hand
    // once a box is chosen.
    game.turnMgr.enable.EndSel = 1;
    return game;
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument is needed; otherwise nothing is written and the exit code is 2.
    if (argc != 2)
        return 2;
    const std::string dir = argv[1];
    std::vector<std::uint8_t> game = Bytes(EncodeGame(GameInProgress()));
    Write(dir + "/game/valid", game);
    Write(dir + "/game/short", {game.begin(), game.end() - 1});
    // Works on a copy, because the intact game is hashed for the seat record further down.
    std::vector<std::uint8_t> damaged = game;
    // Modes run from 1 to 3, so 4 is the first value above the range.
    damaged[92] = 4;  // mode
    Write(dir + "/game/bad-mode", damaged);
    Write(dir + "/game/all-ones", std::vector<std::uint8_t>(GAME_IMAGE_SIZE, 0xFF));

    InputNameBuffer buffer;
    std::snprintf(buffer.name[0], NAME_SIZE, "Ann");
    std::snprintf(buffer.name[3], NAME_SIZE, "ABCDEFGHIJ");
    std::vector<std::uint8_t> names = Bytes(EncodeNames(buffer));
    Write(dir + "/names/valid", names);
    Write(dir + "/names/first-run", Bytes(EncodeNames(InputNameBuffer{})));
    // Bytes 11 to 21 all become letters, so a name of NAME_SIZE bytes there has no zero left to
    // end it.
    std::memset(names.data() + 11, 'x', NAME_SIZE);
    Write(dir + "/names/no-terminator", names);

    HiScore table;
    table.Update(3, 2000, "Zoe");
    Write(dir + "/hiscore/valid", Bytes(EncodeHiScore(table)));
    std::vector<std::uint8_t> scores = Bytes(EncodeHiScore(HiScore{}));
    // Read as a little-endian 16-bit number, 0xFF 0x7F is 32767, the largest signed value.
    scores[0] = 0xFF;
    scores[1] = 0x7F;
    Write(dir + "/hiscore/too-high", scores);
    Write(dir + "/hiscore/long", std::vector<std::uint8_t>(HISCORE_IMAGE_SIZE + 1, 0));
    Write(dir + "/hiscore/zeros", std::vector<std::uint8_t>(HISCORE_IMAGE_SIZE, 0));

    SeatRecord seats;
    seats.seats[1] = {SeatKind{Strength::Good}, 0x12345678};
    std::vector<std::uint8_t> record = Bytes(EncodeSeatRecord(seats, Sha256(game)));
    Write(dir + "/seats/valid", record);
    Write(dir + "/seats/short", {record.begin(), record.end() - 1});
    record[SHA256_SIZE + 6] = 7;  // the second seat's kind
    Write(dir + "/seats/bad-kind", record);
    return 0;
}
