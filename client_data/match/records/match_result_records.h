#pragma once
// The records of a finished match as the result and summary screens read
// them: the result with both teams and the event list, one team's result,
// one event, the points a team earned with their breakdown, the stadium
// earnings, the regularity of the live ball updates, the simulation speed and
// one player's skill change. Immutable once built; a default-made record has
// every field at zero (absent references, 0, false, the first enumeration
// member). A constructor that cannot build its record raises an error and
// makes nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/team/containers/team_emblem_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/league/league_document.h"
#include "network/core/enums/match.h"
#include "network/core/enums/player.h"
#include "network/messages/match/match_start.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/team/team_response.h"

namespace client_data::match::records {

using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using MatchType = ::Enum::Services::Match::MatchType;
using BonusScoreContribution = ::Enum::Services::Match::BonusScoreContribution;
using TeamEmblemDataContainer = team::containers::TeamEmblemDataContainer;
using ReportPtr = std::shared_ptr<::Message::Services::Match::ProcessedMatchReportTeam>;
using TeamResponsePtr = std::shared_ptr<const ::Message::Services::Team::TeamResponse>;
using ResultPtr = std::shared_ptr<const ::Message::Services::Match::MatchResult>;
// The challenge and league documents, for the point values.
using PointsConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::ChallengeConfig>,
                                               std::shared_ptr<const ::Config::LeagueConfig>>;

// One team's result. Holds a shallow copy of the report: replacing a field of
// the original later leaves this record as it was, while the nested lists
// and records stay shared with it.
class MatchResultTeamDataContainer final : public ::Message::Services::Player::IPlayerRecordCollection {
public:
    MatchResultTeamDataContainer() = default;
    // Name and emblem from the team record (absent name and the empty emblem
    // without one); an absent report gives an absent copy.
    MatchResultTeamDataContainer(const ReportPtr& teamReport, const TeamResponsePtr& teamResponse);
    MatchResultTeamDataContainer(const MatchResultTeamDataContainer&) = default;
    MatchResultTeamDataContainer& operator=(const MatchResultTeamDataContainer&) = default;
    MatchResultTeamDataContainer(MatchResultTeamDataContainer&&) = default;
    MatchResultTeamDataContainer& operator=(MatchResultTeamDataContainer&&) = default;
    ~MatchResultTeamDataContainer() = default;

    const std::optional<std::string>& Name() const noexcept { return name_; }
    const TeamEmblemDataContainer& Emblem() const noexcept { return emblem_; }
    // Absent without a report.
    const std::optional<std::string>& Identifier() const noexcept;
    const std::optional<std::string>& MostValuablePlayer() const noexcept;
    std::shared_ptr<const ::Message::Services::Match::TeamMatchRecords> Records() const;
    // The report copy's records, as the report yields them; an empty list
    // without a report.
    ::common::reflection::List<std::shared_ptr<::Message::Services::Player::PlayerRecord>> AllRecords()
        const override;

private:
    std::optional<std::string> name_;
    TeamEmblemDataContainer emblem_;
    std::shared_ptr<const ::Message::Services::Match::ProcessedMatchReportTeam> processedMatchReportTeam_;
};

class MatchSummaryEventDataContainer {
public:
    MatchSummaryEventDataContainer() = default;
    explicit MatchSummaryEventDataContainer(const ::Message::Services::Match::MatchEventData& matchEvent)
        : matchEvent_(matchEvent.MatchEvent),
          timeStamp_(matchEvent.TimeStamp),
          eventPlayer_(matchEvent.EventPlayer),
          isHomeTeam_(matchEvent.IsHomeTeam) {}

    ::Enum::Services::Match::MatchEvent MatchEvent() const noexcept { return matchEvent_; }
    std::int32_t TimeStamp() const noexcept { return timeStamp_; }
    const std::optional<std::string>& EventPlayer() const noexcept { return eventPlayer_; }
    bool IsHomeTeam() const noexcept { return isHomeTeam_; }

