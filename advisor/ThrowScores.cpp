// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/ThrowScores.h"

#include "engine/TurnMgr.h"

// Runs one turn manager over each distinct throw, on a copy of the sheet because Init takes a
// mutable one, and stores the results by throw index.
ThrowScores::ThrowScores(const PData& sheet, int mode)
{
    const KeepLattice& lattice = KeepLattice::Get();
    PData copy = sheet;
    TurnMgr turn;
    turn.Init(&copy);
    for (int t = 0; t < KeepLattice::THROW_COUNT; ++t) {
        const KeepLattice::Counts& faces = lattice.CountsOf(lattice.FirstThrow() + t);
        // The turn manager is reused, so each face's count is overwritten, zeros included, or the
        // previous throw's would linger.
        for (std::size_t f = 0; f < FACE_COUNT; ++f)
            turn.diceInfo.cnt[f] = static_cast<std::int16_t>(faces[f]);
        turn.CalcScore(mode);
        const auto at = static_cast<std::size_t>(t);
        std::copy(std::begin(turn.scoreData.ScoreData), std::end(turn.scoreData.ScoreData), scores[at].begin());
        fiveAlike[at] = turn.diceInfo.QuindleCkeck() >= 0;
    }
}
