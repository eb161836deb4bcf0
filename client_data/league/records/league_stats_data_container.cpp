/*
 * Turns a league's three averages into a finished statistics record inside one constructor. The
 * averages become whole numbers in the initializer list, and the body works from those whole
 * numbers, not from the floats: one picks the skill tier, one sets the level of a made-up arena
 * whose match income is worked out from the club and league documents, and one picks the
 * manager-level tier. The getters then only hand out stored values.
 */
#include "client_data/league/records/league_stats_data_container.h"

#include <utility>

#include "common/extensions/saturating.h"
#include "network/message_rules/club/facility_rules.h"
#include "network/messages/club/facility_records.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::league {

namespace {

using common::extensions::SaturateCast;
using common::extensions::TruncateSaturate;
namespace Club = ::Message::Services::Club;

using platform::errors::Need;

}  // namespace

LeagueStatsDataContainer::LeagueStatsDataContainer(const LeagueStatsConfigs& config, std::optional<std::string> leagueId,
                                                   float averageTeamSkill, float averageManagerLevel,
                                                   float averageArenaLevel)
    : leagueId_(std::move(leagueId)),
      averageTeamSkill_(TruncateSaturate<std::int32_t>(averageTeamSkill)),
      averageManagerLevel_(TruncateSaturate<std::int32_t>(averageManagerLevel)),
      averageArenaLevel_(TruncateSaturate<std::int32_t>(averageArenaLevel)) {
    const ::Config::PlayerConfig& player = Need(config.Value3(), "PlayerConfig");
    if (!player.Skills) throw platform::errors::MakeArgumentNullError("PlayerConfig.Skills");
    skillTierData_ = player::containers::SkillTierDataContainer(player.Skills->SkillTiers, averageTeamSkill_);

    // An arena of the average level and nothing else: no upgrades.
    auto arena = std::make_shared<Club::ArenaFacilityData>();
    // The target is unsigned, so a negative level is held at 0: -5 gives an arena of level 0, not
    // a huge wrapped level.
    arena->FacilityLevel = SaturateCast<std::uint32_t>(averageArenaLevel_);
    const Club::ClubRecord club(config.Value1());
    const Club::ClubAndLeagueRecord clubAndLeague(config.Value1(), config.Value2());
    const double winRate = Club::ArenaFacilityDataExtensions::GetMatchIncomeEstimatedWinRate(arena, club);
    const auto earnings =
        Club::ArenaFacilityDataExtensions::GetMatchIncomeBreakdown(arena, clubAndLeague, leagueId_, winRate, false, 1.0);
    // Without a breakdown both arena figures keep the 0 from their declarations.
    if (earnings) {
        averageMatchAttendance_ = SaturateCast<std::int32_t>(earnings->TotalTicketsSold);
        averageMatchIncome_ = SaturateCast<std::int32_t>(earnings->TotalEarnedCash);
    }

    // The truncated level is looked up, so 29.9 counts as 29 and stays below a threshold of 30.
    managerLevelTierData_ = rewards::progress::ManagerLevelConfigTierDataContainer::OfLevel(
        rewards::progress::RewardTrackConfigRecord(config.Value4()), averageManagerLevel_);
}

}  // namespace client_data::league
