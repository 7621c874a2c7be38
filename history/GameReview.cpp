// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/GameReview.h"

#include "advisor/AdviceWords.h"
#include "advisor/TurnAppraisal.h"

#include <algorithm>

namespace {

// Replays one seat's recorded turns and prices each choice against the best one open at that
// moment. ReviewGame starts from an empty sheet, appraises it for each turn, lets ReviewTurn add
// the decisions, and only then enters the turn's score, so that the next turn is judged on the
// sheet its player saw. Dice are handled as counts of each face, which the lattice turns into the
// set numbers the appraisal works with. The methods of GameReview then summarise the decisions
// without reordering them.
std::string FacesInWords(const KeepLattice::Counts& faces)
{
    std::string words;
    for (int face = 1; face <= FACE_COUNT; ++face)
        for (int n = 0; n < faces[static_cast<std::size_t>(face - 1)]; ++n)
            words += (words.empty() ? "" : " ") + std::to_string(face);
    return words;
}

// Keeping all five means stopping and keeping none means a full new throw, so both get their own
// wording. Counts of {0, 0, 2, 0, 1, 0} give "Keep 3 3 5 and throw again".
std::string KeepInWords(const KeepLattice::Counts& kept)
{
    int count = 0;
    for (const int n : kept)
        count += n;
    if (count == DICE_COUNT)
        return "Enter " + FacesInWords(kept) + " now";
    if (count == 0)
        return "Throw all five again";
    return "Keep " + FacesInWords(kept) + " and throw again";
}

std::string EntryInWords(int col, int row, int score, int mode)
{
    std::string box = ROW_LABEL[static_cast<std::size_t>(row)];
    // With a single column its number would tell the reader nothing, so it is left out.
    if (mode > SINGLE_MODE)
        box += " in column " + std::to_string(col + 1);
    return box + " for " + std::to_string(score);
}

// A throw stores the dice held before it was made, so what was kept from one throw is found in the
// flags of the next. If 2 5 5 6 4 is followed by a throw holding places 2 and 3, the result counts
// two fives.
KeepLattice::Counts Kept(const RecordedThrow& thrown, const RecordedThrow& next)
{
    KeepLattice::Counts kept{};
    for (std::size_t i = 0; i < DICE_COUNT; ++i)
        if (next.held[i])
            ++kept[static_cast<std::size_t>(thrown.dice[i] - 1)];
    return kept;
}

// Each die must show 1 to 6, as its face less one is the index: 2 5 5 6 4 gives {0, 1, 0, 1, 2,
// 1}.
KeepLattice::Counts FacesOf(const RecordedThrow& thrown)
{
    KeepLattice::Counts faces{};
    for (const int die : thrown.dice)
        ++faces[static_cast<std::size_t>(die - 1)];
    return faces;
}

// the decisions of one turn, from the sheet as it started
void ReviewTurn(const TurnAppraisal& appraisal, const RecordedTurn& turn, int number, int mode,
                std::vector<ReviewedDecision>& decisions)
{
    const KeepLattice& lattice = KeepLattice::Get();
    const int throwsMade = static_cast<int>(turn.throws.size());
    for (int t = 1; t <= throwsMade; ++t) {
        const RecordedThrow& thrown = turn.throws[static_cast<std::size_t>(t - 1)];
        const int throwSet = lattice.IndexOf(FacesOf(thrown));
        // After the third throw no dice can be thrown again, so only the entry is left to judge.
        if (t < MAX_THROWS) {
            // a turn that ends after this throw kept all five
            const KeepLattice::Counts kept = t < throwsMade ? Kept(thrown, turn.throws[static_cast<std::size_t>(t)])
                                                            : FacesOf(thrown);
            const int keptSet = lattice.IndexOf(kept);
            const int bestSet = appraisal.BestKeep(t, throwSet);
            const double worth = appraisal.KeepValue(t, keptSet);
            // The cost is the best keep's value less that of the keep made. It is held at zero or
            // above, so a rounding difference cannot show up as a gain.
            decisions.push_back({ReviewedDecision::Kind::Keep, number, t, KeepInWords(kept),
                                 KeepInWords(lattice.CountsOf(bestSet)),
                                 std::max(0.0, appraisal.KeepValue(t, bestSet) - worth), worth});
        }
        // The entry is judged once, after the last throw. A turn of two throws gives keep, keep,
        // enter, where the second keep is the choice to stop; a turn of three gives the same
        // sequence, but its third throw has no keep.
        if (t == throwsMade) {
            // The entry functions number the throws from zero, so the place where the lattice's
            // full throws begin is subtracted.
            const int throwIndex = throwSet - lattice.FirstThrow();
            const TurnAppraisal::Entry entered = appraisal.EntryOf(throwIndex, turn.col, turn.row);
            const TurnAppraisal::Entry best = appraisal.BestEntry(throwIndex);
            decisions.push_back({ReviewedDecision::Kind::Enter, number, t,
                                 EntryInWords(turn.col, turn.row, turn.score, mode),
                                 EntryInWords(best.col, best.row, appraisal.ScoreOf(throwIndex, best.row), mode),
                                 std::max(0.0, best.worth - entered.worth), entered.worth});
        }
    }
}

}  // namespace

