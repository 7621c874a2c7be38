// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ScoreSheet.h"

#include <array>
#include <cstdint>
#include <vector>

// Every set of up to five dice that a player can keep, as counts of each face,
// ordered by size, with the sets one die larger and one die smaller. The sets of
// all five dice are the throws.
class KeepLattice {
public:
    static constexpr int SET_COUNT = 462;
    static constexpr int THROW_COUNT = 252;
    using Counts = std::array<int, FACE_COUNT>;

    static const KeepLattice& Get();

    const Counts& CountsOf(int set) const { return counts[Index(set)]; }
    // the set with one die of face fewer; -1 when the set holds none
    int WithoutDie(int set, int face) const { return smaller[Index(set)][Index(face)]; }
    // the sets of `size` dice are firstOfSize[size] up to firstOfSize[size + 1]
    int FirstOfSize(int size) const { return firstOfSize[Index(size)]; }
    int FirstThrow() const { return FirstOfSize(DICE_COUNT); }
    int IndexOf(const Counts& faces) const;
    // the sets one die smaller than `set`, one per face it holds
    const int* SmallerBegin(int set) const { return smallerList.data() + smallerStart[Index(set)]; }
    const int* SmallerEnd(int set) const { return smallerList.data() + smallerStart[Index(set) + 1]; }
    // the six sets one die larger, face by face, for sets below five
    const int* Larger(int set) const { return larger[Index(set)].data(); }
    // the chance that five thrown dice show exactly this throw (0 to THROW_COUNT - 1)
    double ThrowChance(int throwIndex) const { return throwChance[Index(throwIndex)]; }

private:
    KeepLattice();
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    static int Key(const Counts& faces);

    std::vector<Counts> counts;
    std::vector<int> keys;  // sorted within each size; searched by IndexOf
    std::vector<std::array<int, FACE_COUNT>> larger;
    std::vector<std::array<int, FACE_COUNT>> smaller;
    std::vector<int> smallerList;
    std::vector<std::size_t> smallerStart;
    std::array<int, DICE_COUNT + 2> firstOfSize{};
    std::vector<double> throwChance;
};
