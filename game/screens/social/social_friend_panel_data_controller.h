#pragma once
// SocialFriendPanelDataController: the friend panel popup, picked by the
// context's panel type: a search of teams by name to send friend requests
// (also without a type) or group invitations, typed on the on-screen
// keyboard that opens at once, or the friend requests the user received,
// each to accept or decline. A sent request marks its row, an answered
// request hides its row and clears its badge; a failed request leaves the
// rows as they were.
//
// Main thread only.

#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/screens/social/social_popup_types.h"
#include "game/toolkit/pools/object_pool.h"

namespace client_data::social::requests {
class FriendRequestDataContainer;
class TeamSearchDataContainer;
}  // namespace client_data::social::requests

namespace game::screens::social {

class SocialFriendPanelDataController final : public framework::core::controllers::DataController {
public:
    using SocialFriendPanelType = social::SocialFriendPanelType;

    // The scene's settings.
    engine::Handle<engine::SceneObject> pendingHeaderContainer;
    engine::Handle<engine::SceneObject> searchHeaderContainer;
    // Of SocialFriend rows.
    toolkit::pools::ObjectPool friendObjectPool;

    SocialFriendPanelType CurrentPanelType() const noexcept { return currentPanelType_; }

    // Also the search button's action.
    void Search();

protected:
    void LoadContent() override;
    void SceneDisabled() override;

private:
    void SearchFor(const std::string& searchName);
    void ShowRequest(const client_data::social::requests::FriendRequestDataContainer& request);
    void ShowTeam(const client_data::social::requests::TeamSearchDataContainer& team);

    SocialFriendPanelType currentPanelType_ = SocialFriendPanelType::FRIEND_REQUEST_SEARCH;
};

}  // namespace game::screens::social
