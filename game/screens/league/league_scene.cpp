/*
 * Builds the league screen's object tree in code and hands the controller a handle or pool for the
 * parts it drives. The small helpers at the top each create one kind of piece under a given
 * parent, and BuildLeagueScene puts them together from the sliding content to the click blocker.
 * Data flows one way here: the builder writes the controller's public settings, and nothing is
 * loaded or shown until the controller wakes. Control comes back through callbacks on buttons,
 * toggles, snapping bars and tweeners, which hold a handle to the controller and do nothing once
 * it is gone. Two orders matter: the root stays inactive until the wiring is done, and children
 * created later under the root are drawn above earlier ones.
 */
#include "game/screens/league/league_scene.h"

#include <string>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/league/league_data_controller.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/league/league_emblem.h"
#include "game/views/league/league_leaderboard_element.h"
#include "game/views/league/league_placement_reward.h"
#include "game/views/league/league_round_match.h"
#include "game/views/league/league_top_player_widget.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/player/simple/skill_container.h"

namespace game::screens::league {
namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using shell::localization::LocalizationManager;
using Controller = LeagueDataController;

// Shared by rows, labels, buttons and the standings' spacers. The spacers must keep the same
// height as the table's rows, or a row leaving its place would make the rows below it jump.
constexpr float kRowHeight = 44.0F;
// Used both by the controller's four tweeners and by the clip that fades the season-end panel, so
// a change here alters the pace of all five.
constexpr float kTweenSeconds = 0.3F;

// Pins an object's height by setting minimum and preferred to the same value, so a stack short of
// room does not squeeze it. It adds a LayoutSize without looking for one, so call it once per
// object and before Width, which reuses the component it finds.
engine::LayoutSize& Height(SceneObject& object, float height) {
    auto& size = *object.AddComponent<engine::LayoutSize>();
    size.SetMinHeight(height);
    size.SetPreferredHeight(height);
    return size;
}

// Reuses the LayoutSize left by Height, so one component holds both the width and the height.
// Called first, it would create its own, and a later Height would add a second one beside it.
void Width(SceneObject& object, float width) {
    auto* size = object.GetComponent<engine::LayoutSize>();
    if (size == nullptr) size = object.AddComponent<engine::LayoutSize>();
    size->SetMinWidth(width);
    size->SetPreferredWidth(width);
}

// Sets no height of its own: a column's size follows from its children unless the caller adds a
// LayoutSize, as the info dialog does. Children are stretched to the column's width.
SceneObject& Column(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    auto& column = *object.AddComponent<engine::VerticalStack>();
    column.SetSpacing(4.0F);
    column.SetExpandsChildWidth(true);
    return object;
}

// Unlike a column, a row has a fixed height and does not ask its stack to expand children, so a
// child that needs a certain width must be given one with Width.
SceneObject& Row(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    Height(object, kRowHeight);
    object.AddComponent<engine::HorizontalStack>()->SetSpacing(4.0F);
    return object;
}

// The label has the height of a row, so it fits in a Row and also takes one full line when placed
// straight in a Column.
engine::TextLabel& Text(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    Height(object, kRowHeight);
    auto& label = *object.AddComponent<engine::TextLabel>();
    label.SetFontSize(16.0F);
    label.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    return label;
}

// Has no LayoutSize and relies on filling its parent, so it belongs under a plain object such as
// the emblem or the change slot. Under a stack, the stack would place it instead.
engine::Image& Image(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    LayoutRect::On(object).FillParent();
    return *object.AddComponent<engine::Image>();
}

// The press handler is any callable taking a Controller&. It is wrapped so that the controller is
// looked up again at each press, and a press after the controller's end is dropped instead of
// reaching a dead object.
template <class F>
toolkit::buttons::PressReleasableAnimatedButton& Button(SceneObject& parent, std::string name, const char* term,
                                                        Controller& controller, F pressed) {
    auto* button = toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), LocalizationManager::Term(term));
    Height(button->Object(), kRowHeight);
    // Captures a handle by value, not the reference, because the button may outlive the controller
    // while the scene is torn down.
    button->buttonCallback.Add([self = Handle<Controller>(controller), pressed] {
        if (Controller* live = self.Get()) pressed(*live);
    });
    return *button;
}

