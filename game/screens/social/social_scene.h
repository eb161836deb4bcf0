#pragma once
// The social screen's scene (SOCIAL). Under the root "Root" (the canvas, the
// scene root, the SocialLockDataController and the SocialChatDataController)
// the page root "Pages" holds:
//   "SocialContentPage" (0): "ChatPage" (inactive until the group page shows
//     it) with the scroll view "ChatScroll"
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
