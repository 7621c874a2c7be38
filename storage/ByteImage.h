// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ScoreSheet.h"

#include <cstdint>
#include <cstring>
#include <span>

// Little-endian integers, 11-byte names and raw bytes, field by field.

class ByteWriter {
public:
    // The caller sizes the buffer for the whole record. No method checks for room, and each one
    // moves the position past what it wrote.
    explicit ByteWriter(std::span<std::uint8_t> out) : bytes(out) {}

    void Int16(int value)
    {
        // The conversion keeps the low 16 bits, so -1 goes out as FF FF and 300 (0x012C) as 2C 01.
        const auto word = static_cast<std::uint16_t>(value);
        bytes[at++] = static_cast<std::uint8_t>(word & 0xFF);
        bytes[at++] = static_cast<std::uint8_t>(word >> 8);
    }
    void UInt32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes[at++] = static_cast<std::uint8_t>(value >> shift);
    }
    void Name(const char (&name)[NAME_SIZE])
    {
        // All 11 bytes go out, those after the terminator too, so the next field keeps its fixed
        // place.
        std::memcpy(bytes.data() + at, name, NAME_SIZE);
        at += NAME_SIZE;
    }
    void Raw(std::span<const std::uint8_t> raw)
    {
        std::memcpy(bytes.data() + at, raw.data(), raw.size());
        at += raw.size();
    }
    void Zeros(std::size_t count)
    {
        std::memset(bytes.data() + at, 0, count);
        at += count;
    }

private:
    std::span<std::uint8_t> bytes;
    std::size_t at = 0;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> in) : bytes(in) {}

    std::int16_t Int16()
    {
        // The low byte comes first: 2C 01 gives 0x012C, or 300, and FF FF turns back into -1
        // through the signed cast.
        const auto word = static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
        at += 2;
        return static_cast<std::int16_t>(word);
    }
    std::uint32_t UInt32()
    {
        std::uint32_t value = 0;
        // Each byte is widened to 32 unsigned bits before the shift, so a high byte of 0x80 or
        // more never reaches a sign bit.
        for (int shift = 0; shift < 32; shift += 8)
            value |= std::uint32_t{bytes[at++]} << shift;
        return value;
    }
    void Raw(std::span<std::uint8_t> raw)
    {
        std::memcpy(raw.data(), bytes.data() + at, raw.size());
        at += raw.size();
    }
    // false when the 11 bytes hold no terminator
    bool Name(char (&name)[NAME_SIZE])
    {
        // The position moves on even when the name is refused, so the fields after it can still be
        // read.
        std::memcpy(name, bytes.data() + at, NAME_SIZE);
        at += NAME_SIZE;
        return std::memchr(name, '\0', NAME_SIZE) != nullptr;
    }
    void Skip(std::size_t count) { at += count; }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};
