#pragma once
// The overview's part of the match summary scene, in the upper part of
// "StatsPage": "Result" (the scores and emblems), "Arena" (the arena name and
// the attendance bar), "TeamStatus" (the preparation bar and texts, the team
// status with its three boost buttons) and "AdOffer" (the rewarded-video
// offer with its play and close buttons).

namespace engine {
class SceneObject;
}
namespace game::toolkit::scroll {
class ScrollSnap;
}

namespace game::screens::match::summary {

class MatchSummaryOverviewDataController;

// Adds the overview's controller to `root` and its widgets to `page`.
MatchSummaryOverviewDataController& BuildMatchSummaryOverview(engine::SceneObject& root, engine::SceneObject& page,
                                                              toolkit::scroll::ScrollSnap& pages);

}  // namespace game::screens::match::summary
