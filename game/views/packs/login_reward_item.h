#pragma once
// LoginRewardItem: one day's reward in the daily login reward row: the card
// view of the pack's kind, the day's text and the look of its state (a
// claimed day faded, the claimable one tappable). The state filter shows
// the objects the scene lists for the day's state.
//
// Main thread only.

#include <cstdint>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/onboarding/rewards/daily_login_reward_data_container.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_label.h"
#include "game/shell/components/filter.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/cards/inventory_cards.h"

namespace game::views::packs {

using DailyLoginRewardState = client_data::onboarding::DailyLoginRewardState;
using DailyLoginRewardFilter = shell::components::Filter<DailyLoginRewardState>;

class LoginRewardItem final : public engine::CopyableComponent<LoginRewardItem> {
public:
    static constexpr float FADED_ALPHA = 0.4F;
    static constexpr const char* TOMORROW_TERM = "onboarding/tomorrow";
    // Takes the day number in its placeholder.
    static constexpr const char* DAY_TERM = "onboarding/day";

    // Scene data.
    engine::Handle<engine::GroupVisibility> groupAlpha;
    engine::Handle<cards::InventoryCardBase> boosterCard;
    engine::Handle<cards::InventoryCardBase> matchCard;
    engine::Handle<cards::InventoryCardBase> trainingCard;
    engine::Handle<cards::CurrencyInventoryCard> currencyCard;
    engine::Handle<engine::Button> cardButton;
    // Not used by the code.
    engine::Handle<engine::SceneObject> claimButton;
    engine::Handle<engine::TextLabel> dayText;
    engine::Handle<DailyLoginRewardFilter> stateFilter;

    // `prevState`: the state of the day before; `claimDay`: this day's number.
    void Setup(const client_data::inventory::CardPackDataContainer& pack, DailyLoginRewardState state,
               DailyLoginRewardState prevState, std::int32_t claimDay);

private:
    // Shows `shown` alone among the three card views and hides the currency view.
    void ShowOnly(const engine::Handle<cards::InventoryCardBase>& shown) const;
};

}  // namespace game::views::packs
