#pragma once
// The match summary's scene. Under the root "Root" (a canvas with the scene
// root, the MatchSummaryDataController and the comments controller):
// "Pages", the horizontal page scroller ("Content" holding "StatsPage",
// "PlayerRatingPage" and "PlayerStatsPage"), its page markers under
// "Paginator" (each a snap button to its page), "Comments" with its rows
// "Row0".., "PlayAgainButton" and "CloseButton".

namespace engine {
class Scene;
}

namespace game::screens::match::summary {

inline constexpr int MATCH_SUMMARY_COMMENT_ROWS = 4;

void BuildMatchSummaryScene(engine::Scene& scene);

}  // namespace game::screens::match::summary
