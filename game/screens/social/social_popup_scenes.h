#pragma once
// The social popups' scenes.
//
// SOCIAL_DIALOG: under the root "Root" (a canvas over the screen beneath,
// with the scene root, the popup panel and the SocialDialogDataController) a
// dimmed "Background" and the "Panel" hold "CloseButton" and the page
// container "Pages" with its pages in dialog-type order:
//   "CreateGroupPage": "NameInputField", "DescriptionInputField",
//     "TypeToggle" (on: invite only), "CreateButton";
//   "GroupSettingsPage": "DescriptionText", "EditButton" (an admin's only),
//     "LeaveButton";
//   "ChallengeFriendPage": the stakes bar "Stakes" (its toggles made from
//     the inactive "StakeTemplate"), "ChallengeButton";
//   "UpdateGroupPage": "DescriptionInputField", "TypeToggle", "SaveButton".
//
// SOCIAL_FRIEND_PANEL: under "Root" (canvas, scene root, popup panel, the
// SocialFriendPanelDataController) "Background" and "Panel" with
// "CloseButton", "SearchHeader" (with "SearchButton"), "PendingHeader" and
// the list "List", whose rows are copies of the inactive "FriendTemplate":
// "TeamName", "ManagerName", "Ranking", "Skill", "VersusScore", "State",
// "SendContainer" with "SendButton", "ReceivedContainer" with
// "AcceptButton" and "DeclineButton", "RemoveButton", "ProfileButton".

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game::screens::social {

// Above the screens and their bars, below the generic popup.
inline constexpr int SOCIAL_POPUP_SORT_ORDER = 200;

void BuildSocialDialogScene(engine::Scene& scene);
void BuildSocialFriendPanelScene(engine::Scene& scene);
void BuildGifSelectorScene(engine::Scene& scene);
// The inactive "FriendTemplate" row (parts as above) under `list`, for the
// friend panel's list and the friends page's.
void BuildFriendTemplate(engine::SceneObject& list);

}  // namespace game::screens::social
