#pragma once
// SocialFriendsDataController: the friends page of the social screen. It
// lists the user's friends with the state of a friend match between them;
// each row challenges its friend (the challenge dialog), answers the
// friend's challenge or, in remove mode, removes the friend. The page's
// buttons open the friend panel for pending requests or a team search and
// switch the remove mode, which stays as it is across loads.
//
// A failed request leaves the list as it was; an accepted challenge whose
// friend is already in another match shows the busy popup.
//
// Main thread only.

#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"

namespace client_data::social::friends {
class FriendListEntryDataContainer;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}

namespace game::screens::social {

class SocialFriendsDataController final : public framework::core::controllers::DataController {
public:
    inline static const char* const PLAYER_BUSY_HEADER_TERM = "social/player_busy_header";
    inline static const char* const PLAYER_BUSY_DESCRIPTION_TERM = "social/player_busy_description";

    // The scene's settings.
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> removeFriendButton;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> finishRemovingFriendButton;
    engine::Handle<engine::TextLabel> NoFriendsText;
    // Of SocialFriend rows.
    toolkit::pools::ObjectPool friendObjectPool;

    bool IsInRemoveState() const noexcept { return isInRemoveState_; }

    void RefreshFriendList();
    void OpenChallengeFriend(const std::string& friendGUID);
    // The page's buttons.
    void OpenPendingFriendRequests();
    void OpenFriendSearch();
    void RemoveFriendToggle();

protected:
    void LoadContent() override;

private:
    void ShowFriend(const client_data::social::friends::FriendListEntryDataContainer& entry);
    void Respond(const client_data::social::friends::FriendListEntryDataContainer& entry, bool accept);
    void Remove(const std::string& userId, const std::string& requestId);
    static void FinishChallengeBadge(const std::string& requestId);

    bool isInRemoveState_ = false;
};

}  // namespace game::screens::social
