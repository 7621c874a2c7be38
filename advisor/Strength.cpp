// SPDX-License-Identifier: GPL-3.0-or-later
#include "advisor/Strength.h"

#include "advisor/RuleOfThumbPlayer.h"

namespace {

// what a box gets in a fair game, Ones to Sixes, Three and Four of a Kind, Full House,
// the straights, Five of a Kind, Chance
constexpr std::array<double, ROW_COUNT> FAIR_SCORE{2, 5, 8, 12, 15, 18, 20, 12, 22, 28, 32, 15, 22};

std::array<double, ROW_COUNT> Scaled(const std::array<double, ROW_COUNT>& scores, double factor)
{
    std::array<double, ROW_COUNT> scaled{};
    for (std::size_t row = 0; row < scaled.size(); ++row)
        scaled[row] = factor * scores[row];
    return scaled;
}

// Knows what each box usually gets, works toward the bonus, plans its dice to the end
// of the turn, and now and then sets its heart on a box.
Habits Good()
{
    return Habits{FAIR_SCORE, 1.0, 2, 6.0};
}

// Takes what scores most now, minding only a little what a box could get later, lets
// the bonus come or not, looks only to the next throw, and follows its fancy further.
Habits Casual()
{
    return Habits{Scaled(FAIR_SCORE, 0.25), 0.0, 1, 18.0};
}

}  // namespace

std::unique_ptr<Player> StrengthPlayer(Strength strength, const Advisor* advisor, std::uint32_t seed)
{
    switch (strength) {
    case Strength::Expert: return advisor != nullptr ? std::make_unique<AdvisorPlayer>(*advisor) : nullptr;
    case Strength::Good: return std::make_unique<RuleOfThumbPlayer>(Good(), seed);
    case Strength::Casual: return std::make_unique<RuleOfThumbPlayer>(Casual(), seed);
    }
    return nullptr;
}
