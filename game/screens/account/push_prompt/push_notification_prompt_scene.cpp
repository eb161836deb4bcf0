/*
 * Builds the prompt's object tree in code and hands the controller handles to the seven parts it
 * switches. The root is created inactive, filled from top to bottom and activated last, so the
 * controller is fully wired before the tree goes live. The parts start in the plain look without a
 * reward, which is what stays when the first request is refused. Button presses travel through
 * handles to the controller's two answer methods.
 */
#include "game/screens/account/push_prompt/push_notification_prompt_scene.h"

#include <functional>
#include <string>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/account/push_prompt/push_notification_prompt_data_controller.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/spacer/spacer.h"

namespace game::screens::account::push_prompt {
namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using shell::localization::LocalizationManager;
using Controller = PushNotificationPromptDataController;

constexpr float kPanelWidth = 320.0F;
// Fits the column: one header, a body of three rows, the reward row and two buttons make 7 rows of
// 48, or 336; four gaps of 8 and the padding of 16 above and below bring it to 400 of the 420. A
// further row would need a higher panel.
constexpr float kPanelHeight = 420.0F;
constexpr float kRowHeight = 48.0F;
constexpr float kHeaderFontSize = 24.0F;
constexpr float kTextFontSize = 18.0F;

// Adds the LayoutSize itself, so callers that also want a width fetch that component instead of
// adding a second one.
void Height(SceneObject& object, float height) {
    auto& size = *object.AddComponent<engine::LayoutSize>();
    size.SetMinHeight(height);
    size.SetPreferredHeight(height);
}

// A null term leaves the label without text, for a text that is set at run time.
SceneObject& Text(SceneObject& parent, std::string name, const char* term, float fontSize, float height) {
    SceneObject& object = parent.CreateChild(std::move(name));
    Height(object, height);
    auto& text = *object.AddComponent<engine::TextLabel>();
    text.SetFontSize(fontSize);
    text.SetWrapping(true);
    text.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    if (term != nullptr) text.SetText(LocalizationManager::Term(term));
    return object;
}

SceneObject& Button(SceneObject& parent, std::string name, const char* term, Controller& controller,
                    std::function<void(Controller&)> pressed) {
    auto* button = toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name),
                                                               term != nullptr ? LocalizationManager::Term(term) : "");
    Height(button->Object(), kRowHeight);
    // The button keeps a handle and not a reference, so a press after the controller is gone does
    // nothing.
    button->buttonCallback.Add([self = Handle<Controller>(controller), pressed = std::move(pressed)] {
        if (Controller* live = self.Get()) pressed(*live);
    });
    return button->Object();
}

}  // namespace

void BuildPushNotificationPromptScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // Stays off until the last line, when the controller's handles have all been filled.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(PUSH_PROMPT_SORT_ORDER);
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>()->keepSceneUnderActive = true;
    auto& controller = *root.AddComponent<Controller>();

    SceneObject& background = root.CreateChild("Background");
    LayoutRect::On(background).FillParent();
    // Black at an opacity of 0.6, so the screen beneath shows through darkened.
    background.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.6F});

    SceneObject& panel = root.CreateChild("Panel");
    LayoutRect& panelRect = LayoutRect::On(panel);
    // Both anchors sit at the centre of the root, so the size set next is the panel's own size and
    // doesn't grow with the screen.
    panelRect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    panelRect.SetSizeDelta({kPanelWidth, kPanelHeight});
    panel.AddComponent<engine::Image>();
    auto& column = *panel.AddComponent<engine::VerticalStack>();
    column.SetPadding({16.0F, 16.0F, 16.0F, 16.0F});
    column.SetSpacing(8.0F);
    column.SetExpandsChildWidth(true);

    SceneObject& freeCoins = Text(panel, "FreeCoinsHeaderText", "push/header_free_coins", kHeaderFontSize, kRowHeight);
    // The two headers share one place in the column, so exactly one of them starts switched on.
    freeCoins.SetActive(false);
    controller.freeCoinsHeaderText = Handle<SceneObject>(freeCoins);
    controller.notificationsHeaderText =
        Handle<SceneObject>(Text(panel, "NotificationsHeaderText", "push/header_notifications", kHeaderFontSize, kRowHeight));
    // Three rows, or 144, leave room for the wrapped text; the controller doesn't switch this
    // part, so no handle is kept.
    Text(panel, "BodyText", "push/body", kTextFontSize, 3.0F * kRowHeight);

    SceneObject& reward = panel.CreateChild("Reward");
    Height(reward, kRowHeight);
    auto& rewardRow = *reward.AddComponent<engine::HorizontalStack>();
    rewardRow.SetAlignment(engine::ChildAlignment::MIDDLE_CENTER);
    rewardRow.SetSpacing(8.0F);
    SceneObject& coin = reward.CreateChild("CoinImage");
    Height(coin, kRowHeight);
    // As wide as it is high, which gives the coin a square of 48.
    coin.GetComponent<engine::LayoutSize>()->SetPreferredWidth(kRowHeight);
    coin.AddComponent<engine::Image>()->SetSpriteName("Coin");
    coin.SetActive(false);
    controller.coinImage = Handle<SceneObject>(coin);
    SceneObject& noCoin = reward.CreateChild("NoCoinSpacer");
    // Takes the same 48 as the coin, whose place it holds while the coin is off.
    noCoin.AddComponent<toolkit::spacer::Spacer>()->SetSize(kRowHeight);
    controller.noCoinSpacer = Handle<SceneObject>(noCoin);
    // No term, as the controller writes the amount once it has been answered; until then the label
    // stays hidden.
    SceneObject& amount = Text(reward, "RewardAmountText", nullptr, kHeaderFontSize, kRowHeight);
    amount.GetComponent<engine::LayoutSize>()->SetPreferredWidth(160.0F);
    amount.SetActive(false);
    // Points to the label and not to its object, because the controller sets the text as well as
    // the visibility.
    controller.rewardAmountText = Handle<engine::TextLabel>(*amount.GetComponent<engine::TextLabel>());

    // Built without a term because its wording depends on the reward; the controller switches
    // between two child texts.
    SceneObject& accept = Button(panel, "AcceptButton", nullptr, controller, [](Controller& c) { c.PositiveAnswerPressed(); });
    // The button's own label gives way to the two texts below.
    if (SceneObject* label = accept.FindChild("Label")) label->SetActive(false);
    SceneObject& withReward = Text(accept, "AcceptPushWithRewardText", "push/accept_with_reward", kTextFontSize, kRowHeight);
    // Both accept texts fill the button and so lie on top of each other, which is why one must be
    // off whenever the other is on.
    LayoutRect::On(withReward).FillParent();
    withReward.SetActive(false);
    controller.acceptPushWithRewardText = Handle<SceneObject>(withReward);
    SceneObject& withoutReward = Text(accept, "AcceptPushWithoutRewardText", "push/accept", kTextFontSize, kRowHeight);
    LayoutRect::On(withoutReward).FillParent();
    controller.acceptPushWithoutRewardText = Handle<SceneObject>(withoutReward);
    Button(panel, "DeclineButton", "push/decline", controller, [](Controller& c) { c.NegativeAnswerPressed(); });

    // Must remain the last step: parts added after it would join a tree that is already live.
    root.SetActive(true);
}

}  // namespace game::screens::account::push_prompt
