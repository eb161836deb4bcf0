/*
 * Fetches team records by id, decides how long a stored one stays valid and hands out single
 * fields of it. A getter asks the base class for the response; when that has to be fetched, the
 * request made by FetchTeams supplies it. Each store then passes through OnCacheResponse, which
 * compares the old and new record, and CreateUpdatedConditionData, which takes the expiry from the
 * league configuration. OnEvent closes the loop: a finished match clears the records and player
 * groups it made stale.
 */
#include "client_data/team/data/team_data.h"

#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/league/league_extensions.h"
#include "network/config/league/league_values.h"
#include "network/message_rules/team/team_config_rules.h"
#include "network/message_rules/team/team_extensions.h"
#include "network/messages/match/match_record_parts.h"
#include "network/routing/services/team_routing.h"
#include "platform/errors/errors.h"

namespace client_data::team::data {

namespace {

using network::cache::conditions::CachedConditionDateTimeType;
using network::cache::entry::MakeEntry;
using ExpiryTime = network::cache::conditions::CachedConditionDateTime<TeamResponse>;
using TeamsRequest = network::core::requests::RequestMany<std::shared_ptr<TeamResponse>>;

// The ids are copied into a list of the request's own, so the caller's vector need not outlive the
// call. The answers pass through the alias step before they reach the cache.
std::shared_ptr<TeamsRequest> FetchTeams(const std::vector<std::string>& ids) {
    std::shared_ptr<network::routing::TeamRouting> routing = network::routing::TeamRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the team service");
    return aliases::TeamAliasCollectionData::TeamDataTeamResponseThen(
        routing->GetTeam(std::make_shared<std::vector<std::string>>(ids), false));
}

// The formation tactic's current value; none without the entry (or without tactics).
std::optional<std::uint32_t> FormationOf(const TeamResponse& team) {
    if (!team.Tactics || !team.Tactics->GenericTactics) return std::nullopt;
    const auto entry = ::Config::TeamExtensions::GetTactic(team.Tactics->GenericTactics,
                                                           ::Enum::Services::Team::TacticsType::TEAM_FORMATION);
    // An entry whose value is 0 gives 0, which is not equal to none; OnCacheResponse relies on
    // that difference.
    return entry ? std::optional<std::uint32_t>(entry->Current) : std::nullopt;
}

// Missing team info and a team without an id both give none.
std::optional<std::string> TeamIdOf(const std::shared_ptr<::Message::Services::Match::TeamInfo>& team) {
    return team ? team->Identifier : std::nullopt;
}

}  // namespace

// Coroutines kept as static functions. One that needs the record takes it as a shared pointer by
// value, so the coroutine's frame keeps the record alive while suspended; a member coroutine would
// hold only a bare `this`.
struct TeamData::Bodies {
    static Read<Trophies> TrophiesOf(std::shared_ptr<TeamData> self, LeagueConfigs config) {
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, response] = co_await reading;
        if (status.IsFail()) co_return std::pair<RequestStatus, Trophies>(status, nullptr);
        co_return std::pair<RequestStatus, Trophies>(
            status, ::Message::Services::Team::TeamResponseExtensions::RealAndFakeBotTrophies(response, config));
    }

    // Depends on no particular record, so it takes none. A failed configuration read becomes the
    // condition's own status instead of an expiry time.
    static Task<ConditionData> SeasonExpiry() {
        Task<::Config::LeagueConfig::Result> reading = ::Config::LeagueConfig::Get();
        const auto [status, config] = co_await reading;
        if (status.IsFail()) co_return ConditionData(status);
        try {
            // A successful read may still bring no document; null seasons are then passed on
            // instead of dereferencing it.
            const platform::time::DateTime expiry =
                ::Config::LeagueExtensions::ClientSeasonEnd(config ? config->Seasons : nullptr);
            co_return ConditionData::Create(ExpiryTime::ExpirationTime(expiry, CachedConditionDateTimeType::SERVER_UTC_NOW),
                                            false);
        } catch (const platform::errors::ArgumentError& error) {
            // A season calendar that cannot be used is handled as a failed read, never kept forever.
            common::logging::Logger::LogWarning("No season end for TeamData: {0}", error.what());
            co_return ConditionData(RequestStatus::FAIL);
        }
    }
};

// The id is copied into the base and each group, not moved, because every one of them needs it.
// The groups exist before any response can be stored through a finished record, so the methods
// below use `players_` without a null check.
TeamData::TeamData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                   bool requestImmediately)
    : Base(c, identifier, requestImmediately),
      playerLoans_(MakeEntry<transfer::loans::OwnedPlayerLoanData>(identifier)),
      players_(MakeEntry<player::data::OwnedPlayerData>(identifier)),
      recruitablePlayer_(MakeEntry<player::data::OwnedRecruitableAcademyPlayerListData>(identifier)) {}

// Needs a record already owned by a shared pointer, so it must not be called from the constructor,
// where shared_from_this() throws.
std::shared_ptr<TeamData> TeamData::Self() { return std::static_pointer_cast<TeamData>(shared_from_this()); }

// Built once, on the first call, and shared by all records. That works because it holds only a
// function and no state of a record.
TeamData::GetResponseByRequestData TeamData::DefaultComm() const {
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchTeams);
    return comm;
}

