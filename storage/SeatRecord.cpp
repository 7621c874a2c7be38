// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SeatRecord.h"

#include "storage/ByteImage.h"

namespace {

// Packs each seat's kind and seed behind the digest of the saved game they belong to, and unpacks
// them again. The decoder hands the digest back without judging it; comparing it with a game is
// left to the caller.
constexpr int PERSON_CODE = 0;

// KindOfCode undoes this through STRENGTHS[code - 1], so STRENGTHS must list the strengths in the
// order of their numeric values.
int KindCode(const SeatKind& kind)
{
    return kind.computer ? 1 + static_cast<int>(*kind.computer) : PERSON_CODE;
}

bool KindOfCode(int code, SeatKind& kind)
{
    if (code == PERSON_CODE) {
        kind = SeatKind{};
        return true;
    }
    // Rejects negative codes and those past the last strength, before the code becomes an index.
    if (code < 1 || code > static_cast<int>(STRENGTHS.size()))
        return false;
    kind = SeatKind{STRENGTHS[static_cast<std::size_t>(code - 1)]};
    return true;
}

}  // namespace

SeatRecordImage EncodeSeatRecord(const SeatRecord& record, const Sha256Digest& savedGame)
{
    SeatRecordImage image{};
    ByteWriter out(image);
    out.Raw(savedGame);
    for (const SeatRecord::Seat& seat : record.seats) {
        out.Int16(KindCode(seat.kind));
        out.UInt32(seat.seed);
    }
    return image;
}

bool DecodeSeatRecord(std::span<const std::uint8_t> image, SeatRecord& record, Sha256Digest& savedGame)
{
    if (image.size() != SEAT_RECORD_IMAGE_SIZE)
        return false;
    ByteReader in(image);
    Sha256Digest digest{};
    in.Raw(digest);
    SeatRecord read;
    for (SeatRecord::Seat& seat : read.seats) {
        // Kind and seed are both read before either is judged, because the rule for a person's
        // seed needs the two together.
        const int code = in.Int16();
        seat.seed = in.UInt32();
        // a person draws no whims: a seed there is a damaged record
        if (!KindOfCode(code, seat.kind) || (!seat.kind.IsComputer() && seat.seed != 0))
            return false;
    }
    // Reached only once every seat has passed, so a refused image changes neither output.
    record = read;
    savedGame = digest;
    return true;
}
