// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PlaceClear.h"

#include <algorithm>
#include <limits>

namespace {

// Moves at by the least that brings a window of size outer inside available. One too large for the
// area starts at its left or top edge and runs over the far side.
QPoint Within(const QRect& available, QSize outer, QPoint at)
{
    // Never below available.left(), because std::clamp needs its bounds in order. An area from 0,
    // 1000 wide, gives 700 for a window 300 wide.
    const int lastLeft = std::max(available.left(), available.left() + available.width() - outer.width());
    const int lastTop = std::max(available.top(), available.top() + available.height() - outer.height());
    return {std::clamp(at.x(), available.left(), lastLeft), std::clamp(at.y(), available.top(), lastTop)};
}

// Sums the overlap with each rectangle separately, so where two of them overlap each other the
// shared part counts twice.
long long Covered(const QRect& placed, const std::vector<QRect>& keepClear)
{
    long long area = 0;
    for (const QRect& clear : keepClear) {
        const QRect both = placed.intersected(clear);
        area += static_cast<long long>(both.width()) * both.height();
    }
    return area;
}

}  // namespace

QPoint PlaceClear(const QRect& available, const QRect& ownerFrame, QSize outer, const std::vector<QRect>& keepClear)
{
    // QRect::right() and bottom() name the last pixel inside, hence the + 1 to stand just past the
    // frame.
    const std::vector<QPoint> beside{{ownerFrame.right() + 1, ownerFrame.top()},
                                     {ownerFrame.left() - outer.width(), ownerFrame.top()},
                                     {ownerFrame.left(), ownerFrame.bottom() + 1},
                                     {ownerFrame.left(), ownerFrame.top() - outer.height()}};
    for (const QPoint& at : beside) {
        const QPoint placed = Within(available, outer, at);
        // Tested after clamping, which can push a place back over the owner: with an area 0 to 999
        // and an owner from 600 to 899, a window 200 wide moves from 900 to 800 and is refused,
        // and the left side is tried next.
        if (!QRect(placed, outer).intersects(ownerFrame))
            return placed;
    }
    std::vector<QPoint> candidates = beside;
    candidates.insert(candidates.end(), {available.topLeft(), available.topRight(), available.bottomLeft(),
                                         available.bottomRight()});
    QPoint best = Within(available, outer, candidates.front());
    long long least = std::numeric_limits<long long>::max();
    for (const QPoint& at : candidates) {
        const QPoint placed = Within(available, outer, at);
        const long long covered = Covered(QRect(placed, outer), keepClear);
        // Strictly less, so the earliest candidate wins a tie. With keepClear empty, all cover 0
        // and the clamped place on the owner's right is taken.
        if (covered < least) {
            least = covered;
            best = placed;
        }
    }
    return best;
}
