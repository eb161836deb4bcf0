/*
 * Builds the object trees behind the manager-level views in code. Each Build function makes a
 * named root under the given parent, creates the child parts, stores them in the handles of the
 * root's view component and returns that component. The small helpers at the top make the parts,
 * and larger builders call smaller ones: an unlock row contains a badge and a reward container. No
 * player data enters here; the views receive it later through their own methods. The order of
 * steps matters most in the mission card, where scroll view, pages and pool must exist before they
 * are handed on.
 */
#include "game/views/manager_level/manager_level_templates.h"

#include <utility>

#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/vkd_scroll_conflict_manager.h"
#include "game/toolkit/shapes/mirror_effect.h"
#include "game/views/cards/card_templates.h"
#include "game/views/player/card/player_emblem.h"

namespace game::views::manager_level {

namespace {

using engine::Image;
using engine::SceneObject;
using engine::TextLabel;
using engine::Vector2;

// The base of the other helpers: the new child belongs to the scene under `parent`, and the
// returned reference is good only as long as the scene keeps that object.
SceneObject& Sized(SceneObject& parent, const std::string& name, Vector2 size) {
    SceneObject& object = parent.CreateChild(name);
    engine::LayoutRect::On(object).SetSizeDelta(size);
    return object;
}

Image& AddImage(SceneObject& parent, const std::string& name, Vector2 size) {
    return *Sized(parent, name, size).AddComponent<Image>();
}

TextLabel& AddText(SceneObject& parent, const std::string& name, Vector2 size) {
    return *Sized(parent, name, size).AddComponent<TextLabel>();
}

// Like AddImage, but returns the object instead of its Image, for view fields that hold a
// SceneObject handle so that the view can show or hide the part as a whole.
SceneObject& AddObject(SceneObject& parent, const std::string& name, Vector2 size) {
    SceneObject& object = Sized(parent, name, size);
    object.AddComponent<Image>();
    return object;
}

// A scroll view named `name` of `size` whose content stacks along `axis`.
toolkit::scroll::ScrollView& AddScroll(SceneObject& parent, const std::string& name, Vector2 size,
                                       engine::LayoutAxis axis) {
    // One flag picks the stack type, the content's anchors and the scroll direction together. They
    // have to agree, or the content would grow along an axis that the view doesn't scroll.
    const bool vertical = axis == engine::LayoutAxis::VERTICAL;
    SceneObject& viewport = Sized(parent, name, size);
    viewport.AddComponent<Image>();
    viewport.AddComponent<engine::ClipRect>();
    // The pages go under this child and not under the viewport itself, so that the content can
    // move while the viewport's clip rect stays in place.
    SceneObject& content = viewport.CreateChild("Content");
    engine::LayoutRect& rect = engine::LayoutRect::On(content);
    if (vertical) {
        content.AddComponent<engine::VerticalStack>();
        // The anchors span the viewport's width (x from 0 to 1) and share the edge y = 1. With the
        // pivot on that same edge, the content keeps its start there and extends away from it as
        // rows are added.
        rect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
        rect.SetPivot({0.0F, 1.0F});
    } else {
        content.AddComponent<engine::HorizontalStack>();
        // The same idea turned sideways: the anchors span the height and share the edge x = 0, and
        // pivot x = 0 makes added pages extend the content away from that edge.
        rect.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
        rect.SetPivot({0.0F, 0.5F});
    }
    // Along the stretched axis a zero delta means exactly the viewport's extent; along the scroll
    // axis the content starts with no length of its own.
    rect.SetSizeDelta({0.0F, 0.0F});
    auto* view = viewport.AddComponent<toolkit::scroll::ScrollView>();
    view->content = rect;
    view->horizontal = !vertical;
    view->vertical = vertical;
    return *view;
}

// Needs a view made by AddScroll, because the content handle is used without a check. The size is
// given as a preferred width and height for the stack that places the page, where Sized would set
// the rect directly.
SceneObject& AddPage(toolkit::scroll::ScrollView& view, const std::string& name, Vector2 size) {
    SceneObject& page = view.content.Get()->Object().CreateChild(name);
    page.AddComponent<Image>();
    auto* layout = page.AddComponent<engine::LayoutSize>();
    layout->SetPreferredWidth(size.x);
    layout->SetPreferredHeight(size.y);
    return page;
}

}  // namespace

// Border and fill share the full 96 by 96 square and so lie on top of each other; the text gets
// the full width and half the height, 96 by 48. `modifyTextColor` is only stored on the widget
// here.
ManagerLevelWidget& BuildManagerLevelWidget(SceneObject& parent, const std::string& name, bool modifyTextColor) {
    SceneObject& root = Sized(parent, name, {BADGE_SIZE, BADGE_SIZE});
    auto& widget = *root.AddComponent<ManagerLevelWidget>();
    widget.managerLevelBorderImage = AddImage(root, "managerLevelBorderImage", {BADGE_SIZE, BADGE_SIZE});
    widget.managerLevelFillImage = AddImage(root, "managerLevelFillImage", {BADGE_SIZE, BADGE_SIZE});
    widget.managerLevelText = AddText(root, "managerLevelText", {BADGE_SIZE, BADGE_SIZE / 2});
    widget.modifyTextColor = modifyTextColor;
    return widget;
}

LevelLock& BuildLevelLock(SceneObject& parent, const std::string& name) {
    SceneObject& root = Sized(parent, name, {BADGE_SIZE, BADGE_SIZE});
    auto& lock = *root.AddComponent<LevelLock>();
    lock.fillImage = AddImage(root, "fillImage", {BADGE_SIZE, BADGE_SIZE});
    lock.levelLabel = AddText(root, "levelLabel", {BADGE_SIZE, BADGE_SIZE / 2});
    return lock;
}

// Builds the parts for the different kinds of reward side by side under one root; which of them
// are shown is decided when the container is initialized with a reward. The curve is taken by
// value and moved into the tweener.
ManagerTrackRewardContainer& BuildTrackRewardContainer(SceneObject& parent, const std::string& name,
                                                       float descriptionSeconds,
                                                       engine::EasingCurve descriptionCurve) {
    SceneObject& root = Sized(parent, name, {ROW_WIDTH / 2, 400.0F});
    auto& container = *root.AddComponent<ManagerTrackRewardContainer>();
    Image& field = AddImage(root, "fieldImage", {300.0F, 200.0F});
    container.fieldImage = field;
    // A child of the field image, not of the root, so hiding the field's object hides the bubble
    // text with it.
    container.bubbleText = AddText(field.Object(), "bubbleText", {200.0F, 60.0F});
    container.facilityImage = AddImage(root, "facilityImage", {300.0F, 200.0F});
    SceneObject& cards = Sized(root, "cardRoot", {ROW_WIDTH / 2, 300.0F});
    cards.AddComponent<engine::HorizontalStack>();
    container.cardRoot = engine::LayoutRect::On(cards);
    container.matchCardIncreaseCard = AddObject(root, "matchCardIncreaseCard", {200.0F, 280.0F});
    SceneObject& emblem = Sized(root, "playerEmblem", {200.0F, 280.0F});
    container.playerEmblem = *emblem.AddComponent<player::PlayerEmblem>();
    SceneObject& box = Sized(root, "descriptionBox", {ROW_WIDTH / 2, 160.0F});
    // Title and text are both created inside this box, so one visibility group covers the two of
    // them.
    container.descriptionBoxFadeGroup = *box.AddComponent<engine::GroupVisibility>();
    container.descriptionTitleText = AddText(box, "descriptionTitleText", {ROW_WIDTH / 2, 60.0F});
    container.descriptionText = AddText(box, "descriptionText", {ROW_WIDTH / 2, 100.0F});
    container.descriptionTweener.duration = descriptionSeconds;
    container.descriptionTweener.curve = std::move(descriptionCurve);
    return container;
}

// The reward parts are nested in the box button, while badge, marker and experience text sit
// directly on the row. The row starts at SmallHeight; SetVisualsAndReward later picks the final
// height.
ManagerLevelUnlockContent& BuildUnlockContent(SceneObject& parent, const std::string& name, float descriptionSeconds,
                                              engine::EasingCurve descriptionCurve) {
    SceneObject& root = Sized(parent, name, {ROW_WIDTH, ManagerLevelUnlockContent::SmallHeight});
    auto& row = *root.AddComponent<ManagerLevelUnlockContent>();
    // Added up front so that SetVisualsAndReward finds it on the row and sets its preferred height
    // instead of adding one.
    root.AddComponent<engine::LayoutSize>();
    row.contentBackground = AddImage(root, "contentBackground", {ROW_WIDTH, ManagerLevelUnlockContent::SmallHeight});
    row.markerObject = AddObject(root, "markerObject", {20.0F, 20.0F});
    row.managerLevelWidget = BuildManagerLevelWidget(root, "managerLevelWidget");
    row.experienceRequirmentText = AddText(root, "experienceRequirmentText", {200.0F, 60.0F});
    SceneObject& box = Sized(root, "boxButton", {ROW_WIDTH / 2, 400.0F});
    auto& boxImage = *box.AddComponent<Image>();
    auto& button = *box.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    button.background = boxImage;
    row.boxButton = button;
    row.rewardShadowImage = AddImage(box, "rewardShadowImage", {ROW_WIDTH / 2, 400.0F});
    row.rewardContainer = BuildTrackRewardContainer(box, "rewardContainer", descriptionSeconds,
                                                    std::move(descriptionCurve));
    row.checkmark = AddObject(box, "checkmark", {60.0F, 60.0F});
    row.claimIcon = AddObject(box, "claimIcon", {60.0F, 60.0F});
    row.claimGlow = AddObject(box, "claimGlow", {ROW_WIDTH / 2, 400.0F});
    auto& styler = *root.AddComponent<toolkit::styling::ColorStyler>();
    // The box image serves twice: as the button's background and as a primary image of the row's
    // styler, which Initilize and SetVisualsAndReward theme.
    styler.primaryImages.emplace_back(boxImage);
    row.stylerRef = styler;
    return row;
}

// Unlike the normal row, this one has three fixed card slots and a separate claim button, and
// needs no tween values since it has no reward container.
ManagerLevelUnlockContentBig& BuildUnlockContentBig(SceneObject& parent, const std::string& name) {
    SceneObject& root = Sized(parent, name, {ROW_WIDTH, ManagerLevelUnlockContent::BigHeight});
    auto& row = *root.AddComponent<ManagerLevelUnlockContentBig>();
    row.managerLevelWidget = BuildManagerLevelWidget(root, "managerLevelWidget");
    SceneObject& cardRow = Sized(root, "cards", {ROW_WIDTH, 300.0F});
    cardRow.AddComponent<engine::HorizontalStack>();
    // The three slots use the same small ENERGY template; the row's Initilize later sets them up
    // as morale, healing and energy cards. If the built card is not a BoosterInventoryCard, the
    // cast yields null, the handle stays empty and Initilize skips that slot.
    const auto booster = [&](const char* cardName) {
        return dynamic_cast<cards::BoosterInventoryCard*>(
            cards::BuildCardTemplate(cardRow, cardName, cards::InventoryCardType::ENERGY, cards::TemplateType::SMALL));
    };
    row.leftCard = booster("leftCard");
    row.middleCard = booster("middleCard");
    row.rightCard = booster("rightCard");
    SceneObject& claim = Sized(root, "claimButton", {300.0F, 100.0F});
    auto& claimImage = *claim.AddComponent<Image>();
    row.claimButton = *claim.AddComponent<engine::Button>();
    row.checkmark = AddObject(claim, "checkmark", {60.0F, 60.0F});
    row.claimIcon = AddObject(claim, "claimIcon", {60.0F, 60.0F});
    row.claimGlow = AddObject(claim, "claimGlow", {300.0F, 100.0F});
    auto& styler = *root.AddComponent<toolkit::styling::ColorStyler>();
    styler.primaryImages.emplace_back(claimImage);
    row.stylerRef = styler;
    // The field named levelWidget holds this second styler, placed on the badge's own object, and
    // not the badge. Initilize gives it the tier's theme, whereas the claimable colours go to the
    // row's styler alone.
    auto& levelStyler = *row.managerLevelWidget.Get()->Object().AddComponent<toolkit::styling::ColorStyler>();
    row.levelWidget = levelStyler;
    return row;
}

ManagerMissionTypeContainer& BuildMissionTypeContainer(SceneObject& parent, const std::string& name) {
    SceneObject& root = Sized(parent, name, {MISSION_CARD_WIDTH, 80.0F});
    auto& header = *root.AddComponent<ManagerMissionTypeContainer>();
    header.titleText = AddText(root, "titleText", {MISSION_CARD_WIDTH / 2, 80.0F});
    SceneObject& timer = Sized(root, "missionTimer", {MISSION_CARD_WIDTH / 2, 80.0F});
    auto& display = *timer.AddComponent<toolkit::timer_display::TimerDisplay>();
    // Timer component and label share one object, so the display writes to the label beside it.
    display.TextElement = *timer.AddComponent<TextLabel>();
    header.missionTimer = display;
    return header;
}

// The reveal group and the scroll view are siblings under the root, and the card's texts, rewards
// and claim button live on the last page of the scroll view. The controller on the root ties them
// together through its handles.
ManagerMissionController& BuildMissionCard(SceneObject& parent, const std::string& name) {
    const Vector2 cardSize{MISSION_CARD_WIDTH, MISSION_CARD_HEIGHT};
    SceneObject& root = Sized(parent, name, cardSize);
    SceneObject& reveal = Sized(root, "canvasGroup", {MISSION_REVEAL_WIDTH, MISSION_CARD_HEIGHT});
    reveal.AddComponent<Image>();
    auto& revealGroup = *reveal.AddComponent<engine::GroupVisibility>();
    toolkit::scroll::ScrollView& scroll = AddScroll(root, "scroll", cardSize, engine::LayoutAxis::HORIZONTAL);
    auto& conflicts = *scroll.Object().AddComponent<toolkit::scroll::VKDScrollConflictManager>();
    // Pages are stacked in the order they are created, so this order is the swipe order. At 1000
    // wide each, three pages make a 3000 wide strip of which the viewport shows one page. Only the
    // first and last get content; the middle one is a spacer that no handle refers to.
    SceneObject& refreshPage = AddPage(scroll, "refreshPage", cardSize);
    AddPage(scroll, "middlePage", cardSize);
    SceneObject& card = AddPage(scroll, "cardPage", cardSize);
    auto& snap = *scroll.Object().AddComponent<toolkit::scroll::ScrollSnap>();
    snap.scrollView = scroll;

    // Added after the scroll view's objects exist: it listens to them on waking.
    auto& mission = *root.AddComponent<ManagerMissionController>();
    mission.canvasGroup = revealGroup;
    mission.scroll = scroll;
    mission.scrollConflictManager = conflicts;
    mission.scrollSnap = snap;
    SceneObject& refresh = Sized(refreshPage, "refreshButton", {200.0F, 200.0F});
    auto& refreshImage = *refresh.AddComponent<Image>();
    auto& refreshButton = *refresh.AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    refreshButton.background = refreshImage;
    mission.refreshButton = refreshButton;
    mission.titleText = AddText(card, "titleText", {600.0F, 60.0F});
    mission.descriptionText = AddText(card, "descriptionText", {600.0F, 80.0F});
    // Takes the controller's handles by reference and fills them in place. The first call, for
    // example, creates xpRewardContainer on the card page with xpRewardText inside it, so hiding
    // the container hides its text too.
    const auto reward = [&](const char* container, const char* text,
                            engine::Handle<SceneObject>& containerField, engine::Handle<TextLabel>& textField) {
        SceneObject& box = AddObject(card, container, {120.0F, 60.0F});
        containerField = box;
        textField = AddText(box, text, {120.0F, 60.0F});
    };
    reward("xpRewardContainer", "xpRewardText", mission.xpRewardContainer, mission.xpRewardText);
    reward("coinRewardContainer", "coinRewardText", mission.coinRewardContainer, mission.coinRewardText);
    reward("cashRewardContainer", "cashRewardText", mission.cashRewardContainer, mission.cashRewardText);
    mission.rewardBoxCompleted = AddObject(card, "rewardBoxCompleted", {200.0F, 200.0F});
    mission.completedContainerObject = AddObject(card, "completedContainerObject", {200.0F, 100.0F});
    SceneObject& claimContainer = AddObject(card, "claimContainerObject", {200.0F, 100.0F});
    mission.claimContainerObject = claimContainer;
    SceneObject& claim = Sized(card, "claimButton", {260.0F, 120.0F});
    auto& claimImage = *claim.AddComponent<Image>();
    mission.claimButton = *claim.AddComponent<engine::Button>();
    mission.claimGlow = AddObject(claim, "claimGlow", {260.0F, 120.0F});
    auto& styler = *root.AddComponent<toolkit::styling::ColorStyler>();
    styler.primaryImages.emplace_back(claimImage);
    mission.colorStyler = styler;

    SceneObject& bars = Sized(card, "progressBars", {600.0F, 30.0F});
    bars.AddComponent<engine::HorizontalStack>();
    // Kept under the root and outside `bars`, because the horizontal stack would otherwise have
    // the template among its children next to the bars made from it.
    SceneObject& barTemplate = Sized(root, "progressBarTemplate", {100.0F, 30.0F});
    auto& bar = *barTemplate.AddComponent<MissionProgressBar>();
    bar.background = *barTemplate.AddComponent<Image>();
    bar.fill = AddImage(barTemplate, "fill", {100.0F, 30.0F});
    barTemplate.AddComponent<engine::LayoutSize>()->SetPreferredWidth(100.0F);
    // Switched off once it is complete, so the template itself isn't seen as a bar on the card.
    barTemplate.SetActive(false);
    auto& pool = *bars.AddComponent<toolkit::pools::ObjectPoolComponent>();
    // The pool must know its template before Setup runs, and is handed to the controller only when
    // ready for use.
    pool.SetObjectTemplate(&barTemplate);
    pool.Setup();
    mission.progressBarObjectPool = pool;
    return mission;
}

MissionRoot& BuildMissionRoot(SceneObject& parent, const std::string& name, float openSeconds,
                              engine::EasingCurve openCurve, toolkit::scroll::ScrollView* managerLevelScroll) {
    SceneObject& root = Sized(parent, name, {MISSION_PANEL_WIDTH, MISSION_PANEL_HEIGHT});
    auto& rect = engine::LayoutRect::On(root);
    // Both anchors sit on the parent's edge x = 1 and the pivot on the panel's own edge x = 0, so
    // with no offset the 840 wide panel begins where the parent ends and lies wholly beside it,
    // vertically centred.
    rect.SetAnchors({1.0F, 0.5F}, {1.0F, 0.5F});
    rect.SetPivot({0.0F, 0.5F});
    auto& panel = *root.AddComponent<MissionRoot>();
    Image& arrow = AddImage(root, "arrow", {60.0F, 60.0F});
    panel.arrow = *arrow.Object().AddComponent<toolkit::shapes::MirrorEffect>();
    // The list is 90 narrower than the panel: 840 - 90 = 750.
    panel.scrollRect = AddScroll(root, "scrollRect", {MISSION_PANEL_WIDTH - 90.0F, MISSION_PANEL_HEIGHT},
                                 engine::LayoutAxis::VERTICAL);
    panel.managerLevelScrollRect = managerLevelScroll;
    panel.tweener.duration = openSeconds;
    panel.tweener.curve = std::move(openCurve);
    return panel;
}

}  // namespace game::views::manager_level
