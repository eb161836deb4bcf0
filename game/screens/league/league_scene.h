#pragma once
// The league screen's scene (LEAGUE). Under the root "Root" (the canvas, the
// scene root, the controller and the season-reward animator):
//   "Content" (slides between leagues; its background gradient):
//     "Header": "HeaderText", "PromotionRewardText", "SeasonRecord"
//       ("WinsText", "LossesText", "DrawsText");
//     "LeagueRow": "PreviousLeagueButton", "LeagueEmblem", "NextLeagueButton";
//     "MyLeagueRoot", "OtherLeagueRoot";
//     "AverageSkill/SkillContainer", "AverageManagerLevel/ManagerLevelWidget";
//     "GroupBar", "RoundBar" (snapping bars, buttons under "Content");
//     "InfoDialog": "Toggles" ("TableToggle", "RewardToggle"), "DialogContent/Pages":
//       "MyPositionPage" (0): "MyPosition" (the user's standings row);
//       "TablePage" (1): "TableToggles" ("StatisticsToggle", "StandingsToggle",
//         "RoundMatchesToggle"), "Standings/Content" (rows, separators and
//         the six spacers of the placement change),
//         "Statistics" ("MVPs", "Goalscorers", "Assists", "Goalkeepers", each
//         with its "List"), "RoundMatches" ("RoundDateText", "List");
//       "RewardPage" (2): "PromotionExplanationText", "PromotionReward",
//         "NeutralReward", "DemotionReward".
//   "HoverParent" (rows while they move);
//   "SeasonEndPanel": "HeaderText", "SubHeaderText", "PlacementText",
//     "RewardText", "LeaveButton";
//   "ClickBlocker".

namespace engine {
class Scene;
}

namespace game::screens::league {

void BuildLeagueScene(engine::Scene& scene);

}  // namespace game::screens::league
