#pragma once
// The reward popup's event pages: each fills its page once per opening from
// its own requests; a failed request stops the filling there (the central
// status policy reports it).
//
//   ArenaUpgradeRewardDataController            FACILITY_UPGRADED, FACILITY_TYPE ARENA
//   FacilityUpgradeRewardDataController         FACILITY_UPGRADED, any other FACILITY_TYPE;
//                                               remembers the level seen
//   ChallengeFinishedRewardDataController       CHALLENGE_FINISHED: the last rewarded
//                                               challenge with placement and prize
//   NewAcademyPlayerRewardDataController        NEW_ACADEMY_PLAYER (ID the recruit)
//   PlayerSpecialAbilityClaimRewardDataController  SPECIAL_ABILITY_CLAIM (ID the player,
//                                               SPECIAL_ABILITY_SLOT_INDEX); a missing or
//                                               unknown slot logs and closes
//   TransferCompletedRewardDataController       TRANSFER_COMPLETED with TRANSFER_PLAYER_TYPE
//                                               (ID the auction or the signed player)
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "game/screens/rewards_shop_inventory/reward_data_controller_base.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine
namespace game::views::facilities {
class LocalizedLabel;
}
namespace game::views::player {
class PlayerEmblem;
}
namespace game::toolkit::gradient {
class GradientEffect;
}
namespace game::toolkit::progress {
class ProgressBarSegmentedOld;
}
namespace client_data::challenge::rewards {
enum class ChallengeRewardType : std::int32_t;
}

namespace game::screens::rewards {

class ArenaUpgradeRewardDataController final : public RewardDataControllerBase {
public:
    // Scene data.
    engine::Handle<engine::Image> facilityImage;
    engine::Handle<views::facilities::LocalizedLabel> levelLocalize;

protected:
    rewards::RewardType RewardType() const override { return rewards::RewardType::FACILITY_UPGRADED; }
    bool ExtraStateLoadedRequirements() override;
    void StateLoaded() override;
};

class FacilityUpgradeRewardDataController final : public RewardDataControllerBase {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<views::facilities::LocalizedLabel> levelLocalize;
    engine::Handle<engine::Image> facilityImage;
    engine::Handle<engine::TextLabel> levelConfigsText;

protected:
    rewards::RewardType RewardType() const override { return rewards::RewardType::FACILITY_UPGRADED; }
    bool ExtraStateLoadedRequirements() override;
    void StateLoaded() override;
};

class ChallengeFinishedRewardDataController final : public RewardDataControllerBase {
public:
    using ChallengeRewardType = client_data::challenge::rewards::ChallengeRewardType;

    // Scene data.
    engine::Handle<engine::TextLabel> subHeaderText;
    engine::Handle<engine::TextLabel> dateText;
    engine::Handle<engine::TextLabel> challengeNameText;
    engine::Handle<engine::TextLabel> placementText;
    engine::Handle<engine::TextLabel> rewardAmountText;
    engine::Handle<engine::SceneObject> coinRewardImage;
    engine::Handle<engine::SceneObject> cardsRewardImage;
    std::vector<engine::Handle<engine::Image>> backgroundColorImages;
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::Image> trophyImage;

    // The reward shown, for the OK button; DEFAULT until one is.
    ChallengeRewardType ShownRewardType() const noexcept { return challengeRewardType_; }

    // A card reward leads to the inventory; anything else closes.
    void OkButtonClicked() override;

protected:
    rewards::RewardType RewardType() const override { return rewards::RewardType::CHALLENGE_FINISHED; }
    void StateLoaded() override;
    void SceneDisabled() override;

private:
    void Fill(std::int32_t placement, const std::string& name, ChallengeRewardType type, std::int32_t amount,
              const std::string& date);

    ChallengeRewardType challengeRewardType_{};
};

class NewAcademyPlayerRewardDataController final : public RewardDataControllerBase {
public:
    // Scene data.
    engine::Handle<views::player::PlayerEmblem> playerEmblem;
    engine::Handle<engine::TextLabel> playerNationalityAndNameText;
    engine::Handle<engine::TextLabel> playerAgeText;
    engine::Handle<engine::TextLabel> playerWeightText;
    engine::Handle<engine::TextLabel> playerHeightText;

protected:
    rewards::RewardType RewardType() const override { return rewards::RewardType::NEW_ACADEMY_PLAYER; }
    void StateLoaded() override;
};

class PlayerSpecialAbilityClaimRewardDataController final : public RewardDataControllerBase {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> playerNameText;
    engine::Handle<engine::TextLabel> specialAbilityNameText;
    engine::Handle<engine::TextLabel> specialAbilityDescriptionText;
    engine::Handle<engine::SceneObject> assignedContainer;
    engine::Handle<engine::SceneObject> assignableContainer;
    engine::Handle<engine::Image> specialAbilityImage;
    engine::Handle<toolkit::progress::ProgressBarSegmentedOld> specialAbilityLevelBar;
    engine::Handle<toolkit::gradient::GradientEffect> rankLeftGradient;
    engine::Handle<toolkit::gradient::GradientEffect> rankRightGradient;
    engine::Handle<engine::Image> rankBackplateImage;
    engine::Handle<engine::Image> rankDropShadowImage;
    engine::Color assignableBackplateColor;
    engine::Color assignableLeftHalfColor;
    engine::Color assignableRightHalfColor;
    engine::Color assignableDropShadowColor;

protected:
    rewards::RewardType RewardType() const override { return rewards::RewardType::SPECIAL_ABILITY_CLAIM; }
    void StateLoaded() override;
    void TutorialStateRefreshed() override;
};

class TransferCompletedRewardDataController final : public RewardDataControllerBase {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> transferDescriptionText;
    engine::Handle<engine::TextLabel> currencyAmountText;
    engine::Handle<views::player::PlayerEmblem> playerEmblem;
    engine::Handle<engine::SceneObject> cashCardContainer;

protected:
    rewards::RewardType RewardType() const override { return rewards::RewardType::TRANSFER_COMPLETED; }
    bool ExtraStateLoadedRequirements() override;
    void StateLoaded() override;
};

}  // namespace game::screens::rewards
