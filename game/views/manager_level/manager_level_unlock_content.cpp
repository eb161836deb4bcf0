/*
 * Drives the two kinds of level row from level and reward records. The normal row is prepared in
 * two calls: Initilize sets badge, theme and step markers, then SetVisualsAndReward sets the
 * height and wires the box button by reward state. Keep that order, because both theme the same
 * styler and the claimable colours must come after the tier's. The big row does its work in one
 * call. In both, a claim goes out through the caller's callback with the reward and its tier, and
 * the rows change no record themselves.
 */
#include "game/views/manager_level/manager_level_unlock_content.h"

#include <utility>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "engine/layout/layout_size.h"
#include "game/toolkit/basics/numeric_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::manager_level {

using game::toolkit::basics::Show;

namespace {

using client_data::inventory::CardPackDataContainer;
using toolkit::basics::UiEventExtensions;
using RewardState = RewardDataContainer::RewardState;

// A fixed booster entry of one card.
CardPackDataContainer::Card Booster(client_data::inventory::BoosterCardType type) {
    // Only `type` differs between the big row's three cards; the categories that don't apply are
    // filled with DEFAULT, EMPTY_SLOT or empty lists.
    return CardPackDataContainer::Card(1, 1, client_data::inventory::CardType::BOOSTER, type,
                                       client_data::inventory::MatchCardType::DEFAULT,
                                       client_data::inventory::TrainingCardType::DEFAULT,
                                       ::Enum::Services::Player::SpecialAbilityType::EMPTY_SLOT,
                                       client_data::inventory::DraftCardType::DEFAULT, {},
                                       client_data::inventory::EMPTY_ROLE_LIST);
}

}  // namespace

// The row must be active in the hierarchy before this call; on an inactive one it returns at once,
// leaving badge, theme and markers as they were.
void ManagerLevelUnlockContent::Initilize(UnlockStep step, std::int32_t managerLevel, float progress,
                                          bool darkendBackground, const ManagerLevelTier& tier) {
    if (!Object().IsActiveInHierarchy()) return;
    if (engine::Image* background = contentBackground.Get(); background != nullptr && !darkendBackground) {
        background->SetEnabled(false);
    }
    if (ManagerLevelWidget* widget = managerLevelWidget.Get()) {
        widget->SetManagerLevel(managerLevel, progress);
        widget->SetColor(tier);
    }
    if (toolkit::styling::ColorStyler* styler = stylerRef.Get()) styler->ApplyTheme(tier);
    // EMPTY hides the marker and LOCKED the checkmark; other steps leave both as they are.
    if (step == UnlockStep::EMPTY) Show(markerObject, false);
    if (step == UnlockStep::LOCKED) Show(checkmark, false);
}

void ManagerLevelUnlockContent::SetExperience(std::int32_t amount) {
    if (engine::TextLabel* text = experienceRequirmentText.Get()) {
        text->SetText(toolkit::basics::NumericExtensions::ToKMB(amount));
    }
}

