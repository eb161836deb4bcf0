/*
 * Builds the popup's object tree in code and hands the widgets to the controller on the root
 * through handles. The root is switched off before its components are added and is left off, so
 * the popup shows nothing until it is activated from outside. From then on the controller fills
 * the texts, the bar and the board, and the close button calls back into it.
 */
#include "game/screens/match/opponent_info/match_opponent_info_scene.h"

#include <string>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/match/opponent_info/match_opponent_info_data_controller.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/formation/compact_lineup_board.h"
#include "game/views/team/formation/player_formation_root.h"
#include "game/toolkit/scene_building/scene_building.h"

namespace game::screens::match::opponent_info {

namespace {

using engine::Color;
using engine::Handle;
using engine::SceneObject;
using engine::Vector2;
using toolkit::scene_building::Area;
using toolkit::scene_building::Fill;
using toolkit::scene_building::Text;

// The bench row stays empty (the popup shows the starting eleven), but the
// board keeps its place.
constexpr int BENCH_SLOTS = 5;

}  // namespace

void BuildMatchOpponentInfoScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // Off while the tree is built: the controller's Prepare reads the board and the token template
    // once only, and both handles are set near the end of this function.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(MATCH_OPPONENT_INFO_SORT_ORDER);
    engine::LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>()->keepSceneUnderActive = true;
    auto& controller = *root.AddComponent<MatchOpponentInfoDataController>();

    SceneObject& panel = root.CreateChild("Panel");
    engine::LayoutRect::On(panel).FillParent();
    Fill(panel, Color{0.08F, 0.1F, 0.14F, 0.95F});
    // The two pairs are opposite corners as parts of the panel: the team name runs from 5 % to 80
    // % across and from 90 % to 97 % up, which leaves room for the close button from 85 % across.
    controller.teamNameText = *Text(panel, "TeamName", {0.05F, 0.9F}, {0.8F, 0.97F}, 18.0F);
    controller.managerNameText = *Text(panel, "ManagerName", {0.05F, 0.84F}, {0.6F, 0.9F});
    controller.managerLevelText = *Text(panel, "ManagerLevel", {0.6F, 0.84F}, {0.7F, 0.9F});
    SceneObject& experience = Area(panel, "Experience", {0.7F, 0.85F}, {0.95F, 0.89F});
    Fill(experience, Color{0.0F, 0.0F, 0.0F, 0.4F});
    // Made as a child covering the whole bar, over its dark background, so that a progress of 0.5
    // fills half of it.
    controller.experienceProgressFillImage = *Fill(Area(experience, "ExperienceFill", {0, 0}, {1, 1}),
                                                   Color{0.2F, 0.7F, 1.0F, 1.0F});
    controller.descriptionText = *Text(panel, "Description", {0.05F, 0.72F}, {0.95F, 0.83F}, 12.0F);
    controller.playerFormationRoot =
        views::team::formation::AddCompactLineupBoard(panel, {0.05F, 0.12F}, {0.95F, 0.7F}, BENCH_SLOTS);
    // The controller's pool makes its cards from this one object, so a change to it shows on each
    // player of the line-up.
    controller.draggablePlayerTemplate = views::team::formation::AddCompactTokenTemplate(panel);

    SceneObject& close = Area(panel, "CloseButton", {0.85F, 0.92F}, {1.0F, 1.0F});
    close.AddComponent<engine::Image>();
    // The click goes through a handle, so it does nothing once the controller is gone.
    close.AddComponent<engine::Button>()->OnClick().Add(controller, [self = Handle<MatchOpponentInfoDataController>(controller)] {
        if (MatchOpponentInfoDataController* live = self.Get()) live->ClosePopup();
    });
}

}  // namespace game::screens::match::opponent_info
