// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>

inline constexpr std::size_t SHA256_SIZE = 32;
using Sha256Digest = std::array<std::uint8_t, SHA256_SIZE>;

// The SHA-256 digest of the bytes, which ties a file to the exact bytes of another.
Sha256Digest Sha256(std::span<const std::uint8_t> bytes);
