/*
 * Keeps the shared maps of group and membership records and the id of a visited group, and
 * resolves a user to the group they belong to. MyGroup and both forms of Group end in one helper,
 * which awaits the membership and then takes the named record from the group map. The visited id
 * plays no part in that lookup, so a caller that honours a visit has to read it before asking for
 * the user's own group.
 */
#include "client_data/social/groups/social_league_manager.h"

#include <mutex>
#include <utility>

#include "client_data/callbacks/my_identifier.h"
#include "network/core/status/request_status_code.h"

namespace client_data::social::groups {

namespace {

using network::core::status::RequestStatusCode;

// A leaf lock: nothing else is done while it is held.
struct VisitedGroup {
    std::mutex lock;
    std::optional<std::string> id;
};

VisitedGroup& Visited() {
    // Never destroyed: workers may read it while the process ends.
    static auto* const visited = new VisitedGroup();
    return *visited;
}

Task<SocialLeagueManager::GroupResult> GroupOf(std::shared_ptr<SocialGroupUserData> user) {
    using GroupResult = SocialLeagueManager::GroupResult;
    // MyUser gives null while signed out, so MyGroup ends here without reading anything.
    if (!user) co_return GroupResult(RequestStatusCode::NotFound, false, nullptr);
    Task<std::pair<RequestStatus, std::shared_ptr<SocialGroupUserData::MemberData>>> reading = user->GetSocialGroup();
    auto [status, group] = co_await reading;
    // A successful read that finds no membership also leaves here, so the status can be a success
    // while the flag is false and the record null. Callers test both.
    if (status.IsFail() || !group) co_return GroupResult(std::move(status), false, nullptr);
    // A membership naming no group cannot key a group record.
    if (!group->SocialGroupId || group->SocialGroupId->empty()) {
        co_return GroupResult(RequestStatusCode::BadResponse, false, nullptr);
    }
    co_return GroupResult(std::move(status), true, SocialLeagueManager::Groups()->GetOrCreate(*group->SocialGroupId));
}

}  // namespace

const std::shared_ptr<SocialLeagueManager::GroupMap>& SocialLeagueManager::Groups() {
    // Never destroyed: entries refer to the map for the life of the process.
    static const auto* const groups = new std::shared_ptr<GroupMap>(std::make_shared<GroupMap>());
    return *groups;
}

const std::shared_ptr<SocialLeagueManager::UserMap>& SocialLeagueManager::Users() {
    // Held through a pointer that is never freed, as the group map is.
    static const auto* const users = new std::shared_ptr<UserMap>(std::make_shared<UserMap>());
    return *users;
}

std::shared_ptr<SocialGroupUserData> SocialLeagueManager::MyUser() { return callbacks::MyIdentifier::MyData(*Users()); }

std::optional<std::string> SocialLeagueManager::VisitedGroupId() {
    VisitedGroup& visited = Visited();
    std::lock_guard guard(visited.lock);
    // The copy is made before the guard is released, so no caller keeps a reference into the
    // guarded string.
    return visited.id;
}

void SocialLeagueManager::SetVisitedGroupId(std::optional<std::string> groupId) {
    VisitedGroup& visited = Visited();
    std::lock_guard guard(visited.lock);
    visited.id = std::move(groupId);
}

Task<SocialLeagueManager::GroupResult> SocialLeagueManager::MyGroup() { return GroupOf(MyUser()); }

Task<SocialLeagueManager::GroupResult> SocialLeagueManager::Group(const std::string& userId) {
    return GroupOf(Users()->GetOrCreate(userId));
}

Task<SocialLeagueManager::GroupResult> SocialLeagueManager::Group(std::shared_ptr<SocialGroupUserData> user) {
    return GroupOf(std::move(user));
}

}  // namespace client_data::social::groups

KLD_CACHE_ID_MAP(, ::client_data::social::groups::SocialGroupData, ::client_data::social::groups::SocialGroupResponse);
KLD_CACHE_ID_MAP(, ::client_data::social::groups::SocialGroupUserData, ::client_data::social::groups::SocialGroupUserResponse);
