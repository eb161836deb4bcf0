#pragma once
// The events and rating tabs of the match summary's scene, each built with
// its controller on the scene's root object.
//
// The events tab takes the lower part of its page: "EventsTab" with "Goals"
// (the goals panel) above "Events" (every listed event), the entry template
// under "EventTemplates". The rating tab fills its page: "RatingTab" with
// "MVP" (the most valuable player) above the columns "HomeRatings" and
// "AwayRatings", each of MATCH_SUMMARY_RATING_ENTRIES entries "Entry0"..

namespace engine {
class SceneObject;
}

namespace game::screens::match::summary {

// One team's starting eleven.
inline constexpr int MATCH_SUMMARY_RATING_ENTRIES = 11;

void BuildMatchSummaryEventsTab(engine::SceneObject& root, engine::SceneObject& page);
void BuildMatchSummaryRatingTab(engine::SceneObject& root, engine::SceneObject& page);

}  // namespace game::screens::match::summary
