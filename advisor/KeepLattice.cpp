// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/KeepLattice.h"

#include <algorithm>
#include <numeric>

namespace {

// all count vectors of `size` dice, faces in order
void AddSetsOfSize(int size, int face, KeepLattice::Counts& faces, std::vector<KeepLattice::Counts>& out)
{
    // The last face takes all the dice left over, so every vector adds up to the size asked for.
    if (face == FACE_COUNT - 1) {
        faces[static_cast<std::size_t>(face)] = size;
        out.push_back(faces);
        return;
    }
    for (int n = size; n >= 0; --n) {
        faces[static_cast<std::size_t>(face)] = n;
        AddSetsOfSize(size - n, face + 1, faces, out);
    }
}

double Factorial(int n)
{
    // 0 and 1 both give 1, so faces missing from a throw leave its number of ways unchanged.
    double result = 1.0;
    for (int k = 2; k <= n; ++k)
        result *= k;
    return result;
}

}  // namespace

const KeepLattice& KeepLattice::Get()
{
    // Built on the first call and shared from then on; the language makes this initialisation safe
    // when several threads arrive at once.
    static const KeepLattice lattice;
    return lattice;
}

int KeepLattice::Key(const Counts& faces)
{
    // The counts are digits in base 6, the first face lowest. No count exceeds 5, so different
    // sets have different keys: two ones and a six give 1 * 7776 + 2 = 7778.
    return std::accumulate(faces.rbegin(), faces.rend(), 0, [](int key, int n) { return key * (DICE_COUNT + 1) + n; });
}

KeepLattice::KeepLattice()
{
    for (int size = 0; size <= DICE_COUNT; ++size) {
        // Noted before the size's sets are added, giving starts of 0, 1, 7, 28, 84 and 210; the
        // closing entry is 462.
        firstOfSize[Index(size)] = static_cast<int>(counts.size());
        Counts faces{};
        AddSetsOfSize(size, 0, faces, counts);
    }
    firstOfSize[DICE_COUNT + 1] = static_cast<int>(counts.size());
    std::vector<int> sizes;
    for (const Counts& faces : counts) {
        sizes.push_back(std::accumulate(faces.begin(), faces.end(), 0));
        keys.push_back(Key(faces));
    }
    // within a size the sets were made in descending key order; search wants ascending
    for (int size = 0; size <= DICE_COUNT; ++size) {
        const auto first = counts.begin() + FirstOfSize(size);
        const auto last = counts.begin() + FirstOfSize(size + 1);
        std::sort(first, last, [](const Counts& a, const Counts& b) { return Key(a) < Key(b); });
        // Both lists are sorted by the same unique keys, so a position means the same set in each.
        // This must come before the first IndexOf below, which searches keys.
        std::sort(keys.begin() + FirstOfSize(size), keys.begin() + FirstOfSize(size + 1));
    }
    larger.assign(counts.size(), {});
    smaller.assign(counts.size(), {});
    for (std::size_t set = 0; set < counts.size(); ++set)
        for (std::size_t f = 0; f < FACE_COUNT; ++f) {
            Counts more = counts[set];
            ++more[f];
            larger[set][f] = sizes[set] < DICE_COUNT ? IndexOf(more) : -1;
            Counts fewer = counts[set];
            --fewer[f];
            smaller[set][f] = counts[set][f] > 0 ? IndexOf(fewer) : -1;
        }
    for (std::size_t set = 0; set < counts.size(); ++set) {
        // One start per set and a last one after the loop, so that SmallerEnd can read the entry
        // after the final set.
        smallerStart.push_back(smallerList.size());
        for (int without : smaller[set])
            if (without >= 0)
                smallerList.push_back(without);
    }
    smallerStart.push_back(smallerList.size());
    for (int set = FirstThrow(); set < SET_COUNT; ++set) {
        // Counts the orders in which the dice can show the throw: three fives and two twos come in
        // 120 / (6 * 2) = 10 ways.
        double ways = Factorial(DICE_COUNT);
        for (int n : CountsOf(set))
            ways /= Factorial(n);
        throwChance.push_back(ways / ORDERED_THROW_COUNT);
    }
}

int KeepLattice::IndexOf(const Counts& faces) const
{
    const int size = std::accumulate(faces.begin(), faces.end(), 0);
    const auto first = keys.begin() + FirstOfSize(size);
    const auto last = keys.begin() + FirstOfSize(size + 1);
    // The match is not checked, so faces must hold counts of at least 0 adding up to at most five.
    return static_cast<int>(std::lower_bound(first, last, Key(faces)) - keys.begin());
}
