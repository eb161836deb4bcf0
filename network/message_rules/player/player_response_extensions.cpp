#include "network/message_rules/player/player_response_extensions.h"

#include <utility>

#include "common/extensions/saturating.h"
#include "network/config/player/resources.h"
#include "network/config/player/skills.h"
#include "network/config/values/shared_values.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/player/rule_inputs.h"
#include "network/rules/skill/player_response_extensions.h"
#include "network/rules/skill/player_utils.h"
#include "network/rules/skill/skill_map.h"

namespace Message::Services::Player::PlayerResponseExtensions {

using rule_inputs::Document;
using rule_inputs::Need;
using ::Enum::Services::Player::ComfortLevel;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SidedPlayingPosition;
using ::network::rules::SkillMap;

namespace {

// The comforts' positions need the document's own handle: the comforts
// object keeps it.
std::shared_ptr<const ::network::rules::PlayingPositionComforts::ComfortArray> Comforts(
    const PlayerResponse& player, const PlayerConfigRecord& config) {
    auto document = ::Config::PlayerConfigExtensions::PlayerConfig(config);
    Need(document, "config");
    return PlayingPositionComforts(player, std::move(document))->Value();
}

}  // namespace

double RegeneratedEnergy(const std::shared_ptr<const PlayerResponse>& player, const PlayerConfigRecord& config) {
    const PlayerResponse& record = Need(player, "player");
    const double perDay = Need(Document(config).Resources, "Resources").EnergyRegenPerDay;
    const double days = (::network::core::time::ServerTime::UtcNow() - record.Timestamp).TotalDays();
    const double energy = record.Energy + days * perDay;
    // A comparison rather than std::min, which would turn a value that is not
    // a number into 1.
    return energy > 1 ? 1 : energy;
}

double RoleAverageSkill(const std::shared_ptr<const PlayerResponse>& player, const PlayerConfigRecord& config,
                        PlayingPosition position) {
    const PlayerResponse& record = Need(player, "player");
    return SkillMap::ByPosition(Document(config), position)
        .CalculateAverageSkill(record.Skills, [](const Skill& skill) { return skill.Value; });
}

std::pair<double, double> PotentialRoleAverageSkillRange(const std::shared_ptr<const PlayerResponse>& player,
                                                         const PlayerConfigRecord& config) {
    const PlayerResponse& record = Need(player, "player");
    const ::Config::PlayerConfig& document = Document(config);
    const SkillMap& map = SkillMap::ByPosition(document, record.MainPlayingPosition);
    const double low = map.CalculateAverageSkill(
        record.Skills, [](const Skill& skill) { return static_cast<double>(skill.GetLowestPossibleMaximum()); });
    const auto& skills = Need(document.Skills, "Skills");
    const auto& generating = Need(skills.GeneratingSkill, "Skills.GeneratingSkill");
    const std::int32_t ceiling = ::common::extensions::TruncateSaturate<std::int32_t>(
        Need(generating.SkillRange, "Skills.GeneratingSkill.SkillRange").Max);
    const double high = map.CalculateAverageSkill(record.Skills, [ceiling](const Skill& skill) {
        return static_cast<double>(skill.GetHighestPossibleMaximum(ceiling));
    });
    return {low, high};
}

std::vector<PlayingPosition> GetPlayingPositions(const std::shared_ptr<const PlayerResponse>& player,
                                                 const PlayerConfigRecord& config, ComfortLevel level) {
    const PlayerResponse& record = Need(player, "player");
    return ::network::rules::PlayerUtils::GetPlayingPositions(Comforts(record, config), level);
}

std::vector<SidedPlayingPosition> GetSidedPlayingPositions(const std::shared_ptr<const PlayerResponse>& player,
                                                           const PlayerConfigRecord& config, ComfortLevel level) {
    const PlayerResponse& record = Need(player, "player");
    return ::network::rules::PlayerUtils::GetSidedPlayingPositions(Comforts(record, config), level,
                                                                   record.PreferredSide);
}

}  // namespace Message::Services::Player::PlayerResponseExtensions