void ManagerLevelUnlockContent::SetVisualsAndReward(const LevelDataContainer& data, std::int32_t xpReq,
                                                    const TeamJerseyDataContainer& jersey,
                                                    const TeamEmblemDataContainer& emblem, bool smallSize,
                                                    RewardClaimCallback rewardClaimCallback) {
    // Hidden first because only a claimable reward turns it on below, which also covers a level
    // that has no rewards and returns early.
    Show(claimGlow, false);
    engine::LayoutSize* layout = GetComponent<engine::LayoutSize>();
    if (layout == nullptr) layout = Object().AddComponent<engine::LayoutSize>();
    layout->SetPreferredHeight(smallSize ? SmallHeight : BigHeight);
    SetExperience(xpReq);
    // A level without rewards still gets its height and experience text, but its button and reward
    // container stay untouched.
    if (data.Rewards().empty()) return;
    const std::int32_t tier = data.Tier();
    for (const RewardDataContainer& reward : data.Rewards()) {
        Show(checkmark, reward.State() == RewardState::CLAIMED);
        toolkit::buttons::PressReleasableAnimatedButton* button = boxButton.Get();
        if (reward.State() != RewardState::CLAIMABLE) {
            if (button != nullptr) {
                // Captures the handle and looks the container up at the moment of the tap, so a
                // container destroyed in the meantime makes the tap do nothing instead of leaving
                // a dangling pointer.
                UiEventExtensions::RefreshListener(button->buttonCallback, [container = rewardContainer] {
                    if (ManagerTrackRewardContainer* live = container.Get()) live->ShowDescriptionBox();
                });
            }
        } else {
            if (toolkit::styling::ColorStyler* styler = stylerRef.Get()) {
                styler->ApplyTheme(CLAIMABLE_PRIMARY, CLAIMABLE_SECONDARY, CLAIMABLE_TERTIARY);
            }
            Show(claimGlow, true);
            if (button != nullptr) {
                // Callback, reward and tier are copied into the listener, since it runs long after
                // this call's references have ended. An empty callback makes the tap do nothing.
                UiEventExtensions::RefreshListener(button->buttonCallback, [rewardClaimCallback, reward, tier] {
                    if (rewardClaimCallback) rewardClaimCallback(reward, tier);
                });
            }
        }
        ManagerTrackRewardContainer* container = rewardContainer.Get();
        if (container != nullptr) container->Initialize(reward, tier, jersey, emblem);
        // Asked only after Initialize, because HasRewards depends on what the container was just
        // given. Without a container the shadow is hidden.
        if (engine::Image* shadow = rewardShadowImage.Get()) {
            shadow->Object().SetActive(container != nullptr && container->HasRewards());
        }
    }
}

void ManagerLevelUnlockContentBig::Initilize(const ManagerLevelTier& tier, const LevelDataContainer& data,
                                             RewardClaimCallback rewardClaimCallback) {
    if (ManagerLevelWidget* widget = managerLevelWidget.Get()) widget->SetColor(tier);
    if (toolkit::styling::ColorStyler* styler = stylerRef.Get()) styler->ApplyTheme(tier);
    // Themes the badge's own styler, which keeps the tier's colours even when the row's styler
    // switches to the claimable ones below.
    if (toolkit::styling::ColorStyler* styler = levelWidget.Get()) styler->ApplyTheme(tier);
    using client_data::inventory::BoosterCardType;
    // The three cards are the same whatever rewards `data` holds; the rewards only affect the
    // claim parts.
    if (cards::BoosterInventoryCard* card = leftCard.Get()) card->Setup(Booster(BoosterCardType::MORALE));
    if (cards::BoosterInventoryCard* card = middleCard.Get()) card->Setup(Booster(BoosterCardType::HEALING));
    if (cards::BoosterInventoryCard* card = rightCard.Get()) card->Setup(Booster(BoosterCardType::ENERGY));
    engine::Button* button = claimButton.Get();
    // Locked until a claimable reward is found below, so a claimed or unreached level can't be
    // claimed by tapping.
    if (button != nullptr) button->SetInteractable(false);
    const std::int32_t levelTier = data.Tier();
    for (const RewardDataContainer& reward : data.Rewards()) {
        Show(checkmark, reward.State() == RewardState::CLAIMED);
        if (reward.State() != RewardState::CLAIMABLE) {
            Show(claimIcon, false);
            Show(claimGlow, false);
            continue;
        }
        Show(claimIcon, true);
        Show(claimGlow, true);
        // Has to follow the tier theme applied at the top, which would otherwise replace these
        // colours.
        if (toolkit::styling::ColorStyler* styler = stylerRef.Get()) {
            styler->ApplyTheme(CLAIMABLE_PRIMARY, CLAIMABLE_SECONDARY, CLAIMABLE_TERTIARY);
        }
        if (button != nullptr) {
            button->SetInteractable(true);
            UiEventExtensions::RefreshListener(button->OnClick(), [rewardClaimCallback, reward, levelTier] {
                if (rewardClaimCallback) rewardClaimCallback(reward, levelTier);
            });
        }
    }
}

}  // namespace game::views::manager_level
