#pragma once
// One concrete league of one season as the league match-maker service tracks
// it: its users (teams and bots), its deterministic rounds and an optional
// final round. Two kinds over one base, each keyed by a value and held in a
// process-wide map of its own:
// - TrackedGroupLeagueData: one group of a league in a season (GroupLeagueKey);
// - TrackedVoidLeagueData: the league the service keeps for one owner team in
//   a season (VoidLeagueKey).
// The rest of the data layer asks them only through ITrackedLeagueData.
//
// Rounds are numbered from 1; with D deterministic rounds round D + 1 is the
// final round. Round numbers out of range are clamped, never refused.
//
// Validity: the record stays valid until its earliest unfinished match can
// have ended (its start plus the shortest league match, server clock). The
// search for that match takes the longest league match, so a match whose
// start lies between the two durations ago is stale at once and every read
// fetches again until it has a result. A final round whose matchups all have
// results keeps the record for good; otherwise there is no condition of its
// own. The configured class expiry ("TrackedGroupLeagueData",
// "TrackedVoidLeagueData") applies as well.
//
// Match finishes: a stored record that holds the signed-in team lists its
// entry on the match-finish list; any finished league match then refreshes
// every listed entry once and drops it, and the refetched record lists it
// again. A challenge match keeps the listing.
//
// Lock order: every entry takes the one re-entrant cache lock, and the
// match-finish list is raised only under it (from the match record's store
// hook). A store runs OnCacheResponse under the cache lock and then takes the
// list's lock to register; a finish holds the cache lock, then the list's
// lock, and the refresh's clear re-enters the cache lock on the same thread.
// Both paths take the cache lock first, so they cannot deadlock; this relies
// on the list never being raised without the cache lock.
//
// The class names stay as they are: the configured data expirations look
// records up by them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/cache/league_leaderboard_manager.h"
#include "client_data/league/records/league_records.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/values/vkd_range.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/config/league/league_document.h"
#include "network/config/match/match_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/core/enums/match.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "network/messages/league_match_maker/league_rounds.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/rules/league/league_table.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace client_data::league {

using network::core::status::RequestStatus;
using platform::async::Task;
using platform::time::DateTime;
using platform::time::TimeSpan;

namespace LMM = ::Message::Services::LeagueMatchMaker;

// The simulator-shared and match documents, for the match durations.
using MatchConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::SimulatorSharedConfig>,
                                              std::shared_ptr<const ::Config::MatchConfig>>;
// The league, player and account documents, for the table.
using TableConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>,
                                              std::shared_ptr<const ::Config::PlayerConfig>,
                                              std::shared_ptr<const ::Config::AccountConfig>>;

// The league questions of the data layer. All but GetSeason read the record
// and answer the read's status first; a failed read gives each kind's empty
// value: no identifier, no team ids, false, (0, 0), no matchups, the default
// time, no rows, no row.
class ITrackedLeagueData {
public:
    template <class T>
    using Read = Task<std::pair<RequestStatus, T>>;
    using Matchups = std::shared_ptr<std::vector<std::shared_ptr<LMM::LeagueGroupMatchup>>>;
    using Entry = std::shared_ptr<::Message::Services::Leaderboard::LeaderboardEntryResponse>;
    using Entries = ::Message::Services::Leaderboard::LeaderboardEntryResponse::Entries;

    virtual ~ITrackedLeagueData() = default;

