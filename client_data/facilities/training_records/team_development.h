#pragma once
// TeamDevelopmentDataContainer: how the team developed in a training run or
// a match: every trained player's development (by last name in the current
// interface language's collation, the root collation without one), the
// daily challenge progress, the summed float skill gains of seniors and
// juniors, and the team's average skill after and before.
//
// The skills "after" are the (player id, whole role skill) pairs of the
// team's skill read; the skills "before" lower each developed player's pair
// by his achieved-average change (a player listed in several sessions once
// per session). Each average takes the TeamConfig's best players anew.
//
// The latest performed training is one process-wide record under a plain
// mutex, copied in and out, so a reader never sees half of one; the logout
// clears it (through the session's slot).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/facilities/training_records/training_records.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/player/containers/skill_data_container.h"
#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/status/request_status.h"
#include "network/messages/match/report_classes.h"
#include "platform/async/task.h"

namespace client_data::facilities {

using PlayerDevelopmentDataContainer = player::containers::PlayerDevelopmentDataContainer;
using Developments = std::shared_ptr<const std::vector<PlayerDevelopmentDataContainer>>;
using DevelopmentPlayerSkill = std::pair<std::string, std::int32_t>;
using DevelopmentPlayerSkills = std::shared_ptr<const std::vector<DevelopmentPlayerSkill>>;
using DailyChallengeProgressList = std::shared_ptr<const std::vector<TrainingRewardTrackProgressDataContainer>>;
using DevelopmentConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>,
                                                    std::shared_ptr<const ::Config::TeamConfig>>;
using DevelopmentTeamConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TeamConfig>>;
using TeamAndPlayerConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TeamConfig>,
                                                      std::shared_ptr<const ::Config::PlayerConfig>>;
using MatchDevelopmentSnapshots =
    ::common::reflection::Array<std::shared_ptr<::Message::Services::Match::ProcessedMatchReportPlayer>>;

class TeamDevelopmentDataContainer {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using Result = std::pair<RequestStatus, TeamDevelopmentDataContainer>;

    // The empty record: no developments or progress, zero figures. Every
    // other record comes from the factories below.
    TeamDevelopmentDataContainer();

    // ---- factories ----
    //
    // Building from no developments raises InvalidOperationError (the mean
    // energy of nobody); no pairs give both averages 0 with the average
    // skill's warning.

    // The sessions' developments joined in order (a single one as it is).
    static TeamDevelopmentDataContainer Combined(const DevelopmentTeamConfigs& config,
                                                 const std::vector<Developments>& developments,
                                                 const DevelopmentPlayerSkills& playerSkills,
                                                 const DailyChallengeProgressList& dailyChallengeProgress);
    // The session's developments from the player map; a failure with the
    // empty record.
    static platform::async::Task<Result> FromTrainingAsync(DevelopmentConfigs config,
                                                           std::shared_ptr<const TrainingSessionSnapshot> session,
                                                           DevelopmentPlayerSkills playerSkillsAfterDevelopment,
                                                           DailyChallengeProgressList dailyRewardChanges,
                                                           bool averageSkillUnchanged);
    // The session itself is not read.
    static TeamDevelopmentDataContainer FromTraining(const TeamAndPlayerConfigs& config,
                                                     const TrainingSessionSnapshot& session,
                                                     const Developments& playerDevelopments,
                                                     const DevelopmentPlayerSkills& playerSkillsAfterDevelopment,
                                                     const DailyChallengeProgressList& dailyRewardChanges,
                                                     bool averageSkillUnchanged);
    // Each snapshot's player got or made in the player map, all converted at
    // once, each with the first snapshot of his id; a failure with the empty
    // record.
    static platform::async::Task<Result> FromMatchDevelopmentAsync(DevelopmentConfigs config,
                                                                   MatchDevelopmentSnapshots playerDevelopmentSnapshots,
                                                                   DevelopmentPlayerSkills playerSkillsAfterDevelopment);
    static TeamDevelopmentDataContainer FromMatchDevelopment(const DevelopmentTeamConfigs& config,
                                                             const Developments& playerDevelopments,
                                                             const DevelopmentPlayerSkills& playerSkillsAfterDevelopment);

    // ---- the latest performed training ----

    // Stores a copy, or clears it with none.
    static void SetLatestPerformedTraining(const std::optional<TeamDevelopmentDataContainer>& record);
    // True and a copy of the stored record, or false and the empty record.
    static bool TryGetLatestPerformedTraining(TeamDevelopmentDataContainer& record);

    // ---- the record ----

    // Never null.
    const Developments& PlayerDevelopments() const noexcept { return playerDevelopments_; }
    const DailyChallengeProgressList& DailyChallengeProgress() const noexcept { return dailyChallengeProgress_; }
    std::int32_t SumIndividualSkillUpsSeniors() const noexcept { return sumSeniors_; }
    std::int32_t SumIndividualSkillUpsJuniors() const noexcept { return sumJuniors_; }
    const player::containers::AverageSkillDataContainer& NewAverageSkill() const noexcept { return newAverageSkill_; }
    const player::containers::AverageSkillDataContainer& PreviousAverageSkill() const noexcept {
        return previousAverageSkill_;
    }
    // The mean energy change in whole hundredths, truncated toward zero.
    std::int32_t AverageEnergyDifference() const noexcept;
    // The record holds no morale data.
    std::int32_t AverageMoraleDifference() const noexcept { return 0; }

private:
    TeamDevelopmentDataContainer(const DevelopmentTeamConfigs& config, const Developments& playerDevelopments,
                                 const DevelopmentPlayerSkills& playerSkills,
                                 const DailyChallengeProgressList& dailyChallengeProgress, bool averageSkillUnchanged);

    Developments playerDevelopments_;
    DailyChallengeProgressList dailyChallengeProgress_;
    std::int32_t sumSeniors_ = 0;
    std::int32_t sumJuniors_ = 0;
    player::containers::AverageSkillDataContainer newAverageSkill_;
    player::containers::AverageSkillDataContainer previousAverageSkill_;
    float averageFloatEnergyDifference_ = 0;
};

}  // namespace client_data::facilities
