/*
 * Lays out the statistics tab and registers its widgets with the statistics controller.
 * BuildMatchSummaryStats puts that controller and the colours controller on the shared root, then
 * fills the upper half of the page with one row per entry of ROWS and the lower part with the
 * player panel. A row is found later by its statistic and not by its position, so ROWS can be
 * reordered without touching the code that writes values. Player lines are not made here; the
 * panel only receives an inactive template and the two parents for them.
 */
#include "game/screens/match/summary/match_summary_stats_scene.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/screens/match/summary/match_summary_colors_data_controller.h"
#include "game/screens/match/summary/match_summary_stats_data_controller.h"
#include "game/toolkit/scene_building/scene_building.h"
#include "game/views/match/statistics/match_statistics.h"

namespace game::screens::match::summary {

namespace {

using engine::SceneObject;
using engine::Vector2;
using statistics::MatchStatistic;
using views::match::statistics::MatchPlayerStatisticEntry;
using views::match::statistics::MatchPlayerStatisticsPanel;
using views::match::statistics::MatchStatisticEntry;

// One line of the table below: the statistic that keys the row in the controller, and the caption
// shown for it.
struct Row {
    MatchStatistic statistic;
    const char* label;
};

// Top to bottom.
constexpr Row ROWS[] = {
    {MatchStatistic::POSSESSION, "Possession"}, {MatchStatistic::SHOTS, "Shots"},
    {MatchStatistic::SHOTS_ON_TARGET, "Shots on target"}, {MatchStatistic::PASSES, "Passes"},
    {MatchStatistic::CORNERS, "Corners"}, {MatchStatistic::FREEKICKS, "Free kicks"},
    {MatchStatistic::OFFSIDES, "Offsides"}, {MatchStatistic::VIOLATIONS, "Cards"},
};

using toolkit::scene_building::Area;

// Gives the rows and the player lines one common font size.
engine::TextLabel* SmallText(SceneObject& parent, std::string name, Vector2 min, Vector2 max) {
    return toolkit::scene_building::Text(parent, std::move(name), min, max, 12.0F);
}

// A bar whose fill takes the side's colour.
engine::Slider* Bar(SceneObject& parent, std::string name, Vector2 min, Vector2 max,
                    std::vector<engine::Handle<engine::Image>>& fills) {
    // The slider runs from 0 to 1, so it takes a side's share directly: 15 passes out of 22 fill
    // about 0.68 of the bar.
    SceneObject& object = Area(parent, std::move(name), min, max);
    auto* slider = object.AddComponent<engine::Slider>();
    slider->SetMinValue(0.0F);
    slider->SetMaxValue(1.0F);
    SceneObject& fill = Area(object, "Fill", {0.0F, 0.0F}, {1.0F, 1.0F});
    auto* image = fill.AddComponent<engine::Image>();
    // The fill is only a display and must not catch pointer input.
    image->SetHitTarget(false);
    slider->SetFillRect(&engine::LayoutRect::On(fill));
    // The fill is also added to the entry's list, through which the side's colour reaches the bar
    // as well as the text.
    fills.emplace_back(*image);
    return slider;
}

// The anchors are fractions of the row. Captions and values take the upper half, with the name
// between the two values; the bars lie below from 0.1 to 0.4, with a gap from 0.49 to 0.51 between
// home and away.
void StatisticRow(SceneObject& parent, const Row& row, float top, float height,
                  MatchSummaryStatsDataController& controller) {
    SceneObject& object =
        Area(parent, "Stat" + std::to_string(static_cast<int>(row.statistic)), {0.0F, top - height}, {1.0F, top});
    auto& entry = *object.AddComponent<MatchStatisticEntry>();
    SmallText(object, "Name", {0.3F, 0.5F}, {0.7F, 1.0F})->SetText(row.label);
    entry.homeTeamValueText = *SmallText(object, "HomeValue", {0.0F, 0.5F}, {0.3F, 1.0F});
    entry.awayTeamValueText = *SmallText(object, "AwayValue", {0.7F, 0.5F}, {1.0F, 1.0F});
    entry.homeTeamSlider = *Bar(object, "HomeBar", {0.0F, 0.1F}, {0.49F, 0.4F}, entry.homeTeamBarFill);
    entry.awayTeamSlider = *Bar(object, "AwayBar", {0.51F, 0.1F}, {1.0F, 0.4F}, entry.awayTeamBarFill);
    // The controller looks rows up by this key. Two entries of ROWS with the same statistic would
    // leave only the later one registered.
    controller.matchStatisticObjects[row.statistic] = entry;
}

void PlayerPanel(SceneObject& parent, MatchSummaryStatsDataController& controller) {
    SceneObject& players = Area(parent, "Players", {0.0F, 0.0F}, {1.0F, 0.45F});
    auto& panel = *players.AddComponent<MatchPlayerStatisticsPanel>();
    SceneObject& outfield = Area(players, "Outfield", {0.0F, 0.2F}, {1.0F, 1.0F});
    outfield.AddComponent<engine::VerticalStack>();
    SceneObject& goalkeepers = Area(players, "Goalkeepers", {0.0F, 0.0F}, {1.0F, 0.2F});
    goalkeepers.AddComponent<engine::VerticalStack>();
    panel.playerStatisticParent = outfield;
    panel.goalKeeperStatisticParent = goalkeepers;

    // The template hangs under the panel itself and not under one of the stacks, so it takes up no
    // place among the player lines.
    SceneObject& line = players.CreateChild("Template");
    line.SetActive(false);
    auto* size = line.AddComponent<engine::LayoutSize>();
    size->SetPreferredHeight(18.0F);
    auto& entry = *line.AddComponent<MatchPlayerStatisticEntry>();
    // The columns join edge to edge, at 0.35, 0.5, 0.62, 0.74 and 0.86. Widening one means moving
    // the start of the next.
    entry.nameText = *SmallText(line, "Name", {0.0F, 0.0F}, {0.35F, 1.0F});
    entry.passText = *SmallText(line, "Passes", {0.35F, 0.0F}, {0.5F, 1.0F});
    entry.tackleText = *SmallText(line, "Tackles", {0.5F, 0.0F}, {0.62F, 1.0F});
    entry.shotsOrSavesText = *SmallText(line, "ShotsOrSaves", {0.62F, 0.0F}, {0.74F, 1.0F});
    entry.goalsOrConcedesText = *SmallText(line, "GoalsOrConcedes", {0.74F, 0.0F}, {0.86F, 1.0F});
    entry.ratingText = *SmallText(line, "Rating", {0.86F, 0.0F}, {1.0F, 1.0F});
    entry.enabledTextColor = engine::Color{1.0F, 1.0F, 1.0F, 1.0F};
    entry.disabledTextColor = engine::Color{0.5F, 0.5F, 0.5F, 1.0F};
    // Each pair holds the address of a handle field in the entry, so the assignment in the loop
    // writes into the entry itself. The list compiles only while the five fields share one type.
    for (auto [icon, name] : {std::pair{&entry.injuryIcon, "InjuryIcon"}, std::pair{&entry.yellowCardIcon, "YellowCardIcon"},
                              std::pair{&entry.redCardIcon, "RedCardIcon"}, std::pair{&entry.swapInIcon, "SwapInIcon"},
                              std::pair{&entry.swapOutIcon, "SwapOutIcon"}}) {
        SceneObject& iconObject = line.CreateChild(name);
        iconObject.AddComponent<engine::Image>()->SetHitTarget(false);
        // Icons start hidden, so a line shows none until one is switched on for its player.
        iconObject.SetActive(false);
        *icon = iconObject;
    }
    panel.matchPlayerStatisticTemplate = entry;
    controller.matchPlayerStatisticsPanel = panel;
}

}  // namespace

void BuildMatchSummaryStats(SceneObject& root, SceneObject& page) {
    // The controller has to exist before the rows, since StatisticRow and PlayerPanel store their
    // widgets in it.
    auto& controller = *root.AddComponent<MatchSummaryStatsDataController>();
    root.AddComponent<MatchSummaryColorsDataController>();

    SceneObject& rows = Area(page, "Statistics", {0.0F, 0.5F}, {1.0F, 1.0F});
    // Eight rows give a height of 0.125, and the tops run 1.0, 0.875 and so on down to 0.125.
    // Eighths are exact in binary, so the repeated subtraction ends exactly at the lower edge.
    const float height = 1.0F / static_cast<float>(std::size(ROWS));
    float top = 1.0F;
    for (const Row& row : ROWS) {
        StatisticRow(rows, row, top, height, controller);
        top -= height;
    }
    PlayerPanel(page, controller);
}

}  // namespace game::screens::match::summary