    // The key's season; no fetch.
    virtual std::int32_t GetSeason() const = 0;
    // The record's Identifier (safe read).
    virtual Read<std::optional<std::string>> GetTrackerIdentifier() = 0;
    // The users' ids in record order (safe read).
    virtual Read<std::vector<std::optional<std::string>>> GetTeamIds() = 0;
    // Whether the record has a final round (safe read).
    virtual Read<bool> IsFinalRoundAvailable() = 0;
    // 1 to D, or D + 1 with a final round.
    virtual Read<values::VKDRange> GetRoundRange() = 0;
    // Round roundNr clamped to 1 ... D + 1: the final round's own matchups
    // (704 without one), or a deterministic round's matchups made anew with
    // their teams.
    virtual Read<Matchups> GetRoundMatches(std::int32_t roundNr) = 0;
    // The start of the earliest unfinished match under the caller's
    // documents; 704 and the default time when there is none.
    virtual Read<DateTime> GetEarliestMatchStart(MatchConfigs config) = 0;
    // The table: every user (bots included) named from the team records.
    virtual Read<Entries> GetLeaderboardEntries(bool calculatePlacementDifference) = 0;
    // The table's first row of `id`; 704 when there is none.
    virtual Read<Entry> GetLeaderboardEntry(std::string id, bool calculatePlacementDifference) = 0;
    // The table for the screens, with placement changes: the league id, the
    // group (0 for a void league) and the rows through the leaderboard
    // manager. Any failure gives its status and the empty container.
    virtual Read<LeagueLeaderboardDataContainer> GetLeaderboardDataContainer() = 0;
};

// The key of one group of a league in a season. Valid with a league id (an
// empty one counts) and a season above 0.
struct GroupLeagueKey {
    std::optional<std::string> leagueId;
    std::uint32_t group = 0;
    std::int32_t season = 0;

    GroupLeagueKey() = default;
    GroupLeagueKey(std::optional<std::string> leagueId, std::uint32_t group, std::int32_t season)
        : leagueId(std::move(leagueId)), group(group), season(season) {}

    bool Valid() const { return leagueId.has_value() && season > 0; }
    std::shared_ptr<LMM::TrackedGroupLeagueGetGroupRequest> ToRequest() const;
    void FromResponse(const std::shared_ptr<LMM::TrackedGroupLeagueResponse>& response);
    std::string ToString() const;

    friend bool operator==(const GroupLeagueKey&, const GroupLeagueKey&) = default;
};

// The key of an owner's void league in a season. Valid with an owner (an
// empty one counts) and a season above 0.
struct VoidLeagueKey {
    std::optional<std::string> owner;
    std::int32_t season = 0;

    VoidLeagueKey() = default;
    VoidLeagueKey(std::optional<std::string> owner, std::int32_t season) : owner(std::move(owner)), season(season) {}

    bool Valid() const { return owner.has_value() && season > 0; }
    std::shared_ptr<LMM::TrackedVoidLeagueGetVoidRequest> ToRequest() const;
    void FromResponse(const std::shared_ptr<LMM::TrackedVoidLeagueResponse>& response);
    std::string ToString() const;

    friend bool operator==(const VoidLeagueKey&, const VoidLeagueKey&) = default;
};

}  // namespace client_data::league

template <>
struct std::hash<client_data::league::GroupLeagueKey> {
    std::size_t operator()(const client_data::league::GroupLeagueKey& key) const noexcept;
};
template <>
struct std::hash<client_data::league::VoidLeagueKey> {
    std::size_t operator()(const client_data::league::VoidLeagueKey& key) const noexcept;
};

