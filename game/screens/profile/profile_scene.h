#pragma once
// The profile screen's scene (PROFILE). Under the root "Root" (the canvas,
// the scene root and the ProfileDataController) the scroll view "Profile"
// holds the column "Content":
//   "Header": "TeamEmblem", "TeamName", "NationalityManagerName", "Skill",
//     "League", "Founded";
//   "Records": "BiggestWin", "BiggestCrowd", "ChallengesWon",
//     "LeagueGamesWon", "BiggestWinStreak", "CompletedMissions";
//   "ManagerLevel": "Widget", "Experience";
//   "TrophyAmount" (its "Text"), "Trophies" (rows of "TrophyTemplate"),
//   "DigitalCollection" ("ExternalAmount", "Tokens", "ExternalTrophies"
//     with rows of "TrophyTemplate");
//   "Forwards", "Midfielders", "Defenders", "Goalkeepers" (rows of
//     "PlayerTemplate", each a button);
//   "Matches" (rows of "MatchTemplate");
//   "SeasonInProgress" ("Season"), "Seasons" (rows of "SeasonTemplate").
// Every template is inactive; a trophy row has "Name", "Description" and
// "Amount" (its "Text").

namespace engine {
class Scene;
}

namespace game::screens::profile {

void BuildProfileScene(engine::Scene& scene);

}  // namespace game::screens::profile
