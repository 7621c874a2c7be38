// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/Records.h"

#include "storage/ByteImage.h"
#include "storage/Reachability.h"

#include <algorithm>

namespace {

// Turns the saved game, the last players' names and the high scores into fixed-size byte images
// and back. Encoder and decoder of a record walk the same fields in the same order, since an image
// carries no tags or lengths for its fields. A decoder checks the size first, reads into a local
// record, checks ranges and copies to the caller's record only at the end. A game passes two more
// stages, the checks across its fields and then IsReachable, which relies on indexes the earlier
// stages have bounded.
constexpr std::size_t PLAYER_DATA_REFERENCE_SIZE = 4;

// the most a box of each row can hold
constexpr int ROW_MAX[ROW_COUNT] = {5, 10, 15, 20, 25, 30, 30, 30, 25, 30, 40, 50, 30};
// the most a column can total: 140 in the upper rows with the bonus, 235 in the lower
constexpr int COLUMN_MAX = 375;

// Both ends belong to the range.
bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

bool IsFlag(int value)
{
    return value == 0 || value == 1;
}

void WriteColumn(ByteWriter& out, const SData& column)
{
    for (const std::int16_t box : column.ScoreData)
        out.Int16(box);
}

// A box out of range does not stop the loop. The whole column is consumed, so the reader stands at
// the next field whatever the result.
bool ReadColumn(ByteReader& in, SData& column)
{
    bool valid = true;
    for (int row = 0; row < ROW_COUNT; ++row) {
        column.ScoreData[row] = in.Int16();
        valid = valid && InRange(column.ScoreData[row], EMPTY_BOX, ROW_MAX[row]);
    }
    return valid;
}

bool ColumnIsEmpty(const SData& column)
{
    return std::all_of(std::begin(column.ScoreData), std::end(column.ScoreData),
                       [](int box) { return box == EMPTY_BOX; });
}

bool ReadDice(ByteReader& in, DiceData& dice)
{
    bool valid = true;
    // The three fields are read before they are judged, and a bad die leaves the rest still to be
    // read.
    for (DieData& die : dice.Die) {
        die.value = in.Int16();
        die.tossCount = in.Int16();
        die.selected = in.Int16();
        valid = valid && InRange(die.value, 1, FACE_COUNT) && InRange(die.tossCount, 0, MAX_TOSS_COUNT) && IsFlag(die.selected);
    }
    return valid;
}

void ReadCounts(ByteReader& in, DiceInfo& info)
{
    // read only after a throw, where they must match the dice (see Reachability)
    for (std::int16_t& count : info.cnt)
        count = in.Int16();
}

// Reads the turn in the order EncodeGame writes it. Limits that depend on the mode or the player
// in turn must wait for SelectionIsValid, as those fields come later in the image.
bool ReadTurn(ByteReader& in, TurnMgr& turn)
{
    turn.RollNum = in.Int16();
    bool valid = InRange(turn.RollNum, 0, MAX_THROWS);
    // The read stands to the left of the &&, so it runs even when valid is already false. The
    // other way round, a bad RollNum would skip the dice and shift every later field.
    valid = ReadDice(in, turn.diceData) && valid;
    ReadCounts(in, turn.diceInfo);
    valid = ReadColumn(in, turn.scoreData) && valid;
    turn.Selection.col = in.Int16();
    turn.Selection.row = in.Int16();
    Enable& flags = turn.enable;
    flags.RollSel = in.Int16();
    flags.EndSel = in.Int16();
    flags.BoxSel = in.Int16();
    flags.DieSel = in.Int16();
    // The four bytes hold the place of a pointer and their content is ignored. The turn comes back
    // attached to no sheet.
    in.Skip(PLAYER_DATA_REFERENCE_SIZE);
    turn.PlayerData = nullptr;
    return valid && IsFlag(flags.RollSel) && IsFlag(flags.EndSel) && IsFlag(flags.BoxSel) && IsFlag(flags.DieSel);
}

bool ReadPlayer(ByteReader& in, PData& player)
{
    player.ColorIndx = in.Int16();
    // The range matters beyond the record: SeatsReachable uses ColorIndx as an index into an array
    // of NAME_LINES entries.
    bool valid = InRange(player.ColorIndx, 0, NAME_LINES - 1);
    for (SData& column : player.ScoreInfo)
        valid = ReadColumn(in, column) && valid;
    return in.Name(player.Name) && valid;
}

// Either both parts are -1, for no tentative entry, or both lie within the sheet. A column 0 with
// row -1 is refused. PlayerTurn and Mode must have been checked before the call, since they pick
// the sheet and bound the column.
bool SelectionIsValid(const Quindle& game)
{
    const SelItem& selection = game.turnMgr.Selection;
    if (selection.col == -1 && selection.row == -1)
        return true;
    // the tentative entry stands in the current player's sheet
    return InRange(selection.col, 0, game.Mode - 1) && InRange(selection.row, 0, ROW_COUNT - 1) &&
           game.PlayerData[game.PlayerTurn].ScoreInfo[selection.col].ScoreData[selection.row] != EMPTY_BOX;
}

bool GameIsValid(const Quindle& game)
{
    // PlayerCount is tested before it bounds PlayerTurn, and Mode before it bounds TurnCount.
    if (!InRange(game.PlayerCount, 1, MAX_PLAYERS) || !InRange(game.PlayerTurn, 0, game.PlayerCount - 1) ||
        !InRange(game.Mode, SINGLE_MODE, MODE_COUNT) || !InRange(game.TurnCount, 1, TURNS_PER_COLUMN * game.Mode))
        return false;
    // Seats that nobody plays are checked as well. With two players in mode 2, seats 0 and 1 need
    // only their last column empty, while for seats 2 and 3 no column is in play and all must be
    // empty.
    for (int seat = 0; seat < MAX_PLAYERS; ++seat) {
        const PData& player = game.PlayerData[seat];
        const int columnsInPlay = seat < game.PlayerCount ? game.Mode : 0;
        // every box in play is already within its row's most, so no column passes 375
        for (int col = columnsInPlay; col < COLUMN_COUNT; ++col)
            if (!ColumnIsEmpty(player.ScoreInfo[col]))
                return false;
    }
    return SelectionIsValid(game);
}

// The sum of 375 times n for each column n up to the mode: 375 for mode 1, 1125 for mode 2 and
// 2250 for mode 3. One of mode and mode + 1 is even, so the division leaves no remainder.
int ModeMaximum(int mode)
{
    return COLUMN_MAX * mode * (mode + 1) / 2;
}

}  // namespace

