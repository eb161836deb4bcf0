/*
 * Works out where a league stands in its ladder, how many teams move between leagues, how many
 * groups exist, and the cash paid by placement. The ladder look-ups pass a match test to the
 * shared Walk, and the cash methods start from the neighbours it finds. They turn trackers into
 * league definitions through DefinitionOf, multiply a base salary by a reward factor, truncate,
 * and then apply the account's rounding. Nothing is kept between calls, so each result depends on
 * the arguments and documents handed in.
 */
#include "network/rules/league/league_match_maker_utils.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "common/extensions/saturating.h"
#include "network/config/values/shared_extensions.h"
#include "network/message_rules/league_match_maker/league_tracker_values_extensions.h"
#include "network/rules/currency/game_account_utils.h"
#include "network/rules/salary/player_utils.h"
#include "network/rules/league/rule_inputs.h"
#include "platform/errors/errors.h"

namespace network::rules {

namespace {

using league_inputs::Need;
using league_inputs::Element;
using ::common::extensions::SaturateCast;
using ::common::extensions::TruncateSaturate;
namespace LMM = ::Message::Services::LeagueMatchMaker;

const ::Config::LeagueConfig& LeagueDocument(const LeagueMatchMakerUtils::Documents& config) {
    return Need(::Config::LeagueConfigExtensions::LeagueConfig(config), "config");
}
const ::Config::PlayerConfig& PlayerDocument(const LeagueMatchMakerUtils::Documents& config) {
    return Need(::Config::PlayerConfigExtensions::PlayerConfig(config), "config");
}
const ::Config::AccountConfig& AccountDocument(const LeagueMatchMakerUtils::Documents& config) {
    return Need(::Config::AccountConfigExtensions::AccountConfig(config), "config");
}

// The places of a league group: the document's season length.
std::uint32_t GroupSize(const LeagueMatchMakerUtils::Documents& config) {
    return Need(LeagueDocument(config).Seasons, "Seasons").SeasonLengthRounds;
}

// The league definition of a tracker; one the document does not list is a
// programming error.
std::shared_ptr<::Config::LeagueValues> DefinitionOf(const std::shared_ptr<const LMM::LeagueTrackerValues>& tracker,
                                                     const LeagueMatchMakerUtils::Documents& config) {
    // Callers must rule out a null tracker first, because the error message below reads its
    // LeagueIdentifier. LeagueStartCash tests the handle and PlacementBonusCash passes it through
    // Need before coming here.
    auto values = LMM::LeagueTrackerValuesExtensions::LeagueValues(tracker, config);
    if (!values) {
        throw platform::errors::KeyNotFoundError("The league '" + tracker->LeagueIdentifier.value_or("[null]") +
                                                 "' is not listed in the league configuration");
    }
    return values;
}

// One factor is widened before the multiplication, so the product is formed in 64 bits and cannot
// wrap. For example, 100000 times 100000 is 10000000000, which is returned as 4294967295.
std::uint32_t Product(std::uint32_t a, std::uint32_t b) { return SaturateCast<std::uint32_t>(std::uint64_t{a} * b); }

// A template because the message trackers and the config trackers are separate types that both
// carry DemotionAmount. The error names higherGroupLeague, the parameter name in both public
// Demotions overloads.
template <class Tracker>
std::uint32_t DemotionsOf(const std::shared_ptr<const Tracker>& higher, std::uint32_t lowerGroupAmount) {
    return Product(Need(higher, "higherGroupLeague").DemotionAmount, lowerGroupAmount);
}

}  // namespace

// ---- the ladder ----

std::int32_t LeagueMatchMakerUtils::FindIndexWithId(const Trackers& leagues, const Text& id) {
    const auto& list = Need(leagues, "leagues");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Elements are checked as the scan reaches them, so a null before the match raises while
        // one behind it goes unnoticed.
        if (!list[i]) throw platform::errors::MakeArgumentNullError(Element("leagues", i));
        if (list[i]->LeagueIdentifier == id) return SaturateCast<std::int32_t>(i);
    }
    return -1;
}

