#pragma once
// The summary's statistics tab in its scene: the statistics controller and
// the colours controller on the summary's root object, and on the players'
// statistics page one row per statistic ("Stat" + the statistic's number,
// each with "Name", "HomeValue", "AwayValue", "HomeBar" and "AwayBar") and
// the player panel ("Players" with "Outfield", "Goalkeepers" and its line
// template under "Template").

namespace engine {
class SceneObject;
}

namespace game::screens::match::summary {

void BuildMatchSummaryStats(engine::SceneObject& root, engine::SceneObject& page);

}  // namespace game::screens::match::summary
