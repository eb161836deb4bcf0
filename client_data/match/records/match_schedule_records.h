#pragma once
// The records of matches before and around their play: an upcoming match
// with the opponent, the opponent analysis with its finishing price, one
// match of a league round, one entry of a team's match history, the ongoing
// match and what the live-match screen needs of a match's type. Immutable
// once built; a default-made record has every field at zero. Times are UTC;
// those taken from a match record are moved from the server clock to the
// device clock (ServerTime::ToLocalUtc) by whoever builds the record, except
// where a constructor says it does so itself.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/league/records/league_data_container.h"
#include "client_data/match/records/match_result_records.h"
#include "client_data/player/containers/analysis_state.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/config/match/match_document.h"
#include "network/core/enums/match.h"
#include "network/core/enums/player.h"
#include "network/messages/match/match_response.h"
#include "platform/time/date_time.h"

namespace client_data::match::records {

using ChallengeType = ::Enum::Services::Match::ChallengeType;
using MatchState = ::Enum::Services::Match::MatchState;
using AnalysisState = player::containers::AnalysisState;
using DateTime = platform::time::DateTime;
using TeamJerseyDataContainer = team::containers::TeamJerseyDataContainer;
using LeagueConfigRecord = common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>;
using MatchConfigRecord = common::swizzle::Swizzle<std::shared_ptr<const ::Config::MatchConfig>>;

// The opponent analysis of an upcoming match.
class AnalyzeOpponentDataContainer {
public:
    AnalyzeOpponentDataContainer() = default;
    // The finishing price is worked out once, here: for an analysis in
    // progress, the configured coins per hour times the hours component
    // (0 to 23) of the end minus the server-corrected now, 0 when no time is
    // left, taken in 64 bits and saturated to 32; 0 in every other state. An
    // analysis in progress needs the document's AnalyseOpponent section
    // (ArgumentNullError).
    AnalyzeOpponentDataContainer(const MatchConfigRecord& config, DateTime opponentAnalysisStart,
                                 DateTime opponentAnalysisEnd, bool opponentAnalysisFinished,
                                 player::containers::AnalysisState analysisState, player::containers::AnalysisState opponenetAnalysisState);

    DateTime OpponentAnalysisStart() const noexcept { return opponentAnalysisStart_; }
    DateTime OpponentAnalysisEnd() const noexcept { return opponentAnalysisEnd_; }
    bool OpponentAnalysisFinished() const noexcept { return opponentAnalysisFinished_; }
    player::containers::AnalysisState AnalysisState() const noexcept { return analysisState_; }
    player::containers::AnalysisState OpponentAnalysisState() const noexcept { return opponentAnalysisState_; }
    std::uint32_t CurrentAnalysisFinishCoinCost() const noexcept { return currentAnalysisFinishCoinCost_; }

    friend bool operator==(const AnalyzeOpponentDataContainer&, const AnalyzeOpponentDataContainer&) = default;

private:
    DateTime opponentAnalysisStart_;
    DateTime opponentAnalysisEnd_;
    bool opponentAnalysisFinished_ = false;
    player::containers::AnalysisState analysisState_ = player::containers::AnalysisState::NOT_STARTED;
    player::containers::AnalysisState opponentAnalysisState_ = player::containers::AnalysisState::NOT_STARTED;
    std::uint32_t currentAnalysisFinishCoinCost_ = 0;
};

// One upcoming match seen from the user's team; every field as passed.
class UpcomingMatchDataContainer {
public:
    using OutcomeList = std::vector<MatchOutcome>;