LeagueMatchMakerUtils::Tracker LeagueMatchMakerUtils::FindWithId(const Trackers& leagues, const Text& id) {
    const std::int32_t index = FindIndexWithId(leagues, id);
    // The array can be dereferenced without another check, since FindIndexWithId has already
    // raised on an absent one.
    return index < 0 ? nullptr : (*leagues)[static_cast<std::size_t>(index)];
}

bool LeagueMatchMakerUtils::TryGetCurrentLeague(const Trackers& leaguesDescending, const Text& currentLeagueId,
                                                Tracker& lowerLeague, Tracker& currentLeague, Tracker& higherLeague) {
    return Walk(
        Need(leaguesDescending, "leaguesDescending"),
        [&](std::size_t i, const Tracker& league) {
            // Walk passes the position along so that the error can name the exact element. The
            // element after the match never goes through this test: Walk copies it straight into
            // lowerLeague, so a null there looks the same as the bottom of the ladder.
            if (!league) throw platform::errors::MakeArgumentNullError(Element("leaguesDescending", i));
            return league->LeagueIdentifier == currentLeagueId;
        },
        lowerLeague, currentLeague, higherLeague);
}

bool LeagueMatchMakerUtils::TryGetCurrentLeague(const ConfigGroupTrackers& leaguesDescending,
                                                const Text& currentLeagueId, ConfigGroupTracker& lowerLeague,
                                                ConfigGroupTracker& currentLeague, ConfigGroupTracker& higherLeague) {
    return Walk(
        Need(leaguesDescending, "leaguesDescending"),
        [&](std::size_t i, const ConfigGroupTracker& league) {
            // The null check must come before the identifier is read on the next line, as in the
            // overload for message trackers.
            if (!league) throw platform::errors::MakeArgumentNullError(Element("leaguesDescending", i));
            return league->LeagueIdentifier == currentLeagueId;
        },
        lowerLeague, currentLeague, higherLeague);
}

// ---- promotions, demotions and groups ----

std::uint32_t LeagueMatchMakerUtils::Promotions(const std::shared_ptr<const LMM::GroupLeagueTrackerValues>& higherGroupLeague) {
    // A group sends up as many teams as one group above sends down to it, which keeps group sizes
    // level. Demotions holds the other half of this balance, so the two must change together.
    return higherGroupLeague ? higherGroupLeague->DemotionAmount : 0;
}

std::uint32_t LeagueMatchMakerUtils::Promotions(const std::shared_ptr<const LMM::VoidLeagueTrackerValues>& voidLeague) {
    return Need(voidLeague, "voidLeague").PromotionAmount;
}

std::uint32_t LeagueMatchMakerUtils::Promotions(
    const std::shared_ptr<const LMM::GroupLeagueTrackerValues>& higherGroupLeague,
    const std::shared_ptr<const LMM::LeagueTrackerValues>& currentLeague) {
    // A void league carries its own promotion count, so it takes precedence over the league above.
    // A null currentLeague also fails the cast and falls through to the higher league's rule.
    if (const auto voidLeague = std::dynamic_pointer_cast<const LMM::VoidLeagueTrackerValues>(currentLeague)) {
        return Promotions(voidLeague);
    }
    return Promotions(higherGroupLeague);
}

std::uint32_t LeagueMatchMakerUtils::Demotions(
    const std::shared_ptr<const LMM::LeagueTrackerValues>& higherGroupLeague,
    const std::shared_ptr<const LMM::GroupLeagueTrackerValues>& lowerGroupLeague) {
    // The first argument is the league that demotes, whatever its place in the caller's ladder.
    // With a DemotionAmount of 2 and a lower GroupAmount of 3, one group demotes 6 teams, 2 into
    // each of the 3 groups below.
    return DemotionsOf(higherGroupLeague, lowerGroupLeague ? lowerGroupLeague->GroupAmount : 1);
}

std::uint32_t LeagueMatchMakerUtils::Demotions(
    const std::shared_ptr<const ::Config::LeagueMatchMaker::LeagueTrackerValues>& higherGroupLeague,
    const std::shared_ptr<const ::Config::LeagueMatchMaker::GroupLeagueTrackerValues>& lowerGroupLeague) {
    return DemotionsOf(higherGroupLeague, lowerGroupLeague ? lowerGroupLeague->GroupAmount : 1);
}

