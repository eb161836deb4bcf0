/*
 * Picks one of two looks for the prompt through a chain of up to two requests, and ends by closing
 * the popup. LoadContent writes the preferences before it asks anything, so a showing counts even
 * when the request is refused. The first answer leads to ShowClaimed or ShowUnclaimed, and only
 * the latter goes on to ask for the amount. Both ways of accepting, with and without a push
 * messaging manager, meet in PermissionAnswered.
 */
#include "game/screens/account/push_prompt/push_notification_prompt_data_controller.h"

#include <cstdint>
#include <string>

#include "client_data/onboarding/requests/registration_requests.h"
#include "common/logging/logger.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/services/push_messaging/push_messaging_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "platform/time/date_time.h"

namespace game::screens::account::push_prompt {
namespace {

using client_data::onboarding::RegistrationRequests;
using common::logging::Logger;
using network::core::status::RequestStatus;
using services::preferences::PreferenceIdentifiers;
using services::preferences::PreferenceUtilities;
using services::push_messaging::PushMessagingManager;

// A handle whose object is gone gives null and is passed over, so one missing part doesn't stop
// the others from being switched.
void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* live = object.Get()) live->SetActive(shown);
}

void ClosePrompt() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
}

}  // namespace

void PushNotificationPromptDataController::LoadContent() {
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::LAST_ENABLE_NOTIFICATIONS_PROMPT_TIME(),
                                       platform::time::DateTime::UtcNow());
    // The default of 0 makes the first showing store 1 and the next one 2.
    const std::int32_t shown = PreferenceUtilities::GetPreference(PreferenceIdentifiers::ENABLE_NOTIFICATIONS_PROMPT_AMOUNT(), 0);
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::ENABLE_NOTIFICATIONS_PROMPT_AMOUNT(), shown + 1);

    DataRequest(&RegistrationRequests::RequestHasClaimedEnableNotifications,
                [this](bool claimed) {
                    if (claimed) {
                        ShowClaimed();
                    } else {
                        ShowUnclaimed();
                    }
                },
                {});
}

void PushNotificationPromptDataController::ShowClaimed() {
    Show(notificationsHeaderText, true);
    Show(acceptPushWithoutRewardText, true);
    Show(freeCoinsHeaderText, false);
    Show(acceptPushWithRewardText, false);
    // This handle holds the label rather than its object, so it can't go through Show.
    if (engine::TextLabel* amount = rewardAmountText.Get()) amount->Object().SetActive(false);
    Show(coinImage, false);
    Show(noCoinSpacer, true);
}

void PushNotificationPromptDataController::ShowUnclaimed() {
    Show(freeCoinsHeaderText, true);
    Show(acceptPushWithRewardText, true);
    Show(notificationsHeaderText, false);
    Show(acceptPushWithoutRewardText, false);
    Show(coinImage, true);
    Show(noCoinSpacer, false);
    // Hidden until its answer, so an earlier showing's amount never stands in.
    if (engine::TextLabel* amount = rewardAmountText.Get()) amount->Object().SetActive(false);
    DataRequest(&RegistrationRequests::RequestGetEnableNotificationsReward,
                [this](std::uint32_t coins) {
                    // Looked up again when the answer comes, as the label may be gone by then.
                    engine::TextLabel* amount = rewardAmountText.Get();
                    if (amount == nullptr) return;
                    amount->Object().SetActive(true);
                    // For 25 coins the label reads as the coin sprite, a space and 25.
                    amount->SetText(std::string(COIN_SPRITE) + std::to_string(coins));
                },
                {});
}

void PushNotificationPromptDataController::PositiveAnswerPressed() {
    // Without a manager no permission can be asked, yet accepting still marks the request as
    // shown, sends the claim and closes.
    const auto push = PushMessagingManager::Instance();
    if (!push) {
        Logger::LogWarning("Push Notification Prompt - No push messaging manager: nothing to ask");
        PermissionAnswered();
        return;
    }
    push->ActivatePushNotifications();
    // The answer may come after the prompt is gone, hence a handle instead of this; in that case
    // nothing is marked or claimed. The callback takes no argument, so the user's choice is not
    // known here.
    push->RequestPushNotificationPermission([self = engine::Handle<PushNotificationPromptDataController>(*this)] {
        if (PushNotificationPromptDataController* controller = self.Get()) controller->PermissionAnswered();
    });
}

void PushNotificationPromptDataController::PermissionAnswered() {
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SHOWN_PUSH_NOTIFICATION_REQUEST(), true);
    // The callback captures nothing of the prompt, because the popup is closed right after
    // sending, without waiting for the answer.
    UnhandledDataRequest(&RegistrationRequests::RequestTryClaimEnableNotificationsReward, [](RequestStatus status) {
        Logger::LogInfo(std::string(CLAIM_LOG_PREFIX) + status.ToString());
    });
    ClosePrompt();
}

void PushNotificationPromptDataController::NegativeAnswerPressed() { ClosePrompt(); }

}  // namespace game::screens::account::push_prompt
