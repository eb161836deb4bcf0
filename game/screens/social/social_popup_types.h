#pragma once
// What the social popups are opened for: the context's dialog and panel types.

#include <cstdint>

namespace game::screens::social {

enum class SocialDialogType : std::int32_t {
    CREATE_GROUP = 0,
    GROUP_SETTINGS = 1,
    CHALLENGE_FRIEND = 2,
    EDIT_GROUP = 3,
};

enum class SocialFriendPanelType : std::int32_t {
    FRIEND_REQUEST_SEARCH = 0,
    PENDING = 1,
    GROUP_INVITE_SEARCH = 2,
};

}  // namespace game::screens::social