std::uint32_t LeagueMatchMakerUtils::Groups(const GroupTrackers& groupLeagues, std::int32_t index) {
    const auto& list = Need(groupLeagues, "groupLeagues");
    // Only an index past the end is rejected. A negative index passes, skips the loop and yields
    // the empty product, 1.
    if (index >= 0 && static_cast<std::size_t>(index) >= list.size()) {
        throw platform::errors::MakeArgumentOutOfRangeError(
            "index", "Index " + std::to_string(index) + " is beyond the " + std::to_string(list.size()) +
                         " group leagues");
    }
    // GroupAmount counts the groups under each group of the league above, so the amounts multiply
    // down the ladder. With amounts 1, 2 and 3, index 2 gives 1 * 2 * 3 = 6.
    std::uint32_t groups = 1;
    for (std::int32_t i = 0; i <= index; ++i) {
        const auto& league = list[static_cast<std::size_t>(i)];
        if (!league) throw platform::errors::MakeArgumentNullError(Element("groupLeagues", static_cast<std::size_t>(i)));
        groups = Product(groups, league->GroupAmount);
    }
    return groups;
}

std::uint32_t LeagueMatchMakerUtils::TotalGroups(const GroupTrackers& groupLeagues) {
    const auto& list = Need(groupLeagues, "groupLeagues");
    // Each step's product extends the one before, so one pass sums them all.
    std::uint64_t total = 0;
    std::uint32_t groups = 1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) throw platform::errors::MakeArgumentNullError(Element("groupLeagues", i));
        groups = Product(groups, list[i]->GroupAmount);
        // Capping the total at every step keeps the 64-bit sum from wrapping and makes the final
        // narrowing lossless. Amounts 1, 2 and 3 add 1, 2 and 6 for a total of 9, and an empty
        // array gives 0.
        total = std::min<std::uint64_t>(total + groups, std::numeric_limits<std::uint32_t>::max());
    }
    return static_cast<std::uint32_t>(total);
}

// ---- cash ----

std::uint32_t LeagueMatchMakerUtils::SeasonStartCash(const std::shared_ptr<const ::Config::LeagueValues>& league,
                                                     const Documents& config) {
    const auto& values = Need(league, "league");
    const double salary = PlayerUtils::BaseSalaryFromLeague(PlayerDocument(config), league);
    // The product stays a double until the truncation below, so fractions of the salary still
    // count. A salary of 1000.5 with 2.5 StartSalaries makes 2501.25, and 2501 goes on to the
    // account's rounding.
    const double cash = salary * Need(values.Reward, "Reward").StartSalaries;
    return GameAccountUtils::ApplyDefaultRounding(AccountDocument(config), TruncateSaturate<std::uint32_t>(cash));
}

LeagueMatchMakerUtils::PlacementCash LeagueMatchMakerUtils::LeagueStartCash(const Trackers& leagues,
                                                                            const Documents& config,
                                                                            const Text& currentLeagueId,
                                                                            const Entries& /*currentLeagueEntries*/) {
    Tracker lower;
    Tracker current;
    Tracker higher;
    if (!TryGetCurrentLeague(leagues, currentLeagueId, lower, current, higher)) return nullptr;

    // A higher league that is absent or not a group league casts to null and promotes nobody,
    // unless the current league is a void league with its own PromotionAmount.
    const std::uint32_t promotions = Promotions(std::dynamic_pointer_cast<LMM::GroupLeagueTrackerValues>(higher), current);
    // The current league goes in the higherGroupLeague position because it is the one that demotes
    // here.
    const std::uint32_t demotions = Demotions(current, std::dynamic_pointer_cast<LMM::GroupLeagueTrackerValues>(lower));
    const auto startCash = [&](const Tracker& tracker) -> std::uint32_t {
        return tracker ? SeasonStartCash(DefinitionOf(tracker, config), config) : 0;
    };
    // The three amounts are computed once, before the loop. A neighbour that the document does not
    // list therefore raises even when no place would be paid its cash.
    const std::uint32_t higherCash = startCash(higher);
    const std::uint32_t currentCash = startCash(current);
    const std::uint32_t lowerCash = startCash(lower);

    const std::uint32_t length = GroupSize(config);
    // Signed 64-bit arithmetic lets this go below zero when demotions exceed the places: 10 places
    // and 12 demotions give -2, where unsigned values would wrap to a huge bound.
    const std::int64_t firstDemoted = std::int64_t{length} - demotions;
    auto cash = std::make_shared<std::vector<std::uint32_t>>(length);
    // With 10 places, 2 promotions and 3 demotions, indexes 0 and 1 get the higher cash, 2 to 6
    // the current cash and 7 to 9 the lower cash. Promotion is tested first, so it wins where the
    // two ranges overlap.
    for (std::uint32_t i = 0; i < length; ++i) {
        (*cash)[i] = i < promotions ? higherCash : i < firstDemoted ? currentCash : lowerCash;
    }
    return cash;
}

