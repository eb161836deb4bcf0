#pragma once
// The rows of the manager-level screen's track list.
//
// ManagerLevelUnlockContent: one level: its badge, the experience it needs,
// a reward box that can be claimed and the reward preview. The controls a
// row shares between its rewards end in the state its last reward sets.
//
// ManagerLevelUnlockContentBig: the big row at the top of the list while the
// manager is in the first levels: three fixed booster cards and a claim
// button.
//
// Rows are pooled by the screen; every set-up rewrites the controls it
// names. Main thread only.

#include <cstdint>
#include <functional>

#include "client_data/rewards/records/level_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/styling/color_styler.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/manager_level/manager_track_reward_container.h"

namespace game::views::manager_level {

using LevelDataContainer = client_data::rewards::records::LevelDataContainer;
// A claim of a reward of the level of that tier.
using RewardClaimCallback = std::function<void(const RewardDataContainer& reward, std::int32_t tier)>;

// The theme a claimable row takes.
inline constexpr engine::Color CLAIMABLE_PRIMARY{1.0F, 0.8F, 0.309F, 1.0F};
inline constexpr engine::Color CLAIMABLE_SECONDARY{1.0F, 0.925F, 0.639F, 1.0F};
inline constexpr engine::Color CLAIMABLE_TERTIARY{1.0F, 0.925F, 0.639F, 1.0F};

class ManagerLevelUnlockContent final : public engine::CopyableComponent<ManagerLevelUnlockContent> {
public:
    enum class UnlockStep : std::int32_t { EMPTY = 0, LOCKED = 1, UNLOCKED = 2 };

    // The row's preferred layout height.
    static constexpr float SmallHeight = 448.0F;
    static constexpr float BigHeight = 670.0F;

    // Scene data; the marker, the experience text and the reward container
    // are optional.
    engine::Handle<engine::Image> contentBackground;
    engine::Handle<engine::SceneObject> checkmark;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> boxButton;
    engine::Handle<engine::SceneObject> claimIcon;
    engine::Handle<engine::SceneObject> claimGlow;
    engine::Handle<engine::SceneObject> markerObject;
    engine::Handle<engine::TextLabel> experienceRequirmentText;
    engine::Handle<ManagerTrackRewardContainer> rewardContainer;
    engine::Handle<engine::Image> rewardShadowImage;
    engine::Handle<ManagerLevelWidget> managerLevelWidget;
    engine::Handle<toolkit::styling::ColorStyler> stylerRef;

    // Nothing on an inactive row.
    void Initilize(UnlockStep step, std::int32_t managerLevel, float progress, bool darkendBackground,
                   const ManagerLevelTier& tier);
    void SetExperience(std::int32_t amount);
    void SetVisualsAndReward(const LevelDataContainer& data, std::int32_t xpReq, const TeamJerseyDataContainer& jersey,
                             const TeamEmblemDataContainer& emblem, bool smallSize,
                             RewardClaimCallback rewardClaimCallback);
};

class ManagerLevelUnlockContentBig final : public engine::CopyableComponent<ManagerLevelUnlockContentBig> {
public:
    // Scene data.
    engine::Handle<engine::SceneObject> checkmark;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::SceneObject> claimIcon;
    engine::Handle<engine::SceneObject> claimGlow;
    engine::Handle<cards::BoosterInventoryCard> leftCard;
    engine::Handle<cards::BoosterInventoryCard> middleCard;
    engine::Handle<cards::BoosterInventoryCard> rightCard;
    engine::Handle<toolkit::styling::ColorStyler> stylerRef;
    engine::Handle<toolkit::styling::ColorStyler> levelWidget;
    engine::Handle<ManagerLevelWidget> managerLevelWidget;

    // The level number itself is not set here.
    void Initilize(const ManagerLevelTier& tier, const LevelDataContainer& data,
                   RewardClaimCallback rewardClaimCallback);
};

}  // namespace game::views::manager_level
