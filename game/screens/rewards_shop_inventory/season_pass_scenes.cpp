/*
 * Builds the season pass screen and its details popup as trees of scene objects, and hands the
 * controllers their parts by writing references into their fields. Both builders follow one path:
 * make an inactive root, add the controller, let a helper for each region create its objects and
 * fill the matching fields, then activate the root as the last step. Button taps mostly return to
 * the controller through OnClick. A text either gets a localization term here or is left for later
 * code to fill. Object names matter, since lookups go by path, such as "Header/timer/Text".
 */
#include "game/screens/rewards_shop_inventory/season_pass_scenes.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/rewards_shop_inventory/season_pass_data_controller.h"
#include "game/screens/rewards_shop_inventory/season_pass_details_data_controller.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/popups/popup_panel.h"
#include "game/toolkit/basics/size_change_detector.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/scene_building/scene_building.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/cards/inventory_card_object_pools.h"
#include "game/views/cards/template_parts.h"
#include "game/views/season_pass/season_pass_builders.h"
#include "game/views/spin_wheel/spin_wheel_builder.h"

namespace game::screens::rewards {

namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using toolkit::buttons::PressReleasableAnimatedButton;
using toolkit::gradient::GradientEffect;
using toolkit::scene_building::Area;
using toolkit::scene_building::Fill;
using toolkit::scene_building::Text;
using views::cards::InventoryCardObjectPools;
using views::cards::InventoryCardType;
using views::cards::TemplateType;
using Screen = SeasonPassDataController;
using Details = SeasonPassDetailsDataController;

GradientEffect& Gradient(SceneObject& parent, const char* name, Vector2 min = {0.0F, 0.0F},
                         Vector2 max = {1.0F, 1.0F}) {
    return views::cards::AddGradient(parent, name, min, max);
}

// Attaches a localization component that holds the label and a term key such as
// "season_pass/free". Both fields are set after AddComponent, which works because the builders
// keep their root inactive until everything is in place.
void Term(engine::TextLabel& label, const char* term) {
    auto& localized = *label.Object().AddComponent<shell::localization::LocalizedTermText>();
    localized.label = label;
    localized.term = term;
}

// A rounded button whose label shows the term `text` (none for an empty one).
PressReleasableAnimatedButton& Button(SceneObject& parent, const char* name, const char* text, Vector2 anchor,
                                      Vector2 size) {
    // Built with an empty text: what the label shows comes from the term below or, without a term,
    // from code that writes to the label later, as with the price on a purchase button.
    PressReleasableAnimatedButton* button = toolkit::buttons::BuildGenericRoundedButton(parent, name, "");
    LayoutRect& rect = LayoutRect::On(button->Object());
    // Both anchors sit on one point, so the size delta is the whole size of the button: {160, 48}
    // at {0.5, 0.1} gives a 160 by 48 button at half the parent's width and a tenth of its height.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    SceneObject* label = button->Object().FindChild("Label");
    if (label != nullptr && *text != '\0') Term(*label->GetComponent<engine::TextLabel>(), text);
    return *button;
}

// Gives null when the button has no child named "Label". The window builders dereference the
// result at once, so they rely on the generic button builder making that child.
engine::TextLabel* ButtonLabel(PressReleasableAnimatedButton& button) {
    SceneObject* label = button.Object().FindChild("Label");
    return label != nullptr ? label->GetComponent<engine::TextLabel>() : nullptr;
}

engine::Image* ButtonImage(PressReleasableAnimatedButton& button) {
    return button.Object().GetComponent<engine::Image>();
}

// Ties a click to a parameterless method of the controller. The callback keeps a Handle instead of
// the reference and resolves it at each click, so a click that comes after the controller is gone
// calls nothing.
template <class C>
void OnClick(PressReleasableAnimatedButton& button, C& controller, void (C::*action)()) {
    button.buttonCallback.Add(controller, [self = Handle<C>(controller), action] {
        if (C* live = self.Get()) (live->*action)();
    });
}

// The display component sits on the area itself and writes to a child named "Text" that fills the
// area.
toolkit::timer_display::TimerDisplay& Timer(SceneObject& parent, const char* name, Vector2 min, Vector2 max) {
    SceneObject& object = Area(parent, name, min, max);
    auto& display = *object.AddComponent<toolkit::timer_display::TimerDisplay>();
    display.TextElement = *Text(object, "Text", {0.0F, 0.0F}, {1.0F, 1.0F}, 16.0F);
    return display;
}

// Fills the top band of the screen. The header takes the heights from 0.62 to 1, the daily reward
// 0.5 to 0.62 and the tier list 0 to 0.5, so moving one band's border means moving its neighbour's
// too.
void BuildHeader(SceneObject& root, Screen& controller) {
    SceneObject& header = Area(root, "Header", {0.0F, 0.62F}, {1.0F, 1.0F});
    SceneObject& background = Area(header, "topBackground", {0.0F, 0.0F}, {1.0F, 1.0F});
    controller.topBackground = *background.AddComponent<engine::Image>();
    controller.topGradient = Gradient(header, "topGradient");

    SceneObject& emblemContainer = Area(header, "seasonPassEmblemContainer", {0.3F, 0.35F}, {0.7F, 1.0F});
    auto& emblemSize = *emblemContainer.AddComponent<engine::LayoutSize>();
    // Starts at the largest height, which belongs to an unscrolled tier list. The controller's
    // OnScroll lowers this minimum as the list moves, so it is given the layout component and not
    // just the object.
    emblemSize.SetMinHeight(Screen::EMBLEM_CONTAINER_HEIGHT_MAX);
    controller.seasonPassEmblemContainer = emblemSize;
    controller.seasonPassEmblem = *views::season_pass::BuildSeasonPassEmblemWidget(emblemContainer, "seasonPassEmblem");

    controller.seasonPassHeader = *Text(header, "seasonPassHeader", {0.05F, 0.88F}, {0.3F, 1.0F}, 22.0F);
    Term(*controller.seasonPassHeader.Get(), "season_pass/season_pass");
    controller.playMatchesText = *Text(header, "playMatchesText", {0.05F, 0.75F}, {0.3F, 0.87F}, 14.0F);
    controller.timer = Timer(header, "timer", {0.7F, 0.88F}, {0.98F, 1.0F});
    controller.progressBar = *views::season_pass::BuildSeasonPassMainProgressBar(header, "progressBar");
    LayoutRect::On(controller.progressBar->Object()).SetAnchors({0.1F, 0.22F}, {0.9F, 0.32F});

    // The empty text leaves the button's own label without a term, because the separate
    // premiumText laid over the whole button carries the wording.
    PressReleasableAnimatedButton& premium = Button(header, "premiumButton", "", {0.8F, 0.1F}, {180.0F, 56.0F});
    controller.premiumGradientFill = Gradient(premium.Object(), "premiumGradientFill");
    controller.premiumGradientBorder = Gradient(premium.Object(), "premiumGradientBorder");
    controller.premiumText = *Text(premium.Object(), "premiumText", {0.0F, 0.0F}, {1.0F, 1.0F}, 16.0F);
    Term(*controller.premiumText.Get(), "season_pass/premium");
    controller.premiumButton = premium;
    OnClick(premium, controller, &Screen::OpenRewardSummary);
    SceneObject& tip = Area(header, "premiumActivateTip", {0.62F, 0.18F}, {0.98F, 0.24F});
    controller.premiumActivateTip = tip;
    controller.freeText = *Text(header, "freeText", {0.05F, 0.02F}, {0.4F, 0.18F}, 16.0F);
    Term(*controller.freeText.Get(), "season_pass/free");

    // No controller field is set for this button or the next one; the click binding is what links
    // them to the controller.
    OnClick(Button(header, "skipTierButton", "season_pass/skip_tier", {0.5F, 0.1F}, {160.0F, 48.0F}), controller,
            &Screen::OpenSkipTierPrompt);
    OnClick(Button(header, "tierUnlockedButton", "", {0.95F, 0.4F}, {40.0F, 40.0F}), controller,
            &Screen::OpenTierUnlocked);
}

// None of these objects is deactivated here. For a pass without a resetting level the controller
// leaves the tip, the fade image and the reset timer in the state they are built in, so hiding one
// here changes what such a pass shows.
void BuildDailyReward(SceneObject& root, Screen& controller) {
    SceneObject& daily = Area(root, "DailyReward", {0.0F, 0.5F}, {1.0F, 0.62F});
    controller.repeatableDailyReward =
        *views::season_pass::BuildSeasonPassTierRewardContainer(daily, "repeatableDailyReward");
    LayoutRect::On(controller.repeatableDailyReward->Object()).SetAnchors({0.25F, 0.5F}, {0.25F, 0.5F});
    SceneObject& tip = Area(daily, "dailyRewardToolTip", {0.45F, 0.5F}, {0.98F, 1.0F});
    controller.dailyRewardToolTip = tip;
    controller.dailyRewardToolTipText = *Text(tip, "dailyRewardToolTipText", {0.0F, 0.0F}, {1.0F, 1.0F}, 14.0F);
    controller.dailyRewardSpinner = *views::spin_wheel::BuildRewardSpinner(daily, "dailyRewardSpinner");
    // Spans the left half of the band, whose centre, x 0.25, is the anchor point of the reward
    // container.
    SceneObject& fade = Area(daily, "dailyRewardFadeImage", {0.0F, 0.0F}, {0.5F, 1.0F});
    controller.dailyRewardFadeImage = *fade.AddComponent<engine::Image>();
    controller.dailyRewardResetTimer = Timer(daily, "dailyRewardResetTimer", {0.45F, 0.0F}, {0.98F, 0.45F});
}

// The stack lays out the tiers, the scroll view moves the content they sit in, and the target
// scroll drives that scroll view to a chosen place. Stack and scroll view must work on the same
// content object.
void BuildTierList(SceneObject& root, Screen& controller) {
    SceneObject& scroll = Area(root, "TierScroll", {0.0F, 0.0F}, {1.0F, 0.5F});
    SceneObject& content = scroll.CreateChild("Content");
    auto& contentRect = LayoutRect::On(content);
    // Anchored and pivoted at the upper edge, the content grows downwards as tiers are added, and
    // its anchored y is the scroll offset: 0 shows the top of the list, 300 means the content has
    // moved up by 300.
    contentRect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    contentRect.SetPivot({0.5F, 1.0F});
    auto& column = *content.AddComponent<engine::VerticalStack>();
    column.SetSpacing(8.0F);
    // The column sets the heights of its children, so a row needs a LayoutSize with a preferred
    // height; the tier template gets one in BuildSeasonPassScene.
    column.SetControlsChildHeight(true);
    column.SetExpandsChildWidth(true);
    controller.contentSizeChangeDetector = *content.AddComponent<toolkit::basics::SizeChangeDetector>();
    auto& view = *scroll.AddComponent<toolkit::scroll::ScrollView>();
    view.content = contentRect;
    controller.scrollView = view;
    auto& targetScroll = *scroll.AddComponent<toolkit::scroll::VKDTargetScroll>();
    targetScroll.scrollView = Handle<toolkit::scroll::ScrollView>(view);
    controller.targetScroll = targetScroll;
    controller.tierRoot = content;

    // Placed by its own anchors from the content's lower edge, over the tiers.
    SceneObject& line = content.CreateChild("tierLine");
    // Without this the column would place the line as one more row among the tiers and override
    // its position.
    line.AddComponent<engine::LayoutSize>()->SetIgnoreLayout(true);
    auto& lineRect = LayoutRect::On(line);
    lineRect.SetAnchors({0.0F, 0.0F}, {1.0F, 0.0F});
    lineRect.SetPivot({0.5F, 0.5F});
    lineRect.SetSizeDelta({0.0F, 6.0F});
    Fill(line, {1.0F, 1.0F, 1.0F, 1.0F});
    controller.tierLine = lineRect;
    controller.tierLineAnimator = *line.AddComponent<engine::Animator>();
}

}  // namespace