// Turns a generic button into a toggle by adding the toggle component to the same object. No
// callback is attached here; the caller does that where it is needed.
Controller::Toggle Toggle(SceneObject& parent, std::string name, const char* term) {
    auto* button = toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), LocalizationManager::Term(term));
    Height(button->Object(), kRowHeight);
    Width(button->Object(), 100.0F);
    auto& toggle = *button->Object().AddComponent<toolkit::toggles::PressReleasableAnimatedToggle>();
    // Dereferenced without a check: the button builder has to put its Image on the button's own
    // object, not on a child.
    toggle.toggleGraphic = Handle<engine::Graphic>(*button->Object().GetComponent<engine::Image>());
    toggle.onColor = {1.0F, 0.8F, 0.31F, 1.0F};
    return Controller::Toggle(toggle);
}

// A horizontal snapping bar of buttons, its template inactive under the
// bar's content; a settled snap passes the button's index on.
template <class F>
void SnapBar(SceneObject& parent, std::string name, toolkit::pools::ObjectPool& pool,
             Handle<toolkit::scroll::ScrollSnap>& snapHandle, Controller& controller, F settled) {
    SceneObject& viewport = parent.CreateChild(std::move(name));
    Height(viewport, kRowHeight);
    viewport.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.2F});
    SceneObject& content = viewport.CreateChild("Content");
    auto& rect = LayoutRect::On(content);
    // Anchored to the viewport's left edge over its full height, with the pivot on the left as
    // well, so a bar with more buttons grows to the right and its first button keeps its place.
    rect.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    rect.SetPivot({0.0F, 0.5F});
    content.AddComponent<engine::HorizontalStack>()->SetSpacing(4.0F);
    auto& view = *viewport.AddComponent<toolkit::scroll::ScrollView>();
    view.content = rect;
    view.horizontal = true;
    view.vertical = false;
    auto& snap = *viewport.AddComponent<toolkit::scroll::ScrollSnap>();
    snap.scrollView = Handle<toolkit::scroll::ScrollView>(view);
    // Has to be set before the button template below is built, since the template copies this
    // handle to reach its bar.
    snapHandle = Handle<toolkit::scroll::ScrollSnap>(snap);
    // The index is the button's 0-based place in the bar. What it means is left to the settled
    // callable: the group bar passes it on unchanged, while the round bar adds one.
    snap.OnSnappedToIndex.Add([self = Handle<Controller>(controller), settled](int index) {
        if (Controller* live = self.Get()) settled(*live, index);
    });

    SceneObject& button = content.CreateChild("ButtonTemplate");
    button.SetActive(false);
    auto& size = *button.AddComponent<engine::LayoutSize>();
    // With the stack's spacing of 4, neighbouring buttons start 124 apart at their preferred
    // width, so the button at index 3 starts at 372.
    size.SetPreferredWidth(120.0F);
    size.SetPreferredHeight(kRowHeight);
    auto& background = *button.AddComponent<engine::Image>();
    auto& snapButton = *button.AddComponent<toolkit::scroll::SnapButton>();
    snapButton.scrollSnap = snapHandle;
    snapButton.graphic = Handle<engine::Graphic>(background);
    SceneObject& label = button.CreateChild("Label");
    LayoutRect::On(label).FillParent();
    auto& text = *label.AddComponent<engine::TextLabel>();
    text.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    snapButton.label = Handle<engine::TextLabel>(text);
    // The pool gets the template and the parent for its buttons. Both are owned by the scene, so
    // the pool is only usable while this bar exists.
    pool = toolkit::pools::ObjectPool(&button, &content);
}

// The caller sets the colour of the placement text, so one builder serves the promotion, neutral
// and demotion rows.
views::league::LeaguePlacementReward& Reward(SceneObject& parent, std::string name) {
    SceneObject& object = Row(parent, std::move(name));
    auto& reward = *object.AddComponent<views::league::LeaguePlacementReward>();
    reward.placementText = Handle<engine::TextLabel>(Text(object, "PlacementText"));
    reward.currencyText = Handle<engine::TextLabel>(Text(object, "CurrencyText"));
    return reward;
}

