// The social-group members of SocialLeagueRequests: invitations, finding
// groups, the shown group and managing a group.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/callbacks/validator.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/request_steps.h"
#include "client_data/social/league_requests/social_league_requests.h"
#include "common/logging/logger.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/social/social_document.h"
#include "network/config/team/team_document.h"
#include "network/core/enums/social.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/routing/services/social_league_routing.h"
#include "platform/errors/errors.h"

namespace client_data::social::league_requests {

namespace {

namespace SocialLeague = ::Message::Services::SocialLeague;
using callbacks::CallbackQueue;
using callbacks::Validator;
using groups::SocialGroupData;
using groups::SocialGroupUserData;
using groups::SocialLeagueManager;
using network::cache::registry::CacheManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using runner::RunRequest;
using runner::steps::Check;
using R = SocialLeagueRequests;
using Invite = std::shared_ptr<SocialLeague::SocialGroupInviteResponse>;
using Invites = common::reflection::List<Invite>;
using Previews = R::List<SocialGroupPreviewDataContainer>;
using SearchResult = std::pair<RequestStatus, requests::SocialRequests::TeamSearchList>;
using GroupConfigs = SocialGroupData::GroupConfigs;
// The team search's documents, then the group's.
using InviteSearchConfigs =
    common::swizzle::Swizzle<std::shared_ptr<const ::Config::RewardTrackConfig>, std::shared_ptr<const ::Config::PlayerConfig>,
                             std::shared_ptr<const ::Config::TeamConfig>, std::shared_ptr<const ::Config::LeagueConfig>,
                             std::shared_ptr<const ::Config::SocialConfig>>;

// One tag for each public request. The same tag goes to RunRequest and to every answer and check
// of that request. The views point at string literals, so a coroutine may keep one across its
// awaits.
constexpr std::string_view SEARCH_TEAMS = "RequestSearchTeamsForSocialGroupInvite";
constexpr std::string_view GET_INVITATIONS = "RequestGetGroupInvitations";
constexpr std::string_view SEND_INVITE = "RequestSendGroupInvite";
constexpr std::string_view RESPOND_TO_INVITE = "RequestRespondToGroupInvite";
constexpr std::string_view GET_SUGGESTIONS = "RequestGetGroupSuggestions";
constexpr std::string_view GET_MATCHING = "RequestGetMatchingGroups";
constexpr std::string_view VISIT_GROUP = "RequestVisitGroup";
constexpr std::string_view GET_CURRENT_GROUP = "RequestGetCurrentGroup";
constexpr std::string_view CREATE_GROUP = "RequestCreateGroup";
constexpr std::string_view EDIT_GROUP = "RequestEditGroup";
constexpr std::string_view JOIN_GROUP = "RequestJoinGroup";
constexpr std::string_view LEAVE_GROUP = "RequestLeaveGroup";
constexpr std::string_view KICK_MEMBER = "RequestKickMember";
constexpr std::string_view PROMOTE_MEMBER = "RequestPromoteMember";

// The documents are requested in the order in which InviteSearchConfigs lists them. The two have
// to change together, because the body receives its documents as that type.
auto InviteSearchSettings() {
    return RequestFactory::Swizzle::Create(::Config::RewardTrackConfig::Request(), ::Config::PlayerConfig::Request(),
                                           ::Config::TeamConfig::Request(), ::Config::LeagueConfig::Request(),
                                           ::Config::SocialConfig::Request());
}
auto SocialSettings() { return RequestFactory::Swizzle::Create(::Config::SocialConfig::Request()); }
auto GroupSettings() {
    return RequestFactory::Swizzle::Create(::Config::SocialConfig::Request(), ::Config::ChallengeConfig::Request());
}

// Called while a request's body runs, not when the request is made, so a missing host surfaces as
// an error thrown from the body.
std::shared_ptr<network::routing::SocialLeagueRouting> Routing() {
    std::shared_ptr<network::routing::SocialLeagueRouting> routing = network::routing::SocialLeagueRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the social-league service");
    return routing;
}

// The invitation record is read only through a present membership.
std::shared_ptr<SocialGroupUserData> MyUserOrThrow() {
    std::shared_ptr<SocialGroupUserData> user = SocialLeagueManager::MyUser();
    // Throws and leaves the callback unanswered, unlike MyUserOr704, which answers it and returns
    // null.
    if (!user) throw platform::errors::InvalidOperationError("No membership record of a signed-in user");
    return user;
}

// A null invitation counts as not pending, so callers may dereference the invitation once this has
// returned true.
bool IsPending(const Invite& invite) {
    return invite && invite->State == ::Enum::Services::Social::FriendRequestState::PENDING;
}

// An empty id counts as no visit. Storing "" through RequestVisitGroup therefore has the same
// effect here as storing none.
bool IsVisiting(const std::optional<std::string>& visited) { return visited.has_value() && !visited->empty(); }

// Raised here by a visit and by a successful leave, in both cases after the answer has been
// queued.
void GroupChanged() { events::SubscribableEventManager::OnSocialLeagueGroupChanged().TriggerEvent(); }

// Awaits `operation` and answers its status as it came.
Task<> AnswerStatus(R::StatusCallback callback, std::string_view tag, Task<RequestStatus> operation) {
    // Success and failure take the same way out, so there is no check before the answer is queued.
    RequestStatus status = co_await operation;
    CallbackQueue::Enqueue(callback, tag, std::move(status));
}

// ---- invitations ----

// The per-team rule of the invitation search: each refusal tested and
// logged on its own, so one team may log all three.
Task<std::pair<RequestStatus, bool>> MayInvite(Invites sent, bool vacancy, friends::TeamSearchTeamDataContainer team) {
    // Asks whether the other team's user is in a group, through that user's cached membership,
    // which is made when missing. The arguments are copies, as this coroutine can outlive the rule
    // that started it.
    Task<std::pair<RequestStatus, bool>> asking = SocialLeagueManager::Users()->GetOrCreate(team.UserId())->HasSocialGroup();
    const std::pair<RequestStatus, bool> hasGroup = co_await asking;
    // A failed read is an error of the rule itself, not a refusal, so its status is passed on.
    if (hasGroup.first.IsFail()) co_return std::pair(hasGroup.first, false);
    bool can = true;
    // A missing list counts as no invitations sent.
    const bool invited = sent && std::any_of(sent->begin(), sent->end(),
                                             [&team](const Invite& invite) { return invite->UserId == team.UserId(); });
    if (invited) {
        common::logging::Logger::LogInfo("I can't send group invite to {0} because an invite already exists",
                                         team.TeamName());
        can = false;
    }
    if (!vacancy) {
        common::logging::Logger::LogInfo(
            "I can't send group invite to {0} because I'm not a member of a social group with vacant slots",
            team.TeamName());
        can = false;
    }
    if (hasGroup.second) {
        common::logging::Logger::LogInfo("I can't send group invite to {0} because they already have a group",
                                         team.TeamName());
        can = false;
    }
    // A refusal is still a success: the status says that the question was answered and the flag
    // says how.
    co_return std::pair(RequestStatus::SUCCESS, can);
}

// Gathers what is the same for all teams, the vacancy and the invitations already sent, and then
// hands the search a rule that tests each team against them.
Task<> SearchForInvite(R::TeamSearchCallback callback, InviteSearchConfigs config, std::string searchName) {
    Task<SocialLeagueManager::GroupResult> finding = SocialLeagueManager::MyGroup();
    const auto [groupStatus, inGroup, group] = co_await finding;
    if (!Check(groupStatus, callback, SEARCH_TEAMS)) co_return;
    // Without a group there is no vacancy. The search still runs and its teams are listed, but the
    // rule refuses each one.
    bool vacancy = inGroup;
    if (inGroup) {
        Task<std::pair<RequestStatus, SocialGroupPreviewDataContainer>> previewing =
            group->GetSocialGroupPreviewDataContainerAsync(config, false);
        const std::pair<RequestStatus, SocialGroupPreviewDataContainer> preview = co_await previewing;
        if (!Check(preview.first, callback, SEARCH_TEAMS)) co_return;
        // A group with 11 of 12 members has room; with 12 of 12 the comparison is false and no
        // team can be invited.
        vacancy = preview.second.MembersCount < preview.second.MaxMembersCount;
    }
    // Looked up only after the awaits above. If the user has signed out by then, this throws.
    const std::shared_ptr<SocialGroupUserData> user = MyUserOrThrow();
    const std::string me = user->Key();
    // Keeps the invitations that this user sent and that are still open. Received ones and those
    // already answered do not stop a new invitation.
    Task<std::pair<RequestStatus, Invites>> reading = user->Invites()->GetFriendResponses(
        [me](const Invite& invite) { return IsPending(invite) && invite->Owner == me; });
    const std::pair<RequestStatus, Invites> sent = co_await reading;
    if (!Check(sent.first, callback, SEARCH_TEAMS)) co_return;

    // The rule holds its own copy of the list pointer and of the flag, because the search uses it
    // after this statement has finished.
    requests::SocialRequests::CanRequest rule = [sentList = sent.second,
                                                 vacancy](const friends::TeamSearchTeamDataContainer& team) {
        return MayInvite(sentList, vacancy, team);
    };
    Task<SearchResult> searching =
        requests::SocialRequests::SearchTeams(config, std::move(searchName), std::move(rule));
    SearchResult found = co_await searching;
    // The result is passed on whole, so a failed search reaches the callback with its own status.
    CallbackQueue::Enqueue(callback, SEARCH_TEAMS, std::move(found));
}

Task<> GetInvitations(R::PreviewsCallback callback, records::SocialConfigs config) {
    const std::shared_ptr<SocialGroupUserData> user = MyUserOrThrow();
    // The filter lets everything through; null and settled invitations are dropped in the loop
    // below.
    Task<std::pair<RequestStatus, Invites>> reading = user->Invites()->GetFriendResponses([](const Invite&) { return true; });
    const std::pair<RequestStatus, Invites> all = co_await reading;
    if (!Check(all.first, callback, GET_INVITATIONS)) co_return;
    // Received and sent alike; one group may be named more than once.
    std::vector<std::string> groupIds;
    if (all.second) {
        for (const Invite& invite : *all.second) {
            if (IsPending(invite)) groupIds.push_back(invite->SocialGroupId.value_or(std::string()));
        }
    }
    // The groups are fetched together in one call, not one by one for each invitation.
    Task<SocialLeagueManager::GroupMap::ManyResult> fetching =
        SocialLeagueManager::Groups()->GetOrCreateManyImmediatelyAsync(groupIds);
    const SocialLeagueManager::GroupMap::ManyResult groups = co_await fetching;
    if (!Check(std::get<0>(groups), callback, GET_INVITATIONS)) co_return;
    auto previews = std::make_shared<std::vector<SocialGroupPreviewDataContainer>>();
    // The previews are built one after another, so they keep the order of the fetched groups. The
    // first that fails answers its status, and those already built are dropped.
    for (const std::shared_ptr<SocialGroupData>& group : std::get<1>(groups)) {
        Task<std::pair<RequestStatus, SocialGroupPreviewDataContainer>> previewing =
            group->GetSocialGroupPreviewDataContainerAsync(config, true);
        std::pair<RequestStatus, SocialGroupPreviewDataContainer> preview = co_await previewing;
        if (!Check(preview.first, callback, GET_INVITATIONS)) co_return;
        previews->push_back(std::move(preview.second));
    }
    CallbackQueue::Enqueue(callback, GET_INVITATIONS, RequestStatus::SUCCESS, std::move(previews));
}

Task<> SendInvite(R::StatusCallback callback, std::string userId) {
    Task<SocialLeagueManager::GroupResult> finding = SocialLeagueManager::MyGroup();
    const auto [groupStatus, inGroup, group] = co_await finding;
    if (!Check(groupStatus, callback, SEND_INVITE)) co_return;
    // The read can succeed for a user who is in no group, and the group is null then. This test
    // has to come before group->Key() below.
    if (!Validator::Validate(inGroup, callback, RequestStatusCode::HttpBadRequest, SEND_INVITE)) co_return;
    const std::shared_ptr<SocialGroupUserData> user = MyUserOrThrow();
    auto request = std::make_shared<SocialLeague::SocialGroupInviteCreateRequest>();
    // The owner is the sender. SearchForInvite compares this same field with the user's key to
    // find the invitations already sent.
    request->Owner = user->Key();
    request->SocialGroupId = group->Key();
    request->UserId = std::move(userId);
    Task<RequestStatus> creating = user->Invites()->CreateRequest(std::move(request));
    RequestStatus status = co_await creating;
    CallbackQueue::Enqueue(callback, SEND_INVITE, std::move(status));
}

// ---- finding groups ----

using GroupsCall = std::shared_ptr<network::core::requests::RequestMany<std::shared_ptr<SocialLeague::SocialGroupResponse>>>;

// Shared by the suggestions and the name search, which differ only in the call they pass and in
// their tag.
Task<> FindGroups(R::PreviewsCallback callback, records::SocialConfigs config, GroupsCall call, std::string_view tag) {
    // Taken before the request is sent. If it were read after the answer, a clear during the wait
    // would go unnoticed and groups fetched for the earlier session would be stored in the new
    // one.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    auto sending = call->SendUnwrapAsync();
    const auto answer = co_await sending;
    if (!Check(answer.first, callback, tag)) co_return;
    // Null entries are skipped. A success without a list leaves this empty, and the callback gets
    // an empty list of previews.
    std::vector<std::shared_ptr<SocialLeague::SocialGroupResponse>> found;
    if (answer.second) {
        for (const auto& group : *answer.second) {
            if (group) found.push_back(group);
        }
    }
    // After a logout's clear the groups stay out of the map; the screen still gets them.
    CacheManager::StoreUnlessClearedSince(generation, [&found] { SocialLeagueManager::Groups()->AddOrRefreshData(found); });
    // The previews are made from the answer itself, not from the map, so they do not depend on
    // whether the groups were stored.
    CallbackQueue::Enqueue(callback, tag, answer.first,
                           std::make_shared<std::vector<SocialGroupPreviewDataContainer>>(
                               SocialGroupData::CreateSocialGroupPreviewDataContainerMany(config, found)));
}

// ---- the shown group ----

Task<> GetCurrentGroup(R::GroupCallback callback, GroupConfigs config, std::string me) {
    // Read once into a copy, so a visit that starts or ends during the awaits does not change
    // which group this call shows.
    const std::optional<std::string> visited = SocialLeagueManager::VisitedGroupId();
    std::shared_ptr<SocialGroupData> group;
    if (IsVisiting(visited)) {
        // A visit needs no membership of one's own, so this path also works for a user who is in
        // no group.
        group = SocialLeagueManager::Groups()->GetOrCreate(*visited);
    } else {
        Task<SocialLeagueManager::GroupResult> finding = SocialLeagueManager::MyGroup();
        const auto [groupStatus, inGroup, mine] = co_await finding;
        if (!Check(groupStatus, callback, GET_CURRENT_GROUP)) co_return;
        // Neither visiting nor in a group: there is nothing to show, and the group pointer would
        // be null below.
        if (!Validator::Validate(inGroup, callback, RequestStatusCode::NotFound, GET_CURRENT_GROUP)) co_return;
        group = mine;
    }
    Task<std::pair<RequestStatus, SocialGroupDataContainer>> building =
        group->GetSocialGroupDataContainerAsync(std::move(config), std::move(me));
    std::pair<RequestStatus, SocialGroupDataContainer> record = co_await building;
    // No check is needed first, as a failed build is queued with its status like a finished one.
    CallbackQueue::Enqueue(callback, GET_CURRENT_GROUP, std::move(record));
}

// ---- managing a group ----

// The membership record, or false after answering 704.
std::shared_ptr<SocialGroupUserData> MyUserOr704(const R::StatusCallback& callback, std::string_view tag) {
    std::shared_ptr<SocialGroupUserData> user = SocialLeagueManager::MyUser();
    // The callback has been answered once this returns null. Callers just stop and must not answer
    // a second time.
    if (!Validator::Validate(user != nullptr, callback, RequestStatusCode::NotFound, tag)) return nullptr;
    return user;
}

Task<> EditGroup(R::StatusCallback callback, std::string description, bool inviteOnly) {
    // Comes first so that a signed-out user gets NotFound from here. The record is needed again
    // below, because the edit goes through the membership and not through the group.
    const std::shared_ptr<SocialGroupUserData> user = MyUserOr704(callback, EDIT_GROUP);
    if (!user) co_return;
    Task<SocialLeagueManager::GroupResult> finding = SocialLeagueManager::MyGroup();
    const auto [groupStatus, inGroup, group] = co_await finding;
    if (!Check(groupStatus, callback, EDIT_GROUP)) co_return;
    // The answer for a user without a group differs by request: Forbidden for an edit, BadRequest
    // for sending an invitation, NotFound for promoting or removing a member.
    if (!Validator::Validate(inGroup, callback, RequestStatusCode::HttpForbidden, EDIT_GROUP)) co_return;
    Task<RequestStatus> editing = user->EditSocialGroup(group->Key(), std::move(description), inviteOnly);
    RequestStatus status = co_await editing;
    CallbackQueue::Enqueue(callback, EDIT_GROUP, std::move(status));
}

// The private RemoveMember.
Task<RequestStatus> Remove(std::string removeUserId) {
    // Works without a callback and only returns a status, so that leaving and kicking can share it
    // and each can answer under its own tag. The group is the user's own, even during a visit,
    // because MyGroup ignores the visited id.
    Task<SocialLeagueManager::GroupResult> finding = SocialLeagueManager::MyGroup();
    const auto [groupStatus, inGroup, group] = co_await finding;
    if (groupStatus.IsFail()) co_return groupStatus;
    // The status is a success here although no group was found, so a failure has to be made for
    // the caller.
    if (!inGroup) co_return RequestStatus::FromCode(RequestStatusCode::NotFound);
    Task<RequestStatus> removing = group->RemoveMember(std::move(removeUserId));
    co_return co_await removing;
}

// Has two meanings. During a visit it only ends the visit, sends no request and leaves the user's
// membership as it is. Otherwise it removes the user from their own group. A visitor who wants to
// leave their own group therefore has to call it twice.
Task<> LeaveGroup(R::StatusCallback callback) {
    if (IsVisiting(SocialLeagueManager::VisitedGroupId())) {
        SocialLeagueManager::SetVisitedGroupId(std::nullopt);
        CallbackQueue::Enqueue(callback, LEAVE_GROUP, RequestStatus::SUCCESS);
        GroupChanged();
        co_return;
    }
    // The empty fallback is not used for a removal while signed out, as Remove then ends with
    // MyGroup's NotFound before it reaches the member.
    Task<RequestStatus> removing = Remove(callbacks::MyIdentifier::Value().value_or(std::string()));
    RequestStatus status = co_await removing;
    // A failure is answered by the check and ends here, so no change of group is announced when
    // none took place.
    if (!Check(status, callback, LEAVE_GROUP)) co_return;
    CallbackQueue::Enqueue(callback, LEAVE_GROUP, std::move(status));
    GroupChanged();
}

Task<> PromoteMember(R::StatusCallback callback, std::string teamID) {
    Task<SocialLeagueManager::GroupResult> finding = SocialLeagueManager::MyGroup();
    const auto [groupStatus, inGroup, group] = co_await finding;
    if (!Check(groupStatus, callback, PROMOTE_MEMBER)) co_return;
    // Guards the null group of a user who belongs to none.
    if (!Validator::Validate(inGroup, callback, RequestStatusCode::NotFound, PROMOTE_MEMBER)) co_return;
    // The flag is fixed to true, so this request can only grant the admin role.
    Task<RequestStatus> promoting = group->SetMemberAdmin(std::move(teamID), true);
    RequestStatus status = co_await promoting;
    CallbackQueue::Enqueue(callback, PROMOTE_MEMBER, std::move(status));
}

}  // namespace

void SocialLeagueRequests::RequestSearchTeamsForSocialGroupInvite(std::string searchName, TeamSearchCallback callback) {
    // The body keeps its own copy of the callback, because the original is moved into RunRequest
    // below. It is a plain function that passes its captures on by value: the coroutine's frame
    // then owns them and does not depend on how long the lambda lives. The other bodies follow the
    // same pattern.
    auto body = [callback, searchName = std::move(searchName)](const InviteSearchConfigs& config) {
        return SearchForInvite(callback, config, searchName);
    };
    RunRequest(std::move(callback), SEARCH_TEAMS, InviteSearchSettings(), std::move(body));
}

void SocialLeagueRequests::RequestGetGroupInvitations(PreviewsCallback callback) {
    auto body = [callback](const records::SocialConfigs& config) { return GetInvitations(callback, config); };
    RunRequest(std::move(callback), GET_INVITATIONS, SocialSettings(), std::move(body));
}

void SocialLeagueRequests::RequestSendGroupInvite(std::string userId, StatusCallback callback) {
    // Sending an invitation reads no configuration, so this form of RunRequest is given no
    // settings, and the body takes no argument.
    auto body = [callback, userId = std::move(userId)] { return SendInvite(callback, userId); };
    RunRequest(std::move(callback), SEND_INVITE, std::move(body));
}

void SocialLeagueRequests::RequestRespondToGroupInvite(std::string requestId, bool accept, StatusCallback callback) {
    // The membership is looked up when the body runs, not when the request is made, so it belongs
    // to whoever is signed in at that moment.
    auto body = [callback, requestId = std::move(requestId), accept] {
        return AnswerStatus(callback, RESPOND_TO_INVITE, MyUserOrThrow()->Invites()->RespondToRequest(requestId, accept));
    };
    RunRequest(std::move(callback), RESPOND_TO_INVITE, std::move(body));
}

void SocialLeagueRequests::RequestGetGroupSuggestions(PreviewsCallback callback) {
    auto body = [callback](const records::SocialConfigs& config) -> Task<> {
        const std::shared_ptr<SocialGroupUserData> user = SocialLeagueManager::MyUser();
        // The service is asked by user id, so a signed-out user is answered NotFound before any
        // routing takes place. The finished task then tells the runner that there is nothing left
        // to await.
        if (!Validator::Validate(user != nullptr, callback, RequestStatusCode::NotFound, GET_SUGGESTIONS)) {
            return Task<>::CompletedTask();
        }
        return FindGroups(callback, config,
                          Routing()->GetSocialGroupRecommendByUser(std::optional<std::string>(user->Key()), GROUP_MAX_COUNT),
                          GET_SUGGESTIONS);
    };
    RunRequest(std::move(callback), GET_SUGGESTIONS, SocialSettings(), std::move(body));
}

void SocialLeagueRequests::RequestGetMatchingGroups(std::string searchText, PreviewsCallback callback) {
    // The search goes by name alone, so no membership is looked up first, unlike for the
    // suggestions.
    auto body = [callback, searchText = std::move(searchText)](const records::SocialConfigs& config) {
        return FindGroups(callback, config, Routing()->SearchSocialGroupByName(searchText, GROUP_MAX_COUNT), GET_MATCHING);
    };
    RunRequest(std::move(callback), GET_MATCHING, SocialSettings(), std::move(body));
}

void SocialLeagueRequests::RequestVisitGroup(std::string groupID, StatusCallback callback) {
    // Nothing is sent to the service, and the id is stored as given. A group that cannot be read
    // shows itself only when RequestGetCurrentGroup next builds its record. The id is stored
    // before the event is raised, so a listener that asks for the current group already gets the
    // visited one.
    auto body = [callback, groupID = std::move(groupID)] {
        SocialLeagueManager::SetVisitedGroupId(groupID);
        CallbackQueue::Enqueue(callback, VISIT_GROUP, RequestStatus::SUCCESS);
        GroupChanged();
    };
    RunRequest(std::move(callback), VISIT_GROUP, std::move(body));
}

void SocialLeagueRequests::RequestGetCurrentGroup(GroupCallback callback) {
    std::optional<std::string> me;
    // Tested at the call, before RunRequest is reached. The id is therefore fixed here, and the
    // body uses it even if the signed-in user changes while the documents load.
    if (!Validator::IsLoggedIn(me, callback, GET_CURRENT_GROUP)) return;
    auto body = [callback, me = *me](const GroupConfigs& config) { return GetCurrentGroup(callback, config, me); };
    RunRequest(std::move(callback), GET_CURRENT_GROUP, GroupSettings(), std::move(body));
}

void SocialLeagueRequests::RequestCreateGroup(std::string name, std::string description, bool inviteOnly,
                                              StatusCallback callback) {
    // The return type is written out because the body has two ways to end: a finished task when
    // the callback has already been answered, or the running creation.
    auto body = [callback, name = std::move(name), description = std::move(description), inviteOnly]() -> Task<> {
        const std::shared_ptr<SocialGroupUserData> user = MyUserOr704(callback, CREATE_GROUP);
        if (!user) return Task<>::CompletedTask();
        return AnswerStatus(callback, CREATE_GROUP, user->CreateSocialGroup(name, description, inviteOnly));
    };
    RunRequest(std::move(callback), CREATE_GROUP, std::move(body));
}

void SocialLeagueRequests::RequestEditGroup(std::string description, bool inviteOnly, StatusCallback callback) {
    // Unlike creating and joining, the membership test is left to the coroutine, which needs the
    // record again after its first await.
    auto body = [callback, description = std::move(description), inviteOnly] {
        return EditGroup(callback, description, inviteOnly);
    };
    RunRequest(std::move(callback), EDIT_GROUP, std::move(body));
}

void SocialLeagueRequests::RequestJoinGroup(std::string groupID, StatusCallback callback) {
    auto body = [callback, groupID = std::move(groupID)]() -> Task<> {
        const std::shared_ptr<SocialGroupUserData> user = MyUserOr704(callback, JOIN_GROUP);
        if (!user) return Task<>::CompletedTask();
        // The id goes straight to the membership record. No test for an existing group is made
        // here, so the status that comes back is the one the join itself gives.
        return AnswerStatus(callback, JOIN_GROUP, user->JoinSocialGroup(groupID));
    };
    RunRequest(std::move(callback), JOIN_GROUP, std::move(body));
}

void SocialLeagueRequests::RequestLeaveGroup(StatusCallback callback) {
    auto body = [callback] { return LeaveGroup(callback); };
    RunRequest(std::move(callback), LEAVE_GROUP, std::move(body));
}

void SocialLeagueRequests::RequestKickMember(std::string teamID, StatusCallback callback) {
    // Only the status is answered. Unlike leaving, a kick raises no event of a changed group from
    // here.
    auto body = [callback, teamID = std::move(teamID)] { return AnswerStatus(callback, KICK_MEMBER, RemoveMember(teamID)); };
    RunRequest(std::move(callback), KICK_MEMBER, std::move(body));
}

void SocialLeagueRequests::RequestPromoteMember(std::string teamID, StatusCallback callback) {
    // Promotes within the user's own group, whatever group is being visited.
    auto body = [callback, teamID = std::move(teamID)] { return PromoteMember(callback, teamID); };
    RunRequest(std::move(callback), PROMOTE_MEMBER, std::move(body));
}

// Forwards to the helper that LeaveGroup uses too, so a kick and a leave follow the same rules for
// a missing group.
Task<RequestStatus> SocialLeagueRequests::RemoveMember(std::string removeUserId) { return Remove(std::move(removeUserId)); }

}  // namespace client_data::social::league_requests