    UpcomingMatchDataContainer() = default;
    UpcomingMatchDataContainer(std::optional<std::string> gUID, DateTime startTime, bool isHomeMatch,
                               ::Enum::Services::Match::MatchType matchType, bool clientControlledStart, bool isQualification,
                               std::int32_t leagueRound, std::int32_t leagueMaxRound,
                               std::optional<std::string> opponentTeamGUID, TeamJerseyDataContainer opponentJersey,
                               TeamEmblemDataContainer opponentEmblem, std::int32_t opponentAverageSkill,
                               OutcomeList opponentLastFiveMatches, std::int32_t opponentTrophies,
                               league::LeagueDataContainer opponentLeague, std::int32_t opponentRankingPoints,
                               std::int32_t opponentLeaguePosition, std::optional<std::string> opponentTeamName,
                               std::optional<std::string> opponentManagerName,
                               ::Enum::Services::Player::Nationality opponentNationality, ::Enum::Services::Match::ChallengeType challengeType,
                               ::Enum::Services::Match::MatchState matchState, records::AnalyzeOpponentDataContainer analyzeOpponentDataContainer)
        : guid_(std::move(gUID)),
          startTime_(startTime),
          isHomeMatch_(isHomeMatch),
          matchType_(matchType),
          challengeType_(challengeType),
          clientControlledStart_(clientControlledStart),
          isQualification_(isQualification),
          leagueRound_(leagueRound),
          leagueMaxRound_(leagueMaxRound),
          opponentTeamGuid_(std::move(opponentTeamGUID)),
          opponentJersey_(std::move(opponentJersey)),
          opponentEmblem_(std::move(opponentEmblem)),
          opponentAverageSkill_(opponentAverageSkill),
          opponentLastFiveMatches_(std::move(opponentLastFiveMatches)),
          opponentTrophies_(opponentTrophies),
          opponentLeague_(std::move(opponentLeague)),
          opponentRankingPoints_(opponentRankingPoints),
          opponentLeaguePosition_(opponentLeaguePosition),
          opponentTeamName_(std::move(opponentTeamName)),
          opponentManagerName_(std::move(opponentManagerName)),
          opponentNationality_(opponentNationality),
          matchState_(matchState),
          analyzeOpponent_(std::move(analyzeOpponentDataContainer)) {}

    const std::optional<std::string>& GUID() const noexcept { return guid_; }
    DateTime StartTime() const noexcept { return startTime_; }
    bool IsHomeMatch() const noexcept { return isHomeMatch_; }
    ::Enum::Services::Match::MatchType MatchType() const noexcept { return matchType_; }
    ::Enum::Services::Match::ChallengeType ChallengeType() const noexcept { return challengeType_; }
    bool ClientControlledStart() const noexcept { return clientControlledStart_; }
    bool IsQualification() const noexcept { return isQualification_; }
    std::int32_t LeagueRound() const noexcept { return leagueRound_; }
    std::int32_t LeagueMaxRound() const noexcept { return leagueMaxRound_; }
    const std::optional<std::string>& OpponentTeamGUID() const noexcept { return opponentTeamGuid_; }
    const TeamJerseyDataContainer& OpponentJersey() const noexcept { return opponentJersey_; }
    const TeamEmblemDataContainer& OpponentEmblem() const noexcept { return opponentEmblem_; }
    std::int32_t OpponentAverageSkill() const noexcept { return opponentAverageSkill_; }
    const OutcomeList& OpponentLastFiveMatches() const noexcept { return opponentLastFiveMatches_; }
    std::int32_t OpponentTrophies() const noexcept { return opponentTrophies_; }
    const league::LeagueDataContainer& OpponentLeague() const noexcept { return opponentLeague_; }
    std::int32_t OpponentRankingPoints() const noexcept { return opponentRankingPoints_; }
    std::int32_t OpponentLeaguePosition() const noexcept { return opponentLeaguePosition_; }
    const std::optional<std::string>& OpponentTeamName() const noexcept { return opponentTeamName_; }
    const std::optional<std::string>& OpponentManagerName() const noexcept { return opponentManagerName_; }
    ::Enum::Services::Player::Nationality OpponentNationality() const noexcept { return opponentNationality_; }
    ::Enum::Services::Match::MatchState MatchState() const noexcept { return matchState_; }
    const records::AnalyzeOpponentDataContainer& AnalyzeOpponentDataContainer() const noexcept { return analyzeOpponent_; }

private:
    std::optional<std::string> guid_;
    DateTime startTime_;
    bool isHomeMatch_ = false;
    ::Enum::Services::Match::MatchType matchType_{};
    ::Enum::Services::Match::ChallengeType challengeType_{};
    bool clientControlledStart_ = false;
    bool isQualification_ = false;
    std::int32_t leagueRound_ = 0;
    std::int32_t leagueMaxRound_ = 0;
    std::optional<std::string> opponentTeamGuid_;
    TeamJerseyDataContainer opponentJersey_;
    TeamEmblemDataContainer opponentEmblem_;
    std::int32_t opponentAverageSkill_ = 0;
    OutcomeList opponentLastFiveMatches_;
    std::int32_t opponentTrophies_ = 0;
    league::LeagueDataContainer opponentLeague_;
    std::int32_t opponentRankingPoints_ = 0;
    std::int32_t opponentLeaguePosition_ = 0;
    std::optional<std::string> opponentTeamName_;
    std::optional<std::string> opponentManagerName_;
    ::Enum::Services::Player::Nationality opponentNationality_{};
    ::Enum::Services::Match::MatchState matchState_{};
    records::AnalyzeOpponentDataContainer analyzeOpponent_;
};

// One match of a league round, seen from a viewpoint team.
class RoundMatchDataContainer {
public:
    RoundMatchDataContainer() = default;
    // Needs both team records (ArgumentNullError). Without a result the goals
    // are 0 and both outcomes TIE; a result needs both team reports. The away
    // outcome is the inverse of the home one.
    RoundMatchDataContainer(std::optional<std::string> matchGUID, ::Enum::Services::Match::MatchState matchState, bool isViewpointHomeTeam,
                            DateTime startTime, const TeamResponsePtr& teamHome, const TeamResponsePtr& teamAway,
                            bool hasError, const ResultPtr& result);