    friend bool operator==(const MatchSummaryEventDataContainer&, const MatchSummaryEventDataContainer&) = default;

private:
    ::Enum::Services::Match::MatchEvent matchEvent_{};
    std::int32_t timeStamp_ = 0;
    std::optional<std::string> eventPlayer_;
    bool isHomeTeam_ = false;
};

class MatchResultDataContainer {
public:
    MatchResultDataContainer() = default;
    // Needs the match start with both team records and the result with both
    // team reports (ArgumentNullError naming the missing part). An absent
    // event list gives no events; an absent event gives a default event.
    MatchResultDataContainer(bool isFakeMatch,
                             const std::shared_ptr<const ::Message::Services::Match::MatchStart>& matchStart,
                             const ResultPtr& result);

    bool IsFakeMatch() const noexcept { return isFakeMatch_; }
    const MatchResultTeamDataContainer& TeamHome() const noexcept { return teamHome_; }
    const MatchResultTeamDataContainer& TeamAway() const noexcept { return teamAway_; }
    // In the order of the report; never absent.
    const std::vector<MatchSummaryEventDataContainer>& Events() const noexcept { return events_; }

private:
    bool isFakeMatch_ = false;
    MatchResultTeamDataContainer teamHome_;
    MatchResultTeamDataContainer teamAway_;
    std::vector<MatchSummaryEventDataContainer> events_;
};

class MatchOutcomeScoreDataContainer {
public:
    MatchOutcomeScoreDataContainer() = default;
    MatchOutcomeScoreDataContainer(MatchOutcome outcome, std::int32_t value) : outcome_(outcome), value_(value) {}

    MatchOutcome Outcome() const noexcept { return outcome_; }
    std::int32_t Value() const noexcept { return value_; }

    friend bool operator==(const MatchOutcomeScoreDataContainer&, const MatchOutcomeScoreDataContainer&) = default;

private:
    MatchOutcome outcome_{};
    std::int32_t value_ = 0;
};

class MatchBonusScoreContributionDataContainer {
public:
    MatchBonusScoreContributionDataContainer() = default;
    MatchBonusScoreContributionDataContainer(BonusScoreContribution scoreType, std::int32_t value)
        : scoreType_(scoreType), value_(value) {}

    BonusScoreContribution ScoreType() const noexcept { return scoreType_; }
    std::int32_t Value() const noexcept { return value_; }

    friend bool operator==(const MatchBonusScoreContributionDataContainer&,
                           const MatchBonusScoreContributionDataContainer&) = default;

private:
    BonusScoreContribution scoreType_{};
    std::int32_t value_ = 0;
};

// The points one team earned in one match. A challenge match (any type but
// LEAGUE) reads the challenge document's point values, a league match the
// league document's; the social-league point reads the challenge document
// for every match.
class MatchPointsDataContainer {
public:
    using BonusList = std::shared_ptr<const std::vector<MatchBonusScoreContributionDataContainer>>;

    MatchPointsDataContainer() = default;
    // Raises ArgumentNullError without a document, its point values or the
    // challenge document's SocialLeagueChallenge, and InvalidOperationError
    // "Sequence contains no matching element" without a point value for the
    // team's outcome. Bonus entries only from bonus point values, in report
    // order, leaving out contributions without a configured entry and those
    // worth 0.
    MatchPointsDataContainer(const PointsConfigs& config, const ::Message::Services::Match::ProcessedMatchReportTeam& team,
                             MatchType matchType, const std::optional<std::string>& challengeId);

    const MatchOutcomeScoreDataContainer& PointsFromOutcome() const noexcept { return pointsFromOutcome_; }
    std::int32_t SocialLeagueGroupPoints() const noexcept { return socialLeagueGroupPoints_; }
    // The held list, or a new empty one on a default-made record.
    BonusList BonusPoints() const;

private:
    MatchOutcomeScoreDataContainer pointsFromOutcome_;
    std::int32_t socialLeagueGroupPoints_ = 0;
    BonusList bonusPoints_;
};

class MatchEarningsDataContainer {
public:
    MatchEarningsDataContainer() = default;
    MatchEarningsDataContainer(std::int32_t attendance, std::int32_t maxAttendance, std::int32_t stands,
                               std::int32_t seats, std::int32_t vIPSeats, std::int32_t incomeStands,
                               std::int32_t incomeSeats, std::int32_t incomeVIPSeats,
                               std::int32_t incomeFoodAndBeverage, std::int32_t incomeTotal)
        : attendance_(attendance),
          maxAttendance_(maxAttendance),
          stands_(stands),
          seats_(seats),
          vipSeats_(vIPSeats),
          incomeStands_(incomeStands),
          incomeSeats_(incomeSeats),
          incomeVipSeats_(incomeVIPSeats),
          incomeFoodAndBeverage_(incomeFoodAndBeverage),
          incomeTotal_(incomeTotal) {}

