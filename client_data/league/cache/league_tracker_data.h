#pragma once
// The signed-in user's league tracker: the season and round of the league
// calendar the service has reached, whether that season is finished, and the
// group leagues of that season. LeagueTrackerCurrentData adds the rule that
// turns a team id into the league it plays this season (GetTrackedLeague).
//
// Validity of a stored tracker (the league document read anew each time):
// - a failed document read keeps it 10 seconds (device clock);
// - a finished season keeps it until cleared (the configured expiry is
//   ignored);
// - at the configured season and round it is valid until that round
//   interval ends on the server clock (the configured expiry is ignored);
// - otherwise only the configured "LeagueTrackerCurrentData" expiry limits it.
//
// The process-wide instance is CurrentLeague(), replaced by the reload of
// the user's data; readers get the old or the new one, never a torn one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client_data/league/cache/tracked_league_data.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/config/league/league_document.h"
#include "network/core/status/request_status.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/rules/league/league_match_maker_utils.h"
#include "platform/async/task.h"

namespace client_data::league {

using LeagueConfigRecord = common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>;

class LeagueTrackerData : public network::cache::dynamic_data::DynamicDataId<LMM::LeagueTrackerResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<LMM::LeagueTrackerResponse>;

public:
    template <class T>
    using Read = Task<std::pair<RequestStatus, T>>;
    using Trackers = network::rules::LeagueMatchMakerUtils::Trackers;
    using GroupTrackers = network::rules::LeagueMatchMakerUtils::GroupTrackers;

    // The round and the season (saturated into the signed range) of the safe
    // read: 0 with a failed fetch.
    Read<std::int32_t> GetRound();
    Read<std::int32_t> GetSeason();
    // The ladder, highest league first: the tracker's group leagues as sent,
    // the configured void leagues in order, then, with includeOnboarding,
    // the qualification league. None with a failed read.
    Read<Trackers> GetDescendingLeagues(LeagueConfigRecord config, bool includeOnboarding);
    // The tracker's group leagues; none without a record.
    Read<GroupTrackers> GetGroupedLeaguesAsync();

protected:
    LeagueTrackerData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> id)
        : Base(c, std::move(id)) {}

    Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override;

    std::shared_ptr<LeagueTrackerData> SelfTracker() {
        return std::static_pointer_cast<LeagueTrackerData>(shared_from_this());
    }

private:
    struct Bodies;
};

class LeagueTrackerCurrentData final : public LeagueTrackerData {
public:
    using League = std::shared_ptr<ITrackedLeagueData>;

    // Keyed by the signed-in user's id, which the fetch does not send.
    LeagueTrackerCurrentData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> id)
        : LeagueTrackerData(c, std::move(id)) {}

    static std::shared_ptr<LeagueTrackerCurrentData> CurrentLeague();
    static void CurrentLeague(std::shared_ptr<LeagueTrackerCurrentData> tracker);

    // The league `owner` plays in the tracker's season, got or made in its
    // map (no league record is fetched here). A bot team resolves through
    // the signed-in user's team (401 when nobody is signed in); a team in
    // the onboarding league answers 708 and no league; a null owner logs an
    // ERROR and answers FAIL. A failed tracker, team or league-data read
    // answers its status.
    Read<League> GetTrackedLeague(LeagueConfigRecord config, std::optional<std::string> owner);

    // The operation's answer on the resolved league; a resolution failure
    // (708 included) answers its status with T's default, without calling it.
    template <class T>
    Read<T> UseTrackedLeague(LeagueConfigRecord config, std::optional<std::string> owner,
                             std::function<Read<T>(League)> leagueTask) {
        return UseTracked<T>(SelfCurrent(), std::move(config), std::move(owner), std::move(leagueTask));
    }

protected:
    // GetCurrentLeagueTracker as a one-element grouped request; the ids are
    // not sent.
    GetResponseByRequestData DefaultComm() const override;

private:
    struct Resolution;

    std::shared_ptr<LeagueTrackerCurrentData> SelfCurrent() {
        return std::static_pointer_cast<LeagueTrackerCurrentData>(shared_from_this());
    }

    template <class T>
    static Read<T> UseTracked(std::shared_ptr<LeagueTrackerCurrentData> self, LeagueConfigRecord config,
                              std::optional<std::string> owner, std::function<Read<T>(League)> leagueTask) {
        Read<League> resolving = self->GetTrackedLeague(std::move(config), std::move(owner));
        const std::pair<RequestStatus, League> resolved = co_await resolving;
        if (resolved.first.IsFail()) co_return std::pair<RequestStatus, T>(resolved.first, T{});
        Read<T> running = leagueTask(resolved.second);
        std::pair<RequestStatus, T> answer = co_await running;
        co_return answer;
    }
};

// The ladder of CurrentLeague(), highest league first; no tracker (nobody
// signed in since start) answers HttpUnauthorized and none.
LeagueTrackerData::Read<LeagueTrackerData::Trackers> ReadCurrentLadder(LeagueConfigRecord config,
                                                                       bool includeOnboarding);

}  // namespace client_data::league

KLD_CACHE_ID_DATA(extern, ::Message::Services::LeagueMatchMaker::LeagueTrackerResponse);
