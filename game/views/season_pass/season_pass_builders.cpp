/*
 * Assembles the season-pass views as trees of scene objects. A builder makes a root of fixed size
 * under the given parent, fills it with parts placed by anchor fractions of that root, adds the
 * view component and stores the parts in its fields. The larger builders call the smaller ones and
 * then re-anchor the returned view's object: the button widget holds an emblem and a main bar, the
 * bar holds two level badges, and a tier row holds two reward boxes and a badge. No season data is
 * read here; the views' own Setup and Refresh methods fill in colours, texts and visibility later.
 */
#include "game/views/season_pass/season_pass_builders.h"

#include "engine/layout/layout_rect.h"
#include "engine/widgets/slider.h"
#include "game/views/cards/template_parts.h"

namespace game::views::season_pass {

using engine::Image;
using engine::LayoutRect;
using engine::SceneObject;
using engine::TextLabel;
using engine::Vector2;
using toolkit::gradient::GradientEffect;

namespace {

using cards::Part;

// Shared by the labels made through AddText. The reset timer's label is added directly as a
// component and does not get this size.
constexpr float FONT_SIZE = 24.0F;

// Without anchors the image spans the whole parent, from (0, 0) to (1, 1). The reference from the
// cards helper becomes a pointer, ready to be assigned to a view's field.
Image* AddImage(SceneObject& parent, const char* name, Vector2 min = {0, 0}, Vector2 max = {1, 1}) {
    return &cards::AddImage(parent, name, min, max);
}

TextLabel* AddText(SceneObject& parent, const char* name, Vector2 min = {0, 0}, Vector2 max = {1, 1}) {
    return &cards::AddText(parent, name, min, max, FONT_SIZE);
}

GradientEffect* AddGradient(SceneObject& parent, const char* name) {
    return &cards::AddGradient(parent, name, {0, 0}, {1, 1});
}

// The size delta is set on the root alone; parts below it follow through their anchors. A caller
// that re-anchors the root to a single point afterwards leaves this size delta in place.
SceneObject& Root(SceneObject& parent, const std::string& name, Vector2 size) {
    SceneObject& root = parent.CreateChild(name);
    LayoutRect::On(root).SetSizeDelta(size);
    return root;
}

}  // namespace

SeasonPassEmblemWidget* BuildSeasonPassEmblemWidget(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {120, 120});
    auto* backplate = AddGradient(root, "backplate");
    auto* borders = AddGradient(root, "borders");
    auto* accent = AddGradient(root, "accent");
    // On the 120 by 120 root the emblem gets 0.6 of each side, a 72 by 72 square, and the number
    // gets a strip 36 high. The two areas meet at 0.3 and do not overlap.
    auto* emblem = AddImage(root, "emblemImage", {0.2F, 0.3F}, {0.8F, 0.9F});
    auto* number = AddText(root, "numberText", {0, 0}, {1, 0.3F});
    auto* alpha = root.AddComponent<engine::GroupVisibility>();
    auto& view = *root.AddComponent<SeasonPassEmblemWidget>();
    view.backplate = backplate;
    view.borders = borders;
    view.accent = accent;
    view.emblemImage = emblem;
    view.numberText = number;
    view.groupAlpha = alpha;
    return &view;
}

SeasonPassTierLevel* BuildSeasonPassTierLevel(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {60, 60});
    auto& view = *root.AddComponent<SeasonPassTierLevel>();
    // Borders and fill come as left and right halves meeting at 0.5, because the view colours the
    // two halves with separate calls. The insets grow by 0.05 per layer: on the 60 wide badge the
    // outer border starts at 0, the inner one at 3 and the fill at 6, so each layer leaves a rim
    // of the one before it uncovered.
    view.outerBorderLeft = AddImage(root, "outerBorderLeft", {0, 0}, {0.5F, 1});
    view.outerBorderRight = AddImage(root, "outerBorderRight", {0.5F, 0}, {1, 1});
    view.innerBorderLeft = AddImage(root, "innerBorderLeft", {0.05F, 0.05F}, {0.5F, 0.95F});
    view.innerBorderRight = AddImage(root, "innerBorderRight", {0.5F, 0.05F}, {0.95F, 0.95F});
    view.fillLeft = AddImage(root, "fillLeft", {0.1F, 0.1F}, {0.5F, 0.9F});
    view.fillRight = AddImage(root, "fillRight", {0.5F, 0.1F}, {0.9F, 0.9F});
    view.levelText = AddText(root, "levelText");
    return &view;
}

