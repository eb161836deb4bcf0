#pragma once
// League ladder rules: where a league stands in a ladder ordered from the
// highest league down, how many teams it promotes and demotes, how many
// groups it has, and the cash of a season start and of final placements.
// Client and services compute the same amounts.
//
// Records are handles; an absent argument or element that a rule reads raises
// ArgumentNullError naming it. A tracker whose league the league document
// does not list, and an index beyond the array in Groups, are programming
// errors: KeyNotFoundError and ArgumentOutOfRangeError. Products and sums of
// the unsigned amounts are formed in 64 bits and saturated.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "network/messages/league_match_maker/league_kind_values.h"
#include "network/messages/league_match_maker/league_tracker_values.h"

namespace network::rules {

class LeagueMatchMakerUtils {
public:
    using Text = std::optional<std::string>;
    using Tracker = std::shared_ptr<::Message::Services::LeagueMatchMaker::LeagueTrackerValues>;
    using GroupTracker = std::shared_ptr<::Message::Services::LeagueMatchMaker::GroupLeagueTrackerValues>;
    using VoidTracker = std::shared_ptr<::Message::Services::LeagueMatchMaker::VoidLeagueTrackerValues>;
    using ConfigTracker = std::shared_ptr<::Config::LeagueMatchMaker::LeagueTrackerValues>;
    using ConfigGroupTracker = std::shared_ptr<::Config::LeagueMatchMaker::GroupLeagueTrackerValues>;
    using Trackers = ::common::reflection::Array<Tracker>;
    using GroupTrackers = ::common::reflection::Array<GroupTracker>;
    using ConfigGroupTrackers = ::common::reflection::Array<ConfigGroupTracker>;
    // One amount per final placement: element i belongs to placement i + 1.
    using PlacementCash = ::common::reflection::Array<std::uint32_t>;
    using Entries = ::Message::Services::Leaderboard::LeaderboardEntryResponse::Entries;
    // The league, player and account documents, in that order (the record the
    // currency rules take).
    using Documents = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>,
                                              std::shared_ptr<const ::Config::PlayerConfig>,
                                              std::shared_ptr<const ::Config::AccountConfig>>;

    LeagueMatchMakerUtils() = delete;

    // ---- the ladder ----

    // The position of the first tracker whose LeagueIdentifier is id (two
    // absent texts are equal), or -1.
    static std::int32_t FindIndexWithId(const Trackers& leagues, const Text& id);
    // That tracker, or null.
    static Tracker FindWithId(const Trackers& leagues, const Text& id);

    // True when the ladder holds currentLeagueId: currentLeague is that
    // league, higherLeague the one just above it (null at the top) and
    // lowerLeague the one just below it (null at the bottom). Without a match
    // the result is false and higherLeague holds the last element.
    static bool TryGetCurrentLeague(const Trackers& leaguesDescending, const Text& currentLeagueId,
                                    Tracker& lowerLeague, Tracker& currentLeague, Tracker& higherLeague);
    static bool TryGetCurrentLeague(const ConfigGroupTrackers& leaguesDescending, const Text& currentLeagueId,
                                    ConfigGroupTracker& lowerLeague, ConfigGroupTracker& currentLeague,
                                    ConfigGroupTracker& higherLeague);
    // Any element type: identifier(element) is compared with currentLeagueId.
    template <class T, class Selector>
        requires std::invocable<const Selector&, const T&>
    static bool TryGetCurrentLeague(const std::vector<T>& leaguesDescending, const Selector& identifier,
                                    const Text& currentLeagueId, T& lowerLeague, T& currentLeague, T& higherLeague) {
        return Walk(leaguesDescending, [&](std::size_t, const T& element) { return identifier(element) == currentLeagueId; },
                    lowerLeague, currentLeague, higherLeague);
    }
    // The current league given by its position.
    template <class T>
    static bool TryGetCurrentLeague(const std::vector<T>& leaguesDescending, std::int32_t currentLeagueIndex,
                                    T& lowerLeague, T& currentLeague, T& higherLeague) {
        return Walk(leaguesDescending,
                    [&](std::size_t index, const T&) {
                        return currentLeagueIndex >= 0 && index == static_cast<std::size_t>(currentLeagueIndex);
                    },
                    lowerLeague, currentLeague, higherLeague);
    }

    // ---- promotions, demotions and groups ----

