#pragma once
// The statistics of a league for the screens: the service's averages as whole
// numbers (truncated), the skill tier of the average skill, the manager-level
// tier of the average level, and what an arena of the average level (no
// upgrades, no random spread) sells and earns per home match in the league.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client_data/player/containers/skill_data_container.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "common/swizzle/swizzle.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"

namespace client_data::league {

using LeagueStatsConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>,
                                                    std::shared_ptr<const ::Config::LeagueConfig>,
                                                    std::shared_ptr<const ::Config::PlayerConfig>,
                                                    std::shared_ptr<const ::Config::RewardTrackConfig>>;

class LeagueStatsDataContainer {
public:
    LeagueStatsDataContainer() = default;
    // The averages truncated toward zero (held within the int range); the
    // arena's tickets and cash held within it too. An absent document or
    // section the values read raises ArgumentNullError.
    LeagueStatsDataContainer(const LeagueStatsConfigs& config, std::optional<std::string> leagueId,
                             float averageTeamSkill, float averageManagerLevel, float averageArenaLevel);

    const std::optional<std::string>& LeagueId() const noexcept { return leagueId_; }
    std::int32_t AverageTeamSkill() const noexcept { return averageTeamSkill_; }
    const player::containers::SkillTierDataContainer& SkillTierData() const noexcept { return skillTierData_; }
    std::int32_t AverageManagerLevel() const noexcept { return averageManagerLevel_; }
    const rewards::progress::ManagerLevelConfigTierDataContainer& ManagerLevelTierData() const noexcept {
        return managerLevelTierData_;
    }
    std::int32_t AverageArenaLevel() const noexcept { return averageArenaLevel_; }
    std::int32_t AverageMatchAttendance() const noexcept { return averageMatchAttendance_; }
    std::int32_t AverageMatchIncome() const noexcept { return averageMatchIncome_; }

private:
    std::optional<std::string> leagueId_;
    std::int32_t averageTeamSkill_ = 0;
    player::containers::SkillTierDataContainer skillTierData_;
    std::int32_t averageManagerLevel_ = 0;
    rewards::progress::ManagerLevelConfigTierDataContainer managerLevelTierData_;
    std::int32_t averageArenaLevel_ = 0;
    std::int32_t averageMatchAttendance_ = 0;
    std::int32_t averageMatchIncome_ = 0;
};

}  // namespace client_data::league