SeasonPassMainProgressBar* BuildSeasonPassMainProgressBar(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {400, 60});
    // The bar takes 0.7 of the 400 wide root, 280 units, which leaves 60 at either end for the
    // level badges.
    SceneObject& barObject = Part(root, "progressBar", {0.15F, 0.35F}, {0.85F, 0.65F});
    auto* slider = barObject.AddComponent<engine::Slider>();
    SceneObject& fill = Part(barObject, "fill", {0, 0}, {1, 1});
    fill.AddComponent<Image>();
    // The view's Setup reaches the fill image through this rect to colour it, so the Image has to
    // sit on the same object as the rect.
    slider->SetFillRect(&LayoutRect::On(fill));
    SceneObject& separator = Part(barObject, "separator", {0, 0}, {0, 1});
    // Both horizontal anchors are 0, so the part has no width of its own and the size delta
    // supplies the 2 units; the height follows the bar.
    LayoutRect::On(separator).SetSizeDelta({2, 0});
    separator.AddComponent<Image>();
    // The separator serves the segmented bar as a template, so the original itself stays hidden.
    separator.SetActive(false);
    auto* bar = barObject.AddComponent<toolkit::progress::ProgressBarSegmented>();
    bar->slider = slider;
    bar->separatorTemplate = &separator;

    auto* current = BuildSeasonPassTierLevel(root, "currentLevel");
    // Both anchors fall on one point, so the badge keeps its 60 by 60 size instead of stretching
    // with the bar.
    LayoutRect::On(current->Object()).SetAnchors({0, 0.5F}, {0, 0.5F});
    auto* next = BuildSeasonPassTierLevel(root, "nextLevel");
    LayoutRect::On(next->Object()).SetAnchors({1, 0.5F}, {1, 0.5F});
    // Shares its anchor point with the current level badge. The view shows the football below tier
    // 1 and the badge from tier 1 on, so the two do not appear together.
    SceneObject& football = Part(root, "football", {0, 0.5F}, {0, 0.5F});
    LayoutRect::On(football).SetSizeDelta({40, 40});
    football.AddComponent<Image>();
    SceneObject& timerObject = Part(root, "resetTimer", {0, 0}, {1, 0.3F});
    auto* timerText = timerObject.AddComponent<TextLabel>();
    auto* timer = timerObject.AddComponent<toolkit::timer_display::TimerDisplay>();
    // The view colours the countdown through this field, so it must point at the label on the
    // timer's own object.
    timer->TextElement = timerText;

    auto& view = *root.AddComponent<SeasonPassMainProgressBar>();
    view.progressBar = bar;
    view.currentLevel = current;
    view.nextLevel = next;
    view.football = &football;
    view.resetTimer = timer;
    view.groupAlpha = root.AddComponent<engine::GroupVisibility>();
    return &view;
}

SeasonPassButtonWidget* BuildSeasonPassButtonWidget(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {520, 140});
    auto* emblem = BuildSeasonPassEmblemWidget(root, "emblemWidget");
    // Pins the emblem to the left edge at half height; its 120 units fit within the root's height
    // of 140.
    LayoutRect::On(emblem->Object()).SetAnchors({0, 0.5F}, {0, 0.5F});
    auto* passText = AddText(root, "seasonPassText", {0.25F, 0.6F}, {1, 1});
    auto* bar = BuildSeasonPassMainProgressBar(root, "mainProgressBar");
    // The view switches this whole container by the track's state, so the claim text is made its
    // child and disappears with it.
    SceneObject& claim = Part(root, "claimContainer", {0.8F, 0.6F}, {1, 1});
    auto* claimText = AddText(claim, "claimText");
    auto& view = *root.AddComponent<SeasonPassButtonWidget>();
    view.emblemWidget = emblem;
    view.seasonPassText = passText;
    view.mainProgressBar = bar;
    view.claimContainer = &claim;
    view.claimText = claimText;
    return &view;
}

SeasonPassRewardSummaryObject* BuildSeasonPassRewardSummaryObject(SceneObject& parent, const std::string& name) {
    SceneObject& root = Root(parent, name, {300, 60});
    auto& view = *root.AddComponent<SeasonPassRewardSummaryObject>();
    view.background = AddGradient(root, "background");
    view.border = AddGradient(root, "border");
    // The seven containers take the same first fifth of the row, 60 of 300 units. They can overlap
    // because the view activates at most the one that matches the reward type.
    const auto container = [&](const char* containerName) {
        SceneObject& part = Part(root, containerName, {0, 0}, {0.2F, 1});
        part.AddComponent<Image>();
        return engine::Handle<SceneObject>(&part);
    };
    view.cashContainer = container("cashContainer");
    view.coinsContainer = container("coinsContainer");
    view.boostersContainer = container("boostersContainer");
    view.matchCardsContainer = container("matchCardsContainer");
    view.trainingCardsContainer = container("trainingCardsContainer");
    view.specialAbilityCardsContainer = container("specialAbilityCardsContainer");
    view.wheelSpinsContainer = container("wheelSpinsContainer");
    view.amountText = AddText(root, "amountText", {0.2F, 0}, {1, 1});
    return &view;
}