// The order counts at both ends: the controller must exist before the region helpers run, as they
// write to its fields, and the root is activated only after the tier template is in place.
void BuildSeasonPassScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its fields are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& controller = *root.AddComponent<Screen>();

    BuildHeader(root, controller);
    BuildDailyReward(root, controller);
    BuildTierList(root, controller);
    controller.bottomGradient = Gradient(root, "bottomGradient", {0.0F, 0.0F}, {1.0F, 0.04F});

    // The inactive parent keeps the template hidden whatever its own active state is.
    SceneObject& templates = root.CreateChild("Templates");
    templates.SetActive(false);
    views::season_pass::SeasonPassTier& tier = *views::season_pass::BuildSeasonPassTier(templates, "TierTemplate");
    // Takes the height the tier was built with as its preferred height, because the column asks
    // the layout size for a row's height.
    tier.Object().AddComponent<engine::LayoutSize>()->SetPreferredHeight(LayoutRect::On(tier.Object()).SizeDelta().y);
    controller.tierTemplate = tier.Object();
    root.SetActive(true);
}

namespace {

// The popup's windows share this rectangle and start hidden, so they would cover each other if two
// were active. None is shown until the controller has its configuration.
SceneObject& WindowPart(SceneObject& root, const char* name) {
    SceneObject& window = Area(root, name, {0.08F, 0.2F}, {0.92F, 0.8F});
    window.SetActive(false);
    return window;
}

// The unlocked window has no button of its own, as it closes itself after a short while. The
// confirm label of the skip window gets no term: it shows the price of the skip, which is known
// once the configuration has arrived.
void BuildTierWindows(SceneObject& root, Details& controller) {
    SceneObject& unlocked = WindowPart(root, "TierUnlockedWindow");
    controller.tierUnlockedWindowContainer = unlocked;
    controller.tierUnlockedBackgroundGradient = Gradient(unlocked, "tierUnlockedBackgroundGradient");
    controller.tierUnlockedText = *Text(unlocked, "tierUnlockedText", {0.05F, 0.3F}, {0.95F, 0.7F}, 24.0F);
    Term(*controller.tierUnlockedText.Get(), "season_pass/tier_unlocked");

    SceneObject& skip = WindowPart(root, "TierSkipWindow");
    controller.tierSkipWindowContainer = skip;
    controller.tierSkipBackgroundGradient = Gradient(skip, "tierSkipBackgroundGradient");
    controller.tierSkipHeaderText = *Text(skip, "tierSkipHeaderText", {0.05F, 0.8F}, {0.95F, 0.95F}, 24.0F);
    Term(*controller.tierSkipHeaderText.Get(), "season_pass/skip_tier");
    controller.tierSkipInfoText = *Text(skip, "tierSkipInfoText", {0.05F, 0.4F}, {0.95F, 0.75F}, 16.0F);
    Term(*controller.tierSkipInfoText.Get(), "season_pass/skip_tier_info");
    PressReleasableAnimatedButton& confirm = Button(skip, "confirmSkipTierButton", "", {0.5F, 0.15F}, {220.0F, 56.0F});
    controller.confirmSkipTierButtonImage = *ButtonImage(confirm);
    controller.confirmSkipTierButtonText = *ButtonLabel(confirm);
    OnClick(confirm, controller, &Details::PurchaseSkipTier);
}

// Needs the inactive templates object as well, because the row template must live outside the
// list: as a child of SummaryList it would be laid out as a row.
void BuildSummaryWindow(SceneObject& root, Details& controller, SceneObject& templates) {
    SceneObject& summary = WindowPart(root, "RewardSummaryWindow");
    controller.rewardSummaryWindowContainer = summary;
    controller.rewardSummaryBackgroundGradient = Gradient(summary, "rewardSummaryBackgroundGradient");
    SceneObject& emblem = Area(summary, "Emblem", {0.35F, 0.75F}, {0.65F, 1.0F});
    controller.seasonPassEmblem = *views::season_pass::BuildSeasonPassEmblemWidget(emblem, "seasonPassEmblem");
    controller.rewardSummaryHeaderText = *Text(summary, "rewardSummaryHeaderText", {0.05F, 0.68F}, {0.95F, 0.75F}, 22.0F);
    Term(*controller.rewardSummaryHeaderText.Get(), "season_pass/premium_rewards");

    SceneObject& list = Area(summary, "SummaryList", {0.05F, 0.25F}, {0.95F, 0.67F});
    auto& column = *list.AddComponent<engine::VerticalStack>();
    column.SetSpacing(4.0F);
    column.SetControlsChildHeight(true);
    column.SetExpandsChildWidth(true);
    controller.summaryRoot = list;
    auto& row = *views::season_pass::BuildSeasonPassRewardSummaryObject(templates, "SummaryTemplate");
    // The list controls the height of its children, so the row states its own, 48.
    row.Object().AddComponent<engine::LayoutSize>()->SetPreferredHeight(48.0F);
    controller.summaryTemplate = row.Object();

    // Both purchase buttons call the same method, and the controller starts one purchase per
    // display even if both are tapped. This one has a fixed text; the smaller one shows the price,
    // so its label stays without a term.
    PressReleasableAnimatedButton& big = Button(summary, "buySeasonPassBigButton", "", {0.3F, 0.1F}, {220.0F, 64.0F});
    controller.buySeasonPassBigButtonGradient = Gradient(big.Object(), "buySeasonPassBigButtonGradient");
    controller.buySeasonPassBigButtonText = *ButtonLabel(big);
    Term(*controller.buySeasonPassBigButtonText.Get(), "season_pass/buy_pass");
    OnClick(big, controller, &Details::PurchaseSeasonPassPremium);
    PressReleasableAnimatedButton& buy = Button(summary, "buySeasonPassButton", "", {0.75F, 0.1F}, {160.0F, 56.0F});
    controller.buySeasonPassButtonImage = *ButtonImage(buy);
    controller.buySeasonPassButtonText = *ButtonLabel(buy);
    OnClick(buy, controller, &Details::PurchaseSeasonPassPremium);
}

void BuildWheelWindow(SceneObject& root, Details& controller) {
    SceneObject& wheel = WindowPart(root, "RewardWheelWindow");
    controller.rewardWheelWindowContainer = wheel;
    controller.rewardWheelBackgroundGradient = Gradient(wheel, "rewardWheelBackgroundGradient");
    controller.rewardWheelHeaderText = *Text(wheel, "rewardWheelHeaderText", {0.05F, 0.88F}, {0.95F, 0.98F}, 22.0F);
    Term(*controller.rewardWheelHeaderText.Get(), "season_pass/bonus_wheel");
    controller.rewardWheelInfoText = *Text(wheel, "rewardWheelInfoText", {0.05F, 0.8F}, {0.95F, 0.88F}, 14.0F);
    controller.rewardSpinner = *views::spin_wheel::BuildRewardSpinner(wheel, "rewardSpinner");
    controller.youWonText = *Text(wheel, "youWonText", {0.05F, 0.25F}, {0.95F, 0.32F}, 16.0F);
    Term(*controller.youWonText.Get(), "season_pass/you_won");
    controller.winningsAmountText = *Text(wheel, "winningsAmountText", {0.05F, 0.18F}, {0.95F, 0.25F}, 20.0F);
    // No click is bound here. The controller holds the button and uses it twice, first to spin and
    // then, once the wheel has stopped, to close; a second binding here would fire along with the
    // controller's.
    PressReleasableAnimatedButton& spin = Button(wheel, "spinRewardWheelButton", "", {0.5F, 0.08F}, {200.0F, 56.0F});
    controller.spinRewardWheelButton = spin;
    controller.spinRewardWheelButtonImage = *ButtonImage(spin);
    controller.spinRewardWheelButtonText = *ButtonLabel(spin);
    controller.spinRewardWheelAnimator = *wheel.AddComponent<engine::Animator>();
}

void BuildClaimWindow(SceneObject& root, Details& controller) {
    SceneObject& claim = WindowPart(root, "RewardClaimWindow");
    controller.rewardClaimWindowContainer = claim;
    controller.claimEffectAnimator = *claim.AddComponent<engine::Animator>();
    SceneObject& stack = Area(claim, "cardStackContainer", {0.1F, 0.25F}, {0.9F, 0.9F});
    controller.cardStackContainer = stack;
    controller.cardDescriptionText = *Text(claim, "cardDescriptionText", {0.05F, 0.08F}, {0.95F, 0.22F}, 18.0F);
    // Over the cards, so that a tap anywhere takes them.
    SceneObject& anywhere = Area(claim, "clickAnywhereButton", {0.0F, 0.0F}, {1.0F, 1.0F});
    // Zero alpha keeps the cards visible beneath the area that takes the tap.
    anywhere.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.0F});
    controller.clickAnywhereButton = *anywhere.AddComponent<engine::Button>();

    InventoryCardObjectPools::Arguments arguments;
    // The nine kinds share one parent, so a mixed pack ends up in a single container.
    for (const InventoryCardType kind :
         {InventoryCardType::ENERGY, InventoryCardType::MORALE, InventoryCardType::HEALING, InventoryCardType::TRAINING,
          InventoryCardType::MATCH, InventoryCardType::CURRENCY, InventoryCardType::PLAYER,
          InventoryCardType::SPECIALABILITYUPGRADE, InventoryCardType::SPECIALABILITYASSIGN}) {
        arguments.cardObjectPoolTransforms.emplace_back(kind, stack);
    }
    // LARGE selects the big card templates, so one must be registered for a kind before a card of
    // that kind can be shown here.
    arguments.templateType = TemplateType::LARGE;
    arguments.useOldTemplates = false;
    // On an object that stays active, so that the pools wake with the popup.
    controller.bigCardObjectPools =
        *root.CreateChild("BigCardPools").AddComponent<InventoryCardObjectPools>(std::move(arguments));
}

}  // namespace

