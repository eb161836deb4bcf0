/*
 * Turns match messages, team records and configuration into ready-made values for opponent
 * analysis, round matches and match history entries. All deriving happens in the constructors:
 * game points are counted from the two reports, league points come from the league configuration,
 * and a finish price is taken from the clock at that moment. A history entry can be built straight
 * from a match response, which first works out whether the match is overdue and then hands its
 * parts to the main constructor. That flag decides whether missing reports are tolerated or raise
 * an error.
 */
#include "client_data/match/records/match_schedule_records.h"

#include <limits>

#include "network/config/match/match.h"
#include "network/config/match/match_extensions.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/match/points_extensions.h"
#include "network/messages/player/record_counting.h"
#include "network/rules/league/match_utils.h"
#include "platform/errors/errors.h"
#include "platform/time/time_span.h"

namespace client_data::match::records {
namespace {

using ::Message::Services::Match::ProcessedMatchReportTeam;
using ::Message::Services::Match::SpecialMatchParameters;
using Counting = ::Message::Services::Player::IPlayerRecordCollectionExtensions;
using network::core::time::ServerTime;
using platform::time::TimeSpan;

// Coins for finishing a running analysis now. The configuration is checked before the time, so a
// missing section raises even when the end has already passed; after that, an end at or before the
// current time costs 0.
std::uint32_t FinishPrice(const MatchConfigRecord& config, DateTime end) {
    const auto document = ::Config::MatchConfigExtensions::MatchConfig(config);
    if (!document || !document->AnalyseOpponent) throw ::platform::errors::MakeArgumentNullError("AnalyseOpponent");
    const TimeSpan left = end - ServerTime::UtcNow();
    if (left <= TimeSpan::Zero()) return 0;
    // The hours beyond the whole days, as the service charges a finish.
    const std::uint64_t hours = static_cast<std::uint64_t>((left.Ticks() / TimeSpan::kTicksPerHour) % 24);
    // Started hours are cut off, not rounded up: 5 h 40 min left counts as 5 hours, so a cost of 3
    // per hour gives 15. The product is formed in 64 bits and capped at the 32-bit maximum, as a
    // plain cast would wrap a huge price round to a small one.
    const std::uint64_t price = hours * document->AnalyseOpponent->FinishAnalysisCoinPerHourCost;
    return price > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                             : static_cast<std::uint32_t>(price);
}

// Hands the report back read-only, or raises with the given name so that the error tells which
// side was missing.
std::shared_ptr<const ProcessedMatchReportTeam> NeedReport(const std::shared_ptr<ProcessedMatchReportTeam>& report,
                                                           const char* name) {
    if (!report) throw ::platform::errors::MakeArgumentNullError(name);
    return report;
}

// Tells a complete result from an absent or half-filled one, without raising. The history entry
// uses it to choose between listing a match without goals and counting them.
bool HasBothReports(const ResultPtr& result) { return result && result->TeamHome && result->TeamAway; }

}  // namespace

// The configuration is read only while the own analysis is in progress; in other states the price
// is 0 and an incomplete configuration does no harm. The price is fixed when the record is made
// and does not fall as time passes, so a current one needs a new record.
AnalyzeOpponentDataContainer::AnalyzeOpponentDataContainer(const MatchConfigRecord& config,
                                                           DateTime opponentAnalysisStart,
                                                           DateTime opponentAnalysisEnd, bool opponentAnalysisFinished,
                                                           player::containers::AnalysisState analysisState,
                                                           player::containers::AnalysisState opponenetAnalysisState)
    : opponentAnalysisStart_(opponentAnalysisStart),
      opponentAnalysisEnd_(opponentAnalysisEnd),
      opponentAnalysisFinished_(opponentAnalysisFinished),
      analysisState_(analysisState),
      opponentAnalysisState_(opponenetAnalysisState),
      currentAnalysisFinishCoinCost_(analysisState == player::containers::AnalysisState::IN_PROGRESS
                                         ? FinishPrice(config, opponentAnalysisEnd)
                                         : 0) {}

RoundMatchDataContainer::RoundMatchDataContainer(std::optional<std::string> matchGUID,
                                                 ::Enum::Services::Match::MatchState matchState,
                                                 bool isViewpointHomeTeam, DateTime startTime,
                                                 const TeamResponsePtr& teamHome, const TeamResponsePtr& teamAway,
                                                 bool hasError, const ResultPtr& result)
    : matchGuid_(std::move(matchGUID)),
      matchState_(matchState),
      isViewpointHomeTeam_(isViewpointHomeTeam),
      startTime_(startTime),
      hasError_(hasError) {
    // Both team records are required, whatever the match state or the error flag, and are checked
    // before their fields are read.
    if (!teamHome) throw ::platform::errors::MakeArgumentNullError("teamHome");
    if (!teamAway) throw ::platform::errors::MakeArgumentNullError("teamAway");
    homeTeamGuid_ = teamHome->Identifier;
    homeTeamName_ = teamHome->TeamName;
    homeTeamEmblem_ = TeamEmblemDataContainer(teamHome->Emblem);
    awayTeamGuid_ = teamAway->Identifier;
    awayTeamName_ = teamAway->TeamName;
    awayTeamEmblem_ = TeamEmblemDataContainer(teamAway->Emblem);
    // The tie stands for a match without a result yet. It must be set before the inversion below,
    // which runs with or without a result.
    homeTeamOutcome_ = MatchOutcome::TIE;
    if (result) {
        // A result that is present must carry both reports. The error flag is only stored and does
        // not relax this, unlike in a history entry.
        const auto home = NeedReport(result->TeamHome, "MatchResult.TeamHome");
        const auto away = NeedReport(result->TeamAway, "MatchResult.TeamAway");
        // Each side's count takes both reports, so the two calls differ only in whose points are
        // asked for.
        homeTeamGamePoints_ = Counting::CountGamePointsVs(*home, *away);
        awayTeamGamePoints_ = Counting::CountGamePointsVs(*away, *home);
        homeTeamOutcome_ = home->Outcome;
    }
    // Derived from the home outcome, so the two sides cannot contradict each other; the outcome in
    // the away report is not read.
    awayTeamOutcome_ = ::Config::MatchExtensions::Inverted(homeTeamOutcome_);
    // Reads the member, because the parameter was moved from in the initializer list. A match
    // without an identifier is not fake.
    isFakeMatch_ = matchGuid_ && network::rules::FakeLeagueMatchIdentifier::IsFakeMatchIdentifier(*matchGuid_);
}

// Name and emblem are filled by the delegated constructor, which also sets a tie; the report's
// outcome then replaces it. Both reports are needed, as the game points are counted against the
// opponent.
MatchHistoryEntryDataContainer::Team::Team(const std::shared_ptr<const ProcessedMatchReportTeam>& teamReport,
                                           const std::shared_ptr<const ProcessedMatchReportTeam>& opponentTeamReport,
                                           const TeamResponsePtr& teamResponse, const LeagueConfigRecord& config)
    : Team(teamResponse) {
    if (!teamReport) throw ::platform::errors::MakeArgumentNullError("teamReport");
    if (!opponentTeamReport) throw ::platform::errors::MakeArgumentNullError("opponentTeamReport");
    gamePoints_ = Counting::CountGamePointsVs(*teamReport, *opponentTeamReport);
    outcome_ = teamReport->Outcome;
    leaguePointChange_ = ::Message::Services::Match::ProcessedMatchReportTeamExtensions::GetLeaguePoints(*teamReport,
                                                                                                         config);
}

// The form without goals. An absent team record, or one without a name, gives an empty name
// instead of an error.
MatchHistoryEntryDataContainer::Team::Team(const TeamResponsePtr& teamResponse)
    : name_(teamResponse && teamResponse->TeamName ? *teamResponse->TeamName : std::string()),
      emblem_(teamResponse ? TeamEmblemDataContainer(teamResponse->Emblem) : TeamEmblemDataContainer()),
      outcome_(MatchOutcome::TIE) {}

MatchHistoryEntryDataContainer::MatchHistoryEntryDataContainer(
    std::optional<std::string> matchGUID, ::Enum::Services::Match::MatchType matchType, bool isError, bool isFake,
    bool isViewpointHomeTeam, DateTime startTime, std::int32_t matchNumber, const TeamResponsePtr& teamHome,
    const TeamResponsePtr& teamAway, const ResultPtr& result, const LeagueConfigRecord& config)
    : matchGuid_(std::move(matchGUID)),
      matchType_(matchType),
      startTime_(startTime),
      matchNumber_(matchNumber),
      isViewpointHomeTeam_(isViewpointHomeTeam),
      isError_(isError),
      isFake_(isFake) {
    // An overdue match may have no result; it is listed without goals.
    if (isError && !HasBothReports(result)) {
        homeTeam_ = Team(teamHome);
        awayTeam_ = Team(teamAway);
        return;
    }
    if (!result) throw ::platform::errors::MakeArgumentNullError("result");
    // A result lacking one report raises inside the team constructor. The home side is built
    // first, so a missing away report is named as the opponent's report.
    homeTeam_ = Team(result->TeamHome, result->TeamAway, teamHome, config);
    awayTeam_ = Team(result->TeamAway, result->TeamHome, teamAway, config);
}

// The planned end is the start plus the duration in minutes. The start is passed as the message
// gives it, not in the converted form that the history entry stores.
bool IsOverdue(const ::Message::Services::Match::MatchResponse& match) {
    const auto& special = match.Special;
    return ::Config::MatchExtensions::HasError(match.State, match.StartTime,
                                               match.StartTime + TimeSpan::FromMinutes(match.DurationMinutes),
                                               SpecialMatchParameters::GetClientControlledStart(special),
                                               SpecialMatchParameters::GetAllowSimulationPause(special));
}

namespace {

// Lets a start message without this side pass as an absent team, which the history entry then
// shows with an empty name and emblem.
TeamResponsePtr StartTeam(const std::shared_ptr<::Message::Services::Match::MatchStartTeam>& side) {
    return side ? side->Team : nullptr;
}

}  // namespace

// The match number is the round in the season for a league match with league data, otherwise 0.
// The entry is marked as not fake, and a match that is not overdue must have a result or the main
// constructor raises.
MatchHistoryEntryDataContainer::MatchHistoryEntryDataContainer(const ::Message::Services::Match::MatchResponse& match,
                                                               bool isViewpointTeam, const LeagueConfigRecord& config)
    : MatchHistoryEntryDataContainer(
          match.Identifier, match.Type, IsOverdue(match), false, isViewpointTeam, ServerTime::ToLocalUtc(match.StartTime),
          match.Type == ::Enum::Services::Match::MatchType::LEAGUE && match.League
              ? static_cast<std::int32_t>(match.League->RoundInSeason)
              : 0,
          match.MatchStart ? StartTeam(match.MatchStart->TeamHome) : nullptr,
          match.MatchStart ? StartTeam(match.MatchStart->TeamAway) : nullptr, match.MatchResult, config) {}

}  // namespace client_data::match::records
