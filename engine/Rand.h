// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>
#include <vector>

// Where every random number of the program comes from; tests replace it to pin
// a seat order or a throw.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // a uniform value from 0 to range - 1
    virtual int Below(int range) = 0;
};

class SeededSource final : public RandomSource {
public:
    explicit SeededSource(std::uint32_t seed) : generator(seed) {}
    int Below(int range) override;

private:
    std::mt19937 generator;
};

// The process's own source, seeded once from the system's random device.
RandomSource& DefaultRandomSource();

class Rand {
public:
    Rand() : source(&DefaultRandomSource()) {}
    explicit Rand(RandomSource& randomSource) : source(&randomSource) {}

    int RandVal(int range) const { return source->Below(range); }
    // a random order of 0 to count - 1, drawn without replacement
    void RandAry(int count, std::vector<int>& ary) const;

private:
    RandomSource* source;
};