// Builds one popup that holds all five windows at once; which of them appears is decided at run
// time by the window named in the popup's data context.
void BuildSeasonPassDetailsScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(SEASON_PASS_DETAILS_SORT_ORDER);
    LayoutRect::On(root).FillParent();
    auto& sceneRoot = *root.AddComponent<framework::core::controllers::SceneRoot>();
    sceneRoot.keepSceneUnderActive = true;
    auto& controller = *root.AddComponent<Details>();
    auto& panel = *root.AddComponent<shell::popups::PopupPanel>();
    // Black at 0.8 opacity over the whole root. The screen beneath stays active, so it shows
    // through darkened.
    Fill(root, {0.0F, 0.0F, 0.0F, 0.8F});

    // Made before the windows, because BuildSummaryWindow puts its row template in here.
    SceneObject& templates = root.CreateChild("Templates");
    templates.SetActive(false);
    BuildTierWindows(root, controller);
    BuildSummaryWindow(root, controller, templates);
    BuildWheelWindow(root, controller);
    BuildClaimWindow(root, controller);

    // Belongs to the root and not to a window, so it is there whichever window is shown. Its tap
    // is left to the PopupPanel through CloseButton, hence no OnClick.
    auto& close = Button(root, "CloseButton", "", {0.92F, 0.95F}, {48.0F, 48.0F});
    panel.CloseButton = close;
    controller.closeButtonImage = *ButtonImage(close);
    root.SetActive(true);
}

}  // namespace game::screens::rewards