    // The higher group league's DemotionAmount; 0 without one.
    static std::uint32_t Promotions(const std::shared_ptr<const ::Message::Services::LeagueMatchMaker::GroupLeagueTrackerValues>& higherGroupLeague);
    // The void league's PromotionAmount.
    static std::uint32_t Promotions(const std::shared_ptr<const ::Message::Services::LeagueMatchMaker::VoidLeagueTrackerValues>& voidLeague);
    // A void current league's PromotionAmount, else Promotions(higherGroupLeague).
    static std::uint32_t Promotions(
        const std::shared_ptr<const ::Message::Services::LeagueMatchMaker::GroupLeagueTrackerValues>& higherGroupLeague,
        const std::shared_ptr<const ::Message::Services::LeagueMatchMaker::LeagueTrackerValues>& currentLeague);
    // higherGroupLeague's DemotionAmount times lowerGroupLeague's GroupAmount
    // (times 1 without a lower group league).
    static std::uint32_t Demotions(
        const std::shared_ptr<const ::Message::Services::LeagueMatchMaker::LeagueTrackerValues>& higherGroupLeague,
        const std::shared_ptr<const ::Message::Services::LeagueMatchMaker::GroupLeagueTrackerValues>& lowerGroupLeague);
    static std::uint32_t Demotions(
        const std::shared_ptr<const ::Config::LeagueMatchMaker::LeagueTrackerValues>& higherGroupLeague,
        const std::shared_ptr<const ::Config::LeagueMatchMaker::GroupLeagueTrackerValues>& lowerGroupLeague);
    // The product of GroupAmount over elements 0 to index: the groups league
    // index has in all.
    static std::uint32_t Groups(const GroupTrackers& groupLeagues, std::int32_t index);
    // Groups summed over every element.
    static std::uint32_t TotalGroups(const GroupTrackers& groupLeagues);

    // ---- cash ----

    // The league's base salary times Reward.StartSalaries, truncated, then
    // rounded with the account's default rounding.
    static std::uint32_t SeasonStartCash(const std::shared_ptr<const ::Config::LeagueValues>& league,
                                         const Documents& config);
    // Next season's start cash by final placement in the current league
    // (SeasonLengthRounds places): the higher league's for the promoted, the
    // lower league's (0 at the bottom) for the demoted, else the current
    // league's. Null when the ladder lacks the current league.
    // currentLeagueEntries is not read.
    static PlacementCash LeagueStartCash(const Trackers& leagues, const Documents& config, const Text& currentLeagueId,
                                         const Entries& currentLeagueEntries);
    // The placement bonus of each final placement in the current league; null
    // when the ladder lacks it.
    static PlacementCash PlacementBonusCash(const Trackers& leagues, const Documents& config, const Text& currentLeagueId);
    static PlacementCash PlacementBonusCash(
        const std::shared_ptr<const ::Message::Services::LeagueMatchMaker::LeagueTrackerValues>& league,
        const Documents& config,
        const std::shared_ptr<const ::Message::Services::LeagueMatchMaker::GroupLeagueTrackerValues>& lowerGroupLeague);
    // One placement's bonus: DemotionBonusSalaries on the demotion places
    // (groupSize - placement < demotionAmount), else the placement curve at
    // 1 - (placement - 1) / max(groupSize - 1, 1); times salaryToCashRate,
    // truncated (not-a-number and negative give 0), then rounded with the
    // account's default rounding.
    static std::uint32_t PlacementBonusCash(const std::shared_ptr<const ::Config::LeagueValues>& leagueValues,
                                            const Documents& config, std::int32_t placement, std::int32_t groupSize,
                                            std::int32_t demotionAmount, double salaryToCashRate);

private:
    // The ladder walk: every output starts empty; an element before the match
    // becomes the higher league, the match the current one, the element after
    // it the lower one, and the walk stops there.
    template <class T, class Matches>
    static bool Walk(const std::vector<T>& leagues, const Matches& matches, T& lowerLeague, T& currentLeague,
                     T& higherLeague) {
        lowerLeague = T{};
        currentLeague = T{};
        higherLeague = T{};
        bool found = false;
        for (std::size_t i = 0; i < leagues.size(); ++i) {
            if (found) {
                lowerLeague = leagues[i];
                break;
            }
            if (matches(i, leagues[i])) {
                currentLeague = leagues[i];
                found = true;
            } else {
                higherLeague = leagues[i];
            }
        }
        return found;
    }
};

}  // namespace network::rules