    const std::optional<std::string>& MatchGUID() const noexcept { return matchGuid_; }
    ::Enum::Services::Match::MatchState MatchState() const noexcept { return matchState_; }
    const std::optional<std::string>& HomeTeamGUID() const noexcept { return homeTeamGuid_; }
    const std::optional<std::string>& HomeTeamName() const noexcept { return homeTeamName_; }
    const TeamEmblemDataContainer& HomeTeamEmblem() const noexcept { return homeTeamEmblem_; }
    std::int32_t HomeTeamGamePoints() const noexcept { return homeTeamGamePoints_; }
    MatchOutcome HomeTeamOutcome() const noexcept { return homeTeamOutcome_; }
    const std::optional<std::string>& AwayTeamGUID() const noexcept { return awayTeamGuid_; }
    const std::optional<std::string>& AwayTeamName() const noexcept { return awayTeamName_; }
    const TeamEmblemDataContainer& AwayTeamEmblem() const noexcept { return awayTeamEmblem_; }
    std::int32_t AwayTeamGamePoints() const noexcept { return awayTeamGamePoints_; }
    MatchOutcome AwayTeamOutcome() const noexcept { return awayTeamOutcome_; }
    bool IsViewpointHomeTeam() const noexcept { return isViewpointHomeTeam_; }
    DateTime StartTime() const noexcept { return startTime_; }
    bool IsFakeMatch() const noexcept { return isFakeMatch_; }
    bool HasError() const noexcept { return hasError_; }

private:
    std::optional<std::string> matchGuid_;
    ::Enum::Services::Match::MatchState matchState_{};
    std::optional<std::string> homeTeamGuid_;
    std::optional<std::string> homeTeamName_;
    TeamEmblemDataContainer homeTeamEmblem_;
    std::int32_t homeTeamGamePoints_ = 0;
    MatchOutcome homeTeamOutcome_{};
    std::optional<std::string> awayTeamGuid_;
    std::optional<std::string> awayTeamName_;
    TeamEmblemDataContainer awayTeamEmblem_;
    std::int32_t awayTeamGamePoints_ = 0;
    MatchOutcome awayTeamOutcome_{};
    bool isViewpointHomeTeam_ = false;
    DateTime startTime_;
    bool isFakeMatch_ = false;
    bool hasError_ = false;
};

// The overdue test of a match record on the server clock: planned more than
// 4 minutes past its start, or started more than 4 minutes past its end,
// each waived by the record's special flags.
bool IsOverdue(const ::Message::Services::Match::MatchResponse& match);

// One past match in a team's history.
class MatchHistoryEntryDataContainer {
public:
    // One side of an entry.
    class Team {
    public:
        Team() = default;
        // Name and emblem from the team record (empty text and the empty
        // emblem without one); goals, outcome and league points from the
        // reports under the league document (for challenge matches too).
        // Both reports are needed (ArgumentNullError).
        Team(const std::shared_ptr<const ::Message::Services::Match::ProcessedMatchReportTeam>& teamReport,
             const std::shared_ptr<const ::Message::Services::Match::ProcessedMatchReportTeam>& opponentTeamReport,
             const TeamResponsePtr& teamResponse, const LeagueConfigRecord& config);
        // A side without a result: name and emblem, 0 goals, TIE, 0 points.
        explicit Team(const TeamResponsePtr& teamResponse);

        const std::string& Name() const noexcept { return name_; }
        const TeamEmblemDataContainer& Emblem() const noexcept { return emblem_; }
        std::int32_t GamePoints() const noexcept { return gamePoints_; }
        MatchOutcome Outcome() const noexcept { return outcome_; }
        std::int32_t LeaguePointChange() const noexcept { return leaguePointChange_; }