namespace client_data::league {

namespace detail {

// The longest and the shortest league match under the documents (the league
// main match of round 1, no onboarding match).
TimeSpan LongestLeagueMatch(const MatchConfigs& config);
TimeSpan ShortestLeagueMatch(const MatchConfigs& config);
// The group index of a group league record (held within the int range), 0
// for any other record.
std::int32_t LeagueGroupOf(const LMM::TrackedLeagueResponse& league);

}  // namespace detail

// Earliest unfinished match. A matchup qualifies with a match id that is
// neither absent nor empty, no result, and a start plus the longest match
// not earlier than now on the server clock.
// - The round form lowers `earliest` to each qualifying start that is
//   strictly earlier and answers whether one qualified.
// - The record form starts from the largest time, searches the
//   deterministic rounds in order and stops at the first round holding one,
//   then the final round; it answers whether one was found.
template <class TMatchups>
bool TryGetEarliestMatchStart(TimeSpan longest, const TMatchups& matchups, DateTime& earliest) {
    if (!matchups) return false;
    const DateTime now = network::core::time::ServerTime::UtcNow();
    bool found = false;
    for (const auto& matchup : *matchups) {
        if (!matchup || !matchup->MatchId || matchup->MatchId->empty() || matchup->Result) continue;
        if (matchup->StartTime + longest < now) continue;
        found = true;
        if (matchup->StartTime < earliest) earliest = matchup->StartTime;
    }
    return found;
}
bool TryGetEarliestMatchStart(const MatchConfigs& config, const std::shared_ptr<const LMM::TrackedLeagueResponse>& league,
                              DateTime& earliest);

// The base of both kinds; the concrete class supplies the fetch and the
// matching of answers to requests.
template <class TRequest, class TResponse, class TKey>
class TrackedLeagueData : public network::cache::dynamic_data::DynamicDataRequest<TRequest, TResponse, TKey>,
                          public ITrackedLeagueData,
                          public match::finish::IMatchFinishListener {
    using Base = network::cache::dynamic_data::DynamicDataRequest<TRequest, TResponse, TKey>;

public:
    using typename Base::ConditionData;
    using typename Base::ResponsePtr;
    using typename Base::Result;
    using Table = std::tuple<RequestStatus, Entries, ResponsePtr, TableConfigs>;

    std::int32_t GetSeason() const override { return this->Key().season; }

    Read<std::optional<std::string>> GetTrackerIdentifier() override {
        return this->GetSafeResponseFieldAsync([](const ResponsePtr& league) { return league->Identifier; });
    }
    Read<std::vector<std::optional<std::string>>> GetTeamIds() override {
        return this->GetSafeResponseFieldAsync([](const ResponsePtr& league) {
            std::vector<std::optional<std::string>> ids;
            if (league->Users) {
                for (const auto& user : *league->Users) ids.push_back(user ? user->Identifier : std::nullopt);
            }
            return ids;
        });
    }
    Read<bool> IsFinalRoundAvailable() override {
        return this->GetSafeResponseFieldAsync([](const ResponsePtr& league) { return league->FinalRound != nullptr; });
    }
    Read<values::VKDRange> GetRoundRange() override {
        return this->GetResponseFieldAsync([](const ResponsePtr& league) {
            const auto rounds = static_cast<std::int64_t>(RoundCount(league));
            return values::VKDRange{1, rounds + (league->FinalRound ? 1 : 0)};
        });
    }
    Read<Matchups> GetRoundMatches(std::int32_t roundNr) override { return RoundMatches(SelfData(), roundNr); }
    Read<DateTime> GetEarliestMatchStart(MatchConfigs config) override {
        return EarliestMatchStart(SelfData(), std::move(config));
    }
    Read<Entries> GetLeaderboardEntries(bool calculatePlacementDifference) override {
        return Rows(SelfData(), calculatePlacementDifference);
    }
    Read<Entry> GetLeaderboardEntry(std::string id, bool calculatePlacementDifference) override {
        return Row(SelfData(), std::move(id), calculatePlacementDifference);
    }
    Read<LeagueLeaderboardDataContainer> GetLeaderboardDataContainer() override { return Container(SelfData()); }

    // Any finished league match refreshes this entry and ends its listing.
    bool OnEvent(const match::finish::MatchFinishEvent& match) override {
        if (!match || match->Type != ::Enum::Services::Match::MatchType::LEAGUE) return false;
        this->RefreshCache();
        return true;
    }

protected:
    TrackedLeagueData(const network::cache::entry::EntryConstruction& c, TKey key) : Base(c, std::move(key)) {}

    // Runs under the cache lock; the list's lock is taken after it.
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) override {
        if (newResponse && HoldsSignedInTeam(*newResponse)) {
            match::finish::MatchFinishManager::Instance().AddListener(
                std::static_pointer_cast<match::finish::IMatchFinishListener>(SelfData()));
        }
        return Base::OnCacheResponse(oldResponse, newResponse);
    }

    Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override {
        return Expiry(std::move(response));
    }

