#pragma once
// The upcoming-match screen's scene. Under the root "Root" (a canvas with
// the scene root, the device layout and the UpcomingMatchDataController):
// "Header" with "Title", "Round", "LeagueEmblem", "HomeOrAway" and "Arena";
// the countdown "Timer" (its "Text"); the team blocks "UsersTeam" and
// "OpponentsTeam" (each with "Rank", "Manager", "Level", "Experience/Fill",
// "Team", "Emblem", "Recent", "Values", "Cards", "Trophies" and "Button");
// "CardSelectButton"; "AnalyseOpponentButton" with the marks "NotStarted",
// "InProgress" (its "Cost" and "Time"), "Claimable" and "Claimed"; and
// "CloseButton".

namespace engine {
class Scene;
}

namespace game::screens::match::upcoming {

inline constexpr int UPCOMING_MATCH_SEARCH_EMBLEMS = 3;
inline constexpr int UPCOMING_MATCH_CARD_SLOTS = 3;

void BuildUpcomingMatchScene(engine::Scene& scene);

}  // namespace game::screens::match::upcoming