    std::int32_t Attendance() const noexcept { return attendance_; }
    std::int32_t MaxAttendance() const noexcept { return maxAttendance_; }
    std::int32_t Stands() const noexcept { return stands_; }
    std::int32_t Seats() const noexcept { return seats_; }
    std::int32_t VIPSeats() const noexcept { return vipSeats_; }
    std::int32_t IncomeStands() const noexcept { return incomeStands_; }
    std::int32_t IncomeSeats() const noexcept { return incomeSeats_; }
    std::int32_t IncomeVIPSeats() const noexcept { return incomeVipSeats_; }
    std::int32_t IncomeFoodAndBeverage() const noexcept { return incomeFoodAndBeverage_; }
    // As the club message gives it, not the sum of the parts.
    std::int32_t IncomeTotal() const noexcept { return incomeTotal_; }

    bool HasIncome() const noexcept { return incomeTotal_ > 0; }
    bool HasAttendance() const noexcept { return attendance_ > 0; }
    bool HasContent() const noexcept { return HasIncome() || HasAttendance(); }

    friend bool operator==(const MatchEarningsDataContainer&, const MatchEarningsDataContainer&) = default;

private:
    std::int32_t attendance_ = 0;
    std::int32_t maxAttendance_ = 0;
    std::int32_t stands_ = 0;
    std::int32_t seats_ = 0;
    std::int32_t vipSeats_ = 0;
    std::int32_t incomeStands_ = 0;
    std::int32_t incomeSeats_ = 0;
    std::int32_t incomeVipSeats_ = 0;
    std::int32_t incomeFoodAndBeverage_ = 0;
    std::int32_t incomeTotal_ = 0;
};

// How regularly the live ball updates of a watched match arrived.
class PositionUpdatesResultDataContainer {
public:
    PositionUpdatesResultDataContainer() = default;
    PositionUpdatesResultDataContainer(std::int64_t varianceMs, std::int32_t sumNormalUpdates,
                                       std::int32_t sumAbnormalUpdates)
        : totalVarianceMs_(static_cast<float>(varianceMs)),
          sumNormalUpdates_(sumNormalUpdates),
          sumAbnormalUpdates_(sumAbnormalUpdates) {}

    float TotalVarianceMs() const noexcept { return totalVarianceMs_; }
    std::int32_t SumNormalUpdates() const noexcept { return sumNormalUpdates_; }
    std::int32_t SumAbnormalUpdates() const noexcept { return sumAbnormalUpdates_; }
    // -1 without normal updates.
    float AverageVarianceMs() const noexcept {
        return sumNormalUpdates_ >= 1 ? totalVarianceMs_ / static_cast<float>(sumNormalUpdates_) : -1.0F;
    }

private:
    float totalVarianceMs_ = 0;
    std::int32_t sumNormalUpdates_ = 0;
    std::int32_t sumAbnormalUpdates_ = 0;
};

class MatchParametersDataContainer {
public:
    MatchParametersDataContainer() = default;
    explicit MatchParametersDataContainer(float timeScale) : timeScale_(timeScale) {}

    float TimeScale() const noexcept { return timeScale_; }

private:
    float timeScale_ = 0;
};

class MatchDevelopingPlayerDataContainer {
public:
    MatchDevelopingPlayerDataContainer() = default;
    MatchDevelopingPlayerDataContainer(std::optional<std::string> gUID, ::Enum::Services::Player::SkillType skillType,
                                       float skillValueChange)
        : guid_(std::move(gUID)), skillType_(skillType), skillChange_(skillValueChange) {}

    const std::optional<std::string>& GUID() const noexcept { return guid_; }
    ::Enum::Services::Player::SkillType SkillType() const noexcept { return skillType_; }
    float SkillChange() const noexcept { return skillChange_; }

private:
    std::optional<std::string> guid_;
    ::Enum::Services::Player::SkillType skillType_{};
    float skillChange_ = 0;
};

}  // namespace client_data::match::records