// A null new response skips both steps, and a first store has no old value to compare, so it
// refreshes no players. Formation 2 to 3 refreshes, and so does none to 3; none to none does not.
// The base class's answer is returned as it is.
std::shared_ptr<TeamResponse> TeamData::OnCacheResponse(const std::shared_ptr<TeamResponse>& oldResponse,
                                                        const std::shared_ptr<TeamResponse>& newResponse) {
    if (newResponse) {
        // Two empty optionals compare equal, so `me` is tested before the comparison; with nobody
        // signed in, no record registers.
        const std::optional<std::string> me = callbacks::MyIdentifier::Value();
        // Under the cache lock, then the list's own lock: the data layer's order.
        if (me && newResponse->Identifier == me) match::finish::MatchFinishManager::Instance().AddListener(Self());
        // A missing formation entry counts as a value of its own.
        if (oldResponse && FormationOf(*oldResponse) != FormationOf(*newResponse)) players_->RefreshCache();
    }
    return Base::OnCacheResponse(oldResponse, newResponse);
}

// The response matters only by being there: its contents do not affect the expiry, which is the
// same season end for every team.
auto TeamData::CreateUpdatedConditionData(std::shared_ptr<TeamResponse> response) -> Task<ConditionData> {
    if (!response) return Base::CreateUpdatedConditionData(std::move(response));
    return Bodies::SeasonExpiry();
}

// With key "a", home "b" and away "a", `isHome` is false, the away side matches and "b" is the
// opponent. A null event leaves both ids empty and returns false, which keeps the registration.
bool TeamData::OnEvent(const match::finish::MatchFinishEvent& match) {
    const std::optional<std::string> home = match ? TeamIdOf(match->TeamHome) : std::nullopt;
    const std::optional<std::string> away = match ? TeamIdOf(match->TeamAway) : std::nullopt;
    common::logging::Logger::LogInfo("TeamData " + Key() + " got OnMatchFinish " +
                                     (match ? match->Identifier.value_or(std::string()) : std::string()) +
                                     " with teams " + home.value_or(std::string()) + " and " +
                                     away.value_or(std::string()));
    const bool isHome = home == Key();
    // An empty optional equals no string, so a side without an id never matches the key.
    if (!isHome && away != Key()) return false;
    ClearCache();
    players_->ClearCache();
    const std::optional<std::string>& opponent = isHome ? away : home;
    std::shared_ptr<TeamData> cached;
    // Only an opponent already in the cache is touched; for any other there is nothing stale to
    // clear.
    if (opponent && TeamManager::Teams()->TryGet(*opponent, cached)) {
        cached->ClearCache();
        cached->Players()->ClearCacheItemsAndGroup();
    }
    return true;
}

// ---- field getters ----

auto TeamData::GetName() -> Read<std::optional<std::string>> {
    // The getters dereference `team` unchecked because the safe read supplies an empty record on
    // failure. The caller must therefore look at the status to tell a default value from a real
    // one.
    return GetSafeResponseFieldAsync([](const ResponsePtr& team) { return team->TeamName; });
}
auto TeamData::GetUniqueName() -> Read<std::optional<std::string>> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& team) { return team->UniqueName; });
}
auto TeamData::GetNationality() -> Read<::Enum::Services::Player::Nationality> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& team) { return team->Nationality; });
}
// Only the pointer is copied: the caller shares the object with the response it was read from, so
// changing it would change that response too.
auto TeamData::GetJersey() -> Read<std::shared_ptr<::Message::Services::Team::JerseyData>> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& team) { return team->Jersey; });
}
auto TeamData::GetEmblem() -> Read<std::shared_ptr<::Message::Services::Team::EmblemData>> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& team) { return team->Emblem; });
}
auto TeamData::GetRecords() -> Read<std::shared_ptr<::Message::Services::Team::TeamRecords>> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& team) { return team->Records; });
}
auto TeamData::GetFoundationDate() -> Read<platform::time::DateTime> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& team) { return team->FoundationDate; });
}
auto TeamData::GetTactics() -> Read<std::shared_ptr<::Message::Services::Team::TacticsData>> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& team) { return team->Tactics; });
}
auto TeamData::GetLeagueData() -> Read<std::shared_ptr<::Message::Services::Team::TeamLeagueData>> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& team) { return team->League; });
}
// The safe read vouches for the record, not for its members, so League needs its own null check.
auto TeamData::GetCurrentLeagueId() -> Read<std::optional<std::string>> {
    return GetSafeResponseFieldAsync(
        [](const ResponsePtr& team) { return team->League ? team->League->CurrentId : std::nullopt; });
}
auto TeamData::GetIsBot() -> Read<bool> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& team) { return team->IsBot(); });
}
// Passes Self() so that the record outlives the read, even if the cache drops it meanwhile.
auto TeamData::GetTrophies(LeagueConfigs config) -> Read<Trophies> { return Bodies::TrophiesOf(Self(), std::move(config)); }

}  // namespace client_data::team::data

// The header expands the same macro with `extern`; this is the expansion without it. It stands
// outside the namespace, hence the fully qualified type.
KLD_CACHE_ID_DATA(, ::client_data::team::data::TeamResponse);
