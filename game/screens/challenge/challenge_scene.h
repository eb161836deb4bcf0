#pragma once
// The challenge popup's scene (CHALLENGE). Under the root "Root" (the canvas,
// the scene root, the popup panel and the controller): "Background", and
// "Panel" with "CloseButton" (the panel's back button) and "Pages":
//   "LobbyPage" (0): "Free/List" (big tiles), "BuyIn/List" (small tiles),
//     "Finished" with "BigList" and "SmallList";
//   "LeaderboardPage" (1): "Header" (backgrounds, "TopImage", "Trophy",
//     "TitleText"), "DescriptionText", "Infos" ("LeftInfo" and "RightInfo",
//     each "Title", "Image", "Value"), "HotTeam/Scroller", "TimerContainer/Timer",
//     "FinishedContainer", "PlayButton", "Columns/RewardHeader",
//     "SocialTabBar" ("TeamsTab", "GroupsTab"), "Boards" ("TeamsPage/List",
//     "GroupsPage/List");
//   "BracketPage" (2): "Header", "Infos" ("LeftInfo", "RightInfo"),
//     "SeatCountText", "InformationText", "Timer", "Rounds" with
//     "QuarterFinals" ("Matchup0".."Matchup3"), "SemiFinals" ("Matchup0",
//     "Matchup1") and "FinalRound/Final", each matchup's seats "Top" and
//     "Bottom"; "Footer/ButtonContainer/Button".
// A tile's own button opens its page; its "Bottom/PlayButton" queues or joins.

namespace engine {
class Scene;
}

namespace game::screens::challenge {

void BuildChallengeScene(engine::Scene& scene);

}  // namespace game::screens::challenge