    // The documents, the record and, with addTeamNames, the users' team
    // records in one bulk read; the rows of the shared table rule (bots
    // included). Any failure gives its status with no rows, no record and an
    // empty record of documents.
    Task<Table> GetLeaderboardEntriesInternal(bool calcRankDiff, bool addTeamNames) {
        return TableOf(SelfData(), calcRankDiff, addTeamNames);
    }

private:
    using Self = std::shared_ptr<TrackedLeagueData>;

    Self SelfData() { return std::static_pointer_cast<TrackedLeagueData>(this->shared_from_this()); }

    static std::size_t RoundCount(const ResponsePtr& league) {
        return league->DeterministicRounds ? league->DeterministicRounds->size() : 0;
    }

    static bool HoldsSignedInTeam(const TResponse& league) {
        const std::optional<std::string> me = callbacks::MyIdentifier::Value();
        if (!me || !league.Users) return false;
        return std::any_of(league.Users->begin(), league.Users->end(),
                           [&me](const auto& user) { return user && user->Identifier == me; });
    }

    static Read<Matchups> RoundMatches(Self self, std::int32_t roundNr) {
        Task<Result> reading = self->GetResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return std::pair<RequestStatus, Matchups>(read.first, nullptr);
        const ResponsePtr& league = read.second;
        const auto rounds = static_cast<std::int64_t>(RoundCount(league));
        const std::int64_t position = std::clamp<std::int64_t>(static_cast<std::int64_t>(roundNr) - 1, 0, rounds);
        auto matchups = std::make_shared<std::vector<std::shared_ptr<LMM::LeagueGroupMatchup>>>();
        if (position == rounds) {
            if (!league->FinalRound) {
                co_return std::pair<RequestStatus, Matchups>(network::core::status::RequestStatusCode::NotFound,
                                                             nullptr);
            }
            if (league->FinalRound->Matchups) {
                matchups->assign(league->FinalRound->Matchups->begin(), league->FinalRound->Matchups->end());
            }
            co_return std::pair<RequestStatus, Matchups>(read.first, std::move(matchups));
        }
        const auto& round = (*league->DeterministicRounds)[static_cast<std::size_t>(position)];
        if (round && round->Matchups) {
            for (std::size_t i = 0; i < round->Matchups->size(); ++i) {
                matchups->push_back(std::make_shared<LMM::LeagueGroupMatchup>(
                    (*round->Matchups)[i], league->Users, static_cast<std::int32_t>(position),
                    static_cast<std::int32_t>(i)));
            }
        }
        co_return std::pair<RequestStatus, Matchups>(read.first, std::move(matchups));
    }

    static Read<DateTime> EarliestMatchStart(Self self, MatchConfigs config) {
        Task<Result> reading = self->GetResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return std::pair<RequestStatus, DateTime>(read.first, DateTime());
        DateTime earliest;
        if (TryGetEarliestMatchStart(config, read.second, earliest)) {
            co_return std::pair<RequestStatus, DateTime>(RequestStatus::SUCCESS, earliest);
        }
        co_return std::pair<RequestStatus, DateTime>(network::core::status::RequestStatusCode::NotFound, DateTime());
    }

    static Task<ConditionData> Expiry(ResponsePtr response) {
        using Condition = network::cache::conditions::CachedConditionDateTime<TResponse>;
        using Always = network::cache::conditions::CachedConditionStatic<TResponse>;
        if (!response) co_return ConditionData(RequestStatus::SUCCESS);
        Task<std::pair<RequestStatus, MatchConfigs>> fetching =
            network::core::requests::RequestFactory::Swizzle::Create(::Config::SimulatorSharedConfig::Request(),
                                                                     ::Config::MatchConfig::Request());
        const std::pair<RequestStatus, MatchConfigs> fetched = co_await fetching;
        if (fetched.first.IsFail()) co_return ConditionData(fetched.first);
        DateTime earliest;
        if (TryGetEarliestMatchStart(fetched.second, response, earliest)) {
            const DateTime end = earliest + detail::ShortestLeagueMatch(fetched.second);
            co_return ConditionData::Create(
                Condition::ExpirationTime(end, network::cache::conditions::CachedConditionDateTimeType::SERVER_UTC_NOW),
                false);
        }
        const auto& finalRound = response->FinalRound;
        if (finalRound && finalRound->Matchups &&
            std::all_of(finalRound->Matchups->begin(), finalRound->Matchups->end(),
                        [](const auto& matchup) { return matchup && matchup->Result; })) {
            co_return ConditionData::Create(std::make_shared<Always>(true), false);
        }
        co_return ConditionData(RequestStatus::SUCCESS);
    }

