// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// Where a window of outer size `outer` opens so that it hides nothing of the owner's
// window: on its right, its left, below or above it, the first that fits on the
// screen's area for windows. Where none fits, the place on that area that covers
// none of `keepClear` (or the least of it), trying beside the owner first and then
// the area's corners.
QPoint PlaceClear(const QRect& available, const QRect& ownerFrame, QSize outer, const std::vector<QRect>& keepClear);