SeasonPassTierRewardContainer* BuildSeasonPassTierRewardContainer(SceneObject& parent, const std::string& name,
                                                                  const RewardContainerLayouts& layouts,
                                                                  const spin_wheel::RewardSpinnerSettings& wheel) {
    SceneObject& root = Root(parent, name, layouts.medium);
    // Adds one more size component to the same root on each call, four in total. They are
    // alternatives: the view disables all four and then enables the one for the reward's container
    // type.
    const auto layout = [&](Vector2 size) {
        auto* element = root.AddComponent<engine::LayoutSize>();
        element->SetPreferredWidth(size.x);
        element->SetPreferredHeight(size.y);
        return engine::Handle<engine::LayoutSize>(element);
    };
    auto& view = *root.AddComponent<SeasonPassTierRewardContainer>();
    view.layoutEmpty = layout(layouts.empty);
    view.layoutSmall = layout(layouts.small);
    view.layoutMedium = layout(layouts.medium);
    view.layoutLarge = layout(layouts.large);

    SceneObject& box = Part(root, "box", {0, 0}, {1, 1});
    box.AddComponent<Image>();
    view.fill = box.AddComponent<GradientEffect>();
    view.boxAnimator = root.AddComponent<engine::Animator>();
    // Anchored to a single point, which the view shifts vertically to suit the card template.
    // Resetting the cards destroys every child of this object, so nothing permanent may be placed
    // under it.
    SceneObject& content = Part(root, "contentRoot", {0.5F, 1}, {0.5F, 1});
    view.contentRoot = &LayoutRect::On(content);
    view.rewardSpinner = spin_wheel::BuildRewardSpinner(root, "rewardSpinner", wheel);
    SceneObject& amount = Part(root, "cardAmountWrapper", {0.6F, 0.8F}, {1, 1});
    amount.AddComponent<Image>();
    view.cardAmountWrapper = &amount;
    view.cardAmountText = AddText(amount, "cardAmountText");
    view.lockIcon = AddImage(root, "lockIcon", {0.4F, 0.4F}, {0.6F, 0.6F});
    view.claimedIcon = AddImage(root, "claimedIcon", {0.4F, 0.4F}, {0.6F, 0.6F});

    SceneObject& claimBackdrop = Part(root, "claimBackdropObject", {0, 0}, {1, 0.25F});
    claimBackdrop.AddComponent<Image>();
    view.claimBackdropObject = &claimBackdrop;
    SceneObject& shine = Part(root, "claimShineObject", {0, 0}, {1, 1});
    shine.AddComponent<Image>();
    view.claimShineObject = &shine;
    auto* button = toolkit::buttons::BuildGenericRoundedButton(root, "claimButton", "");
    // Stretched over the whole box with a zero size delta, so a click anywhere on the box reaches
    // the claim button, whatever layout is active.
    LayoutRect::On(button->Object()).SetAnchors({0, 0}, {1, 1});
    LayoutRect::On(button->Object()).SetSizeDelta({0, 0});
    view.claimButton = button;
    SceneObject& claimIcon = Part(button->Object(), "claimIconObject", {0, 0}, {0.25F, 0.25F});
    claimIcon.AddComponent<Image>();
    view.claimIconObject = &claimIcon;
    view.claimText = AddText(button->Object(), "claimText", {0.25F, 0}, {1, 0.25F});
    return &view;
}

SeasonPassTier* BuildSeasonPassTier(SceneObject& parent, const std::string& name,
                                    const RewardContainerLayouts& layouts,
                                    const spin_wheel::RewardSpinnerSettings& wheel) {
    // The row is as high as the largest box, 300 with the default layouts, so switching a box to
    // another size does not outgrow it.
    SceneObject& root = Root(parent, name, {600, layouts.large.y});
    auto& view = *root.AddComponent<SeasonPassTier>();
    view.fadeBackground = AddImage(root, "fadeBackground");
    view.leftContainer = BuildSeasonPassTierRewardContainer(root, "leftContainer", layouts, wheel);
    // Point anchors at 0.2 and 0.8 place the boxes at 120 and 480 of the 600 wide row, and each
    // box keeps its own size.
    LayoutRect::On(view.leftContainer->Object()).SetAnchors({0.2F, 0.5F}, {0.2F, 0.5F});
    view.levelBadge = BuildSeasonPassTierLevel(root, "levelBadge");
    view.rightContainer = BuildSeasonPassTierRewardContainer(root, "rightContainer", layouts, wheel);
    LayoutRect::On(view.rightContainer->Object()).SetAnchors({0.8F, 0.5F}, {0.8F, 0.5F});
    return &view;
}

}  // namespace game::views::season_pass
