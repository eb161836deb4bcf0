#pragma once
// The social screen's group pages, built under the social content page and
// wired into the SocialGroupDataController. The page root "GroupPages"
// holds:
//   "FindGroupPage" (0): "SearchButton", "ClearSearchButton",
//     "CreateGroupButton", and the sections "Invitations", "Suggestions"
//     and "Search" (its "SearchText" over the rows of "Rows"); each
//     section's rows copy the inactive "PreviewTemplate" under "Rows", a
//     row with "VisitButton" and "JoinButton".
//   "CurrentGroupPage" (1), a scroll view over its column "Content":
//     "Header", "Admin" ("KickButton", "KickDoneButton", "PromoteButton",
//     "PromoteDoneButton"), "Members" (rows of "MemberTemplate" with
//     "KickButton" and "PromoteButton"), "InviteButton", "LeaveButton",
//     "SettingsButton", "TrophiesHeader", "Trophies", "RecordsHeader",
//     "Records", "History" ("PastSeasonText", "CurrentSeasonText", "Chart"
//     with its line and markers), "Rank", "Pack" ("PackName",
//     "PackProgress", "PackBar"), "ChallengeButton", "ClaimButton" and
//     "ChallengeTimer".
// "GroupEmblem" (inactive) is the join popup's header.

namespace engine {
class SceneObject;
}

namespace game::screens::social {

class SocialGroupDataController;

inline constexpr const char* PAST_SEASON_TERM = "social/past_season";
inline constexpr const char* CURRENT_SEASON_TERM = "social/current_season";
inline constexpr const char* SEARCH_RESULT_TERM = "social/search_result";

void BuildGroupPages(engine::SceneObject& parent, SocialGroupDataController& group);

}  // namespace game::screens::social
