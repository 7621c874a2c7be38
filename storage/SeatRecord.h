// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Quindle.h"
#include "storage/SeatKinds.h"
#include "storage/Sha256.h"

#include <array>
#include <cstdint>
#include <span>

// What a saved game cannot hold of its seats: which are the computer's, at what
// strength, and the seed each computer player draws its whims from, so that a
// restored game goes on as it would have. Seats are those of the game (its seat
// order), not the lines of the new-game dialog.
struct SeatRecord {
    struct Seat {
        SeatKind kind;
        std::uint32_t seed = 0;  // 0 for a person
        bool operator==(const Seat&) const = default;
    };
    std::array<Seat, MAX_PLAYERS> seats{};

    bool operator==(const SeatRecord&) const = default;
};

// The image: the SHA-256 digest of the exact saved-game bytes the record belongs
// to (32 bytes), then for each seat 0 to 3 its kind (16-bit: 0 a person, 1 Expert,
// 2 Good, 3 Casual) and its seed (32-bit), little-endian: 56 bytes.
inline constexpr std::size_t SEAT_RECORD_IMAGE_SIZE = SHA256_SIZE + MAX_PLAYERS * (2 + 4);
using SeatRecordImage = std::array<std::uint8_t, SEAT_RECORD_IMAGE_SIZE>;

SeatRecordImage EncodeSeatRecord(const SeatRecord& record, const Sha256Digest& savedGame);
// accepts only an image of the exact size with every kind known and every person's
// seed 0; leaves its outputs untouched otherwise
bool DecodeSeatRecord(std::span<const std::uint8_t> image, SeatRecord& record, Sha256Digest& savedGame);
