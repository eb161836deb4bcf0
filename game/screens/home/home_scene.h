#pragma once
// The home screen's scene (HOME). Under the root "Root" (the canvas, the
// scene root and the controller):
//   "ArenaLevelBackground" (the arena picture);
//   "TeamHighlightRoot";
//   "PreparationBarRoot/PreparationBar" ("Text");
//   "SeasonPassWidget" ("ClaimContainer"), "ChallengeButton" ("TitleText");
//   "RegularContent": "UpcomingMatchWidget" ("HomeAwayText"),
//     "UpcomingSeasonWidget";
//   "QualificationClaimContent"; "LeagueWidget";
//   "QualificationPlayButton" ("HeaderText", "DescriptionText", "LeagueEmblem").

namespace engine {
class Scene;
}

namespace game::screens::home {

void BuildHomeScene(engine::Scene& scene);

}  // namespace game::screens::home