// A seat outside the game gets a review with no name and no decisions. A game restored partway
// gets its name and total but no decisions either, because a sheet replayed without the earlier
// turns would be wrong.
GameReview ReviewGame(const GameRecord& game, int seat, const SingleTable& table)
{
    GameReview review;
    review.seat = seat;
    review.mode = game.mode;
    review.exact = game.mode == SINGLE_MODE;
    if (seat < 0 || static_cast<std::size_t>(seat) >= game.seats.size())
        return review;
    review.name = game.seats[static_cast<std::size_t>(seat)].name;
    review.finalTotal = game.seats[static_cast<std::size_t>(seat)].total;
    review.reviewable = game.wholeGame;
    if (!review.reviewable)
        return review;
    const Advisor advisor(table);
    PData sheet;
    int number = 0;
    for (const RecordedTurn* turn : game.TurnsOf(seat)) {
        const TurnAppraisal appraisal(advisor, sheet, game.mode);
        // Only the seat's first turn starts from the empty sheet, so its start value is the
        // expectation for the whole game. The increment below comes after this test and numbers
        // the turns from 1.
        if (number == 0)
            review.expectedAtStart = appraisal.StartValue();
        ReviewTurn(appraisal, *turn, ++number, game.mode, review.decisions);
        // A turn that chose no box leaves the sheet as it was for the next one.
        if (turn->row >= 0)
            sheet.AddItem(turn->col, turn->row, turn->score);
    }
    return review;
}

// Sorts a copy, so decisions keeps the order of play, and equal costs stay in that order. Costs of
// 0, 4 and 1.5 with a count of 2 give 4 and 1.5; a count above the number of decisions returns
// them all.
std::vector<ReviewedDecision> GameReview::Costliest(std::size_t count) const
{
    std::vector<ReviewedDecision> sorted = decisions;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ReviewedDecision& a, const ReviewedDecision& b) { return a.cost > b.cost; });
    sorted.resize(std::min(count, sorted.size()));
    return sorted;
}

// Costs are held at zero or above when recorded, so one decision cannot cancel another. Without
// decisions the sum is 0.
double GameReview::TotalCost() const
{
    double sum = 0.0;
    for (const ReviewedDecision& decision : decisions)
        sum += decision.cost;
    return sum;
}

// The expectation at the start comes first, so the list is one longer than decisions, and the
// value after decision i stands at i + 1.
std::vector<double> GameReview::ExpectedAlong() const
{
    std::vector<double> along{expectedAtStart};
    for (const ReviewedDecision& decision : decisions)
        along.push_back(decision.expectedAfter);
    return along;
}