    static Task<Table> TableOf(Self self, bool calcRankDiff, bool addTeamNames) {
        Task<std::pair<RequestStatus, TableConfigs>> configuring =
            network::core::requests::RequestFactory::Swizzle::Create(
                ::Config::LeagueConfig::Request(), ::Config::PlayerConfig::Request(), ::Config::AccountConfig::Request());
        const std::pair<RequestStatus, TableConfigs> config = co_await configuring;
        if (config.first.IsFail()) co_return Table(config.first, nullptr, nullptr, TableConfigs());
        Task<Result> reading = self->GetResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return Table(read.first, nullptr, nullptr, TableConfigs());
        ::Message::Services::Leaderboard::LeaderboardEntryResponse::Teams teams;
        if (addTeamNames) {
            std::vector<std::optional<std::string>> ids;
            if (read.second->Users) {
                for (const auto& user : *read.second->Users) ids.push_back(user ? user->Identifier : std::nullopt);
            }
            auto fetchingTeams = team::data::TeamManager::Teams()->GetOrCreateManyImmediatelyAsync(ids);
            const auto fetchedTeams = co_await fetchingTeams;
            if (std::get<0>(fetchedTeams).IsFail()) {
                co_return Table(std::get<0>(fetchedTeams), nullptr, nullptr, TableConfigs());
            }
            teams = std::get<2>(fetchedTeams);
        }
        Entries rows = network::rules::ITrackedLeagueResponseExtensions::LeaderboardEntries(read.second, config.second,
                                                                                            calcRankDiff, true, teams);
        co_return Table(RequestStatus::SUCCESS, std::move(rows), read.second, config.second);
    }

    static Read<Entries> Rows(Self self, bool calcRankDiff) {
        Task<Table> building = self->GetLeaderboardEntriesInternal(calcRankDiff, true);
        const Table table = co_await building;
        co_return std::pair<RequestStatus, Entries>(std::get<0>(table), std::get<1>(table));
    }

    static Read<Entry> Row(Self self, std::string id, bool calcRankDiff) {
        Task<Table> building = self->GetLeaderboardEntriesInternal(calcRankDiff, true);
        const Table table = co_await building;
        if (std::get<0>(table).IsFail()) co_return std::pair<RequestStatus, Entry>(std::get<0>(table), nullptr);
        if (const Entries& rows = std::get<1>(table)) {
            for (const Entry& row : *rows) {
                if (row && row->Identifier == id) co_return std::pair<RequestStatus, Entry>(RequestStatus::SUCCESS, row);
            }
        }
        co_return std::pair<RequestStatus, Entry>(network::core::status::RequestStatusCode::NotFound, nullptr);
    }

    static Read<LeagueLeaderboardDataContainer> Container(Self self) {
        using Answer = std::pair<RequestStatus, LeagueLeaderboardDataContainer>;
        Task<Table> building = self->GetLeaderboardEntriesInternal(true, true);
        const Table table = co_await building;
        if (std::get<0>(table).IsFail()) co_return Answer(std::get<0>(table), LeagueLeaderboardDataContainer());
        const ResponsePtr& league = std::get<2>(table);
        LeagueLeaderboardManager::Answer converting =
            LeagueLeaderboardManager::GetManyLeagueLeaderboardEntryDataContainerAsync(
                std::get<3>(table), std::get<1>(table), league->LeagueIdentifier);
        const auto rows = co_await converting;
        if (rows.first.IsFail()) co_return Answer(rows.first, LeagueLeaderboardDataContainer());
        co_return Answer(RequestStatus::SUCCESS, LeagueLeaderboardDataContainer(league->LeagueIdentifier,
                                                                                detail::LeagueGroupOf(*league),
                                                                                rows.second));
    }
};

