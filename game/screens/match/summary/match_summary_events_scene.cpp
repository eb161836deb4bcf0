/*
 * Builds the events tab in code: the controller goes on the scene's root, the visible parts under
 * the page. One inactive entry template is made first, because both panels are given a reference
 * to it. Areas are given as lower and upper corners in fractions of the parent, with y rising
 * upwards.
 */
#include <string>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/screens/match/summary/match_summary_events_data_controller.h"
#include "game/screens/match/summary/match_summary_events_rating_scene.h"
#include "game/views/match/summary/match_summary_widgets.h"
#include "game/toolkit/scene_building/scene_building.h"

namespace game::screens::match::summary {

namespace {

using engine::SceneObject;
using engine::Vector2;
using views::match::summary::MatchSummaryPlayerEntriesPanel;
using views::match::summary::MatchSummaryPlayerEntry;

using toolkit::scene_building::Area;

// Text is no hit target, so the labels of an entry do not take input themselves.
engine::TextLabel& AlignedText(SceneObject& parent, std::string name, Vector2 min, Vector2 max,
                               engine::HorizontalAlignment alignment) {
    auto& label = *Area(parent, std::move(name), min, max).AddComponent<engine::TextLabel>();
    label.SetFontSize(12.0F);
    label.SetHorizontalAlignment(alignment);
    label.SetHitTarget(false);
    return label;
}

// The stack and the panel component sit on the same object, so the area given here is also the one
// the entries are stacked in.
MatchSummaryPlayerEntriesPanel& Panel(SceneObject& tab, std::string name, Vector2 min, Vector2 max,
                                      MatchSummaryPlayerEntry& entryTemplate) {
    SceneObject& object = Area(tab, std::move(name), min, max);
    object.AddComponent<engine::VerticalStack>()->SetAlignment(engine::ChildAlignment::UPPER_CENTER);
    auto& panel = *object.AddComponent<MatchSummaryPlayerEntriesPanel>();
    panel.matchSummaryPlayerEntryTemplate = entryTemplate;
    return panel;
}

// One line: the home player's name and minute on the left, the score or the
// event's icon in the middle, the away player's on the right.
MatchSummaryPlayerEntry& EntryTemplate(SceneObject& templates) {
    SceneObject& object = templates.CreateChild("Entry");
    auto& size = *object.AddComponent<engine::LayoutSize>();
    size.SetPreferredWidth(340.0F);
    size.SetPreferredHeight(18.0F);
    auto& entry = *object.AddComponent<MatchSummaryPlayerEntry>();
    // The three columns fill the width without overlap, 0.44 + 0.12 + 0.44. At 340 wide that is
    // about 150, 41 and 150. Home is aligned right and away left, so both names sit next to the
    // middle.
    entry.homeText = AlignedText(object, "Home", {0.0F, 0.0F}, {0.44F, 1.0F}, engine::HorizontalAlignment::RIGHT);
    entry.awayText = AlignedText(object, "Away", {0.56F, 0.0F}, {1.0F, 1.0F}, engine::HorizontalAlignment::LEFT);
    entry.scoreText = AlignedText(object, "Score", {0.44F, 0.0F}, {0.56F, 1.0F}, engine::HorizontalAlignment::CENTER);
    // Score and icon share the middle column, so both start hidden and an entry turns on the one
    // it needs.
    entry.scoreText->Object().SetActive(false);
    auto& icon = *Area(object, "Icon", {0.46F, 0.05F}, {0.54F, 0.95F}).AddComponent<engine::Image>();
    icon.SetHitTarget(false);
    icon.Object().SetActive(false);
    entry.iconImage = icon;
    entry.yellowCardIcon = "YellowCard";
    entry.redCardIcon = "RedCard";
    entry.injuryIcon = "Injury";
    entry.swapInIcon = "SwapIn";
    return entry;
}

}  // namespace

void BuildMatchSummaryEventsTab(SceneObject& root, SceneObject& page) {
    auto& controller = *root.AddComponent<MatchSummaryEventsDataController>();
    SceneObject& tab = Area(page, "EventsTab", {0.0F, 0.0F}, {1.0F, 0.5F});
    SceneObject& templates = tab.CreateChild("EventTemplates");
    // Hiding the parent keeps the template off the screen while the entry's own active flag stays
    // untouched.
    templates.SetActive(false);
    MatchSummaryPlayerEntry& entryTemplate = EntryTemplate(templates);
    // Goals start at 0.62 and events end at 0.6, which leaves a gap of 0.02 of the tab's height.
    controller.goalEntriesPanel = Panel(tab, "Goals", {0.0F, 0.62F}, {1.0F, 1.0F}, entryTemplate);
    controller.playerEntriesPanel = Panel(tab, "Events", {0.0F, 0.0F}, {1.0F, 0.6F}, entryTemplate);
}

}  // namespace game::screens::match::summary
