/*
 * Builds the objects of the rating tab and stores handles to them in the controller, which later
 * writes the match data into them. The tab has a block for the most valuable player and, in a
 * separate band, one column of entries for each team. Small helpers create an object, add its
 * components and wire them into the fields of the entry or player view. The number of entries is
 * fixed here, which limits how many players per team can be shown.
 */
#include <string>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/screens/match/summary/match_summary_events_rating_scene.h"
#include "game/screens/match/summary/match_summary_rating_data_controller.h"
#include "game/views/match/summary/match_summary_widgets.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/team/jersey/team_jersey.h"
#include "game/toolkit/scene_building/scene_building.h"

namespace game::screens::match::summary {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using views::match::summary::MatchSummaryPlayerRatingEntry;

using toolkit::scene_building::Area;

// The corners are passed straight to Area; the callers here give them as fractions of the parent,
// from 0 to 1. The label is no hit target, so it does not take input meant for what lies around
// it.
engine::TextLabel& CentredText(SceneObject& parent, std::string name, Vector2 min, Vector2 max, float size = 12.0F) {
    auto& label = *Area(parent, std::move(name), min, max).AddComponent<engine::TextLabel>();
    label.SetFontSize(size);
    label.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    label.SetHitTarget(false);
    return label;
}

// A part of an entry's row, laid out by the row's stack.
SceneObject& RowPart(SceneObject& row, std::string name, float width) {
    SceneObject& part = row.CreateChild(std::move(name));
    // Parts get a preferred size instead of corners because the row's stack decides their
    // position.
    auto& size = *part.AddComponent<engine::LayoutSize>();
    size.SetPreferredWidth(width);
    size.SetPreferredHeight(20.0F);
    return part;
}

// Rating icon, name and the two substitution marks in a row; the entry
// orders them for its side.
MatchSummaryPlayerRatingEntry& Entry(SceneObject& column, int index) {
    SceneObject& object = column.CreateChild("Entry" + std::to_string(index));
    auto& size = *object.AddComponent<engine::LayoutSize>();
    // The parts prefer 22 + 120 + 12 + 12 = 166 units, which fits in the 170 given here, and their
    // height of 20 fits in 22.
    size.SetPreferredWidth(170.0F);
    size.SetPreferredHeight(22.0F);
    auto& entry = *object.AddComponent<MatchSummaryPlayerRatingEntry>();
    entry.layoutGroup = object.AddComponent<engine::HorizontalStack>();
    SceneObject& icon = RowPart(object, "RatingIcon", 22.0F);
    auto& iconImage = *icon.AddComponent<engine::Image>();
    iconImage.SetHitTarget(false);
    entry.ratingIcon = iconImage;
    // A child of the icon covering its full area, so the number sits on the icon and moves with it
    // when the row is reordered.
    entry.ratingText = CentredText(icon, "Value", {0.0F, 0.0F}, {1.0F, 1.0F});
    auto& name = *RowPart(object, "Name", 120.0F).AddComponent<engine::TextLabel>();
    name.SetFontSize(12.0F);
    name.SetHitTarget(false);
    entry.nameText = name;
    SceneObject& subIn = RowPart(object, "SubIn", 12.0F);
    subIn.AddComponent<engine::Image>()->SetSpriteName("SwapIn");
    // Both marks start hidden; the controller's Fill asks for at most one of them per player,
    // through SetSubIn or SetSubOut.
    subIn.SetActive(false);
    entry.subInIcon = subIn;
    SceneObject& subOut = RowPart(object, "SubOut", 12.0F);
    subOut.AddComponent<engine::Image>()->SetSpriteName("SwapOut");
    subOut.SetActive(false);
    entry.subOutIcon = subOut;
    // Green, light green, amber and red, from the best band to the worst. Only the colours are set
    // here, not the ratings at which they change.
    entry.veryHighRatingColor = Color::FromBytes(0x2E, 0xB8, 0x4B);
    entry.highRatingColor = Color::FromBytes(0x8C, 0xC6, 0x3F);
    entry.midRatingColor = Color::FromBytes(0xF2, 0xB1, 0x34);
    entry.lowRatingColor = Color::FromBytes(0xD9, 0x3A, 0x3A);
    return entry;
}

// Appends to the given list in creation order, which is the order Fill assigns players in. Calling
// it twice with the same list would add a second set of entries behind the first.
void Column(SceneObject& tab, std::string name, Vector2 min, Vector2 max,
            MatchSummaryRatingDataController::Entries& entries) {
    SceneObject& column = Area(tab, std::move(name), min, max);
    column.AddComponent<engine::VerticalStack>()->SetAlignment(engine::ChildAlignment::UPPER_CENTER);
    for (int i = 0; i < MATCH_SUMMARY_RATING_ENTRIES; ++i) entries.emplace_back(Entry(column, i));
}

// The most valuable player: shirt, name, formation slot and match rating.
views::player::SimplePlayer& MostValuablePlayer(SceneObject& tab) {
    // This band starts at 0.76 and the columns end at 0.74, so they do not overlap. Inside it, the
    // shirt takes 0.35 to 1.0, the name 0.15 to 0.35, and position and rating share the rest,
    // split at 0.5.
    SceneObject& object = Area(tab, "MVP", {0.3F, 0.76F}, {0.7F, 1.0F});
    auto& player = *object.AddComponent<views::player::SimplePlayer>();
    // Makes the position text depend on the formation slot, which SetMVP supplies from the live
    // record.
    player.PlayingPositionVisual = views::player::SimplePlayer::PlayingPositionVisualType::SLOT;
    SceneObject& shirtObject = Area(object, "Shirt", {0.3F, 0.35F}, {0.7F, 1.0F});
    auto& shirt = *shirtObject.AddComponent<views::team::TeamJersey>();
    // The three images cover the same full rectangle, so they lie on top of each other as layers
    // of one shirt.
    shirt.kitImage = *Area(shirtObject, "Kit", {0.0F, 0.0F}, {1.0F, 1.0F}).AddComponent<engine::Image>();
    shirt.mannequinImage = *Area(shirtObject, "Mannequin", {0.0F, 0.0F}, {1.0F, 1.0F}).AddComponent<engine::Image>();
    shirt.externalImage = *Area(shirtObject, "External", {0.0F, 0.0F}, {1.0F, 1.0F}).AddComponent<engine::Image>();
    player.teamJersey = shirt;
    player.playerNameText = CentredText(object, "Name", {0.0F, 0.15F}, {1.0F, 0.35F}, 14.0F);
    player.playerPositionText = CentredText(object, "Position", {0.0F, 0.0F}, {0.5F, 0.15F});
    player.ratingText = CentredText(object, "Rating", {0.5F, 0.0F}, {1.0F, 0.15F});
    return player;
}

}  // namespace

void BuildMatchSummaryRatingTab(SceneObject& root, SceneObject& page) {
    // The controller belongs to the root while its visuals go under the page. It is created first
    // because its own fields receive the handles made below.
    auto& controller = *root.AddComponent<MatchSummaryRatingDataController>();
    SceneObject& tab = Area(page, "RatingTab", {0.0F, 0.0F}, {1.0F, 1.0F});
    controller.mvp = MostValuablePlayer(tab);
    // Home takes the left half and away the right, meeting at 0.5. Each column must get its own
    // team's list, since Fill and SetColors tell the sides apart by list alone.
    Column(tab, "HomeRatings", {0.0F, 0.0F}, {0.5F, 0.74F}, controller.homeTeamPlayerRatingEntries);
    Column(tab, "AwayRatings", {0.5F, 0.0F}, {1.0F, 0.74F}, controller.awayTeamPlayerRatingEntries);
}

}  // namespace game::screens::match::summary
