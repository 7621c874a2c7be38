// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/HiScore.h"
#include "storage/InputNameBuffer.h"
#include "engine/Quindle.h"

#include <array>
#include <cstdint>
#include <span>

// The byte images of the three stored records. A decoder accepts only an image
// whose every field lies within the records' limits, and a saved game only as a
// whole that play can reach; it leaves its output untouched otherwise.

inline constexpr std::size_t GAME_IMAGE_SIZE = 458;
inline constexpr std::size_t NAMES_IMAGE_SIZE = 46;
inline constexpr std::size_t HISCORE_IMAGE_SIZE = 390;

using GameImage = std::array<std::uint8_t, GAME_IMAGE_SIZE>;
using NamesImage = std::array<std::uint8_t, NAMES_IMAGE_SIZE>;
using HiScoreImage = std::array<std::uint8_t, HISCORE_IMAGE_SIZE>;

GameImage EncodeGame(const Quindle& game);
bool DecodeGame(std::span<const std::uint8_t> image, Quindle& game);

NamesImage EncodeNames(const InputNameBuffer& buffer);
bool DecodeNames(std::span<const std::uint8_t> image, InputNameBuffer& buffer);

HiScoreImage EncodeHiScore(const HiScore& table);
bool DecodeHiScore(std::span<const std::uint8_t> image, HiScore& table);
