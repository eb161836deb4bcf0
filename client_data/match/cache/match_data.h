#pragma once
// MatchData: the cached copy of one match record, keyed by the match id.
// Every fact the client needs about a match (start, state, teams, result,
// simulator addresses, pre-match chat, league round, points) is read here.
//
// Validity follows the match state: a planned or ready match until its start
// time on the server clock, a started one for 5 seconds at a time, one with
// a result for good; the configured "MatchData" expiry and the cache's
// 10-second retry apply on top. The class name stays "MatchData": the
// configured data expirations are looked up by it. Entries are made through
// MakeEntry only.
//
// The store that moves a record into the result state announces the finish
// on the match-finish list. It runs under the cache lock, and so do the
// listeners (the data layer's lock order: the cache lock, then the list's
// lock; a listener re-enters the cache lock on the same thread). A listener
// that raises ends that broadcast, as the list does, but never the store:
// the error is logged and the new record is kept, so the next read does not
// cross into the result state again and call the same listeners twice.
//
// Getters yield (status, value); "status" is the read's status unless a
// getter names one of its own (704 NotFound, 400 HttpBadRequest).
//
// Side rule (snapshots, start infos, points): an empty or absent viewpoint
// stands for the signed-in team (with a warning); the home side is taken when
// the viewpoint is the home team's id, exclusive-or otherTeam, so a viewpoint
// that is neither team counts as the away team.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/match/records/match_result_records.h"
#include "client_data/team/data/team_data.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/core/enums/match.h"
#include "network/core/status/request_status.h"
#include "network/messages/match/match_record_parts.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/match_start.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/simulator/simulator_data.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace client_data::match::cache {

using network::core::status::RequestStatus;
using platform::async::Task;
using MatchResponse = ::Message::Services::Match::MatchResponse;

class MatchData : public network::cache::dynamic_data::DynamicDataId<MatchResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<MatchResponse>;

