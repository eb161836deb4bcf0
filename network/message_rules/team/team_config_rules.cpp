/*
 * Builds team records from their configuration counterparts, works out which promotion trophies a
 * bot shows, and looks up and orders trophy definitions. For a bot, the league lists are walked
 * backwards into one shared trophy list until the current league is met, and the result is then
 * merged with the stored trophies. Missing inputs are reported through one helper that names the
 * absent value.
 */
#include "network/message_rules/team/team_config_rules.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/logging/logger.h"
#include "network/config/league/league_extensions.h"
#include "network/config/team/team.h"
#include "network/config/team/team_extensions.h"
#include "platform/errors/errors.h"

namespace Message::Services::Team {

namespace {

// Returns a reference into the object and does not extend its life, so the caller must keep a
// shared pointer to it while the reference is used.
template <class T>
const T& Need(const std::shared_ptr<T>& value, std::string_view name) {
    if (!value) throw ::platform::errors::MakeArgumentNullError(name);
    return *value;
}

// Returns a reference, so the absent case needs a static value that outlives the call. Otherwise
// the reference points into the team's League data.
const std::optional<std::string>& CurrentLeague(const TeamResponse& team) {
    static const std::optional<std::string> none;
    return team.League ? team.League->CurrentId : none;
}

// Adds trophies from the last league down and stops once the current one is added. With leagues A,
// B, C and current league B it adds those of C and B, and returns true before A. On false, the
// trophies added so far stay in the list.
template <class Leagues>
bool WalkFromTheLast(const TeamResponseExtensions::Team& team, const LeagueRecord& config, const Leagues& leagues,
                     const Trophies& trophies) {
    if (!leagues) return false;
    // The index is tested before it is decremented, so size 3 visits 2, 1, 0 and size 0 ends at
    // once without wrapping.
    for (std::size_t i = leagues->size(); i-- > 0;) {
        const auto& league = (*leagues)[i];
        // AddPromotionTrophy raises on an absent league, so gaps in the list are skipped here.
        if (!league) continue;
        if (TeamResponseExtensions::AddPromotionTrophy(team, config, league, trophies)) return true;
    }
    return false;
}

}  // namespace

// ---- from configuration ----

std::shared_ptr<GenericTacticsData> GenericTacticsDataExtensions::Create(
    const std::shared_ptr<const ::Config::Team::GenericTacticsData>& config) {
    const auto& c = Need(config, "config");
    auto tactics = std::make_shared<GenericTacticsData>();
    tactics->Type = c.Type;
    tactics->Current = c.Current;
    tactics->Unlocked = c.Unlocked;  // shared: no rule changes a list in place
    return tactics;
}

void GenericTacticsDataExtensions::UnlockAll(const std::shared_ptr<GenericTacticsData>& tactics) {
    if (!tactics) throw ::platform::errors::MakeArgumentNullError("tactics");
    // The enumeration is looked up before anything is written, which keeps the tactics unchanged
    // when the type has none.
    const ::common::reflection::EnumDesc* values = ::Config::TeamExtensions::GetEnumType(tactics->Type);
    if (values == nullptr) {
        throw ::platform::errors::MakeArgumentOutOfRangeError(
            "Type", "No enumeration of values for tactics type " + std::to_string(static_cast<int>(tactics->Type)));
    }
    // A new list is needed because Unlocked may be the configuration's own list, shared by Create;
    // filling that one would change the configuration.
    auto unlocked = std::make_shared<std::vector<std::uint32_t>>();
    unlocked->reserve(values->members.size());
    for (const auto& member : values->members) unlocked->push_back(static_cast<std::uint32_t>(member.value));
    tactics->Unlocked = unlocked;
}

std::shared_ptr<TacticsFeatureUnlockData> TacticsFeatureUnlockDataExtensions::Create(
    const std::shared_ptr<const ::Config::Team::TacticsFeatureUnlockData>& config) {
    // The inner check names the configuration and the outer one its list, so the error tells which
    // of the two is absent.
    const auto& configured = Need(Need(config, "config").GenericTactics, "config.GenericTactics");
    auto unlock = std::make_shared<TacticsFeatureUnlockData>();
    unlock->GenericTactics = std::make_shared<std::vector<std::shared_ptr<GenericTacticsData>>>();
    for (const auto& entry : configured) {
        // Create raises on null, so an absent entry is passed on directly to keep the positions
        // aligned.
        unlock->GenericTactics->push_back(entry ? GenericTacticsDataExtensions::Create(entry) : nullptr);
    }
    return unlock;
}

std::shared_ptr<MatchCardFeatureUnlockData> MatchCardFeatureUnlockDataExtensions::Create(
    const std::shared_ptr<const ::Config::Team::MatchCardFeatureUnlockData>& config) {
    auto unlock = std::make_shared<MatchCardFeatureUnlockData>();
    unlock->AdditionalMatchCardSlots = Need(config, "config").AdditionalMatchCardSlots;
    return unlock;
}

// ---- promotion trophies ----

bool TeamResponseExtensions::AddPromotionTrophy(
    const Team& team, const LeagueRecord& config,
    const std::shared_ptr<const ::Config::LeagueMatchMaker::LeagueTrackerValues>& league, const Trophies& trophies) {
    const TeamResponse& record = Need(team, "team");
    const auto& tracker = Need(league, "league");
    if (!trophies) throw ::platform::errors::MakeArgumentNullError("trophies");
    auto& list = *trophies;
    // Keeps the document alive for as long as the reference taken from it on the next line is in
    // use.
    const auto held = ::Config::LeagueConfigExtensions::LeagueConfig(config);
    const auto& document = Need(held, "config");
    std::optional<std::string> trophyId;
    if (document.Leagues) {
        for (const auto& values : *document.Leagues) {
            if (values && values->Identifier == tracker.LeagueIdentifier) {
                trophyId = values->PromotionTrophy;
                // The first entry with this identifier decides, even if it names no promotion
                // trophy.
                break;
            }
        }
    }
    // An absent or empty name adds nothing, but the league is still compared with the current one
    // below.
    if (trophyId && !trophyId->empty()) {
        bool held = false;
        // Looks through the whole list passed in, so a trophy named by several leagues is added
        // once, also across separate calls with the same list.
        for (const auto& trophy : list) held = held || (trophy && trophy->Identifier == trophyId);
        if (!held) {
            auto trophy = std::make_shared<TrophyData>();
            trophy->Identifier = trophyId;
            list.push_back(std::move(trophy));
        }
    }
    // The answer does not depend on whether a trophy was added; the walk uses it as its stop
    // signal.
    return tracker.LeagueIdentifier == CurrentLeague(record);
}

Trophies TeamResponseExtensions::BotPromotionTrophies(const Team& team, const LeagueRecord& config) {
    const TeamResponse& record = Need(team, "team");
    auto trophies = std::make_shared<std::vector<std::shared_ptr<TrophyData>>>();
    // Tested before the document is read, so a user team gets its empty list even when the
    // document is absent.
    if (!record.IsBot()) return trophies;
    const auto held = ::Config::LeagueConfigExtensions::LeagueConfig(config);
    const auto& document = Need(held, "config");
    // The group leagues are walked only if the void leagues do not contain the current one, and
    // their trophies then follow those of all void leagues.
    if (WalkFromTheLast(team, config, document.VoidLeagues, trophies) ||
        WalkFromTheLast(team, config, document.GroupLeagues, trophies)) {
        return trophies;
    }
    // A bot without League data counts as having an absent current league.
    ::common::logging::Logger::LogWarning("Couldn't find current league id " + CurrentLeague(record).value_or("") +
                                          " of bot team " + record.Identifier.value_or(""));
    // Both walks ran to the end and may have left trophies behind, which must not be shown for an
    // unknown league.
    trophies->clear();
    return trophies;
}

::common::reflection::Array<std::shared_ptr<TrophyData>> TeamResponseExtensions::RealAndFakeBotTrophies(
    const Team& team, const LeagueRecord& config) {
    const auto promotion = BotPromotionTrophies(team, config);
    // Hands out the team's own list, possibly null, and not a copy. The team pointer has already
    // been checked by BotPromotionTrophies.
    if (promotion->empty()) return team->Trophies;
    auto all = std::make_shared<std::vector<std::shared_ptr<TrophyData>>>();
    std::unordered_set<std::shared_ptr<TrophyData>, TrophyData::Hash, TrophyData::Equal> seen;
    auto add = [&](const std::shared_ptr<TrophyData>& trophy) {
        // The insertion reports true only for a trophy not seen before, so the order of the calls
        // decides which duplicate stays. Stored a, b and promotion b, c give a, b, c with the
        // stored b.
        if (seen.insert(trophy).second) all->push_back(trophy);
    };
    if (team->Trophies) {
        for (const auto& trophy : *team->Trophies) add(trophy);
    }
    for (const auto& trophy : *promotion) add(trophy);
    return all;
}

// ---- trophy definitions ----

std::shared_ptr<::Config::Trophy> TrophyDataExtensions::Config(const std::shared_ptr<const TrophyData>& trophy,
                                                               const TeamConfigRecord& config) {
    const TrophyData& record = Need(trophy, "trophy");
    const auto held = ::Config::TeamConfigExtensions::TeamConfig(config);
    const auto& document = Need(held, "config");
    // An absent Trophy section raises, while a section without a list goes on to the error for a
    // missing definition.
    const auto& trophies = Need(document.Trophy, "Trophy").Trophies;
    if (trophies) {
        for (const auto& definition : *trophies) {
            if (definition && definition->Identifier == record.Identifier) return definition;
        }
    }
    throw ::platform::errors::InvalidOperationError("No trophy definition has the identifier '" +
                                                     record.Identifier.value_or("") + "'");
}

std::int32_t TrophyDataExtensions::CompareTo(const std::shared_ptr<const TrophyData>& trophy,
                                             const TeamConfigRecord& config,
                                             const std::shared_ptr<const TrophyData>& other) {
    const TrophyData& record = Need(trophy, "trophy");
    if (!other) return 1;
    // Works for each unsigned type used below and avoids a subtraction that could wrap.
    const auto order = [](auto a, auto b) -> std::int32_t { return a < b ? -1 : (b < a ? 1 : 0); };
    // Configuration is read only when the identifiers differ; two trophies with the same
    // identifier are ordered from their own data.
    if (record.Identifier != other->Identifier) {
        try {
            return order(Config(trophy, config)->SortValue, Config(other, config)->SortValue);
        } catch (const ::platform::errors::InvalidOperationError&) {
            // Only the error for a missing definition ends here. An absent document or section is
            // reported by a different error type.
            return 0;  // a missing definition sorts as equal
        }
    }
    const std::uint32_t season = record.League ? record.League->SeasonNumber : 0;
    const std::uint32_t otherSeason = other->League ? other->League->SeasonNumber : 0;
    // Season 3 against a trophy without League data compares 3 with 0 and gives 1, whatever the
    // earn times are.
    if (season != otherSeason) return order(season, otherSeason);
    return order(record.EarnTime, other->EarnTime);
}

}  // namespace Message::Services::Team
