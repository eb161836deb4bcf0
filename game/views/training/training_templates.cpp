/*
 * Builds the training views' templates in code, as trees of scene objects with their view
 * components already wired. A builder creates a root under the parent, adds the view component to
 * it, copies the style values into its fields, and then creates the parts and stores them in the
 * matching fields. The small helpers at the top place the parts by anchors, so a layout is written
 * as fractions of the parent object. Nothing is filled with player data here. A part's name and
 * its place in the tree form the path by which it is found, so renaming or moving one affects
 * whoever looks it up.
 */
#include "game/views/training/training_templates.h"

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace game::views::training {

namespace {

using engine::Image;
using engine::SceneObject;
using engine::TextLabel;
using engine::Vector2;

// Units of text size shared by the labels; the improvement spinner takes twice this, 48.
constexpr float FONT_SIZE = 24.0F;

// Creates a child that spans the anchors `min` to `max`, given as fractions of the parent from its
// lower left corner. The zero size delta adds nothing to that span, so the part follows the
// parent's size. In a 600 by 60 parent, {0.8, 0.5} to {1.0, 1.0} gives a part of 120 by 30.
SceneObject& Part(SceneObject& parent, const char* name, Vector2 min, Vector2 max) {
    SceneObject& part = parent.CreateChild(name);
    auto& rect = engine::LayoutRect::On(part);
    rect.SetAnchors(min, max);
    rect.SetSizeDelta({0.0F, 0.0F});
    return part;
}

Image& AddImage(SceneObject& parent, const char* name, Vector2 min, Vector2 max) {
    Image& image = *Part(parent, name, min, max).AddComponent<Image>();
    // Images made here are decoration: they must not take presses meant for a button that shares
    // their area, as in the player slot and the list item.
    image.SetHitTarget(false);
    return image;
}

TextLabel& AddText(SceneObject& parent, const char* name, Vector2 min, Vector2 max) {
    TextLabel& text = *Part(parent, name, min, max).AddComponent<TextLabel>();
    text.SetFontSize(FONT_SIZE);
    text.SetWrapping(false);
    // Rich text has to be on for sprite tags, such as the stars written before a skill value, to
    // show as sprites and not as literal text.
    text.SetRichText(true);
    text.SetHitTarget(false);
    return text;
}

// A slider from 0 to 100 with its fill.
engine::Slider& AddSlider(SceneObject& parent, const char* name, Vector2 min, Vector2 max) {
    SceneObject& object = Part(parent, name, min, max);
    auto& slider = *object.AddComponent<engine::Slider>();
    slider.SetMaxValue(100.0F);
    // The fill is a child spanning the whole slider object, and the slider is handed its rectangle
    // to drive. It is reachable as "fill" below the slider's own name.
    slider.SetFillRect(&engine::LayoutRect::On(AddImage(object, "fill", {0.0F, 0.0F}, {1.0F, 1.0F}).Object()));
    return slider;
}

// The button and its background image sit on the same object, so the pressed area and the image
// share one rectangle.
toolkit::buttons::PressReleasableAnimatedButton& AddButton(SceneObject& parent, const char* name, Vector2 min,
                                                           Vector2 max) {
    SceneObject& object = Part(parent, name, min, max);
    auto& button = *object.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    // Added directly, not through AddImage, which would create a child object and turn the hit
    // target off.
    Image& background = *object.AddComponent<Image>();
    button.background = background;
    return button;
}

}  // namespace

// Lays out one skill row from top to bottom: the header and value texts, the double bar, and the
// thin level bar. At the root's height of 60 the texts take 30 to 60, the double bar 12 to 27 and
// the level bar 0 to 9, which leaves gaps of 3 between them.
TrainingModifiedSkill& BuildTrainingModifiedSkill(SceneObject& parent, const std::string& name,
                                                  const SkillRowStyle& style) {
    SceneObject& root = parent.CreateChild(name);
    engine::LayoutRect::On(root).SetSizeDelta({600.0F, 60.0F});
    auto& row = *root.AddComponent<TrainingModifiedSkill>();
    row.animationSpeedModifier = style.animationSpeedModifier;
    row.minimumBarValue = style.minimumBarValue;
    row.skillNormal = style.skillNormal;
    row.skillMaxed = style.skillMaxed;
    row.skillHeaderText = AddText(root, "skillHeaderText", {0.0F, 0.5F}, {0.8F, 1.0F});
    row.skillValueText = AddText(root, "skillValueText", {0.8F, 0.5F}, {1.0F, 1.0F});
    // One object carries both the double bar and its slider. AddSlider doesn't fit here, because
    // it would put the slider on a child of its own and name the fill "fill", while the row also
    // needs that fill as its skillBarFillImage.
    SceneObject& bar = Part(root, "skillBar", {0.0F, 0.2F}, {1.0F, 0.45F});
    auto& doubleBar = *bar.AddComponent<toolkit::progress::ProgressBarDouble>();
    doubleBar.secondaryFill = AddImage(bar, "secondaryFill", {0.0F, 0.0F}, {1.0F, 1.0F});
    auto& slider = *bar.AddComponent<engine::Slider>();
    slider.SetMaxValue(100.0F);
    Image& fill = AddImage(bar, "skillBarFillImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    slider.SetFillRect(&engine::LayoutRect::On(fill.Object()));
    // The double bar works through this slider, so both its fills must be children of the same bar
    // object to line up.
    doubleBar.slider = slider;
    row.skillBar = doubleBar;
    row.skillBarFillImage = fill;
    Image& failed = AddImage(bar, "trainingFailedFillImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    // White with zero alpha: the object stays active but can't be seen until something raises its
    // alpha.
    failed.SetColor({1.0F, 1.0F, 1.0F, 0.0F});
    row.trainingFailedFillImage = failed;
    row.skillLevelProgressBar = AddSlider(root, "skillLevelProgressBar", {0.0F, 0.0F}, {1.0F, 0.15F});
    return row;
}

// Builds a player's block: a header over the top quarter and the area for skill rows below it. At
// 400 high that is 100 for the header and 300 for the content, enough for five rows of 60 without
// spacing. `animationSpeedModifier` goes to the block itself, while the row template takes its own
// from `rowStyle`.
TrainingPlayerSkillChanges& BuildTrainingPlayerSkillChanges(SceneObject& parent, const std::string& name,
                                                            float animationSpeedModifier, const SkillRowStyle& rowStyle) {
    SceneObject& root = parent.CreateChild(name);
    engine::LayoutRect::On(root).SetSizeDelta({600.0F, 400.0F});
    auto& block = *root.AddComponent<TrainingPlayerSkillChanges>();
    block.animationSpeedModifier = animationSpeedModifier;
    block.backgroundImage = AddImage(root, "backgroundImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    block.backgroundImageIncreased = AddImage(root, "backgroundImageIncreased", {0.0F, 0.0F}, {1.0F, 1.0F});
    SceneObject& header = Part(root, "headerFadeGroup", {0.0F, 0.75F}, {1.0F, 1.0F});
    block.headerFadeGroup = *header.AddComponent<engine::GroupVisibility>();
    block.trainingTypeImage = AddImage(header, "trainingTypeImage", {0.0F, 0.5F}, {0.15F, 1.0F});
    block.trainingCardTypeText = AddText(header, "trainingCardTypeText", {0.15F, 0.75F}, {0.6F, 1.0F});
    block.trainingTypeText = AddText(header, "trainingTypeText", {0.15F, 0.5F}, {0.6F, 0.75F});
    block.playerNumberText = AddText(header, "playerNumberText", {0.0F, 0.0F}, {0.1F, 0.5F});
    block.playerNameText = AddText(header, "playerNameText", {0.1F, 0.0F}, {0.5F, 0.5F});
    block.playerPositionText = AddText(header, "playerPositionText", {0.5F, 0.0F}, {0.7F, 0.5F});
    block.playerOverallText = AddText(header, "playerOverallText", {0.7F, 0.0F}, {1.0F, 0.5F});
    block.averageSkillProgressBar = AddSlider(header, "averageSkillProgressBar", {0.7F, 0.0F}, {1.0F, 0.1F});
    // Covers exactly the same area as headerFadeGroup, so the two are meant to be faded against
    // each other by their opacities.
    SceneObject& scroll = Part(root, "textScrollFadeGroup", {0.0F, 0.75F}, {1.0F, 1.0F});
    auto& scrollGroup = *scroll.AddComponent<engine::GroupVisibility>();
    // Starts fully transparent, so that the header can be read until the improvement text is faded
    // in.
    scrollGroup.SetOpacity(0.0F);
    block.textScrollFadeGroup = scrollGroup;
    SceneObject& spinner = Part(scroll, "overallImprovementTextSpinner", {0.3F, 0.0F}, {0.7F, 1.0F});
    // The label goes on the spinner's own object, next to the spinner component added below, and
    // not on a child.
    TextLabel& spinnerText = *spinner.AddComponent<TextLabel>();
    spinnerText.SetFontSize(FONT_SIZE * 2.0F);
    block.overallImprovementTextSpinner = *spinner.AddComponent<toolkit::text_spinner::VKDTextSpinner>();
    SceneObject& content = Part(root, "skillChangeContentRoot", {0.0F, 0.0F}, {1.0F, 0.75F});
    block.skillChangeContentRoot = content;
    // The template hangs under the root and not under skillChangeContentRoot, so the content root
    // starts without children and holds no row that stands for no skill.
    TrainingModifiedSkill& row = BuildTrainingModifiedSkill(root, "modifiedSkillTemplate", rowStyle);
    // Inactive, so the template doesn't show as a row itself. The field keeps the scene object,
    // not the row component.
    row.Object().SetActive(false);
    block.modifiedSkillTemplate = row.Object();
    return block;
}

// Builds a line of three texts above a layered track. The background, potential, increase and
// primary layers all span the full track and are created in that order, so their sibling order is
// fixed here; keep it when adding a layer.
TrainingSkillIncreaseBar& BuildTrainingSkillIncreaseBar(SceneObject& parent, const std::string& name,
                                                        const SkillIncreaseBarStyle& style) {
    SceneObject& root = parent.CreateChild(name);
    engine::LayoutRect::On(root).SetSizeDelta({600.0F, 50.0F});
    auto& bar = *root.AddComponent<TrainingSkillIncreaseBar>();
    bar.minimumBarValue = style.minimumBarValue;
    bar.skillNormal = style.skillNormal;
    bar.skillNormalBackground = style.skillNormalBackground;
    bar.skillNormalText = style.skillNormalText;
    bar.skillMaxed = style.skillMaxed;
    bar.skillMaxedBackground = style.skillMaxedBackground;
    bar.skillMaxedText = style.skillMaxedText;
    bar.skillNameText = AddText(root, "skillNameText", {0.0F, 0.5F}, {0.6F, 1.0F});
    bar.valueText = AddText(root, "valueText", {0.6F, 0.5F}, {0.8F, 1.0F});
    bar.increaseText = AddText(root, "increaseText", {0.8F, 0.5F}, {1.0F, 1.0F});
    SceneObject& track = Part(root, "bar", {0.0F, 0.0F}, {1.0F, 0.4F});
    bar.barBackgroundImage = AddImage(track, "barBackgroundImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    bar.potentialBarImage = AddImage(track, "potentialBarImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    Image& increase = AddImage(track, "increaseBarImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    bar.increaseBarImage = increase;
    // A child of the increase image and not of the track, so it moves, resizes and hides together
    // with that image.
    bar.increaseBarFillImage = AddImage(increase.Object(), "increaseBarFillImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    // The slider gets an object of its own, so that moving its fill leaves the other layers of the
    // track alone. The fill image is kept as a separate field because the view needs it as well as
    // the slider.
    SceneObject& primary = Part(track, "primaryBar", {0.0F, 0.0F}, {1.0F, 1.0F});
    auto& slider = *primary.AddComponent<engine::Slider>();
    slider.SetMaxValue(100.0F);
    Image& fill = AddImage(primary, "primaryBarFillImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    slider.SetFillRect(&engine::LayoutRect::On(fill.Object()));
    bar.primaryBar = slider;
    bar.primaryBarFillImage = fill;
    return bar;
}

// Four columns over the full height. At a width of 600 they are 180, 180, 120 and 120 wide. It
// takes no style, as the item has no colours or limits to set here.
TrainingLogItem& BuildTrainingLogItem(SceneObject& parent, const std::string& name) {
    SceneObject& root = parent.CreateChild(name);
    engine::LayoutRect::On(root).SetSizeDelta({600.0F, 50.0F});
    auto& item = *root.AddComponent<TrainingLogItem>();
    item.trainingTargetText = AddText(root, "trainingTargetText", {0.0F, 0.0F}, {0.3F, 1.0F});
    item.trainingTypeText = AddText(root, "trainingTypeText", {0.3F, 0.0F}, {0.6F, 1.0F});
    item.skillChangeText = AddText(root, "skillChangeText", {0.6F, 0.0F}, {0.8F, 1.0F});
    item.energyChangeText = AddText(root, "energyChangeText", {0.8F, 0.0F}, {1.0F, 1.0F});
    return item;
}

// Builds the card in two groups under the root: the visuals, which fade together, and the two
// buttons. The lowest fifth, 56 of the 280 units, is the strip for the info text.
IndividualTrainingPlayerSlot& BuildIndividualTrainingPlayerSlot(SceneObject& parent, const std::string& name,
                                                                const IndividualSlotColors& colors) {
    SceneObject& root = parent.CreateChild(name);
    engine::LayoutRect::On(root).SetSizeDelta({200.0F, 280.0F});
    auto& slot = *root.AddComponent<IndividualTrainingPlayerSlot>();
    slot.normalBackgroundColor = colors.normalBackgroundColor;
    slot.lockedBackgroundColor = colors.lockedBackgroundColor;
    slot.completedBackgroundColor = colors.completedBackgroundColor;
    slot.assignedBottomBackgroundColor = colors.assignedBottomBackgroundColor;
    slot.normalBottomBackgroundColor = colors.normalBottomBackgroundColor;
    slot.assignedBottomTextColor = colors.assignedBottomTextColor;
    slot.normalBottomTextColor = colors.normalBottomTextColor;
    // The opacity of this group applies to what is below it. The buttons are created under the
    // root instead, so fading the card leaves them out.
    SceneObject& visuals = Part(root, "alphaVisualContainer", {0.0F, 0.0F}, {1.0F, 1.0F});
    slot.alphaVisualContainer = *visuals.AddComponent<engine::GroupVisibility>();
    // Both images go into one list, so the view can treat them alike, although the background
    // stops above the bottom strip and the frame covers the whole card.
    slot.backgroundImages = {AddImage(visuals, "backgroundImage", {0.0F, 0.2F}, {1.0F, 1.0F}),
                             AddImage(visuals, "frameImage", {0.0F, 0.0F}, {1.0F, 1.0F})};
    slot.outOfCardsBackgroundImage = AddImage(visuals, "outOfCardsBackgroundImage", {0.0F, 0.2F}, {1.0F, 1.0F}).Object();
    slot.playerEmblem = *Part(visuals, "playerEmblem", {0.1F, 0.3F}, {0.9F, 0.95F}).AddComponent<player::PlayerEmblem>();
    // The add and lock images share one rectangle, 80 by 84 on a 200 by 280 card, so they cover
    // each other if both are active. The fields hold the scene objects, which is what switching
    // them on and off needs.
    slot.addImage = AddImage(visuals, "addImage", {0.3F, 0.45F}, {0.7F, 0.75F}).Object();
    slot.lockImage = AddImage(visuals, "lockImage", {0.3F, 0.45F}, {0.7F, 0.75F}).Object();
    slot.unlockLevelText = AddText(visuals, "unlockLevelText", {0.0F, 0.3F}, {1.0F, 0.45F});
    slot.playerNameText = AddText(visuals, "playerNameText", {0.0F, 0.2F}, {1.0F, 0.3F});
    Image& bottom = AddImage(visuals, "bottomBackgroundImage", {0.0F, 0.0F}, {1.0F, 0.2F});
    slot.bottomBackgroundImage = bottom;
    slot.infoText = AddText(visuals, "infoText", {0.0F, 0.0F}, {1.0F, 0.2F});
    slot.overlayFadeImage = AddImage(visuals, "overlayFadeImage", {0.0F, 0.0F}, {1.0F, 1.0F}).Object();
    slot.checkImage = AddImage(visuals, "checkImage", {0.35F, 0.5F}, {0.65F, 0.7F}).Object();
    // The select button covers the whole card and the remove button its top right corner, 40 by
    // 42. They overlap there, so the remove button is created second to be the later sibling.
    slot.selectPlayerButton = AddButton(root, "selectPlayerButton", {0.0F, 0.0F}, {1.0F, 1.0F});
    slot.removeAssignedPlayerButton = AddButton(root, "removeAssignedPlayerButton", {0.8F, 0.85F}, {1.0F, 1.0F});
    return slot;
}

// Builds a list row with the name above the position and age on the left, and two full-height
// columns for skill and potential on the right. The row has two full-size images: `background`,
// kept in the item's field, and the one that AddButton puts on the button.
TrainablePlayerListItem& BuildTrainablePlayerListItem(SceneObject& parent, const std::string& name,
                                                      const RowColors& colors) {
    SceneObject& root = parent.CreateChild(name);
    engine::LayoutRect::On(root).SetSizeDelta({600.0F, 70.0F});
    auto& item = *root.AddComponent<TrainablePlayerListItem>();
    item.recommendedColor = colors.recommendedColor;
    item.normalColor = colors.normalColor;
    item.background = AddImage(root, "background", {0.0F, 0.0F}, {1.0F, 1.0F});
    item.nameAndNationalityText = AddText(root, "nameAndNationalityText", {0.0F, 0.5F}, {0.6F, 1.0F});
    item.positionText = AddText(root, "positionText", {0.0F, 0.0F}, {0.4F, 0.5F});
    item.ageText = AddText(root, "ageText", {0.4F, 0.0F}, {0.6F, 0.5F});
    item.skillValueText = AddText(root, "skillValueText", {0.6F, 0.0F}, {0.8F, 1.0F});
    item.potentialText = AddText(root, "potentialText", {0.8F, 0.0F}, {1.0F, 1.0F});
    item.button = AddButton(root, "button", {0.0F, 0.0F}, {1.0F, 1.0F});
    return item;
}

// Unlike the other builders this one sets no size on the root: the height belongs to the
// LayoutSize component. Both heights are only stored here, and neither is applied yet.
IndividualTrainingPlayerListSeparator& BuildIndividualTrainingPlayerListSeparator(SceneObject& parent,
                                                                                  const std::string& name,
                                                                                  std::int32_t normalHeight,
                                                                                  std::int32_t expandedHeight,
                                                                                  const RowColors& colors) {
    SceneObject& root = parent.CreateChild(name);
    auto& separator = *root.AddComponent<IndividualTrainingPlayerListSeparator>();
    separator.normalHeight = normalHeight;
    separator.expandedHeight = expandedHeight;
    separator.normalColor = colors.normalColor;
    separator.recommendedColor = colors.recommendedColor;
    separator.layoutElement = *root.AddComponent<engine::LayoutSize>();
    separator.background = AddImage(root, "background", {0.0F, 0.0F}, {1.0F, 1.0F});
    separator.labelText = AddText(root, "labelText", {0.0F, 0.0F}, {1.0F, 1.0F});
    return separator;
}

}  // namespace game::views::training
