// SPDX-License-Identifier: GPL-3.0-or-later
// One libFuzzer target per stored file (the seat record too): whatever the bytes, the reader must not
// crash, leak or step into undefined behaviour, and every image it accepts must
// encode back to the very same bytes.

#include "storage/Records.h"
#include "storage/SeatRecord.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The game's four bytes of turn reference carry no meaning and are written as zeros.
constexpr std::size_t REFERENCE_OFFSET = 82;
constexpr std::size_t REFERENCE_SIZE = 4;

template <typename Record, typename Image>
void CheckRoundTrip(const std::uint8_t* data, std::size_t size, bool (*decode)(std::span<const std::uint8_t>, Record&),
                    Image (*encode)(const Record&), bool ignoresReference)
{
    Record record;
    if (!decode(std::span(data, size), record))
        return;
    std::vector<std::uint8_t> expected(data, data + size);
    if (ignoresReference)
        std::memset(expected.data() + REFERENCE_OFFSET, 0, REFERENCE_SIZE);
    const Image image = encode(record);
    if (image.size() != expected.size() || std::memcmp(image.data(), expected.data(), image.size()) != 0)
        std::abort();
}

#if defined(FUZZ_SEATS)
void CheckSeatRecordRoundTrip(const std::uint8_t* data, std::size_t size)
{
    SeatRecord record;
    Sha256Digest savedGame{};
    if (!DecodeSeatRecord(std::span(data, size), record, savedGame))
        return;
    const SeatRecordImage image = EncodeSeatRecord(record, savedGame);
    if (size != image.size() || std::memcmp(image.data(), data, size) != 0)
        std::abort();
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
#if defined(FUZZ_GAME)
    CheckRoundTrip<Quindle, GameImage>(data, size, DecodeGame, EncodeGame, true);
#elif defined(FUZZ_NAMES)
    CheckRoundTrip<InputNameBuffer, NamesImage>(data, size, DecodeNames, EncodeNames, false);
#elif defined(FUZZ_HISCORE)
    CheckRoundTrip<HiScore, HiScoreImage>(data, size, DecodeHiScore, EncodeHiScore, false);
#elif defined(FUZZ_SEATS)
    CheckSeatRecordRoundTrip(data, size);
#endif
    return 0;
}