// One statistics category: its root, a list holding the widget and spacer
// templates, and their pools.
void CategoryColumn(SceneObject& parent, std::string name, Controller::Object& root,
                    toolkit::pools::ObjectPool& pool, toolkit::pools::ObjectPool& spacers) {
    SceneObject& category = Column(parent, std::move(name));
    root = Controller::Object(category);
    SceneObject& list = Column(category, "List");
    SceneObject& widgetObject = Row(list, "TopPlayerTemplate");
    widgetObject.SetActive(false);
    auto& widget = *widgetObject.AddComponent<views::league::LeagueTopPlayerWidget>();
    widget.positionText = Handle<engine::TextLabel>(Text(widgetObject, "PositionText"));
    widget.nameText = Handle<engine::TextLabel>(Text(widgetObject, "NameText"));
    widget.teamNameText = Handle<engine::TextLabel>(Text(widgetObject, "TeamNameText"));
    widget.valueText = Handle<engine::TextLabel>(Text(widgetObject, "ValueText"));
    widget.rewardText = Handle<engine::TextLabel>(Text(widgetObject, "RewardText"));
    SceneObject& spacer = list.CreateChild("SpacerTemplate");
    spacer.SetActive(false);
    Height(spacer, 2.0F);
    spacer.AddComponent<engine::Image>();
    // Widgets and spacers come from two pools but share one parent, so their order among the
    // siblings decides what is drawn between what. That is why both pools are given the ordered
    // mode, which the snapping bars' pools are not.
    pool = toolkit::pools::ObjectPool(&widgetObject, &list, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
    spacers = toolkit::pools::ObjectPool(&spacer, &list, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
}

// One standings row: its highlight behind, placement, team, change arrow, points.
views::league::LeagueLeaderboardElement& StandingsRow(SceneObject& parent, std::string name) {
    SceneObject& object = Row(parent, std::move(name));
    auto& row = *object.AddComponent<views::league::LeagueLeaderboardElement>();
    SceneObject& highlight = object.CreateChild("Highlight");
    auto& highlightSize = *highlight.AddComponent<engine::LayoutSize>();
    // Keeps the highlight out of the row's horizontal stack. Otherwise it would be laid out as the
    // first column and push the placement to the right instead of covering the whole row. Being
    // the first child, it is drawn behind the others.
    highlightSize.SetIgnoreLayout(true);
    LayoutRect::On(highlight).FillParent();
    row.highlightImage = Handle<engine::Image>(*highlight.AddComponent<engine::Image>());
    SceneObject& placement = object.CreateChild("Placement");
    Height(placement, kRowHeight);
    Width(placement, 44.0F);
    row.placementImage = Handle<engine::Image>(*placement.AddComponent<engine::Image>());
    row.placementText = Handle<engine::TextLabel>(Text(placement, "PlacementText"));
    row.teamNameText = Handle<engine::TextLabel>(Text(object, "TeamNameText"));
    // The slot keeps its fixed width and the arrow is a child inside it, so hiding the arrow's
    // object does not shift the points of that row against those of its neighbours.
    SceneObject& change = object.CreateChild("Change");
    Height(change, kRowHeight);
    Width(change, 24.0F);
    row.changeImage = Handle<engine::Image>(Image(change, "ChangeImage"));
    row.pointsText = Handle<engine::TextLabel>(Text(object, "PointsText"));
    return row;
}

// An inactive spacer of a row's height at the end of the table.
Controller::Object Spacer(SceneObject& table, std::string name) {
    SceneObject& spacer = table.CreateChild(std::move(name));
    Height(spacer, kRowHeight);
    spacer.SetActive(false);
    return Controller::Object(spacer);
}

}  // namespace

// Expects a scene in which it can create its own root. The controller and the widgets belong to
// the scene's objects, and the controller keeps handles to them, not ownership.
void BuildLeagueScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its settings are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& controller = *root.AddComponent<Controller>();
    controller.promotionColor = {0.24F, 0.79F, 0.49F, 1.0F};
    controller.neutralColor = {1.0F, 1.0F, 1.0F, 1.0F};
    controller.demotionColor = {0.91F, 0.3F, 0.24F, 1.0F};

    // The four tweeners and their targets.
    const Handle<Controller> self(controller);
    // Ties one tweener to one member function of the controller. The tweener passes its current
    // value straight through, so the member function alone decides what that value moves or fades.
    const auto bind = [&controller, self](framework::utilities::animation::Tweener& tweener, auto target) {
        tweener.owner = Handle<engine::Component>(controller);
        tweener.duration = kTweenSeconds;
        tweener.TweenAction().Add([self, target](float value) {
            if (Controller* live = self.Get()) (live->*target)(value);
        });
    };
    bind(controller.contentUpTweener, &Controller::TweenRootContentContainerUp);
    bind(controller.contentDownTweener, &Controller::TweenRootContentContainerDown);
    bind(controller.infoDialogContentAlphaTweener, &Controller::TweenInfoDialogContentAlpha);
    bind(controller.infoDialogResizeTweener, &Controller::TweenInfoDialogHeight);

    // The sliding content.
    SceneObject& content = root.CreateChild("Content");
    LayoutRect::On(content).FillParent();
    controller.rootContentContainer = Handle<LayoutRect>(LayoutRect::On(content));
    auto& background = *content.AddComponent<engine::Image>();
    controller.backgroundGradient =
        Handle<toolkit::gradient::GradientEffect>(*content.AddComponent<toolkit::gradient::GradientEffect>());
    auto& column = *content.AddComponent<engine::VerticalStack>();
    column.SetSpacing(8.0F);
    column.SetPadding({16.0F, 16.0F, 16.0F, 16.0F});
    column.SetExpandsChildWidth(true);
    (void)background;

    SceneObject& header = Column(content, "Header");
    controller.headerText = Handle<engine::TextLabel>(Text(header, "HeaderText"));
    controller.promotionRewardText = Handle<engine::TextLabel>(Text(header, "PromotionRewardText"));
    SceneObject& record = Row(header, "SeasonRecord");
    controller.seasonRoot = Controller::Object(record);
    controller.seasonWinsText = Handle<engine::TextLabel>(Text(record, "WinsText"));
    controller.seasonLossesText = Handle<engine::TextLabel>(Text(record, "LossesText"));
    controller.seasonDrawsText = Handle<engine::TextLabel>(Text(record, "DrawsText"));

    SceneObject& leagueRow = Row(content, "LeagueRow");
    auto& previous = Button(leagueRow, "PreviousLeagueButton", "general/back", controller,
                            [](Controller& c) { c.PreviousLeague(); });
    controller.previousLeagueButton = Controller::Object(previous.Object());
    SceneObject& emblemObject = leagueRow.CreateChild("LeagueEmblem");
    Height(emblemObject, kRowHeight);
    auto& emblem = *emblemObject.AddComponent<views::league::LeagueEmblem>();
    // Created before the name so that the league's name is drawn over it. The same image also goes
    // into primaryColorGraphics below, so whatever recolours that list recolours the emblem.
    emblem.backgroundImage = Handle<engine::Image>(Image(emblemObject, "Background"));
    emblem.nameText = Handle<engine::TextLabel>(Text(emblemObject, "Name"));
    controller.leagueEmblems = {Handle<views::league::LeagueEmblem>(emblem)};
    controller.primaryColorGraphics = {Handle<engine::Graphic>(*emblem.backgroundImage.Get())};
    auto& next = Button(leagueRow, "NextLeagueButton", "general/next", controller, [](Controller& c) { c.NextLeague(); });
    controller.nextLeagueButton = Controller::Object(next.Object());
    // Widths are set after the pieces are built because Width then finds the LayoutSize that
    // Height left on them. Together with two gaps of 4 the row asks for 100 + 4 + 120 + 4 + 100 =
    // 328.
    Width(previous.Object(), 100.0F);
    Width(emblemObject, 120.0F);
    Width(next.Object(), 100.0F);

    controller.myLeagueRoot = Controller::Object(Column(content, "MyLeagueRoot"));
    controller.otherLeagueRoot = Controller::Object(Column(content, "OtherLeagueRoot"));

    SceneObject& skillParent = Row(content, "AverageSkill");
    SceneObject& skillObject = skillParent.CreateChild("SkillContainer");
    auto& skill = *skillObject.AddComponent<views::player::SkillContainer>();
    skill.averageSkillText = Handle<engine::TextLabel>(Text(skillObject, "SkillText"));
    controller.skillContainers = {Handle<views::player::SkillContainer>(skill)};
    SceneObject& levelParent = Row(content, "AverageManagerLevel");
    SceneObject& levelObject = levelParent.CreateChild("ManagerLevelWidget");
    auto& level = *levelObject.AddComponent<views::manager_level::ManagerLevelWidget>();
    level.managerLevelText = Handle<engine::TextLabel>(Text(levelObject, "LevelText"));
    controller.managerLevelWidgets = {Handle<views::manager_level::ManagerLevelWidget>(level)};

    // Groups are counted from 0, so the bar's index is the group: settling on the first button
    // asks for group 0.
    SnapBar(content, "GroupBar", controller.groupButtonPool, controller.groupScrollSnap, controller,
            [](Controller& c, int index) { c.SwitchGroup(index); });
    // Rounds are counted from 1 while the bar counts from 0: settling on the first button asks for
    // round 1, and on index 9 for round 10.
    SnapBar(content, "RoundBar", controller.roundButtonPool, controller.roundScrollSnap, controller,
            [](Controller& c, int index) { c.SwitchRound(index + 1); });

    // The info dialog.
    SceneObject& dialog = Column(content, "InfoDialog");
    auto& dialogSize = *dialog.AddComponent<engine::LayoutSize>();
    // Only the preferred height is set, unlike in Height, which would also raise the minimum. The
    // dialog's resizing works through this component, and a pinned minimum would stop it from
    // getting smaller than that.
    dialogSize.SetPreferredHeight(Controller::closedHeight);
    controller.infoDialogLayout = Handle<engine::LayoutSize>(dialogSize);
    controller.infoDialogGroup = Handle<engine::GroupVisibility>(*dialog.AddComponent<engine::GroupVisibility>());
    SceneObject& toggles = Row(dialog, "Toggles");
    controller.tableToggle = Toggle(toggles, "TableToggle", "league/table");
    controller.rewardToggle = Toggle(toggles, "RewardToggle", "league/rewards");
    // Both toggles report to the same method and their new state is not passed on, so
    // OnInfoToggleChange has to read the toggles itself. They are not put into a toggle group
    // here, so nothing in this wiring keeps both from being off or on together.
    for (auto* toggle : {controller.tableToggle.Get(), controller.rewardToggle.Get()}) {
        toggle->toggleCallback.Add([self](bool) {
            if (Controller* live = self.Get()) live->OnInfoToggleChange();
        });
    }

    SceneObject& dialogContent = dialog.CreateChild("DialogContent");
    Height(dialogContent, Controller::closedHeight);
    // A second group inside the dialog's own, so the pages can fade while the toggles above them
    // keep their opacity. The outer group affects both.
    controller.infoDialogContentGroup =
        Handle<engine::GroupVisibility>(*dialogContent.AddComponent<engine::GroupVisibility>());
    SceneObject& pagesObject = dialogContent.CreateChild("Pages");
    LayoutRect::On(pagesObject).FillParent();
    controller.infoDialogPageRoot =
        Handle<shell::pages::ContentPageRoot>(*pagesObject.AddComponent<shell::pages::ContentPageRoot>());
    SceneObject& myPosition = Column(pagesObject, "MyPositionPage");
    controller.myPositionPage = Controller::Object(myPosition);
    controller.myPositionElement =
        Handle<views::league::LeagueLeaderboardElement>(StandingsRow(myPosition, "MyPosition"));

    SceneObject& table = Column(pagesObject, "TablePage");
    controller.tablePage = Controller::Object(table);
    SceneObject& tableToggles = Row(table, "TableToggles");
    controller.statisticsToggle = Toggle(tableToggles, "StatisticsToggle", "league/statistics");
    controller.roundMatchesToggle = Toggle(tableToggles, "RoundMatchesToggle", "league/round_matches");
    controller.standingsToggle = Toggle(tableToggles, "StandingsToggle", "league/standings");
    // Makes the three table toggles one group, so this choice is separate from the table and
    // reward toggles above.
    auto& toggleGroup = *tableToggles.AddComponent<toolkit::toggles::PressReleasableAnimatedToggleGroup>();
    controller.tableToggleGroup = Handle<toolkit::toggles::PressReleasableAnimatedToggleGroup>(toggleGroup);
    toggleGroup.Register(*controller.statisticsToggle.Get());
    // Registered second although it stands third in the row. Code that goes by registration order
    // must not take it for the order on screen.
    toggleGroup.Register(*controller.standingsToggle.Get());
    toggleGroup.Register(*controller.roundMatchesToggle.Get());

    // The standings: a clipped list whose stack sizes rows, separators and
    // the animation's spacers by their scale.
    SceneObject& standings = table.CreateChild("Standings");
    // The window is 352 high. Rows are 48 apart with the spacing, so seven fit whole (7 x 44 + 6 x
    // 4 = 332) and 16 of the eighth shows. A zone separator takes another 8, its own height of 4
    // and one more gap.
    Height(standings, 8.0F * kRowHeight);
    standings.AddComponent<engine::ClipRect>();
    SceneObject& tableContent = standings.CreateChild("Content");
    auto& tableRect = LayoutRect::On(tableContent);
    // Spans the window's width along its top edge, with the pivot at the top too, so the table
    // grows downwards as rows are added and the first place stays at the top.
    tableRect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    tableRect.SetPivot({0.5F, 1.0F});
    auto& tableStack = *tableContent.AddComponent<engine::VerticalStack>();
    tableStack.SetSpacing(4.0F);
    tableStack.SetExpandsChildWidth(true);
    // The placement animation depends on this: a row-high spacer at a height scale of 0.5 takes
    // 22, so scaling it opens or closes a gap smoothly. At scale 0 the stack's spacing of 4 would
    // still remain; a scale of -4/44, about -0.09, cancels that as well.
    tableStack.SetSizesChildrenByScale(true);
    auto& tableScroll = *standings.AddComponent<toolkit::scroll::ScrollView>();
    tableScroll.content = Handle<LayoutRect>(tableRect);
    controller.tableTargetScroll =
        Handle<toolkit::scroll::VKDTargetScroll>(*standings.AddComponent<toolkit::scroll::VKDTargetScroll>());
    auto& rowTemplate = StandingsRow(tableContent, "RowTemplate");
    // The template lies in the same stack as the real rows, so while active it would show as an
    // extra, empty row at the top of the table.
    rowTemplate.Object().SetActive(false);
    SceneObject& separatorTemplate = tableContent.CreateChild("SeparatorTemplate");
    separatorTemplate.SetActive(false);
    Height(separatorTemplate, 4.0F);
    separatorTemplate.AddComponent<engine::Image>();
    // Rows and separators are siblings under one content object, because a separator has to stand
    // between two rows at a zone border. Moving either pool to another parent would break that.
    controller.standingsRowPool = toolkit::pools::ObjectPool(&rowTemplate.Object(), &tableContent, 0,
                                                             toolkit::pools::ChildHierarchyModifier::ORDERED);
    controller.standingsSeparatorPool = toolkit::pools::ObjectPool(&separatorTemplate, &tableContent, 0,
                                                                   toolkit::pools::ChildHierarchyModifier::ORDERED);
    // Three pairs, one spacer for the place that is left and one for the place that is reached.
    // The pairs named for the separators have a row's height of 44 too, not a separator's 4. They
    // come from no pool, so clearing the pools does not remove them.
    controller.playerFromSpacer = Spacer(tableContent, "PlayerFromSpacer");
    controller.playerToSpacer = Spacer(tableContent, "PlayerToSpacer");
    controller.promotionSeparatorFromSpacer = Spacer(tableContent, "PromotionFromSpacer");
    controller.promotionSeparatorToSpacer = Spacer(tableContent, "PromotionToSpacer");
    controller.demotionSeparatorFromSpacer = Spacer(tableContent, "DemotionFromSpacer");
    controller.demotionSeparatorToSpacer = Spacer(tableContent, "DemotionToSpacer");
    SceneObject& statistics = Column(table, "Statistics");
    CategoryColumn(statistics, "MVPs", controller.mvpRoot, controller.mvpPool, controller.mvpSpacerPool);
    CategoryColumn(statistics, "Goalscorers", controller.goalscorerRoot, controller.goalscorerPool,
                   controller.goalscorerSpacerPool);
    CategoryColumn(statistics, "Assists", controller.assistRoot, controller.assistPool, controller.assistSpacerPool);
    CategoryColumn(statistics, "Goalkeepers", controller.goalkeeperRoot, controller.goalkeeperPool,
                   controller.goalkeeperSpacerPool);
    SceneObject& rounds = Column(table, "RoundMatches");
    // Placed outside the list, so the date is not among the pooled matches and separators and
    // keeps its place above them.
    controller.roundDateText = Handle<engine::TextLabel>(Text(rounds, "RoundDateText"));
    SceneObject& matchList = Column(rounds, "List");
    SceneObject& matchObject = Row(matchList, "RoundMatchTemplate");
    matchObject.SetActive(false);
    auto& match = *matchObject.AddComponent<views::league::LeagueRoundMatch>();
    match.homeTeamNameText = Handle<engine::TextLabel>(Text(matchObject, "HomeTeamNameText"));
    match.statusText = Handle<engine::TextLabel>(Text(matchObject, "StatusText"));
    match.awayTeamNameText = Handle<engine::TextLabel>(Text(matchObject, "AwayTeamNameText"));
    SceneObject& separator = matchList.CreateChild("SeparatorTemplate");
    separator.SetActive(false);
    Height(separator, 2.0F);
    separator.AddComponent<engine::Image>();
    // Matches and separators again share one list and use the ordered mode, for the same reason as
    // the statistics entries and their spacers.
    controller.roundMatchPool =
        toolkit::pools::ObjectPool(&matchObject, &matchList, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
    controller.roundMatchSeparatorPool =
        toolkit::pools::ObjectPool(&separator, &matchList, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);

    SceneObject& rewards = Column(pagesObject, "RewardPage");
    controller.rewardPage = Controller::Object(rewards);
    controller.promotionExplanationText = Handle<engine::TextLabel>(Text(rewards, "PromotionExplanationText"));
    controller.promotionReward = Handle<views::league::LeaguePlacementReward>(Reward(rewards, "PromotionReward"));
    controller.neutralReward = Handle<views::league::LeaguePlacementReward>(Reward(rewards, "NeutralReward"));
    controller.demotionReward = Handle<views::league::LeaguePlacementReward>(Reward(rewards, "DemotionReward"));
    // Reads the zone colours from the controller, so they must have been set by now. The rewards
    // page thus uses the same three colours as the standings.
    controller.promotionReward.Get()->placementText.Get()->SetColor(controller.promotionColor);
    controller.neutralReward.Get()->placementText.Get()->SetColor(controller.neutralColor);
    controller.demotionReward.Get()->placementText.Get()->SetColor(controller.demotionColor);

    // Moving rows are drawn here, above the content and outside the table's clip.
    SceneObject& hover = root.CreateChild("HoverParent");
    LayoutRect::On(hover).FillParent();
    controller.hoverParent = Controller::Object(hover);

    // The season-end panel, which the leave-season-reward clip fades out.
    SceneObject& panel = Column(root, "SeasonEndPanel");
    LayoutRect::On(panel).FillParent();
    panel.AddComponent<engine::Image>()->SetColor({0.05F, 0.11F, 0.15F, 0.95F});
    auto& panelGroup = *panel.AddComponent<engine::GroupVisibility>();
    controller.seasonEndPanel = Controller::Object(panel);
    controller.seasonEndHeaderText = Handle<engine::TextLabel>(Text(panel, "HeaderText"));
    controller.seasonEndSubHeaderText = Handle<engine::TextLabel>(Text(panel, "SubHeaderText"));
    controller.seasonEndPlacementText = Handle<engine::TextLabel>(Text(panel, "PlacementText"));
    controller.seasonEndRewardText = Handle<engine::TextLabel>(Text(panel, "RewardText"));
    Button(panel, "LeaveButton", "league/continue", controller, [](Controller& c) { c.LeaveSeasonReward(); });
    // Placed on the root and not on the panel, because the clip switches the panel off. On the
    // panel, the animator would go inactive with it and could not bring it back.
    auto& animator = *root.AddComponent<engine::Animator>();
    animator.AddClip({Controller::LEAVE_SEASON_REWARD_CLIP, kTweenSeconds, false,
                      [panelHandle = Handle<SceneObject>(panel), group = Handle<engine::GroupVisibility>(panelGroup)](
                          float time) {
                          // Opacity falls as the sampled value rises: 0 gives a fully opaque
                          // panel, 0.25 gives 0.75, and 1 gives 0.
                          if (auto* live = group.Get()) live->SetOpacity(1.0F - time);
                          // At 1 the panel is also made inactive, because an invisible panel would
                          // still lie over the content with its button. Sampling the clip below 1
                          // makes it active again, so posing it at 0 brings the whole panel back.
                          if (auto* live = panelHandle.Get()) live->SetActive(time < 1.0F);
                      }});
    controller.leagueAnimationController = Handle<engine::Animator>(animator);

    SceneObject& blocker = root.CreateChild("ClickBlocker");
    LayoutRect::On(blocker).FillParent();
    // Fully transparent, so it covers the screen without changing the picture. It is the root's
    // last child, which puts it above the content, the moving rows and the season-end panel; new
    // root children that it should cover must be created before it.
    blocker.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.0F});
    controller.clickBlocker = Controller::Object(blocker);

    // New wiring belongs above this line: from here on the controller may use its settings, and a
    // handle assigned later would still be empty when it wakes.
    root.SetActive(true);
}

}  // namespace game::screens::league
