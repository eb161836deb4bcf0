/*
 * Fills the login reward popup from the server's answer and passes a claim on to the pack opening.
 * LoadContent runs RefreshLoginReward, whose reward answer goes to Setup, while the jersey and
 * emblem arrive through requests of their own, in whatever order they are answered. The callbacks
 * hold a handle instead of a bare pointer and test it first, because the popup may be gone by the
 * time an answer comes. The scene's widgets are tested for null in the same way, so a missing one
 * is skipped and the rest is still filled.
 */
#include "game/screens/rewards_shop_inventory/daily_login_reward_data_controller.h"

#include <memory>
#include <string>
#include <utility>

#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/rewards_shop_inventory/pack_opening_requests.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/packs/login_reward_item.h"
#include "game/views/team/jersey/team_jersey.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::rewards {

using game::toolkit::basics::Show;

namespace {

using client_data::onboarding::DailyLoginRewardState;
using Context = framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using shell::localization::LocalizationManager;
using Registration = DailyLoginRewardRequests::Registration;

}  // namespace

void DailyLoginRewardDataController::RefreshLoginReward() {
    // Numbers this load so that its answer can be told from an older one. If load 1 is answered
    // after load 2 has started, 1 no longer equals loadNumber_ and the answer is dropped instead
    // of overwriting the newer state.
    const std::uint64_t load = ++loadNumber_;
    services::preferences::PreferenceUtilities::SetPreference(
        PreferenceIdentifiers::TriggeredContent::SEEN_LOGIN_REWARD_SCREEN(), true);
    // The popup loads again when it is shown again, so a close button left over from an earlier
    // claim has to be hidden here.
    Show(closeButton, false);
    const engine::Handle<DailyLoginRewardDataController> self(*this);
    // Jersey and emblem are extras: without the manager they are left out and the reward is still
    // requested. Their answers carry no load number, so a late one is applied as long as the view
    // lives.
    if (const auto requests = shell::generic_requests::GenericRequestManager::Instance()) {
        requests->RequestGetTeamJersey([self](client_data::team::containers::TeamJerseyDataContainer jersey) {
            DailyLoginRewardDataController* live = self.Get();
            if (auto* view = live != nullptr ? live->teamJersey.Get() : nullptr) view->ApplyJersey(jersey);
        });
        requests->RequestGetTeamEmblem([self](client_data::team::containers::TeamEmblemDataContainer emblem) {
            DailyLoginRewardDataController* live = self.Get();
            if (auto* view = live != nullptr ? live->teamJersey.Get() : nullptr) view->ApplyEmblem(emblem);
        });
    }
    DataRequest(
        DailyLoginRewardRequests::Current()->RequestGetDailyLoginReward,
        [self, load](DailyLoginRewardDataContainer reward) {
            DailyLoginRewardDataController* live = self.Get();
            if (live == nullptr || live->loadNumber_ != load) return;
            live->Setup(reward);
        },
        {});
}

// Runs once per accepted answer, possibly several times on the same widgets, so each part is set
// in both directions and nothing from an earlier answer stays behind.
void DailyLoginRewardDataController::Setup(const DailyLoginRewardDataContainer& reward) {
    if (auto* timer = validForTimer.Get()) timer->StartTimer(reward.ExpireTime());

    const auto& bonuses = reward.ListBonuses();
    // The loop follows the views, not the server's list, so entries beyond the last view are
    // ignored.
    for (std::size_t i = 0; i < loginRewardItems.size(); ++i) {
        views::packs::LoginRewardItem* item = loginRewardItems[i].Get();
        if (item == nullptr) continue;
        // The server's list may be shorter than the row of days.
        if (i >= bonuses.size()) {
            item->Object().SetActive(false);
            continue;
        }
        // Brings back a view that a shorter list hid on an earlier load.
        item->Object().SetActive(true);
        // A day's view also depends on the day before it: an upcoming day right after a claimable
        // one reads "Tomorrow". Day 1 has no predecessor, so UPCOMING stands in, which also keeps
        // bonuses[i - 1] from being read at index 0.
        const DailyLoginRewardState previous = i == 0 ? DailyLoginRewardState::UPCOMING : bonuses[i - 1].State();
        item->Setup(bonuses[i].PackReward(), bonuses[i].State(), previous, static_cast<std::int32_t>(i + 1));
    }

    std::string skill;
    const auto& previews = reward.FinalBonus().PackReward().PlayerPreviews();
    if (!previews.empty()) {
        // The first preview alone counts. A range of 60 to 70 gives the star sprite followed by
        // "60 - 70".
        const auto& range = previews.front().CurrentSkillRange();
        skill = std::string(SKILL_SPRITE) + platform::text::Format("{0} - ", range.Min) +
                platform::text::Format("{0}", range.Max);
    }
    if (engine::TextLabel* text = playerSkillSpanText.Get()) text->SetText(std::move(skill));

    if (reward.FinalBonus().State() == DailyLoginRewardState::CLAIMABLE) {
        Show(playerDayText, false);
        Show(playerClaimButton, true);
        Show(playerParticles, true);
        return;
    }
    Show(playerClaimButton, false);
    Show(playerParticles, false);
    Show(playerDayText, true);
    // The emptiness test must come first, since back() on an empty vector is undefined. Six
    // claimed days make the final bonus read "Tomorrow"; an empty list or an open last day gives
    // "Day 7".
    const bool lastClaimed = !bonuses.empty() && bonuses.back().State() == DailyLoginRewardState::CLAIMED;
    if (engine::TextLabel* text = playerDayText.Get()) {
        text->SetText(lastClaimed ? LocalizationManager::Term(TOMORROW_TERM)
                                  : toolkit::basics::StringExtensions::InsertParameters(
                                        LocalizationManager::Term(DAY_TERM), PLAYER_CLAIM_DAY_NUMBER));
    }
}

// The request is told no day, so the same call serves a day's claim and the final bonus.
void DailyLoginRewardDataController::ClaimButtonPressed() {
    const engine::Handle<DailyLoginRewardDataController> self(*this);
    DataRequest(
        DailyLoginRewardRequests::Current()->RequestClaimDailyLoginReward,
        [self](Registration::CardList cards, client_data::inventory::CardPackDataContainer) {
            DailyLoginRewardDataController* live = self.Get();
            if (live == nullptr) return;
            // Shown before the transition manager is looked up, so the popup can be closed even
            // when no pack opening can be opened.
            Show(live->closeButton, true);
            const auto transitions = shell::scenes::TransitionManager::Instance();
            if (!transitions) return;
            auto context = std::make_shared<Context>();
            // The cards are handed over as already opened items; the pack that came with them is
            // not passed on.
            context->Add(DataContextIdentifiers::PackOpening::ALREADY_OPENED_ITEMS(), std::move(cards));
            context->Add(DataContextIdentifiers::PackOpening::NO_PACK(), true);
            context->Add(DataContextIdentifiers::PackOpening::CLOSE_ALL_POPUPS(), true);
            transitions->OpenPopup(SceneType::PACK_OPENING, std::move(context));
        },
        {});
}

void DailyLoginRewardDataController::CloseButtonPressed() {
    // Closes whichever popup is on top of the stack, which is this one as long as nothing has been
    // opened over it.
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
}

void DailySpinDataController::LoadContent() {
    if (engine::Button* button = spinButton.Get()) button->SetInteractable(true);
}

}  // namespace game::screens::rewards
