#pragma once
// The screens' questions about a team, answered from its cached record and
// its players' records, or from configuration alone. Every request runs its
// body as a tracked task under its own name and answers once, on the main
// thread, with a status first.
//
// Three ways to name the team:
// - ...InTeam(teamGUID, ...): an absent or empty id answers 400 (and makes
//   no record); otherwise the team's entry of TeamManager::Teams().
// - The twin without a team argument forwards the signed-in id through
//   RequestUtils::My (401 under "My" before any task when nobody is signed
//   in); it answers under the twin's tag.
// - The user's-team requests without a twin check the sign-in inside their
//   task, after their configuration (401), and read TeamManager::MyTeam().
//
// Percentages are the 0-to-1 figures times 100, halves to even.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client_data/team/containers/team_average_skill_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/team/data/team_data.h"
#include "network/core/enums/player.h"
#include "network/core/status/request_status.h"
#include "platform/time/date_time.h"

namespace client_data::team::requests {

using network::core::status::RequestStatus;

class TeamInfoRequests {
public:
    using TeamId = std::optional<std::string>;
    using IntCallback = std::function<void(RequestStatus, std::int32_t)>;
    using PercentsCallback = std::function<void(RequestStatus, std::shared_ptr<std::vector<std::int32_t>>)>;
    using RewardCallback = std::function<void(RequestStatus, std::uint32_t)>;
    using InjuriesAndDaysCallback = std::function<void(RequestStatus, std::int32_t, std::int32_t)>;
    using JerseyCallback = std::function<void(RequestStatus, containers::TeamJerseyDataContainer)>;
    using NameCallback = std::function<void(RequestStatus, std::optional<std::string>)>;
    using AverageSkillCallback = std::function<void(RequestStatus, containers::TeamAverageSkillDataContainer)>;
    using NationalityCallback = std::function<void(RequestStatus, ::Enum::Services::Player::Nationality)>;
    using MatchStreakCallback = std::function<void(RequestStatus, data::TeamData::MatchOutcomes)>;
    using DateTimeCallback = std::function<void(RequestStatus, platform::time::DateTime)>;
    using BoolCallback = std::function<void(RequestStatus, bool)>;

    TeamInfoRequests() = delete;

    // ---- configuration alone ----

    // [FreeTrainingPercent, ExtraTrainingPercent] of ClientConfig.Preparation.
    static void RequestGetConfigDailyTrainingPreparationAmount(PercentsCallback callback);
    // Always SUCCESS and 0; nothing is read.
    static void RequestGetConfigTeamSkillUpReward(RewardCallback callback);
    // A fresh 200 with the share, after the four preparation documents.
    static void RequestGetFreeTrainingPreparation(IntCallback callback);
    static void RequestGetExtraTrainingPreparation(IntCallback callback);

    // ---- the user's team ----

    static void RequestGetInjuriesCount(IntCallback callback);
    static void RequestGetInjuriesAndInjuryDaysCount(InjuriesAndDaysCallback callback);
    static void RequestGetInjuryCountInLineupWithBench(IntCallback callback);
    static void RequestGetInjuryCountInActiveLineup(IntCallback callback);
    static void RequestGetAcademyPlayerCount(IntCallback callback);
    static void RequestGetTeamAverageEnergy(IntCallback callback);
    static void RequestGetTeamAverageMorale(IntCallback callback);

    // ---- one team, and its form for the user's team ----

    // A failed read answers its code alone and the default record.
    static void RequestGetTeamJersey(JerseyCallback callback);
    static void RequestGetTeamJerseyInTeam(TeamId teamGUID, JerseyCallback callback);
    // The read's status and value, also on failure.
    static void RequestGetTeamName(NameCallback callback);
    static void RequestGetTeamNameInTeam(TeamId teamGUID, NameCallback callback);
    // The average with the tier of its AchievedSkill; a failed read answers
    // its code alone and the default record.
    static void RequestGetTeamAverageSkill(AverageSkillCallback callback);
    static void RequestGetTeamAverageSkillInTeam(TeamId teamGUID, AverageSkillCallback callback);
    static void RequestGetNationality(NationalityCallback callback);
    static void RequestGetNationalityInTeam(TeamId teamGUID, NationalityCallback callback);
    static void RequestGetWinStreak(IntCallback callback);
    static void RequestGetWinStreakInTeam(TeamId teamGUID, IntCallback callback);
    static void RequestGetMatchStreak(MatchStreakCallback callback);
    static void RequestGetMatchStreakInTeam(TeamId teamGUID, MatchStreakCallback callback);
    static void RequestGetPreparation(IntCallback callback);
    static void RequestGetPreparationInTeam(TeamId teamGUID, IntCallback callback);
    // The device clock's now plus the team's time to full energy (now after
    // a failed read); FAIL when the sum leaves the range of dates.
    static void RequestGetTimeToMaxEnergy(DateTimeCallback callback);
    static void RequestGetTimeToMaxEnergyInTeam(TeamId teamGUID, DateTimeCallback callback);
    static void RequestIsBotInTeam(TeamId teamGUID, BoolCallback callback);
};

}  // namespace client_data::team::requests
