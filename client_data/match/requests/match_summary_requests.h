#pragma once
// What the result, summary, upcoming-match and live-match screens learn
// about one match after (or while) it is played: its type and challenge,
// the user's challenge points, the results and events, the jerseys, the
// regularity of the live ball updates, and each team's outcome (most
// valuable player, points, energy, morale and injuries, the players who
// played, development, earnings, records, cards and tactics).
//
// Static requests that answer once, on the main thread, with a status first;
// each runs as a tracked task, not discrete, under its own name (the forms
// without InTeam run the in-team body with the signed-in id, unchecked,
// under the in-team name). A failure with a code answers that code alone and
// default results; missing data a body needs, or an error in it, answers
// FAIL. None sends a call of its own beyond what the caches send.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/facilities/training_records/team_development.h"
#include "client_data/match/records/match_result_records.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/match/live/live_player_data_container.h"
#include "network/core/enums/match.h"
#include "network/core/status/request_status.h"
#include "network/messages/match/report_classes.h"

namespace client_data::match::requests {

class MatchSummaryRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using Id = std::optional<std::string>;
    using MatchType = ::Enum::Services::Match::MatchType;
    using ChallengeType = ::Enum::Services::Match::ChallengeType;
    using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
    using TeamResults = std::shared_ptr<std::vector<records::MatchResultTeamDataContainer>>;
    using Events = std::shared_ptr<std::vector<records::MatchSummaryEventDataContainer>>;
    using Jerseys = std::shared_ptr<std::vector<team::containers::TeamJerseyDataContainer>>;
    using Players = std::shared_ptr<std::vector<::client_data::match::live::LivePlayerDataContainer>>;
    using TeamRecords = std::shared_ptr<::Message::Services::Match::TeamMatchRecords>;

    using MatchTypeCallback = std::function<void(RequestStatus, MatchType)>;
    using ChallengeTypeCallback = std::function<void(RequestStatus, ChallengeType)>;
    using IntCallback = std::function<void(RequestStatus, std::int32_t)>;
    using IdCallback = std::function<void(RequestStatus, Id)>;
    using BoolCallback = std::function<void(RequestStatus, bool)>;
    using ResultCallback = std::function<void(RequestStatus, records::MatchResultDataContainer)>;
    using TeamResultCallback = std::function<void(RequestStatus, records::MatchResultTeamDataContainer)>;
    using TeamResultsCallback = std::function<void(RequestStatus, TeamResults)>;
    using EventsCallback = std::function<void(RequestStatus, Events)>;
    using JerseysCallback = std::function<void(RequestStatus, Jerseys)>;
    using PositionUpdatesCallback = std::function<void(RequestStatus, records::PositionUpdatesResultDataContainer)>;
    using PointsCallback = std::function<void(RequestStatus, records::MatchPointsDataContainer)>;
    using PlayersCallback = std::function<void(RequestStatus, Players)>;
    using DevelopmentCallback = std::function<void(RequestStatus, facilities::TeamDevelopmentDataContainer)>;
    using EarningsCallback = std::function<void(RequestStatus, records::MatchEarningsDataContainer)>;
    using OutcomeCallback = std::function<void(RequestStatus, MatchOutcome)>;
    using TeamRecordsCallback = std::function<void(RequestStatus, TeamRecords)>;

    MatchSummaryRequests() = delete;

    // ---- match-level facts ----

    static void RequestGetMatchType(Id matchGUID, MatchTypeCallback callback);
    static void RequestGetChallengeTypeOfMatch(Id matchGUID, ChallengeTypeCallback callback);
    // The user's points in the match's challenge: 0 with SUCCESS without a
    // leaderboard entry.
    static void RequestGetChallengePointsOfMatch(Id matchGUID, IntCallback callback);
    // Counted from 1.
    static void RequestGetCupRoundOfMatch(Id matchGUID, IntCallback callback);
    // SUCCESS unchecked; a match without challenge data answers FAIL.
    static void RequestMatchChallengeID(Id matchGUID, IdCallback callback);

    // ---- results (401 while nobody is signed in) ----

    // Marked fake for a fake league match id.
    static void RequestGetMatchResult(Id matchGUID, ResultCallback callback);
    // 401 under "My" while nobody is signed in.
    static void RequestGetMyResult(Id matchGUID, TeamResultCallback callback);
    // 704 and the empty record for a team that did not play.
    static void RequestGetTeamResult(Id teamId, Id matchGUID, TeamResultCallback callback);
    // Home first.
    static void RequestGetTeamResults(Id matchGUID, TeamResultsCallback callback);
    // In order; empty without events.
    static void RequestGetMatchEvents(Id matchGUID, EventsCallback callback);

    // ---- the look of the match ----

    // The home jersey, then the one the away team wears against it.
    static void RequestGetMatchJerseys(Id matchGUID, JerseysCallback callback);
    // As the match's tracker answers: 704 for a match not watched live.
    static void RequestPositionUpdatesResult(Id matchGUID, PositionUpdatesCallback callback);

    // ---- one team's outcome ----

    // 704 and none when the report names nobody.
    static void RequestGetMostValuablePlayer(Id matchGUID, IdCallback callback);
    static void RequestGetMostValuablePlayerInTeam(Id matchGUID, Id teamGUID, IdCallback callback);
    static void RequestGetMatchPoints(Id matchGUID, PointsCallback callback);
    static void RequestGetMatchPointsInTeam(Id matchGUID, Id teamGUID, PointsCallback callback);
    // Mean change over the report's players, times 100, cut toward zero; the
    // report read's status, with 0 when it failed.
    static void RequestGetEnergyChange(Id matchGUID, IntCallback callback);
    static void RequestGetEnergyChangeInTeam(Id matchGUID, Id teamGUID, IntCallback callback);
    static void RequestGetMoraleChange(Id matchGUID, IntCallback callback);
    static void RequestGetMoraleChangeInTeam(Id matchGUID, Id teamGUID, IntCallback callback);
    // The count of the report's injury records.
    static void RequestGetInjuryChange(Id matchGUID, IntCallback callback);
    static void RequestGetInjuryChangeInTeam(Id matchGUID, Id teamGUID, IntCallback callback);
    // The players who stood on the pitch, in report order; FAIL for one
    // without a record in the match start.
    static void RequestGetPlayers(Id matchGUID, PlayersCallback callback);
    static void RequestGetPlayersInTeam(Id matchGUID, Id teamGUID, PlayersCallback callback);
    // The user's team; FAIL signed out, 704 when nobody changed a skill.
    static void RequestGetTeamDevelopment(Id matchGUID, DevelopmentCallback callback);
    // The empty record, with the read's status, without earnings.
    static void RequestGetMatchEarnings(Id matchGUID, Id teamGUID, EarningsCallback callback);

    // ---- the signed-in team's report (401 while nobody is signed in) ----

    // TIE with the read's status when there is no report.
    static void RequestGetMatchOutcome(Id matchGUID, OutcomeCallback callback);
    static void RequestGetMatchTeamRecords(Id matchGUID, TeamRecordsCallback callback);
    static void RequestGetMatchTeamCardsPlayed(Id matchGUID, IntCallback callback);
    static void RequestGetMatchTeamChangedTactics(Id matchGUID, BoolCallback callback);
};

}  // namespace client_data::match::requests
