#pragma once
// SocialLeagueManager: the process-wide caches of social groups and of users'
// memberships (made on first use and kept), and the group the user is
// visiting instead of their own.

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "client_data/social/groups/social_group_data.h"
#include "client_data/social/groups/social_group_user_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"

namespace client_data::social::groups {

class SocialLeagueManager {
public:
    using GroupMap = network::cache::map::DynamicDataMap<SocialGroupData, SocialGroupResponse>;
    using UserMap = network::cache::map::DynamicDataMap<SocialGroupUserData, SocialGroupUserResponse>;
    // (status, in a group, the group's record, made when missing; null when in none).
    using GroupResult = std::tuple<RequestStatus, bool, std::shared_ptr<SocialGroupData>>;

    SocialLeagueManager() = delete;

    // Every cached group by group id; every cached membership by user id.
    static const std::shared_ptr<GroupMap>& Groups();
    static const std::shared_ptr<UserMap>& Users();
    // The signed-in user's membership, made when missing; null, and nothing
    // made, while nobody is signed in.
    static std::shared_ptr<SocialGroupUserData> MyUser();

    // The id of the group the user is visiting; none or empty when not
    // visiting. Read and replaced whole under a lock of its own.
    static std::optional<std::string> VisitedGroupId();
    static void SetVisitedGroupId(std::optional<std::string> groupId);

    // The group of the signed-in user (NotFound, 704, signed out).
    static Task<GroupResult> MyGroup();
    // The group of `userId`'s membership, made when missing.
    static Task<GroupResult> Group(const std::string& userId);
    // The group `user`'s membership names (NotFound without a user); the
    // membership's failed read answers its status. The group record is made
    // when missing and not fetched.
    static Task<GroupResult> Group(std::shared_ptr<SocialGroupUserData> user);
};

}  // namespace client_data::social::groups

KLD_CACHE_ID_MAP(extern, ::client_data::social::groups::SocialGroupData, ::client_data::social::groups::SocialGroupResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::social::groups::SocialGroupUserData, ::client_data::social::groups::SocialGroupUserResponse);