public:
    using IMatchFinishListener = finish::IMatchFinishListener;
    using MatchFinishManager = finish::MatchFinishManager;
    using MatchState = ::Enum::Services::Match::MatchState;
    using MatchType = ::Enum::Services::Match::MatchType;
    using TeamInfoPtr = std::shared_ptr<::Message::Services::Match::TeamInfo>;
    using ReportPtr = std::shared_ptr<::Message::Services::Match::ProcessedMatchReportTeam>;
    using StartTeamPtr = std::shared_ptr<::Message::Services::Match::MatchStartTeam>;
    using TeamPtr = std::shared_ptr<team::data::TeamData>;
    using Viewpoint = std::optional<std::string>;
    using SimulatorConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::SimulatorSharedConfig>>;
    using Records = std::shared_ptr<std::vector<ResponsePtr>>;
    template <class T>
    using Read = Task<std::pair<RequestStatus, T>>;
    using Goals = std::tuple<RequestStatus, std::int32_t, std::int32_t>;

    // Arrival times of the live ball updates of the match, on the device's
    // UTC clock. Add runs on the live match's timer thread and Compile on a
    // request worker, hence a mutex of its own. The list only grows.
    class PositionUpdateTracker {
    public:
        // A gap of a second or more between two arrivals is abnormal.
        static constexpr std::int64_t ABNORMAL_DTIME_TICKS = 10'000'000;

        PositionUpdateTracker() = default;
        PositionUpdateTracker(const PositionUpdateTracker&) = delete;
        PositionUpdateTracker& operator=(const PositionUpdateTracker&) = delete;

        void Add();
        bool Any() const;
        // The regularity against the configured update rate, over a copy of
        // the arrivals. A rate of 1e-5 per second or less (or not a number)
        // logs an error and gives zero figures. The expected gap saturates
        // at the largest signed 32-bit tick count. Raises ArgumentNullError
        // without the document or its tick rate.
        records::PositionUpdatesResultDataContainer Compile(const SimulatorConfigs& config) const;

    private:
        mutable std::mutex mutex_;
        std::vector<platform::time::DateTime> positionUpdates_;
    };

    // Keyed by `identifier`, empty.
    MatchData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
              bool requestImmediately = false);
    // Keyed by the record's Identifier, holding it as its first store.
    MatchData(const network::cache::entry::EntryConstruction& c, ResponsePtr response);

    PositionUpdateTracker& GetPositionUpdateTracker() noexcept { return positionUpdateTracker_; }

    // ---- safe reads: an empty record's value on failure ----

    Read<ResponsePtr> GetMatchResponse();
    Read<platform::time::DateTime> GetStartTime();
    Read<MatchType> GetMatchType();
    Read<MatchState> GetMatchState();
    // 0 without league data.
    Read<std::int32_t> GetLeagueRoundInSeason();
    Read<std::optional<std::string>> GetHomeTeamGUID();
    Read<std::optional<std::string>> GetAwayTeamGUID();
    // The team map's entry, made empty when missing and not fetched here;
    // none on failure. A record without the side's id raises ArgumentError
    // (the map refuses an empty key).
    Read<TeamPtr> GetHomeTeam();
    Read<TeamPtr> GetAwayTeam();
    // SUCCESS with the first of home, away (present ones) the selector
    // accepts; 704 when neither.
    Read<TeamInfoPtr> GetTeamInfo(std::function<bool(const ::Message::Services::Match::TeamInfo&)> selector);
    // The read's status, not tested: none after a failure.
    Read<std::shared_ptr<::Message::Services::Match::ChallengeData>> GetChallengeData();
    Read<std::shared_ptr<::Message::Services::Simulator::SimulatorData>> GetSimulatorData();

    // ---- plain reads: none on failure ----

    // The status passed as it is.
    Read<std::shared_ptr<::Message::Services::Match::MatchResult>> GetMatchResult();
    // 704 when empty or absent.
    Read<std::optional<std::string>> GetPreMatchChatId();
    // The side rule's answer on the record.
    Read<ReportPtr> GetTeamSnapShot(Viewpoint viewpointUserGUID, bool otherTeam);
    Read<ReportPtr> GetHomeTeamSnapShot();
    Read<ReportPtr> GetAwayTeamSnapShot();
    // The side by the side rule, then the form below (which reads again).
    Read<StartTeamPtr> GetTeamStartInfo(Viewpoint viewpointUserGUID, bool otherTeam);
    // 400 without a match start or without that side.
    Read<StartTeamPtr> GetTeamStartInfo(bool home);
    // The most valuable player of the viewpoint's report (the signed-in
    // team's for the first form); 704 when the report names none.
    Read<std::optional<std::string>> GetMVP();
    Read<std::optional<std::string>> GetMVP(Viewpoint viewpointUserGUID);
    // Home and away goals from the two reports; 400 without a result or
    // without either report.
    Task<Goals> GetMatchPoints();
    // SUCCESS with the points of the team's report (an empty id: the
    // signed-in team's); 400 without a result for that side.
    Read<records::MatchPointsDataContainer> GetMatchPointsForTeam(records::PointsConfigs config,
                                                                   Viewpoint teamId);
    // At once, without a read: 704 and an empty record before any arrival.
    std::pair<RequestStatus, records::PositionUpdatesResultDataContainer> GetPositionUpdatesResultDataContainer(
        const SimulatorConfigs& config) const;

    // ---- the forced start ----

    // Asks the service to start the match now. A success stores the answer
    // here (an older one is refused with a warning), unless a logout cleared
    // the caches during the call; success or not, the signed-in user's
    // unfinished list is then refreshed. The call's status and record.
    Read<ResponsePtr> ForceStartMatch();

    // ---- class operations ----

    // The side rule on a record without a read: (SUCCESS, report) or
    // (400, none) without a result or that side.
    static std::pair<RequestStatus, ReportPtr> GetTeamSnapShot(const ResponsePtr& response,
                                                               Viewpoint viewpointUserGUID, bool otherTeam);
    static std::pair<RequestStatus, ReportPtr> GetTeamSnapShot(const ResponsePtr& response, bool home);
    // The team's matches of one league season in the server's order, with
    // the aliases applied; not stored. None when the call returned none.
    static Read<Records> GetMatchHistoryInLeagueSeason(std::optional<std::string> teamId, std::uint32_t season);

protected:
    GetResponseByRequestData DefaultComm() const override;
    // Announces the finish; see above.
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) override;
    // Only an unfinished match's record: that hook looks for a match crossing
    // into its result, which a finished one has done, and a finished record
    // with its events would be kept for every match ever read.
    bool KeepsClearedResponse(const ResponsePtr& dropped) const override;
    Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override;

private:
    struct Bodies;
    friend struct Bodies;

    std::shared_ptr<MatchData> Self();
    // The side rule's choice of side.
    static bool IsHomeSide(const MatchResponse& response, Viewpoint viewpointUserGUID, bool otherTeam);

    PositionUpdateTracker positionUpdateTracker_;
};

}  // namespace client_data::match::cache

KLD_CACHE_ID_DATA(extern, ::client_data::match::cache::MatchResponse);