class TrackedGroupLeagueData final
    : public TrackedLeagueData<LMM::TrackedGroupLeagueGetGroupRequest, LMM::TrackedGroupLeagueResponse,
                               GroupLeagueKey> {
    using Base = TrackedLeagueData<LMM::TrackedGroupLeagueGetGroupRequest, LMM::TrackedGroupLeagueResponse,
                                   GroupLeagueKey>;

public:
    using LeagueMap = network::cache::map::DynamicDataKeyMap<TrackedGroupLeagueData, LMM::TrackedGroupLeagueResponse,
                                                             LMM::TrackedGroupLeagueGetGroupRequest, GroupLeagueKey>;

    TrackedGroupLeagueData(const network::cache::entry::EntryConstruction& c, GroupLeagueKey key);

    // Every group league the client holds, made on first use and kept.
    static const std::shared_ptr<LeagueMap>& Map();

protected:
    // All request data in one call.
    GetResponseByRequestData DefaultComm() const override;
    // League id, season and group index all equal.
    bool RequestDataMatchesResponse(const std::shared_ptr<LMM::TrackedGroupLeagueGetGroupRequest>& request,
                                    const ResponsePtr& response) const override;
};

class TrackedVoidLeagueData final
    : public TrackedLeagueData<LMM::TrackedVoidLeagueGetVoidRequest, LMM::TrackedVoidLeagueResponse, VoidLeagueKey> {
    using Base = TrackedLeagueData<LMM::TrackedVoidLeagueGetVoidRequest, LMM::TrackedVoidLeagueResponse, VoidLeagueKey>;

public:
    using LeagueMap = network::cache::map::DynamicDataKeyMap<TrackedVoidLeagueData, LMM::TrackedVoidLeagueResponse,
                                                             LMM::TrackedVoidLeagueGetVoidRequest, VoidLeagueKey>;

    TrackedVoidLeagueData(const network::cache::entry::EntryConstruction& c, VoidLeagueKey key);

    // Every void league the client holds, made on first use and kept.
    static const std::shared_ptr<LeagueMap>& Map();

protected:
    // The service takes one void league per call: only the first request
    // data handed in is sent.
    GetResponseByRequestData DefaultComm() const override;
    // Owner and season equal.
    bool RequestDataMatchesResponse(const std::shared_ptr<LMM::TrackedVoidLeagueGetVoidRequest>& request,
                                    const ResponsePtr& response) const override;
};

}  // namespace client_data::league

KLD_CACHE_REQUEST_DATA(extern, ::client_data::league::LMM::TrackedGroupLeagueGetGroupRequest, ::client_data::league::LMM::TrackedGroupLeagueResponse, ::client_data::league::GroupLeagueKey);
KLD_CACHE_REQUEST_DATA(extern, ::client_data::league::LMM::TrackedVoidLeagueGetVoidRequest, ::client_data::league::LMM::TrackedVoidLeagueResponse, ::client_data::league::VoidLeagueKey);
extern template class ::client_data::league::TrackedLeagueData<::client_data::league::LMM::TrackedGroupLeagueGetGroupRequest, ::client_data::league::LMM::TrackedGroupLeagueResponse, ::client_data::league::GroupLeagueKey>;
extern template class ::client_data::league::TrackedLeagueData<::client_data::league::LMM::TrackedVoidLeagueGetVoidRequest, ::client_data::league::LMM::TrackedVoidLeagueResponse, ::client_data::league::VoidLeagueKey>;
KLD_CACHE_KEY_MAP(extern, ::client_data::league::TrackedGroupLeagueData, ::client_data::league::LMM::TrackedGroupLeagueResponse, ::client_data::league::LMM::TrackedGroupLeagueGetGroupRequest, ::client_data::league::GroupLeagueKey);
KLD_CACHE_KEY_MAP(extern, ::client_data::league::TrackedVoidLeagueData, ::client_data::league::LMM::TrackedVoidLeagueResponse, ::client_data::league::LMM::TrackedVoidLeagueGetVoidRequest, ::client_data::league::VoidLeagueKey);
