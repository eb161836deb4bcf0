#pragma once
// SocialGroupInvitesData: the social-group invitations a user received and
// sent, on the friend-request base, keyed by the user id. It adds nothing
// but its four settings: the fetch of both directions, the create and answer
// calls of the social-league service, and no after-answer action. Each
// membership record owns one (SocialGroupUserData::Invites).

#include <memory>
#include <optional>
#include <string>

#include "client_data/social/friends/friend_data_base.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/messages/social_league/social_groups.h"

namespace client_data::social::groups {

class SocialGroupInvitesData final
    : public friends::FriendRequestDataBase<::Message::Services::SocialLeague::SocialGroupInviteCreateRequest,
                                            ::Message::Services::SocialLeague::SocialGroupInviteResponse> {
public:
    SocialGroupInvitesData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier);
};

}  // namespace client_data::social::groups

KLD_CACHE_ID_DATA(extern, ::client_data::social::friends::FriendDataBaseResponse<::Message::Services::SocialLeague::SocialGroupInviteResponse>);
