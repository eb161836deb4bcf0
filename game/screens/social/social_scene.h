#pragma once
// The social screen's scene (SOCIAL). Under the root "Root" (the canvas, the
// scene root, the SocialLockDataController, the SocialChatDataController and
// the SocialGroupDataController) the page root "Pages" holds:
//   "SocialContentPage" (0): "ChatPage" beneath the group pages "GroupPages"
//     and the join popup's header "GroupEmblem" (social_group_page.h); the
//     chat is shown by the group controller while the user's own group
//     shows. "ChatPage" holds the scroll view "ChatScroll"
//     (its VKDTargetScroll) over "Content" (the ChatRoot, whose rows are
//     copies of the inactive templates "TimestampTemplate",
//     "LeftTextTemplate", "RightTextTemplate", "LeftGifTemplate",
//     "RightGifTemplate" and "LoanTemplate"), "WriteButton" and "GifButton";
//   "LockContentPage" (1): "HeaderText", "DescriptionText",
//     "LockDescriptionText" and the sample cards' holder "Cards".

namespace engine {
class Scene;
}

namespace game::screens::social {

inline constexpr const char* LOCK_DESCRIPTION_TERM = "social/lock_description";

void BuildSocialScene(engine::Scene& scene);

}  // namespace game::screens::social
