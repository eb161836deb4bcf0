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
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "game/views/team/formation/player_formation_root.h"
#include "game/views/team/jersey/team_jersey.h"

namespace game::screens::match::opponent_info {

namespace {

using engine::Color;
using engine::Handle;
using engine::SceneObject;
using engine::Vector2;
using Controller = MatchOpponentInfoDataController;

constexpr float SLOT_SIZE = 40.0F;
constexpr float TOKEN_SIZE = 36.0F;
// The bench row stays empty (the popup shows the starting eleven), but the
// board keeps its place.
constexpr int BENCH_SLOTS = 5;

// A child stretched over the part of its parent between the two corners (fractions).
SceneObject& Area(SceneObject& parent, std::string name, Vector2 min, Vector2 max) {
    SceneObject& object = parent.CreateChild(std::move(name));
    auto& rect = engine::LayoutRect::On(object);
    rect.SetAnchors(min, max);
    rect.SetSizeDelta({0.0F, 0.0F});
    return object;
}

SceneObject& Sized(SceneObject& parent, std::string name, Vector2 size) {
    SceneObject& object = parent.CreateChild(std::move(name));
    auto& rect = engine::LayoutRect::On(object);
    rect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    rect.SetSizeDelta(size);
    return object;
}

engine::TextLabel* Text(SceneObject& parent, std::string name, Vector2 min, Vector2 max, float size = 14.0F) {
    auto* label = Area(parent, std::move(name), min, max).AddComponent<engine::TextLabel>();
    label->SetFontSize(size);
    label->SetHitTarget(false);
    return label;
}

engine::Image* Fill(SceneObject& object, Color color) {
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetHitTarget(false);
    return image;
}

SceneObject& Row(SceneObject& parent, std::string name, Vector2 min, Vector2 max) {
    SceneObject& row = Area(parent, std::move(name), min, max);
    auto* stack = row.AddComponent<engine::HorizontalStack>();
    stack->SetControlsChildWidth(false);
    stack->SetControlsChildHeight(false);
    stack->SetAlignment(engine::ChildAlignment::MIDDLE_CENTER);
    stack->SetSpacing(2.0F);
    return row;
}

SceneObject& SlotTemplate(SceneObject& board, const char* name) {
    SceneObject& object = Sized(board, name, {SLOT_SIZE, SLOT_SIZE});
    object.SetActive(false);
    auto* slot = object.AddComponent<views::team::draggable::DraggablePlayerSlot>();
    slot->glowGraphics.emplace_back(*Fill(object, Color{1, 1, 1, 0.15F}));
    slot->label = Text(object, "Label", {0.0F, -0.3F}, {1.0F, 0.0F}, 8.0F);
    slot->EmptyColor = Color{1.0F, 1.0F, 1.0F, 0.25F};
    return object;
}

// The pitch of the opponent's eleven with the bench under it; the board
// makes the slots of the formation it is given.
views::team::formation::PlayerFormationRoot& Board(SceneObject& panel) {
    SceneObject& object = Area(panel, "Board", {0.05F, 0.12F}, {0.95F, 0.7F});
    Fill(object, Color{0.16F, 0.45F, 0.24F, 1.0F});
    auto& board = *object.AddComponent<views::team::formation::PlayerFormationRoot>();
    board.slotTemplate = SlotTemplate(object, "SlotTemplate");
    board.specialSlotTemplate = SlotTemplate(object, "SpecialSlotTemplate");
    SceneObject& spacer = Sized(object, "SpacerTemplate", {SLOT_SIZE, SLOT_SIZE});
    spacer.SetActive(false);
    board.spacerTemplate = spacer;
    struct Line {
        const char* name;
        Handle<SceneObject>* line;
        Handle<SceneObject>* root;
    };
    const Line lines[] = {{"Forwards", &board.forwardLine, &board.forwardSlotRoot},
                          {"AttackingMidfield", &board.attackingMidfieldLine, &board.attackingMidfieldSlotRoot},
                          {"Midfield", &board.midfieldLine, &board.midfieldSlotRoot},
                          {"DefendingMidfield", &board.defendingMidfieldLine, &board.defendingMidfieldSlotRoot},
                          {"Backs", &board.backLine, &board.backSlotRoot}};
    constexpr float ROW = 1.0F / 7.0F;
    float top = 1.0F;
    for (const Line& line : lines) {
        SceneObject& lineObject = Area(object, line.name, {0.0F, top - ROW}, {1.0F, top});
        *line.line = lineObject;
        *line.root = Row(lineObject, "Slots", {0, 0}, {1, 1});
        top -= ROW;
    }
    board.goalkeeperSlotRoot = Row(object, "Goalkeeper", {0.0F, top - ROW}, {1.0F, top});
    board.specialSlotRoot = Row(object, "Special", {0.0F, 0.0F}, {0.0F, 0.0F});
    board.benchSlotRoot = Row(object, "Bench", {0.0F, 0.0F}, {1.0F, ROW});
    board.BenchSlots = BENCH_SLOTS;
    board.reserveSlotRoot = Row(object, "Reserve", {0.0F, 0.0F}, {0.0F, 0.0F});
    return board;
}

// A line-up player: its card with the simple player in the team's jersey,
// without the bars and markers of the editable line-up.
SceneObject& TokenTemplate(SceneObject& panel) {
    SceneObject& object = Sized(panel, "TokenTemplate", {TOKEN_SIZE, TOKEN_SIZE});
    object.SetActive(false);
    auto& token = *object.AddComponent<views::team::draggable::DraggablePlayer>();
    token.IsDraggable = false;
    token.contentContainer = Area(object, "Content", {0, 0}, {1, 1});
    SceneObject& cardObject = Area(*token.contentContainer, "Card", {0, 0}, {1, 1});
    auto& card = *cardObject.AddComponent<views::player::PlayerEmblem>();
    SceneObject& viewObject = Area(cardObject, "Player", {0.1F, 0.3F}, {0.9F, 1.0F});
    auto& view = *viewObject.AddComponent<views::player::SimplePlayer>();
    SceneObject& jerseyObject = Area(viewObject, "Jersey", {0, 0}, {1, 1});
    Fill(jerseyObject, Color{0.9F, 0.9F, 0.9F, 1.0F});
    auto& jersey = *jerseyObject.AddComponent<views::team::TeamJersey>();
    view.teamJersey = jersey;
    view.ratingText = Text(viewObject, "Rating", {0.0F, 0.0F}, {0.5F, 0.3F}, 8.0F);
    card.simplePlayer = view;
    card.nameText = Text(cardObject, "Name", {0, 0}, {1, 0.3F}, 9.0F);
    token.playerCard = card;
    token.shirt = jersey;
    return object;
}

}  // namespace

void BuildMatchOpponentInfoScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(MATCH_OPPONENT_INFO_SORT_ORDER);
    engine::LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>()->keepSceneUnderActive = true;
    auto& controller = *root.AddComponent<Controller>();

