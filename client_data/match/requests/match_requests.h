#pragma once
// The match face of the data layer towards the screens: static requests that
// answer once, on the main thread, with a status first. Each runs its body as
// a tracked task after the configuration documents it needs (a failed fetch
// answers that failure's code and reads nothing); an error inside a body
// answers FAIL. A failure with a code answers that code alone and no list.
//
// The upcoming match and the opponent analysis: the tag is the request's own
// name. Histories and round lists: the tag is the general form's name; the My
// forms answer 401 under "My" while nobody is signed in.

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
};

}  // namespace client_data::match::requests
