/*
 * Builds the whole reward popup in code instead of loading a layout. The root object carries the
 * canvas, the dialog, the shared references and the reward controllers, while each reward kind
 * gets its own page object under "Pages". A controller is tied to its page only through its
 * contentPage field, which the OK button later uses to find who should handle the click.
 * Everything is assembled while the root is inactive, and switching the root on is the last step.
 */
#include "game/screens/rewards_shop_inventory/reward_scene.h"

#include <string>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/rewards_shop_inventory/reward_data_controller_base.h"
#include "game/screens/rewards_shop_inventory/reward_scene_parts.h"
#include "game/screens/rewards_shop_inventory/trained_player_reward_data_controller.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_dialog.h"
#include "game/shell/popups/popup_panel.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/player/simple/skill_container.h"
#include "game/views/team/jersey/team_jersey.h"
#include "game/views/training/training_templates.h"

namespace game::screens::rewards {

namespace scene_parts {

using engine::LayoutRect;
using engine::SceneObject;

SceneObject& Filled(SceneObject& parent, const std::string& name) {
    SceneObject& object = parent.CreateChild(name);
    LayoutRect::On(object).FillParent();
    return object;
}

// Both anchors sit at the parent's centre, so x and y are offsets from that centre, and width and
// height don't follow the parent's size.
SceneObject& Placed(SceneObject& parent, const std::string& name, float x, float y, float width, float height) {
    SceneObject& object = parent.CreateChild(name);
    LayoutRect& rect = LayoutRect::On(object);
    rect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    rect.SetAnchoredPosition({x, y});
    rect.SetSizeDelta({width, height});
    return object;
}

// The label box is a fixed 200 by 24 whatever the parent's size. Inside the 60-wide "Skill" object
// it is wider than its parent, and centring the text keeps the number in the middle all the same.
engine::TextLabel& Text(SceneObject& parent, const std::string& name, float x, float y) {
    auto& text = *Placed(parent, name, x, y, 200.0F, 24.0F).AddComponent<engine::TextLabel>();
    text.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    return text;
}

engine::Image& Picture(SceneObject& parent, const std::string& name) {
    return *Filled(parent, name).AddComponent<engine::Image>();
}

// Builds the card from nested objects and wires each part into the component that uses it: images
// into the jersey, jersey into the player view, view into the card. The card is 160 high, so the
// name at -60 and the skill badge at 60 both lie within its 80 units either side of the centre.
views::player::PlayerEmblem& BuildCard(SceneObject& page) {
    SceneObject& at = Placed(page, "PlayerEmblem", 0.0F, -120.0F, 120.0F, 160.0F);
    auto& card = *at.AddComponent<views::player::PlayerEmblem>();
    SceneObject& playerObject = Filled(at, "Player");
    auto& view = *playerObject.AddComponent<views::player::SimplePlayer>();
    SceneObject& shirtObject = Filled(playerObject, "Shirt");
    auto& shirt = *shirtObject.AddComponent<views::team::TeamJersey>();
    shirt.kitImage = Picture(shirtObject, "Kit");
    shirt.mannequinImage = Picture(shirtObject, "Mannequin");
    shirt.externalImage = Picture(shirtObject, "External");
    view.teamJersey = shirt;
    card.simplePlayer = view;
    SceneObject& skillObject = Placed(at, "Skill", 0.0F, 60.0F, 60.0F, 24.0F);
    auto& skill = *skillObject.AddComponent<views::player::SkillContainer>();
    skill.averageSkillText = Text(skillObject, "Number", 0.0F, 0.0F);
    skill.averageSkillProgressFillImages.emplace_back(Picture(skillObject, "Fill"));
    card.skillContainer = skill;
    card.nameText = Text(at, "Name", 0.0F, -60.0F);
    return card;
}

}  // namespace scene_parts

using namespace scene_parts;

namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;

// The pages of every reward controller, in the order of their kinds.
constexpr const char* kPageNames[] = {
    "NewAcademyPlayerPage",          "TeamAverageSkillValuePage", "ArenaUpgradePage",
    "FacilityUpgradePage",           "TransferCompletedPage",     "ChallengeFinishedPage",
    "PlayerSpecialAbilityClaimPage", "IncreasedSkillsPage",       "TrainedPlayerPage",
};

// The controller goes on the root, not on the page, because the OK handler searches the root's
// components. Setting contentPage is what makes that search match this page.
void BuildTrainedPlayerPage(SceneObject& root, SceneObject& page, SceneObject& templates) {
    auto& controller = *root.AddComponent<TrainedPlayerRewardDataController>();
    controller.contentPage = page;
    // Behind the rest: a tap anywhere on the page.
    SceneObject& tapArea = Filled(page, "TapArea");
    tapArea.AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 0.0F});
    // The callback holds a handle rather than a reference, so a tap arriving after the controller
    // is gone does nothing.
    tapArea.AddComponent<engine::Button>()->OnClick().Add(
        controller, [self = Handle<TrainedPlayerRewardDataController>(controller)] {
            if (auto* live = self.Get()) live->InterruptAnimation();
        });
    // Index 0 puts the tap area before its siblings, so the card, the name and the OK button,
    // which is added after this function returns, stay in front of it.
    tapArea.SetIndexInParent(0);
    controller.playerEmblem = BuildCard(page);
    controller.playerNameText = Text(page, "PlayerNameText", 0.0F, -20.0F);
    SceneObject& effects = Filled(page, "LevelUpEffects");
    for (int index = 0; index < 2; ++index) {
        SceneObject& effect = Filled(effects, "Effect" + std::to_string(index));
        // Effects start hidden, and the controller's list keeps them in creation order: Effect0,
        // then Effect1.
        effect.SetActive(false);
        controller.levelUpEffects.emplace_back(effect);
    }
    controller.animator = *page.AddComponent<engine::Animator>();
    SceneObject& bars = Placed(page, "SkillBars", 0.0F, 100.0F, 300.0F, 200.0F);
    views::training::SkillIncreaseBarStyle style;
    style.minimumBarValue = 10;
    style.skillNormal = engine::Color::FromBytes(0x11, 0x87, 0x74);
    style.skillNormalBackground = engine::Color::FromBytes(0x20, 0x20, 0x20);
    style.skillNormalText = engine::Color{1.0F, 1.0F, 1.0F, 1.0F};
    style.skillMaxed = engine::Color::FromBytes(0xF9, 0xB2, 0x2C);
    style.skillMaxedBackground = engine::Color::FromBytes(0x40, 0x30, 0x10);
    style.skillMaxedText = engine::Color{0.0F, 0.0F, 0.0F, 1.0F};
    // The template bar lives under the inactive "Templates" object, so it stays hidden itself;
    // "SkillBars" is the container handed to the pool. The style has to be filled in before this
    // call.
    auto& bar = views::training::BuildTrainingSkillIncreaseBar(templates, "SkillBarTemplate", style);
    controller.upgradedSkillsObjectPool =
        toolkit::pools::ObjectPool(&bar.Object(), &bars, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
}

}  // namespace

void BuildRewardScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controllers wake once their settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(REWARD_POPUP_SORT_ORDER);
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>()->keepSceneUnderActive = true;
    auto& references = *root.AddComponent<GenericRewardReferences>();
    auto& panel = *root.AddComponent<shell::popups::PopupPanel>();
    auto& dialog = *root.AddComponent<shell::popups::PopupDialog>();
    dialog.panel = panel;
    references.popupDialog = dialog;

    // Created as the root's first child, ahead of the particles and pages, so it lies behind them.
    // Black at 0.6 alpha dims what is underneath without hiding it.
    SceneObject& background = Filled(root, "BackgroundButton");
    background.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.6F});
    dialog.backgroundButton = *background.AddComponent<engine::Button>();

    SceneObject& particles = Filled(root, "ParticleRoot");
    particles.SetActive(false);
    references.particleRoot = particles;

    SceneObject& pagesObject = Placed(root, "Pages", 0.0F, 0.0F, 360.0F, 560.0F);
    auto& pages = *pagesObject.AddComponent<shell::pages::ContentPageRoot>();
    references.contentPageRoot = pages;
    // This page has no controller and no OK button. It is created before the loop, so the named
    // pages follow it: "TrainedPlayerPage", at index 8 in kPageNames, is child 9 here.
    Filled(pagesObject, "EmptyPage");

    SceneObject& templates = root.CreateChild("Templates");
    // Stays inactive even after the root is switched on, so templates never appear as live
    // content.
    templates.SetActive(false);
    for (const char* name : kPageNames) {
        SceneObject& page = Filled(pagesObject, name);
        page.AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 1.0F});
        // Wrapping the name in std::string compares the text; comparing two const char* values
        // would compare addresses.
        if (std::string(name) == "TrainedPlayerPage") {
            BuildTrainedPlayerPage(root, page, templates);
        } else {
            BuildEventOrSkillPage(name, root, page, templates);
        }
        toolkit::buttons::PressReleasableAnimatedButton* ok =
            toolkit::buttons::BuildGenericRoundedButton(page, "OkButton", "general/ok");
        LayoutRect& okRect = LayoutRect::On(ok->Object());
        // Anchored to the middle of the page's bottom edge, so the button keeps its 40-unit offset
        // from that edge if the page height changes.
        okRect.SetAnchors({0.5F, 0.0F}, {0.5F, 0.0F});
        okRect.SetAnchoredPosition({0.0F, 40.0F});
        okRect.SetSizeDelta({160.0F, 48.0F});
        // The controller is looked up at click time through handles, so nothing here depends on
        // which controllers the page builders added. If the root is already gone, the click is
        // ignored.
        ok->buttonCallback.Add(root, [rootHandle = Handle<SceneObject>(root), pageHandle = Handle<SceneObject>(page)] {
            SceneObject* live = rootHandle.Get();
            if (live == nullptr) return;
            // The page's own controller answers; a page without one closes the popup alike.
            RewardDataControllerBase* owner = nullptr;
            live->ForEachComponent<RewardDataControllerBase>([&](RewardDataControllerBase& controller) {
                if (controller.contentPage.Get() == pageHandle.Get()) owner = &controller;
            });
            // A matching controller takes the click first; the dialog is only the fallback,
            // reached as if the background had been tapped. With neither present, nothing happens.
            if (owner != nullptr) {
                owner->OkButtonClicked();
            } else if (auto* dialogs = live->GetComponent<shell::popups::PopupDialog>()) {
                dialogs->BackgroundClicked();
            }
        });
    }
    // Must stay last: waking the controllers earlier would let them run before their pages, texts
    // and pools are assigned.
    root.SetActive(true);
}

}  // namespace game::screens::rewards
