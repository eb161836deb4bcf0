/*
 * Wraps each squad record as a line-up player, lets PlayerFormationUtils place them, and gathers
 * the outcome through callbacks that write into one shared map. Choosing a position to upgrade is
 * a separate path: it widens the positions to slots, narrows those to the formation and draws one.
 */
#include "network/rules/lineup/player_utils.h"

#include <algorithm>
#include <utility>

#include "common/random/random_generator.h"
#include "network/rules/positions/player_utils.h"
#include "network/rules/skill/player_response_extensions.h"
#include "network/rules/skill/player_utils.h"
#include "platform/errors/errors.h"

namespace network::rules::PlayerUtils {

namespace {

using ::Enum::Services::Player::ComfortLevel;
using ::Enum::Services::Player::FormationSlot;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SidedPlayingPosition;
using ::Message::Services::Player::PlayerResponse;

}  // namespace

AutopickedSlots GetAutopickedPlayerFormationSlots(const std::shared_ptr<const ::Config::PlayerConfig>& playerConfig,
                                                  const std::shared_ptr<const ::Config::TeamConfig>&,
                                                  const std::vector<std::shared_ptr<PlayerResponse>>& playersInTeam,
                                                  const std::vector<FormationSlot>& slots,
                                                  std::vector<PlayerFormationUtils::LineupPlayer>& playerFormationData) {
    // The setValue closures hold this shared pointer and live on in playerFormationData after the
    // return, so a map on the stack would leave them dangling.
    auto result = std::make_shared<AutopickedSlots>();
    playerFormationData.clear();
    playerFormationData.reserve(playersInTeam.size());
    for (const auto& record : playersInTeam) {
        // The output is already cleared here, so a null at index 2 leaves the caller with the two
        // players built before it.
        if (!record) throw platform::errors::MakeArgumentNullError("playersInTeam");
        const auto comforts = ::Message::Services::Player::PlayerResponseExtensions::PlayingPositionComforts(
            *record, playerConfig);
        auto player = std::make_shared<LineupPlayerFormationData>();
        player->id = record->Identifier.value_or("");
        player->skills = record->Skills;
        player->calculateSkillFunc =
            PlayerFormationData::PositionModifiedSkill(playerConfig, record->PreferredSide, comforts);
        player->key = GetPlayingPositions(comforts->Value(), ComfortLevel::GOOD);
        player->currentValue = record->FormationSlot;
        // Records are appended because several players can get the same value, as the unplaced
        // ones all get NONE.
        player->setValue = [result, record](FormationSlot slot) { (*result)[slot].push_back(record); };
        playerFormationData.push_back(std::move(player));
    }
    PlayerFormationUtils::SetFormationSlots(playerFormationData, slots, 0);
    // Without the explicit move the map would be copied, since *result is no local variable. A
    // setValue called later no longer reaches the returned map.
    return std::move(*result);
}

SidedPlayingPosition GetUpgradablePosition(const std::shared_ptr<const ::Config::PlayerConfig>&,
                                           const std::shared_ptr<const ::Config::TeamConfig>&,
                                           ::Enum::Services::Team::TeamFormation formation,
                                           const std::vector<std::shared_ptr<PlayerResponse>>&,
                                           const std::vector<PlayingPosition>& playingPositionsOfInterest) {
    std::vector<FormationSlot> ofInterest;
    for (PlayingPosition position : playingPositionsOfInterest) {
        const auto slots = ToFormationSlots(position);
        ofInterest.insert(ofInterest.end(), slots.begin(), slots.end());
    }
    const auto inFormation = GetFormationSlots(formation);
    std::vector<FormationSlot> kept;
    for (FormationSlot slot : ofInterest) {
        // The draw is per slot, so a position with more slots is likelier: in 442,
        // CENTER_MIDFIELDER and SIDE_MIDFIELDER keep 110, 112, 109 and 113, two of four for the
        // centre.
        if (std::find(inFormation.begin(), inFormation.end(), slot) != inFormation.end() &&
            std::find(kept.begin(), kept.end(), slot) == kept.end()) {
            kept.push_back(slot);
        }
    }
    // Repeats stay in this fallback, so a position listed twice weighs double.
    if (kept.empty()) kept = ofInterest;
    return ToSidedPlayingPosition(common::random::RandomGenerator::PickRandom(kept));
}

}  // namespace network::rules::PlayerUtils
