/*
 * Works out a whole preview during construction, after which the object only answers from stored
 * results. The initializer list computes the two skills and copies the texts; the constructor body
 * then looks up the tier of each skill, settles the nationality by the pack's rule and asks
 * PositionsOf for the positions. The two TryGet methods read those results and compute nothing, so
 * a preview keeps its values even when the message it was built from changes later.
 */
#include "client_data/inventory/records/player_preview.h"

#include <algorithm>
#include <utility>

#include "common/extensions/saturating.h"
#include "network/core/enums/inventory_item.h"
#include "network/message_rules/inventory_item/inventory_item_extensions.h"
#include "network/rules/positions/player_utils.h"
#include "platform/errors/errors.h"

namespace client_data::inventory {

namespace {

using ::Enum::Services::InventoryItem::PackPlayerNationality;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SidePreference;
using ::Enum::Services::Player::SidePreferenceExtensions;
using SidedPlayingPosition = PlayerPreview::SidedPlayingPosition;

values::VKDRange OneValue(std::int32_t value) { return {value, value}; }

// The positions sure to be the player's when only the foot is left open:
// every side's positions, joined. They depend on the foot as soon as one
// side adds a position or lacks one the others give.
struct GuaranteedPositions {
    std::vector<SidedPlayingPosition> positions;
    // Stays false when no position is guaranteed, so it has a meaning only together with a list
    // that is not empty.
    bool dependOnFoot = false;
};

GuaranteedPositions PositionsOf(const ::Message::Services::InventoryItem::PackPlayer& player) {
    GuaranteedPositions guaranteed;
    // Without either list nothing is guaranteed; an empty side list leaves
    // every side open.
    if (!player.PossiblePlayingPositions || !player.PossiblePreferredSides ||
        player.PossiblePlayingPositions->size() != 1) {
        // Several possible positions end here too, since none of them is certain.
        return guaranteed;
    }
    const PlayingPosition position = player.PossiblePlayingPositions->front();

    std::vector<SidePreference> sides(SidePreferenceExtensions::Values.begin(), SidePreferenceExtensions::Values.end());
    // Only a list of exactly one side narrows the choice. Two or more sides are treated like an
    // empty list, and every known side is tried.
    if (player.PossiblePreferredSides->size() == 1) {
        sides.assign(1, player.PossiblePreferredSides->front());
    }
    for (const SidePreference side : sides) {
        const auto sideSet = ::network::rules::PlayerUtils::ToSidedPlayingPositions(position, side);
        // The first set that is not empty becomes the base of the union. Sides that gave nothing
        // before it do not count as a dependence on the foot.
        if (guaranteed.positions.empty()) {
            guaranteed.positions = sideSet;
            continue;
        }
        // The size before the union is needed below to see whether this side added a position.
        const std::size_t previousSize = guaranteed.positions.size();
        for (const SidedPlayingPosition sided : sideSet) {
            if (std::find(guaranteed.positions.begin(), guaranteed.positions.end(), sided) ==
                guaranteed.positions.end()) {
                guaranteed.positions.push_back(sided);
            }
        }
        // The first test finds a side that lacks a position the others gave, the second a side
        // that added one. For a full back, {LEFT_FULL_BACK} joined with {RIGHT_FULL_BACK} grows
        // from 1 to 2 and sets the flag. A later side that gives both leaves 2 on all counts, and
        // the flag stays set.
        if (guaranteed.positions.size() != sideSet.size() || guaranteed.positions.size() != previousSize) {
            guaranteed.dependOnFoot = true;
        }
    }
    return guaranteed;
}

}  // namespace

// Members are initialized in the order of their declaration, so the current skill is computed, and
// drawn if random, before the potential one. An event player id that is present but empty is
// copied as it is, yet does not make the player an event player.
PlayerPreview::PlayerPreview(const Configs& configs, const ::Message::Services::InventoryItem::PackPlayer& player,
                             std::int32_t teamSkill, std::int32_t leagueSkill, Nationality teamNationality)
    : contractDurationSeasons_(common::extensions::SaturateCast<std::int32_t>(player.ContractDurationSeasons)),
      currentSkillRange_(OneValue(::Config::InventoryItemExtensions::CalculateSkill(player.SkillStart, configs,
                                                                                    teamSkill, leagueSkill, 0))),
      potentialSkillRange_(OneValue(::Config::InventoryItemExtensions::CalculateSkill(player.SkillPotential, configs,
                                                                                      teamSkill, leagueSkill, 0))),
      isEventPlayer_(player.EventPlayerDefinitionId.has_value() && !player.EventPlayerDefinitionId->empty()),
      eventPlayerDefinitionId_(player.EventPlayerDefinitionId),
      firstName_(player.FirstNameOverride),
      lastName_(player.LastNameOverride) {
    const auto& document = configs.Value2();
    // Runs after the initializer list, so an error from the skill calculation comes before this
    // one.
    if (!document) throw ::platform::errors::MakeArgumentNullError("config");
    const auto& tiers = player::containers::detail::Section(document->Skills, "Skills").SkillTiers;
    // Min is the skill itself, as both ends of the range are equal, so the tier belongs to the
    // value shown after all limits were applied.
    currentSkillTier_ = player::containers::SkillTierDataContainer(tiers, static_cast<double>(currentSkillRange_.Min));
    potentialSkillTier_ =
        player::containers::SkillTierDataContainer(tiers, static_cast<double>(potentialSkillRange_.Min));

    if (player.Age) age_ = {player.Age->Min, player.Age->Max};

    switch (player.Nationality) {
        case PackPlayerNationality::RANDOM:
            break;
        case PackPlayerNationality::SPECIFIC:
            nationalityIsSpecific_ = true;
            nationalitySpecific_ = player.NationalitySpecific;
            break;
        // An unlisted value does not fail: a rule added to the enum takes the team's nationality
        // until it gets a case of its own.
        default:  // SAME_AS_BUYER and any other value
            nationalityIsSpecific_ = true;
            nationalitySpecific_ = teamNationality;
            break;
    }

    auto positions = PositionsOf(player);
    guaranteedSidedPlayingPositions_ = std::move(positions.positions);
    playingPositionsDependOnFoot_ = positions.dependOnFoot;
}

// Writes the output even when the answer is false, so the caller's earlier value is lost and
// replaced by the value 0.
bool PlayerPreview::TryGetSpecificNationality(Nationality& nationality) const noexcept {
    nationality = nationalitySpecific_;
    return nationalityIsSpecific_;
}

bool PlayerPreview::TryGetSpecificSidedPlayingPositions(std::vector<SidedPlayingPosition>& positions,
                                                        bool& allPositionsGuaranteed) const {
    positions = guaranteedSidedPlayingPositions_;
    // Becomes true when there are no positions at all, so callers have to look at the returned
    // answer first.
    allPositionsGuaranteed = !playingPositionsDependOnFoot_;
    return !positions.empty();
}

}  // namespace client_data::inventory
