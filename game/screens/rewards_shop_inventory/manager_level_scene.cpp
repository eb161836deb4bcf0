/*
 * Builds the manager level screen's object tree in code and stores a handle to each part the
 * controller works with in the controller's fields. The builders run in turn under an inactive
 * root, which is activated last. Each one creates its own region or the templates, and only the
 * track's scroll view is passed from one builder to another. Header, next-tier strip and track
 * share the root's height as anchor bands, so a changed border in one has to be matched in its
 * neighbour.
 */
#include "game/screens/rewards_shop_inventory/manager_level_scene.h"

#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/widgets/button.h"
#include "engine/widgets/easing_curve.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/rewards_shop_inventory/manager_level_data_controller.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/scene_building/scene_building.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/toolkit/styling/color_styler.h"
#include "game/views/manager_level/manager_level_templates.h"

namespace game::screens::rewards {
namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using toolkit::scene_building::Area;
using toolkit::scene_building::Fill;
using toolkit::scene_building::Sized;
using toolkit::scene_building::Text;

// Starting colours. kHeader and kNextTier fill images that are handed to the controller or its
// styler for tier colours, so they stay visible while no tier has been applied.
constexpr engine::Color kBackground{0.06F, 0.1F, 0.16F, 1.0F};
constexpr engine::Color kHeader{0.1F, 0.16F, 0.24F, 1.0F};
constexpr engine::Color kBar{1.0F, 0.8F, 0.31F, 1.0F};
constexpr engine::Color kNextTier{0.2F, 0.3F, 0.4F, 0.8F};
constexpr float kBarWidth = 24.0F;
constexpr float kDescriptionSeconds = 0.25F;
constexpr float kMissionPanelSeconds = 0.3F;

// Takes the top tenth of the root, directly above the next-tier strip that ends at 0.9.
void BuildHeader(SceneObject& root, ManagerLevelDataController& controller) {
    SceneObject& header = Area(root, "Header", {0.0F, 0.9F}, {1.0F, 1.0F});
    engine::Image* background = Fill(header, kHeader);
    controller.currentExperienceText = *Text(header, "currentExperienceText", {0.3F, 0.1F}, {0.7F, 0.9F}, 28.0F);
    SceneObject& position = Sized(header, "experienceCounterPosition", {40.0F, 40.0F});
    LayoutRect::On(position).SetAnchors({0.2F, 0.5F}, {0.2F, 0.5F});
    controller.transformOfExperienceCounterPosition = position;
    SceneObject& image = Sized(header, "experienceCounterImage", {40.0F, 40.0F});
    Fill(image, kBar);
    controller.transformOfExperienceCouterImage = image;
    // The styler reaches the header's background only through primaryImages, and the controller
    // reaches the styler only through colorStylers; without either link the header would keep
    // kHeader.
    auto& styler = *header.AddComponent<toolkit::styling::ColorStyler>();
    styler.primaryImages.emplace_back(*background);
    controller.colorStylers.emplace_back(styler);
}

// Fills the root from the bottom up to 0.82 and returns the scroll view, which the mission panel
// is built with. The clip rect sits on the track itself, so it covers the content and the progress
// bar alike.
toolkit::scroll::ScrollView& BuildTrack(SceneObject& root, ManagerLevelDataController& controller) {
    SceneObject& track = Area(root, "Track", {0.0F, 0.0F}, {1.0F, 0.82F});
    track.AddComponent<engine::ClipRect>();
    SceneObject& content = track.CreateChild("Content");
    LayoutRect& contentRect = LayoutRect::On(content);
    // Stretched across the full width and pinned by its pivot to the top edge, so added height
    // extends the content downwards and the first row stays at the top.
    contentRect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    contentRect.SetPivot({0.5F, 1.0F});
    contentRect.SetSizeDelta({0.0F, 0.0F});
    content.AddComponent<engine::VerticalStack>();
    auto& view = *track.AddComponent<toolkit::scroll::ScrollView>();
    view.content = contentRect;
    view.horizontal = false;
    view.vertical = true;
    auto& target = *track.AddComponent<toolkit::scroll::VKDTargetScroll>();
    target.scrollView = view;
    controller.scroll = target;

    // Created before Unlocks, so the big widget is the first child of the content's vertical stack
    // and the small ones follow it.
    controller.unlockBig = views::manager_level::BuildUnlockContentBig(content, "unlockBig");
    SceneObject& unlocks = content.CreateChild("Unlocks");
    LayoutRect::On(unlocks);
    unlocks.AddComponent<engine::VerticalStack>();
    controller.unlockSmallParent = unlocks;

    // The bar climbs from the bottom of its area; its height is the progress.
    SceneObject& barArea = Area(track, "ProgressBar", {0.05F, 0.0F}, {0.05F, 1.0F});
    // The bar is a child of the track's own area, not of the scrolled content, so scrolling the
    // content does not carry it along.
    SceneObject& bar = barArea.CreateChild("scrollBlock");
    LayoutRect& barRect = LayoutRect::On(bar);
    // Both anchors coincide, so the size delta is the bar's actual size: 24 wide and 0 high, which
    // shows nothing until a height is set. With the pivot on the bottom edge, a larger height
    // moves only the top edge.
    barRect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    barRect.SetPivot({0.5F, 0.0F});
    barRect.SetSizeDelta({kBarWidth, 0.0F});
    Fill(bar, kBar);
    controller.scrollBlock = bar;
    return view;
}

void BuildNextTier(SceneObject& root, ManagerLevelDataController& controller) {
    SceneObject& next = Area(root, "NextTier", {0.0F, 0.82F}, {1.0F, 0.9F});
    SceneObject& primary = Area(next, "nextLevelPrimary", {0.0F, 0.0F}, {1.0F, 1.0F});
    controller.nextLevelImagesWithPrimaryColor.emplace_back(*Fill(primary, kNextTier));
    SceneObject& secondary = Area(next, "nextLevelSecondary", {0.0F, 0.0F}, {0.2F, 1.0F});
    controller.nextLevelImagesWithSecondaryColor.emplace_back(*Fill(secondary, kNextTier));
    // Hangs below the strip by half its height. The strip spans 0.82 to 0.9 of the root, so the
    // fade covers 0.78 to 0.82, over the upper edge of the track.
    SceneObject& fade = Area(next, "nextLevelFadeout", {0.0F, -0.5F}, {1.0F, 0.0F});
    Fill(fade, {1.0F, 1.0F, 1.0F, 1.0F});
    auto& gradient = *fade.AddComponent<toolkit::gradient::GradientEffect>();
    // Both ends are white and differ only in alpha, from opaque to fully transparent.
    gradient.SetColor1({1.0F, 1.0F, 1.0F, 1.0F});
    gradient.SetColor2({1.0F, 1.0F, 1.0F, 0.0F});
    controller.grandientNextLevelFadeout.emplace_back(gradient);
    controller.nextLevelsText = *Text(next, "nextLevelsText", {0.25F, 0.1F}, {0.95F, 0.9F}, 24.0F);
}

// Needs the track's scroll view, so it has to run after BuildTrack. The panel starts with the
// controller's mission parent and tutorial target unset; each is filled only if the panel has a
// list or an arrow.
void BuildMissions(SceneObject& root, ManagerLevelDataController& controller, toolkit::scroll::ScrollView& track) {
    views::manager_level::MissionRoot& panel = views::manager_level::BuildMissionRoot(
        root, "missionRoot", kMissionPanelSeconds, engine::EasingCurve::EaseInOut(), &track);
    controller.missionRoot = panel;
    if (toolkit::scroll::ScrollView* list = panel.scrollRect.Get()) {
        // Cards and category headers belong under the list's content, not the list itself, so a
        // panel that has a list must also have its content set.
        controller.missionParent = list->content.Get()->Object();
    }
    if (toolkit::shapes::MirrorEffect* arrow = panel.arrow.Get()) {
        SceneObject& arrowObject = arrow->Object();
        auto& toggle = *arrowObject.AddComponent<engine::Button>();
        // The click handler keeps a handle instead of a reference, so a click that comes after the
        // panel is gone does nothing.
        toggle.OnClick().Add([handle = Handle<views::manager_level::MissionRoot>(panel)] {
            if (auto* live = handle.Get()) live->ToggleOpen();
        });
        controller.tutorialMissionTarget = arrowObject;
    }
}

void BuildTemplates(SceneObject& root, ManagerLevelDataController& controller) {
    SceneObject& templates = root.CreateChild("Templates");
    // Switched off before any child is added, so the templates never become active in the
    // hierarchy; copies have to be placed under another parent to show.
    templates.SetActive(false);
    controller.unlockSmallTemplate =
        views::manager_level::BuildUnlockContent(templates, "unlockSmall", kDescriptionSeconds,
                                                 engine::EasingCurve::EaseInOut())
            .Object();
    controller.missionCategoryTemplate =
        views::manager_level::BuildMissionTypeContainer(templates, "missionCategory").Object();
    controller.missionTemplate = views::manager_level::BuildMissionCard(templates, "mission").Object();
    // Half a row wide. The controller gets only this header, and the reward container is reached
    // as its child.
    SceneObject& header = Sized(templates, "popupHeader", {views::manager_level::ROW_WIDTH / 2, 420.0F});
    views::manager_level::BuildTrackRewardContainer(header, "rewardContainer", kDescriptionSeconds,
                                                    engine::EasingCurve::EaseInOut());
    controller.popupTemplate = header;
    // This template and the next hold no widgets, only a size: a full row's width with the big or
    // the small level height.
    controller.templateManagerUnlockableBig =
        Sized(templates, "unlockableBig",
              {views::manager_level::ROW_WIDTH, views::manager_level::ManagerLevelUnlockContent::BigHeight});
    controller.templateManagerUnlockableSmall =
        Sized(templates, "unlockableSmall",
              {views::manager_level::ROW_WIDTH, views::manager_level::ManagerLevelUnlockContent::SmallHeight});
}

}  // namespace

// Expects to be called once per scene, as each call creates another Root with its own controller.
void BuildManagerLevelScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its fields are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& controller = *root.AddComponent<ManagerLevelDataController>();
    controller.backgroundImage = *Fill(root, kBackground);

    BuildHeader(root, controller);
    toolkit::scroll::ScrollView& track = BuildTrack(root, controller);
    BuildNextTier(root, controller);
    BuildMissions(root, controller, track);
    BuildTemplates(root, controller);
    // Has to stay last: activating earlier would wake the controller while handles set by the
    // remaining builders are still empty.
    root.SetActive(true);
}

}  // namespace game::screens::rewards
