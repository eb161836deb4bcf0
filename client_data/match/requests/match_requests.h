#pragma once
// The match face of the data layer towards the screens: static requests that
// answer once, on the main thread, with a status first. Each runs its body as
// a tracked task after the configuration documents it needs (a failed fetch
// answers that failure's code and reads nothing); an error inside a body
// answers FAIL. A failure with a code answers that code alone and no list.
//
// The upcoming match and the opponent analysis: the tag is the request's own
// name. Histories, round lists, match facts and start times: the tag is the
// general form's name; the My forms answer 401 under "My" while nobody is
// signed in, and the Async forms run the same body marked discrete.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/league/cache/tracked_league_data.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/values/vkd_range.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/config/match/match_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/core/status/request_status.h"
#include "network/messages/match/match_record_parts.h"
#include "network/messages/match/match_response.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace client_data::match::requests {

class MatchRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using Id = std::optional<std::string>;
    using HistoryEntries = std::shared_ptr<std::vector<records::MatchHistoryEntryDataContainer>>;
    using RoundMatches = std::shared_ptr<std::vector<records::RoundMatchDataContainer>>;
    using HistoryCallback = std::function<void(RequestStatus, HistoryEntries)>;
    using RoundMatchesCallback = std::function<void(RequestStatus, RoundMatches)>;
    using RangeCallback = std::function<void(RequestStatus, values::VKDRange)>;
    using RoundConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::SimulatorSharedConfig>,
                                                  std::shared_ptr<const ::Config::MatchConfig>,
                                                  std::shared_ptr<const ::Config::LeagueConfig>>;

    using MatchResponsePtr = std::shared_ptr<::Message::Services::Match::MatchResponse>;
    using UpcomingCallback = std::function<void(RequestStatus, records::UpcomingMatchDataContainer)>;
    using IdCallback = std::function<void(RequestStatus, Id)>;
    using StatusCallback = std::function<void(RequestStatus)>;
    using UpcomingConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>,
                                                     std::shared_ptr<const ::Config::AccountConfig>,
                                                     std::shared_ptr<const ::Config::TeamConfig>,
                                                     std::shared_ptr<const ::Config::PlayerConfig>,
                                                     std::shared_ptr<const ::Config::LeagueConfig>>;

    using MatchState = ::Enum::Services::Match::MatchState;
    using StateCallback = std::function<void(RequestStatus, MatchState)>;
    using BoolCallback = std::function<void(RequestStatus, bool)>;
    using MatchTypeCallback = std::function<void(RequestStatus, records::MatchTypeDataContainer)>;
    using OngoingCallback = std::function<void(RequestStatus, records::OngoingMatchDataContainer)>;
    using TimeCallback = std::function<void(RequestStatus, platform::time::DateTime)>;

    MatchRequests() = delete;

    // ---- the upcoming match ----

    // The record of the user's next match (the earliest unfinished one, a
    // league one with `leagueOnly`). During the onboarding the first
    // unfinished league match, reported as SUCCESS.
    static void RequestGetUpcomingMatch(bool leagueOnly, UpcomingCallback callback);
    // Its id, without a tracker entry; 708 with the id during the onboarding.
    static void RequestGetUpcomingMatchGUID(bool leagueOnly, IdCallback callback);
    // The next match: 400 without a user record; during the onboarding 708
    // with the first unfinished league match, whatever its look-up gave.
    static platform::async::Task<std::pair<RequestStatus, MatchResponsePtr>> GetUpcomingMatch(bool leagueOnly);
    // The record of the given match; 704 for an empty id, 401 signed out.
    static void RequestGetUpcomingMatchFromGUID(Id matchGUID, UpcomingCallback callback);
    // Starts a match whose start the client controls and answers its record.
    // A refusal answers its code, logs it with the user's onboarding matches
    // and refreshes the user's game-account record.
    static void RequestForceStartMatch(Id matchGUID, UpcomingCallback callback);
    // The screen record of a match of the signed-in team: FAIL without the
    // user in it; a failed opponent read answers its status and the empty
    // record (the manager name excepted: empty).
    static platform::async::Task<std::pair<RequestStatus, records::UpcomingMatchDataContainer>>
    CreateUpcomingMatchDataContainer(UpcomingConfigs config, MatchResponsePtr match,
                                     std::shared_ptr<const ::Config::MatchConfig> matchConfig);
    // The analysis state of one side, its times compared on the server clock.
    static records::AnalysisState EstablishAnalysisState(const ::Message::Services::Match::TeamInfo* teamInfo);
    // The id of the user's next league match; 704 and none without one.
    static void RequestGetUpcomingLeagueMatchGUID(IdCallback callback);

    // ---- the opponent analysis ----

    // 401 at once when signed out; the answered match record replaces the
    // cached one unless a logout came in between.
    static void RequestStartOpponentAnalysis(Id matchGUID, StatusCallback callback);
    static void RequestFinishOpponentAnalysis(Id matchGUID, StatusCallback callback);
    static void RequestClaimOpponentAnalysis(Id matchGUID, StatusCallback callback);

    // ---- histories of the current season ----

    // The team's league matches with a result or overdue (an overdue one as
    // an error entry), in the order read; challenge matches are left out.
    static void RequestGetMatchHistoryCurrentLeagueInTeam(Id teamGUID, HistoryCallback callback);
    static void RequestGetMyMatchHistoryCurrentLeague(HistoryCallback callback);
    // Every finished match of the team, newest first (equal starts keep
    // their order); a bot's is the generated history and reads no match.
    static void RequestGetAllMatchHistoryCurrentSeasonInTeam(Id teamGUID, HistoryCallback callback);

    // ---- round lists ----

    // Round `roundNr` of group `group` of league `leagueId` in the season of
    // the signed-in user's tracker.
    static void RequestGetRoundMatchesInLeague(Id leagueId, std::int32_t group, std::int32_t roundNr,
                                               RoundMatchesCallback callback);
    // Round `roundNr` of the league `owner` plays; 708 while it plays the
    // onboarding league.
    static void RequestGetRoundMatchesCurrentLeague(Id owner, std::int32_t roundNr, RoundMatchesCallback callback);
    static void RequestGetRoundMatchesMyCurrentLeague(std::int32_t roundNr, RoundMatchesCallback callback);
    // The fixtures of a round, earliest first (equal starts keep the
    // league's order), seen from the signed-in team. A result stays hidden
    // until the shortest possible match could have ended (server clock, read
    // once). A failed read answers its status and no list.
    static platform::async::Task<std::pair<RequestStatus, RoundMatches>> GetRoundMatchesFromTrackedLeague(
        std::shared_ptr<league::ITrackedLeagueData> league, std::int32_t roundNr, RoundConfigs config);

    // ---- round range ----

    // The rounds of the league `owner` plays, status and range as the
    // league answers them.
    static void RequestGetRoundMatchesRangeCurrentLeague(Id owner, RangeCallback callback);
    static void RequestGetRoundMatchesRangeMyCurrentLeague(RangeCallback callback);

    // ---- match facts ----
    //
    // Each reads the cached record of the match; `forceClearCache` empties
    // that shared entry first, so every later reader fetches it anew.

    // The read's status and value.
    static void RequestGetMatchState(Id matchGUID, bool forceClearCache, StateCallback callback);
    // Whether the match is overdue; false with a failed read's status.
    static void RequestGetMatchHasError(Id matchGUID, bool forceClearCache, BoolCallback callback);
    // BLITZ without a challenge; the empty record with a failed read's status.
    static void RequestGetMatchType(Id matchGUID, MatchTypeCallback callback);
    // The user's first running match; 704 for none, or for one that has not
    // begun by the server clock.
    static void RequestGetOngoingMatch(OngoingCallback callback);
    static void RequestGetOngoingMatchAsync(OngoingCallback callback);
    // The ids of the sides, none without them.
    static void RequestGetMatchHomeTeamGUID(Id matchGUID, IdCallback callback);
    static void RequestGetMatchAwayTeamGUID(Id matchGUID, IdCallback callback);
    // The first side (home first) that is not `owner`; 704 when none.
    static void RequestGetMatchOpponentGUID(Id owner, Id matchGUID, IdCallback callback);
    static void RequestGetMyMatchOpponentGUID(Id matchGUID, IdCallback callback);
    // False, not a failure, for a team that plays away or not at all.
    static void RequestIsHomeTeam(Id userId, Id matchGUID, BoolCallback callback);
    static void RequestIsUserHomeTeam(Id matchGUID, BoolCallback callback);

    // ---- start times ----
    //
    // `withPadding` reports a start 30 seconds early.

    // The start of the owner's earliest unfinished (league) match on the
    // device clock; 704 for none, or for a start the client controls.
    static void RequestGetNextMatchStartTime(Id owner, bool leagueOnly, bool withPadding, TimeCallback callback);
    static void RequestGetMyNextMatchStartTime(bool leagueOnly, bool withPadding, TimeCallback callback);
    static void RequestGetMyNextMatchStartTimeAsync(bool leagueOnly, bool withPadding, TimeCallback callback);
    // The match's start, on the device clock with `convertToLocalUTC`; a
    // failed read gives the default time.
    static void RequestGetMatchStartTime(Id matchGUID, bool convertToLocalUTC, bool withPadding,
                                         TimeCallback callback);
    // The user's last finished league match: 401 at once while nobody is
    // signed in. Its start is never padded.
    static void RequestGetLastCompletedLeagueMatchGUID(IdCallback callback);
    static void RequestGetLastCompletedLeagueMatchGUIDAsync(IdCallback callback);
    static void RequestGetLastCompletedLeagueMatchStartTime(bool convertToLocalUTC, TimeCallback callback);
    static void RequestGetLastCompletedLeagueMatchStartTimeAsync(bool convertToLocalUTC, TimeCallback callback);
};

}  // namespace client_data::match::requests
