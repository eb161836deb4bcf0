#pragma once
// The push opt-in prompt's scene. Under the root "Root" (its canvas, the
// scene root and the PushNotificationPromptDataController), the dimmed
// "Background" and "Panel" with "FreeCoinsHeaderText" (hidden) and
// "NotificationsHeaderText", "BodyText", the reward row "Reward" with
// "CoinImage" (hidden), "NoCoinSpacer" and "RewardAmountText" (hidden), and
// the buttons "AcceptButton" (its texts "AcceptPushWithRewardText", hidden,
// and "AcceptPushWithoutRewardText") and "DeclineButton". The texts are the
// English table's terms.
//
// The prompt keeps the screen beneath it shown, and draws above the bars.

#include "engine/scene/scene.h"

namespace game::screens::account::push_prompt {

inline constexpr int PUSH_PROMPT_SORT_ORDER = 200;

void BuildPushNotificationPromptScene(engine::Scene& scene);

}  // namespace game::screens::account::push_prompt