LeagueMatchMakerUtils::PlacementCash LeagueMatchMakerUtils::PlacementBonusCash(const Trackers& leagues,
                                                                               const Documents& config,
                                                                               const Text& currentLeagueId) {
    Tracker lower;
    Tracker current;
    Tracker higher;
    if (!TryGetCurrentLeague(leagues, currentLeagueId, lower, current, higher)) return nullptr;
    // Only the lower league affects the bonus, through its GroupAmount, so higher is dropped. A
    // lower league that is not a group league counts as none.
    return PlacementBonusCash(current, config, std::dynamic_pointer_cast<LMM::GroupLeagueTrackerValues>(lower));
}

LeagueMatchMakerUtils::PlacementCash LeagueMatchMakerUtils::PlacementBonusCash(
    const std::shared_ptr<const LMM::LeagueTrackerValues>& league, const Documents& config,
    const std::shared_ptr<const LMM::GroupLeagueTrackerValues>& lowerGroupLeague) {
    const auto& tracker = Need(league, "league");
    const auto leagueValues = DefinitionOf(league, config);
    const std::int32_t groupSize = SaturateCast<std::int32_t>(GroupSize(config));
    // This must stay the same product as in Demotions, so that the places paid the demotion bonus
    // are the ones LeagueStartCash treats as demoted.
    const std::int32_t demotionAmount = SaturateCast<std::int32_t>(
        Product(lowerGroupLeague ? lowerGroupLeague->GroupAmount : 1, tracker.DemotionAmount));
    // The salary is the same for every place, so it is looked up once and handed to the
    // per-placement overload as the rate.
    const double salaryToCashRate = PlayerUtils::BaseSalaryFromLeague(PlayerDocument(config), leagueValues);

    auto cash = std::make_shared<std::vector<std::uint32_t>>(static_cast<std::size_t>(std::max(groupSize, 0)));
    for (std::int32_t i = 0; i < groupSize; ++i) {
        (*cash)[static_cast<std::size_t>(i)] =
            PlacementBonusCash(leagueValues, config, i + 1, groupSize, demotionAmount, salaryToCashRate);
    }
    return cash;
}

std::uint32_t LeagueMatchMakerUtils::PlacementBonusCash(const std::shared_ptr<const ::Config::LeagueValues>& leagueValues,
                                                        const Documents& config, std::int32_t placement,
                                                        std::int32_t groupSize, std::int32_t demotionAmount,
                                                        double salaryToCashRate) {
    const auto& reward = Need(Need(leagueValues, "leagueValues").Reward, "Reward");
    double factor = 0;
    // In a group of 10 with 3 demotions, placement 8 gives 10 - 8 = 2 and is demoted, while
    // placement 7 gives 3 and is not. The demotion test comes first, so demoted places never read
    // the curve.
    if (std::int64_t{groupSize} - placement < demotionAmount) {
        factor = reward.DemotionBonusSalaries;
    } else {
        // Maps first place to 1 and last place to 0, so one curve serves groups of any size:
        // placement 4 of 10 gives 1 - 3/9, about 0.67. The lower bound of 1 on the divisor
        // prevents a division by zero in a group of one, which gets 1.
        const double x = 1.0 - (double(placement) - 1.0) / std::max(double(groupSize) - 1.0, 1.0);
        factor = ::Config::SharedExtensions::Evaluate(Need(reward.PlacementBonusSalaries, "PlacementBonusSalaries"), x);
    }
    return GameAccountUtils::ApplyDefaultRounding(AccountDocument(config),
                                                  TruncateSaturate<std::uint32_t>(factor * salaryToCashRate));
}

}  // namespace network::rules
