#pragma once
// PushNotificationPromptDataController: the prompt that asks the user to
// allow push notifications (PUSH_NOTIFICATION_PROMPT). Each load counts the
// showing in the local preferences (the time and the number of showings)
// and asks whether the one-off reward for enabling notifications was
// claimed: a claimed reward shows the plain request; an unclaimed one
// promises the coin reward, whose amount is asked next and shown when it
// comes. A refused request goes through the central status policy and
// leaves that part as the scene shows it.
//
// Accepting activates push messaging, asks the platform for the permission
// and, once it has answered (whatever it said), marks the request as shown,
// sends the claim of the reward (the server decides whether one is due; its
// answer is only logged) and closes the prompt. Declining only closes it.
//
// Main thread only.

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"

namespace game::screens::account::push_prompt {

class PushNotificationPromptDataController final : public framework::core::controllers::DataController {
public:
    static constexpr const char* COIN_SPRITE = "<sprite name=\"Coin\"> ";
    static constexpr const char* CLAIM_LOG_PREFIX = "RegistrationRequests.RequestTryClaimEnableNotificationsReward responsecode: ";

    // The scene's settings, switched on and off.
    engine::Handle<engine::SceneObject> freeCoinsHeaderText;
    engine::Handle<engine::SceneObject> notificationsHeaderText;
    engine::Handle<engine::SceneObject> acceptPushWithRewardText;
    engine::Handle<engine::SceneObject> acceptPushWithoutRewardText;
    engine::Handle<engine::SceneObject> coinImage;
    engine::Handle<engine::SceneObject> noCoinSpacer;
    engine::Handle<engine::TextLabel> rewardAmountText;

    // Bound to the accept and decline buttons.
    void PositiveAnswerPressed();
    void NegativeAnswerPressed();

protected:
    void LoadContent() override;

private:
    void ShowClaimed();
    void ShowUnclaimed();
    void PermissionAnswered();
};

}  // namespace game::screens::account::push_prompt