        friend bool operator==(const Team&, const Team&) = default;

    private:
        std::string name_;
        TeamEmblemDataContainer emblem_;
        std::int32_t gamePoints_ = 0;
        MatchOutcome outcome_{};
        std::int32_t leaguePointChange_ = 0;
    };

    MatchHistoryEntryDataContainer() = default;
    // The general form. A result with both team reports is needed unless the
    // entry is an error entry; an error entry without one gets sides without
    // goals (ArgumentNullError otherwise).
    MatchHistoryEntryDataContainer(std::optional<std::string> matchGUID, ::Enum::Services::Match::MatchType matchType, bool isError,
                                   bool isFake, bool isViewpointHomeTeam, DateTime startTime,
                                   std::int32_t matchNumber, const TeamResponsePtr& teamHome,
                                   const TeamResponsePtr& teamAway, const ResultPtr& result,
                                   const LeagueConfigRecord& config);
    // From a match record: the start moved to the device clock, the overdue
    // test on the server clock, the round as match number for a league match,
    // the sides from the match start (none without one) and the record's
    // result, present or not.
    MatchHistoryEntryDataContainer(const ::Message::Services::Match::MatchResponse& match, bool isViewpointTeam,
                                   const LeagueConfigRecord& config);

    const std::optional<std::string>& MatchGUID() const noexcept { return matchGuid_; }
    ::Enum::Services::Match::MatchType MatchType() const noexcept { return matchType_; }
    DateTime StartTime() const noexcept { return startTime_; }
    std::int32_t MatchNumber() const noexcept { return matchNumber_; }
    const Team& HomeTeam() const noexcept { return homeTeam_; }
    const Team& AwayTeam() const noexcept { return awayTeam_; }
    bool IsViewpointHomeTeam() const noexcept { return isViewpointHomeTeam_; }
    bool IsError() const noexcept { return isError_; }
    bool IsFake() const noexcept { return isFake_; }

    const Team& ViewpointTeam() const noexcept { return isViewpointHomeTeam_ ? homeTeam_ : awayTeam_; }
    const Team& OtherTeam() const noexcept { return isViewpointHomeTeam_ ? awayTeam_ : homeTeam_; }
    // The profile screen offers a summary only for these.
    bool HasDetails() const noexcept { return !isError_ && !isFake_; }

    friend bool operator==(const MatchHistoryEntryDataContainer&, const MatchHistoryEntryDataContainer&) = default;

private:
    std::optional<std::string> matchGuid_;
    ::Enum::Services::Match::MatchType matchType_{};
    DateTime startTime_;
    std::int32_t matchNumber_ = 0;
    Team homeTeam_;
    Team awayTeam_;
    bool isViewpointHomeTeam_ = false;
    bool isError_ = false;
    bool isFake_ = false;
};

class OngoingMatchDataContainer {
public:
    OngoingMatchDataContainer() = default;
    OngoingMatchDataContainer(std::optional<std::string> gUID, ::Enum::Services::Match::MatchType matchType, ::Enum::Services::Match::ChallengeType challengeType)
        : guid_(std::move(gUID)), matchType_(matchType), challengeType_(challengeType) {}

    const std::optional<std::string>& GUID() const noexcept { return guid_; }
    ::Enum::Services::Match::MatchType MatchType() const noexcept { return matchType_; }
    ::Enum::Services::Match::ChallengeType ChallengeType() const noexcept { return challengeType_; }

private:
    std::optional<std::string> guid_;
    ::Enum::Services::Match::MatchType matchType_{};
    ::Enum::Services::Match::ChallengeType challengeType_{};
};

class MatchTypeDataContainer {
public:
    MatchTypeDataContainer() = default;
    MatchTypeDataContainer(::Enum::Services::Match::MatchType matchType, ::Enum::Services::Match::ChallengeType challengeType, bool allowSimulationPause)
        : matchType_(matchType), challengeType_(challengeType), allowSimulationPause_(allowSimulationPause) {}

    ::Enum::Services::Match::MatchType MatchType() const noexcept { return matchType_; }
    ::Enum::Services::Match::ChallengeType ChallengeType() const noexcept { return challengeType_; }
    bool AllowSimulationPause() const noexcept { return allowSimulationPause_; }

private:
    ::Enum::Services::Match::MatchType matchType_{};
    ::Enum::Services::Match::ChallengeType challengeType_{};
    bool allowSimulationPause_ = false;
};

}  // namespace client_data::match::records
