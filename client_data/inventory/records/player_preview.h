#pragma once
// What a card pack guarantees about one player it holds, shown before the
// pack is opened: skill and its tier, age, nationality and positions.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/containers/container_configs.h"
#include "client_data/player/containers/skill_data_container.h"
#include "client_data/values/vkd_range.h"
#include "common/swizzle/swizzle.h"
#include "network/config/economy/pack_document.h"
#include "network/core/enums/player.h"
#include "network/messages/inventory_item/packs.h"

namespace client_data::inventory {

class PlayerPreview {
public:
    using Nationality = ::Enum::Services::Player::Nationality;
    using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
    using PackDocument = std::shared_ptr<const ::Config::PackConfig>;
    // The pack document (skill cap) and the player document (skill tiers).
    using Configs = common::swizzle::Swizzle<PackDocument, player::containers::PlayerDocument>;

    struct AgeRange {
        std::uint32_t Min = 0;
        std::uint32_t Max = 0;

        friend bool operator==(const AgeRange&, const AgeRange&) = default;
    };

    // No player: zero skills, no texts, no positions.
    PlayerPreview() = default;
    // A skill drawn from a random source is drawn anew for every preview. A
    // skill source the skill rule does not know raises its error, an absent
    // skill or document ArgumentNullError; an absent age reads as 0 to 0, an
    // absent position or side list as no guaranteed positions.
    PlayerPreview(const Configs& configs, const ::Message::Services::InventoryItem::PackPlayer& player,
                  std::int32_t teamSkill, std::int32_t leagueSkill, Nationality teamNationality);

    std::int32_t ContractDurationSeasons() const noexcept { return contractDurationSeasons_; }
    // One value each: Min equals Max.
    const values::VKDRange& CurrentSkillRange() const noexcept { return currentSkillRange_; }
    const values::VKDRange& PotentialSkillRange() const noexcept { return potentialSkillRange_; }
    const player::containers::SkillTierDataContainer& CurrentSkillTier() const noexcept { return currentSkillTier_; }
    const player::containers::SkillTierDataContainer& PotentialSkillTier() const noexcept { return potentialSkillTier_; }
    bool IsEventPlayer() const noexcept { return isEventPlayer_; }
    const std::optional<std::string>& EventPlayerDefinitionId() const noexcept { return eventPlayerDefinitionId_; }
    const std::optional<std::string>& FirstName() const noexcept { return firstName_; }
    const std::optional<std::string>& LastName() const noexcept { return lastName_; }
    const AgeRange& Age() const noexcept { return age_; }
    bool NationalityIsSpecific() const noexcept { return nationalityIsSpecific_; }
    // The value 0 unless NationalityIsSpecific.
    Nationality NationalitySpecific() const noexcept { return nationalitySpecific_; }
    const std::vector<SidedPlayingPosition>& GuaranteedSidedPlayingPositions() const noexcept {
        return guaranteedSidedPlayingPositions_;
    }
    // The guaranteed positions are alternatives: which one the player gets
    // depends on the foot.
    bool PlayingPositionsDependOnFoot() const noexcept { return playingPositionsDependOnFoot_; }

    // Sets `nationality` to NationalitySpecific; answers NationalityIsSpecific.
    bool TryGetSpecificNationality(Nationality& nationality) const noexcept;
    // Sets `positions` to the guaranteed positions and
    // `allPositionsGuaranteed` to whether they do not depend on the foot;
    // answers whether there are any.
    bool TryGetSpecificSidedPlayingPositions(std::vector<SidedPlayingPosition>& positions,
                                             bool& allPositionsGuaranteed) const;

private:
    std::int32_t contractDurationSeasons_ = 0;
    values::VKDRange currentSkillRange_;
    values::VKDRange potentialSkillRange_;
    player::containers::SkillTierDataContainer currentSkillTier_;
    player::containers::SkillTierDataContainer potentialSkillTier_;
    bool isEventPlayer_ = false;
    std::optional<std::string> eventPlayerDefinitionId_;
    std::optional<std::string> firstName_;
    std::optional<std::string> lastName_;
    AgeRange age_;
    bool nationalityIsSpecific_ = false;
    Nationality nationalitySpecific_{};
    std::vector<SidedPlayingPosition> guaranteedSidedPlayingPositions_;
    bool playingPositionsDependOnFoot_ = false;
};

}  // namespace client_data::inventory