    SceneObject& panel = root.CreateChild("Panel");
    engine::LayoutRect::On(panel).FillParent();
    Fill(panel, Color{0.08F, 0.1F, 0.14F, 0.95F});
    controller.teamNameText = *Text(panel, "TeamName", {0.05F, 0.9F}, {0.8F, 0.97F}, 18.0F);
    controller.managerNameText = *Text(panel, "ManagerName", {0.05F, 0.84F}, {0.6F, 0.9F});
    controller.managerLevelText = *Text(panel, "ManagerLevel", {0.6F, 0.84F}, {0.7F, 0.9F});
    SceneObject& experience = Area(panel, "Experience", {0.7F, 0.85F}, {0.95F, 0.89F});
    Fill(experience, Color{0.0F, 0.0F, 0.0F, 0.4F});
    controller.experienceProgressFillImage = *Fill(Area(experience, "ExperienceFill", {0, 0}, {1, 1}),
                                                   Color{0.2F, 0.7F, 1.0F, 1.0F});
    controller.descriptionText = *Text(panel, "Description", {0.05F, 0.72F}, {0.95F, 0.83F}, 12.0F);
    controller.playerFormationRoot = Board(panel);
    controller.draggablePlayerTemplate = TokenTemplate(panel);

    SceneObject& close = Area(panel, "CloseButton", {0.85F, 0.92F}, {1.0F, 1.0F});
    close.AddComponent<engine::Image>();
    close.AddComponent<engine::Button>()->OnClick().Add(controller, [self = Handle<Controller>(controller)] {
        if (Controller* live = self.Get()) live->ClosePopup();
    });
}

}  // namespace game::screens::match::opponent_info
