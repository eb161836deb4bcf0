/*
 * Builds the result records of a match and works out the points of one team. The result
 * constructor checks the start and result messages, then builds both team records and the event
 * list from them. The points constructor is separate: it picks a table of point values by match
 * type, looks up the outcome, collects the bonuses and adds the social league point. Both throw on
 * missing required input, so no half-filled object is left behind. The team record instead accepts
 * a missing report, and its accessors then answer with empty values.
 */
#include "client_data/match/records/match_result_records.h"

#include <vector>

#include "common/extensions/copy_extensions.h"
#include "network/config/challenge/challenge_definitions.h"
#include "network/config/challenge/social_league_challenge.h"
#include "network/config/league/league_values.h"
#include "platform/errors/errors.h"

namespace client_data::match::records {
namespace {

using ::Message::Services::Match::ProcessedMatchReportTeam;

// The accessors return references, so the empty value has to outlive the call. The static is
// created once, on first use.
const std::optional<std::string>& NoText() {
    static const std::optional<std::string> none;
    return none;
}

// The first entry of the outcome; none is a configuration error, as the
// points rule reports it.
std::int32_t OutcomePoints(const ::Config::MatchPointValues& values, MatchOutcome outcome) {
    // A missing table, an empty one and one without the outcome all end in the throw below. Null
    // entries are skipped.
    if (values.OutcomePoints) {
        for (const auto& entry : *values.OutcomePoints) {
            if (entry && entry->Outcome == outcome) return entry->Points;
        }
    }
    throw ::platform::errors::InvalidOperationError("Sequence contains no matching element");
}

// Keeps the order of the team's report and drops contributions that are worth 0 or not in the
// table. If a report has two contributions worth 1 and 0, the list holds only the first. The
// result is never null.
std::shared_ptr<const std::vector<MatchBonusScoreContributionDataContainer>> EarnedBonuses(
    const ProcessedMatchReportTeam& team, const ::Config::MatchPointValues& values) {
    auto bonuses = std::make_shared<std::vector<MatchBonusScoreContributionDataContainer>>();
    // Only the derived type has a bonus table. For plain point values the cast gives null, which
    // means no bonuses, not an error.
    const auto* bonusValues = dynamic_cast<const ::Config::BonusMatchPointValues*>(&values);
    if (!team.BonusScoreContributions) return bonuses;
    bonuses->reserve(team.BonusScoreContributions->size());
    if (!bonusValues || !bonusValues->BonusPoints) return bonuses;
    for (const BonusScoreContribution contribution : *team.BonusScoreContributions) {
        for (const auto& entry : *bonusValues->BonusPoints) {
            if (!entry || entry->BonusScoreContribution != contribution) continue;
            if (entry->Points != 0) bonuses->emplace_back(contribution, entry->Points);
            // The first entry for a contribution decides, even when it is worth 0; a later
            // duplicate is not looked at.
            break;
        }
    }
    return bonuses;
}

}  // namespace

// Without a team response the name stays absent and the emblem is a default one.
MatchResultTeamDataContainer::MatchResultTeamDataContainer(const ReportPtr& teamReport,
                                                           const TeamResponsePtr& teamResponse)
    : name_(teamResponse ? teamResponse->TeamName : std::nullopt),
      emblem_(teamResponse ? TeamEmblemDataContainer(teamResponse->Emblem) : TeamEmblemDataContainer()),
      processedMatchReportTeam_(common::extensions::ShallowCopy(teamReport)) {}

// The reference points into the report held by this record, or to the shared empty value when
// there is none, so do not keep it longer than the record.
const std::optional<std::string>& MatchResultTeamDataContainer::Identifier() const noexcept {
    return processedMatchReportTeam_ ? processedMatchReportTeam_->Identifier : NoText();
}

const std::optional<std::string>& MatchResultTeamDataContainer::MostValuablePlayer() const noexcept {
    return processedMatchReportTeam_ ? processedMatchReportTeam_->MostValuablePlayer : NoText();
}

std::shared_ptr<const ::Message::Services::Match::TeamMatchRecords> MatchResultTeamDataContainer::Records() const {
    // Gives null without a report, unlike AllRecords, which gives an empty list.
    return processedMatchReportTeam_ ? processedMatchReportTeam_->Records : nullptr;
}

::common::reflection::List<std::shared_ptr<::Message::Services::Player::PlayerRecord>>
MatchResultTeamDataContainer::AllRecords() const {
    if (!processedMatchReportTeam_) {
        return std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerRecord>>>();
    }
    return processedMatchReportTeam_->AllRecords();
}

MatchResultDataContainer::MatchResultDataContainer(
    bool isFakeMatch, const std::shared_ptr<const ::Message::Services::Match::MatchStart>& matchStart,
    const ResultPtr& result)
    : isFakeMatch_(isFakeMatch) {
    // The checks go from the outer object inwards because each one dereferences what the one
    // before has tested.
    if (!matchStart) throw ::platform::errors::MakeArgumentNullError("matchStart");
    if (!matchStart->TeamHome || !matchStart->TeamHome->Team) {
        throw ::platform::errors::MakeArgumentNullError("MatchStart.TeamHome.Team");
    }
    if (!matchStart->TeamAway || !matchStart->TeamAway->Team) {
        throw ::platform::errors::MakeArgumentNullError("MatchStart.TeamAway.Team");
    }
    if (!result) throw ::platform::errors::MakeArgumentNullError("result");
    if (!result->TeamHome) throw ::platform::errors::MakeArgumentNullError("MatchResult.TeamHome");
    if (!result->TeamAway) throw ::platform::errors::MakeArgumentNullError("MatchResult.TeamAway");
    // Assigned here and not in the initializer list, because the arguments may be dereferenced
    // only after the checks above.
    teamHome_ = MatchResultTeamDataContainer(result->TeamHome, matchStart->TeamHome->Team);
    teamAway_ = MatchResultTeamDataContainer(result->TeamAway, matchStart->TeamAway->Team);
    if (result->Events) {
        events_.reserve(result->Events->size());
        for (const auto& event : *result->Events) {
            // A null event becomes an empty record instead of being skipped, so positions match
            // those in the result's list.
            events_.push_back(event ? MatchSummaryEventDataContainer(*event) : MatchSummaryEventDataContainer());
        }
    }
}

MatchPointsDataContainer::MatchPointsDataContainer(const PointsConfigs& config, const ProcessedMatchReportTeam& team,
                                                   MatchType matchType,
                                                   const std::optional<std::string>& challengeId) {
    const auto& challengeConfig = config.Value1();
    const auto& leagueConfig = config.Value2();
    // Required for league matches too, since the social league check further down reads it
    // whatever the match type.
    if (!challengeConfig) throw ::platform::errors::MakeArgumentNullError("ChallengeConfig");
    const ::Config::MatchPointValues* values = nullptr;
    if (matchType == MatchType::LEAGUE) {
        if (!leagueConfig) throw ::platform::errors::MakeArgumentNullError("LeagueConfig");
        values = leagueConfig->Points.get();
    } else {
        // Every type other than LEAGUE takes its points from the challenge configuration.
        values = challengeConfig->Points.get();
    }
    if (!values) throw ::platform::errors::MakeArgumentNullError("Points");
    // Throws when the table has no entry for the outcome, which ends the construction.
    pointsFromOutcome_ = MatchOutcomeScoreDataContainer(team.Outcome, OutcomePoints(*values, team.Outcome));
    bonusPoints_ = EarnedBonuses(team, *values);
    if (!challengeConfig->SocialLeagueChallenge) {
        throw ::platform::errors::MakeArgumentNullError("SocialLeagueChallenge");
    }
    // A league match carries no challenge id, so it never earns the point.
    const bool socialLeagueMatch = challengeId && challengeId == challengeConfig->SocialLeagueChallenge->Identifier;
    // Winning the configured social league challenge gives 1; any other outcome there, or a win in
    // another challenge, gives 0.
    socialLeagueGroupPoints_ = socialLeagueMatch && team.Outcome == MatchOutcome::WIN ? 1 : 0;
}

MatchPointsDataContainer::BonusList MatchPointsDataContainer::BonusPoints() const {
    // A null list is answered with a new empty one, so callers can loop over the result without a
    // check.
    return bonusPoints_ ? bonusPoints_ : std::make_shared<const std::vector<MatchBonusScoreContributionDataContainer>>();
}

}  // namespace client_data::match::records
