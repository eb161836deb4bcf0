/*
 * Builds the object trees of two reward screens in code, a daily login popup and a daily spin
 * page. Both builders work in the same order: they create an inactive root, attach the controller,
 * build the widgets while storing them in the controller's fields, and activate the root last.
 * Input flows back the other way, from a button callback to a method of the controller. The
 * callbacks hold a handle and resolve it on each press, so a press that finds the controller gone
 * does nothing.
 */
#include "game/screens/rewards_shop_inventory/daily_reward_scenes.h"

#include <string>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/rewards_shop_inventory/daily_login_reward_data_controller.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/scene_building/scene_building.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/packs/pack_templates.h"
#include "game/views/spin_wheel/daily_spin.h"
#include "game/views/spin_wheel/spin_wheel_builder.h"
#include "game/views/team/jersey/team_jersey.h"

namespace game::screens::rewards {

namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using toolkit::scene_building::Area;
using toolkit::scene_building::Fill;
using toolkit::scene_building::Row;
using toolkit::scene_building::Text;

// A rounded button whose label shows `term` in the current language.
toolkit::buttons::PressReleasableAnimatedButton& TermButton(SceneObject& parent, const char* name, const char* term,
                                                            engine::Vector2 anchor, engine::Vector2 size) {
    toolkit::buttons::PressReleasableAnimatedButton* button =
        toolkit::buttons::BuildGenericRoundedButton(parent, name, "");
    LayoutRect& rect = LayoutRect::On(button->Object());
    // Both anchors get the same point, so that point places the button and its extent comes from
    // `size` alone.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    // A button without a child named "Label" is still returned, just without a localized term. A
    // child of that name must carry a TextLabel, because the lookup below is dereferenced
    // directly.
    if (SceneObject* label = button->Object().FindChild("Label")) {
        auto& text = *label->AddComponent<shell::localization::LocalizedTermText>();
        text.label = *label->GetComponent<engine::TextLabel>();
        text.term = term;
    }
    return *button;
}

}  // namespace

void BuildDailyLoginRewardScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its fields are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(DAILY_LOGIN_REWARD_SORT_ORDER);
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>()->keepSceneUnderActive = true;
    auto& controller = *root.AddComponent<DailyLoginRewardDataController>();
    // Black at 70 percent opacity dims the screen beneath instead of hiding it, which relies on
    // keepSceneUnderActive being set above.
    Fill(root, {0.0F, 0.0F, 0.0F, 0.7F});
    // Copied into each button callback below, so the callbacks do not depend on the controller
    // outliving the buttons.
    const Handle<DailyLoginRewardDataController> self(controller);

    // The blocks are placed as fractions of the root and must not overlap: the player area spans
    // 0.12 to 0.48 vertically, the days 0.5 to 0.85 and this timer 0.9 to 0.96.
    engine::TextLabel& timerText = *Text(root, "validForTimer", {0.3F, 0.9F}, {0.7F, 0.96F}, 18.0F);
    auto& timer = *timerText.Object().AddComponent<toolkit::timer_display::TimerDisplay>();
    timer.TextElement = timerText;
    controller.validForTimer = timer;

    SceneObject& days = Row(root, "Days", {0.0F, 0.5F}, {1.0F, 0.85F}, 6.0F);
    // Days count from 1 in the object names, while the items are appended in the same order, so
    // "Day3" is the third item added. Anything that looks up an item by day has to allow for that
    // shift.
    for (int day = 1; day <= DAILY_LOGIN_DAY_VIEWS; ++day) {
        views::packs::LoginRewardItem& item = views::packs::BuildLoginRewardItem(days, "Day" + std::to_string(day));
        controller.loginRewardItems.emplace_back(item);
        // An item without a card button stays in the list but gets no callback. The callback
        // passes no day, so ClaimButtonPressed has to work out by itself whether there is
        // something to claim.
        if (engine::Button* button = item.cardButton.Get()) {
            button->OnClick().Add(controller, [self] {
                if (DailyLoginRewardDataController* live = self.Get()) live->ClaimButtonPressed();
            });
        }
    }

    SceneObject& player = Area(root, "Player", {0.2F, 0.12F}, {0.8F, 0.48F});
    SceneObject& particles = Area(player, "playerParticles", {0.0F, 0.0F}, {1.0F, 1.0F});
    Fill(particles, {1.0F, 0.85F, 0.3F, 0.3F});
    controller.playerParticles = particles;
    SceneObject& jerseyObject = Area(player, "teamJersey", {0.25F, 0.3F}, {0.75F, 0.95F});
    auto& jersey = *jerseyObject.AddComponent<views::team::TeamJersey>();
    jersey.kitImage = *jerseyObject.AddComponent<engine::Image>();
    controller.teamJersey = jersey;
    controller.playerSkillSpanText = *Text(player, "playerSkillSpanText", {0.0F, 0.18F}, {1.0F, 0.3F}, 18.0F);
    controller.playerDayText = *Text(player, "playerDayText", {0.0F, 0.02F}, {1.0F, 0.16F}, 18.0F);
    auto& claim = TermButton(player, "playerClaimButton", "onboarding/claim", {0.5F, 0.08F}, {180.0F, 48.0F});
    claim.buttonCallback.Add(controller, [self] {
        if (DailyLoginRewardDataController* live = self.Get()) live->ClaimButtonPressed();
    });
    controller.playerClaimButton = claim.Object();
    // Shown only once the loaded reward makes the player claimable.
    claim.Object().SetActive(false);
    // Hidden before the root is activated, like the claim button, so neither is showing when the
    // controller wakes.
    particles.SetActive(false);

    auto& close = TermButton(root, "closeButton", "general/close", {0.5F, 0.05F}, {180.0F, 48.0F});
    close.buttonCallback.Add(controller, [self] {
        if (DailyLoginRewardDataController* live = self.Get()) live->CloseButtonPressed();
    });
    controller.closeButton = close.Object();
    // Must stay last: a field assigned after this line would still be unset when the controller
    // wakes.
    root.SetActive(true);
}

void BuildDailySpinScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // Inactive for the same reason as in the login scene: the wheel, bars and button have to be in
    // the controller's fields before it wakes.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& controller = *root.AddComponent<DailySpinDataController>();

    SceneObject& wheelArea = Area(root, "Wheel", {0.1F, 0.35F}, {0.9F, 0.85F});
    controller.spinningWheel = *views::spin_wheel::BuildRewardSpinner(wheelArea, "spinningWheel");

    SceneObject& jackpot = Area(root, "jackpotProgressBar", {0.1F, 0.88F}, {0.9F, 0.92F});
    Fill(jackpot, {0.2F, 0.2F, 0.2F, 1.0F});
    controller.jackpotProgressBar = *jackpot.AddComponent<engine::Slider>();

    SceneObject& challenge = Area(root, "dailyChallengBar", {0.1F, 0.25F}, {0.9F, 0.32F});
    controller.dailyChallengBar = *challenge.AddComponent<views::spin_wheel::DailyChallengeBar>();

    auto& spin = TermButton(root, "spinButton", "general/spin", {0.5F, 0.12F}, {200.0F, 56.0F});
    // The controller gets the engine button component here, not the object as in the login scene.
    // The press itself arrives through buttonCallback of the animated button on the same object.
    controller.spinButton = *spin.Object().GetComponent<engine::Button>();
    spin.buttonCallback.Add(controller, [self = Handle<DailySpinDataController>(controller)] {
        if (DailySpinDataController* live = self.Get()) live->Spin();
    });
    root.SetActive(true);
}

}  // namespace game::screens::rewards
