#pragma once
// ManagerTrackRewardContainer: the reward preview inside a manager-level row:
// what the level unlocks (a facility, more match cards, a formation or a
// tactic) or what it gives (a trophy, a player, cards, coins, cash), with a
// description box that fades in on tap and out DESCRIPTION_SECONDS later.
//
// Cards are copies of the template reference manager's templates, LARGE for
// packs of fewer than LARGE_CARDS_BELOW cards in all, else MEDIUM; each entry
// of Count n gives n views of amount 1. The trophy goes through
// RewardTrophyView, which the profile views' trophy implements.
//
// Every Refresh rewrites what it owns (the rows are pooled). Main thread only.

#include <cstdint>
#include <vector>

#include "client_data/rewards/records/reward_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/team/containers/team_trophy_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/utilities/animation/tweener.h"
#include "game/framework/utilities/enums/reference_types.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/manager_level/reward_trophy_view.h"
#include "game/views/player/card/player_emblem.h"

namespace game::views::manager_level {

using RewardDataContainer = client_data::rewards::records::RewardDataContainer;
using TeamJerseyDataContainer = client_data::team::containers::TeamJerseyDataContainer;
using TeamEmblemDataContainer = client_data::team::containers::TeamEmblemDataContainer;
using TeamTrophyDataContainer = client_data::team::containers::TeamTrophyDataContainer;

class ManagerTrackRewardContainer final : public engine::CopyableComponent<ManagerTrackRewardContainer> {
public:
    static constexpr double DESCRIPTION_SECONDS = 4.0;
    static constexpr std::int32_t LARGE_CARDS_BELOW = 4;
    static constexpr const char* LEVEL_TERM = "general/level_number";

    // Scene data. The size is computed; cardTemplateType is not read.
    shell::references::TemplateType cardTemplateType = shell::references::TemplateType::MEDIUM;
    engine::Handle<engine::Image> fieldImage;
    engine::Handle<engine::Image> facilityImage;
    engine::Handle<engine::LayoutRect> cardRoot;
    engine::Handle<engine::SceneObject> matchCardIncreaseCard;
    engine::Handle<engine::TextLabel> bubbleText;
    engine::Handle<RewardTrophyView> trophy;
    engine::Handle<player::PlayerEmblem> playerEmblem;
    engine::Handle<engine::GroupVisibility> descriptionBoxFadeGroup;
    engine::Handle<engine::TextLabel> descriptionTitleText;
    engine::Handle<engine::TextLabel> descriptionText;
    // Its action is TweenDescriptionBox (bound when the container wakes).
    framework::utilities::animation::Tweener descriptionTweener;

    ManagerTrackRewardContainer() = default;
    // A copy has the scene data, no cards and no rewards.
    ManagerTrackRewardContainer(const ManagerTrackRewardContainer& other);

    void Initialize(const RewardDataContainer& reward, std::int32_t tier, const TeamJerseyDataContainer& jersey,
                    const TeamEmblemDataContainer& emblem);
    void Refresh(const RewardDataContainer& reward, std::int32_t tier);

    void ShowDescriptionBox();
    void HideDescriptionBox();
    void TweenDescriptionBox(float value);

    bool HasRewards() const noexcept { return hasRewards_; }
    const std::vector<engine::Handle<cards::InventoryCardBase>>& InventoryCards() const noexcept {
        return inventoryCards_;
    }

protected:
    void OnWake() override;

private:
    void Reset();
    // The pack's preview; false when the reward has no pack.
    bool ShowPack(const RewardDataContainer& reward, std::string& description);
    cards::InventoryCardBase* AddCard(cards::InventoryCardType kind, shell::references::TemplateType size);

    std::vector<engine::Handle<cards::InventoryCardBase>> inventoryCards_;
    bool hasRewards_ = false;
};

}  // namespace game::views::manager_level