// The turn takes 86 bytes, the four game fields 8 and each of the four seats 91 (a colour index,
// three columns and a name), which makes 458. A change to any field here needs the same change in
// DecodeGame and in GAME_IMAGE_SIZE.
GameImage EncodeGame(const Quindle& game)
{
    GameImage image{};
    ByteWriter out(image);
    const TurnMgr& turn = game.turnMgr;
    out.Int16(turn.RollNum);
    for (const DieData& die : turn.diceData.Die) {
        out.Int16(die.value);
        out.Int16(die.tossCount);
        out.Int16(die.selected);
    }
    for (const std::int16_t count : turn.diceInfo.cnt)
        out.Int16(count);
    WriteColumn(out, turn.scoreData);
    out.Int16(turn.Selection.col);
    out.Int16(turn.Selection.row);
    out.Int16(turn.enable.RollSel);
    out.Int16(turn.enable.EndSel);
    out.Int16(turn.enable.BoxSel);
    out.Int16(turn.enable.DieSel);
    // Zeros stand for the pointer, so the image does not depend on where the sheet lies in memory.
    out.Zeros(PLAYER_DATA_REFERENCE_SIZE);
    out.Int16(game.TurnCount);
    out.Int16(game.PlayerCount);
    out.Int16(game.PlayerTurn);
    out.Int16(game.Mode);
    // Unused seats are written too, which keeps the image the same size for any number of players.
    for (const PData& player : game.PlayerData) {
        out.Int16(player.ColorIndx);
        for (const SData& column : player.ScoreInfo)
            WriteColumn(out, column);
        out.Name(player.Name);
    }
    return image;
}

bool DecodeGame(std::span<const std::uint8_t> image, Quindle& game)
{
    // ByteReader does not check its bounds, so this test keeps every read below inside the image.
    if (image.size() != GAME_IMAGE_SIZE)
        return false;
    Quindle loaded;
    ByteReader in(image);
    bool valid = ReadTurn(in, loaded.turnMgr);
    loaded.TurnCount = in.Int16();
    loaded.PlayerCount = in.Int16();
    loaded.PlayerTurn = in.Int16();
    loaded.Mode = in.Int16();
    for (PData& player : loaded.PlayerData)
        valid = ReadPlayer(in, player) && valid;
    // The order counts: GameIsValid indexes by fields whose ranges it has just tested, and
    // IsReachable indexes by player, column and colour without testing them again.
    if (!valid || !GameIsValid(loaded) || !IsReachable(loaded))
        return false;
    game = loaded;
    return true;
}

// Four names of 11 bytes and a 16-bit mode make the 46 bytes.
NamesImage EncodeNames(const InputNameBuffer& buffer)
{
    NamesImage image{};
    ByteWriter out(image);
    for (const auto& line : buffer.name)
        out.Name(line);
    out.Int16(buffer.mode);
    return image;
}

bool DecodeNames(std::span<const std::uint8_t> image, InputNameBuffer& buffer)
{
    if (image.size() != NAMES_IMAGE_SIZE)
        return false;
    InputNameBuffer loaded;
    ByteReader in(image);
    bool valid = true;
    // An empty line is accepted. Only a name without a terminator refuses the record.
    for (auto& line : loaded.name)
        valid = in.Name(line) && valid;
    // any mode is kept: the dialog reads one outside 1 to 3 as 3
    loaded.mode = in.Int16();
    if (valid)
        buffer = loaded;
    return valid;
}

// Each entry takes 13 bytes, a 16-bit score and a name, so the 390 bytes hold 30 entries, mode by
// mode.
HiScoreImage EncodeHiScore(const HiScore& table)
{
    HiScoreImage image{};
    ByteWriter out(image);
    for (const auto& mode : table.Info)
        for (const HsInfo& entry : mode) {
            out.Int16(entry.Score);
            out.Name(entry.Name);
        }
    return image;
}

bool DecodeHiScore(std::span<const std::uint8_t> image, HiScore& table)
{
    if (image.size() != HISCORE_IMAGE_SIZE)
        return false;
    HiScore loaded;
    ByteReader in(image);
    bool valid = true;
    // m counts from 0 and modes from 1, so the entries at m = 1 may score up to ModeMaximum(2), or
    // 1125. A single bad entry refuses the whole table.
    for (int m = 0; m < MODE_COUNT; ++m)
        for (HsInfo& entry : loaded.Info[m]) {
            entry.Score = in.Int16();
            // every place holds a name, the default's or a player's: an empty one
            // (a file of zeros, say) comes from no table the program keeps
            valid = in.Name(entry.Name) && entry.Name[0] != '\0' && InRange(entry.Score, 0, ModeMaximum(m + 1)) && valid;
        }
    if (valid)
        table = loaded;
    return valid;
}
