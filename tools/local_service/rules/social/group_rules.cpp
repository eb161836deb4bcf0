/*
 * Answers the social league requests about groups, their invitations and packs, and lets invited
 * bots reply when their time comes. AddGroupRules ties each request name to a handler, which works
 * on the call's transaction, checks rights and state, and answers with records or a status code.
 * The group record holds the member list; the chat's user list and the account's own membership
 * record repeat parts of it. Joining and leaving therefore go through AddMember and RemoveMember,
 * which keep the three in step. An invitation starts as PENDING and is closed by an answer or by
 * joining, and the clock source picks up the pending ones sent to bots.
 */
#include "tools/local_service/rules/social/group_rules.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/config/team/generation.h"
#include "network/config/translation/config_utils.h"
#include "network/messages/social/chat.h"
#include "network/messages/social/friends.h"
#include "network/messages/social_league/social_groups.h"
#include "network/messages/inventory_item/packs.h"
#include "platform/text/utf.h"
#include "tools/local_service/rules/account/profanity_rules.h"
#include "tools/local_service/rules/economy/inventory_rules.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/rules/social/social_records.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
using platform::time::DateTime;
using social::Find;
using social::Forbidden;
using social::RequestAt;
namespace league_msg = ::Message::Services::SocialLeague;
namespace chat = ::Message::Services::Social;
using State = ::Enum::Services::Social::FriendRequestState;
using Group = league_msg::SocialGroupResponse;
using GroupPtr = std::shared_ptr<Group>;
using Member = league_msg::SocialGroupMemberResponse;
using Invite = league_msg::SocialGroupInviteResponse;

// The result is the very object in the group's list, not a copy, so a change made through it
// changes the group. SetAdmin relies on this.
std::shared_ptr<Member> MemberOf(const Group& group, const std::optional<std::string>& user) {
    // Without the test on the user, an absent user would equal the absent identifier of a member
    // entry and count as found.
    if (!group.Members || !user) return nullptr;
    for (const auto& member : *group.Members)
        if (member && member->Identifier == user) return member;
    return nullptr;
}

// The group `user` is a member of; null for none.
GroupPtr GroupOf(const world::Transaction& world, const std::string& user) {
    // Goes through all groups and takes the first match. One group per user is not enforced here;
    // it holds because the handlers and BotAnswer ask this before they add a member.
    for (auto& record : world.All(Group::Desc())) {
        auto group = std::static_pointer_cast<Group>(record);
        if (MemberOf(*group, user)) return group;
    }
    return nullptr;
}

// False as well for a user who is no member or is absent, so callers need no membership check of
// their own before it.
bool IsAdmin(const Group& group, const std::optional<std::string>& user) {
    const auto member = MemberOf(group, user);
    return member && member->Admin;
}

// The account's own record of its membership, kept beside the group's list.
void StoreMembership(world::Transaction& world, const std::string& user, const Group* group, const Member* member) {
    // Bots get no such record, so callers may pass any member without asking who it is.
    if (user != world.Account()) return;
    auto stored = Find<league_msg::SocialGroupUserResponse>(world, user);
    if (!stored) {
        stored = std::make_shared<league_msg::SocialGroupUserResponse>();
        stored->Identifier = user;
    }
    // Both pointers are needed to store a membership; a null in either clears it. The rest of the
    // record, such as the unclaimed packs, stays as it was because the stored record is reused.
    if (group && member) {
        stored->Group = std::make_shared<league_msg::SocialGroupMemberData>();
        stored->Group->JoinDate = member->JoinDate;
        stored->Group->Admin = member->Admin;
        stored->Group->SocialGroupId = group->Identifier;
    } else {
        stored->Group.reset();
    }
    world.Put(*stored);
}

// Adds or removes a chat user by first taking out all entries of that user and then appending one
// if present is true. Adding twice thus leaves one entry: [a, b] with a added becomes [b, a]. A
// group whose chat is not found is left alone without an error.
void ChangeChatUser(world::Transaction& world, const Group& group, const std::string& user, bool present) {
    const auto groupChat = Find<chat::ChatResponse>(world, group.ChatId);
    if (!groupChat) return;
    if (!groupChat->Users) groupChat->Users = std::make_shared<std::vector<std::shared_ptr<chat::ChatUser>>>();
    auto& users = *groupChat->Users;
    users.erase(std::remove_if(users.begin(), users.end(), [&](const auto& entry) { return !entry || entry->Identifier == user; }),
                users.end());
    if (present) {
        users.push_back(std::make_shared<chat::ChatUser>());
        users.back()->Identifier = user;
    }
    world.Put(*groupChat);
}

// Checks neither an existing membership nor the member limit: callers ask GroupOf and Full first,
// or a user could end up in two groups. The group needs its Identifier and ChatId by now, as the
// chat and the membership record are found or filled from them.
void AddMember(world::Transaction& world, Group& group, const std::string& user, bool admin, DateTime now) {
    if (!group.Members) group.Members = std::make_shared<std::vector<std::shared_ptr<Member>>>();
    auto member = std::make_shared<Member>();
    member->Identifier = user;
    member->JoinDate = now;
    member->Admin = admin;
    member->RecordsLifetime = std::make_shared<league_msg::SocialGroupMemberRecords>();
    member->RecordsSeason = std::make_shared<league_msg::SocialGroupMemberRecords>();
    group.Members->push_back(member);
    // This also stores a newly founded group for the first time, as CreateGroup does no Put of its
    // own for it.
    world.Put(group);
    ChangeChatUser(world, group, user, true);
    StoreMembership(world, user, &group, member.get());
}

// The group must have a member list, since it is dereferenced at once. RemoveUser ensures that by
// finding the user in it first.
void RemoveMember(world::Transaction& world, Group& group, const std::string& user) {
    auto& members = *group.Members;
    // Null entries go out together with the user, which lets the two lambdas below read each
    // member without a null check.
    members.erase(std::remove_if(members.begin(), members.end(), [&](const auto& m) { return !m || m->Identifier == user; }),
                  members.end());
    // A group keeps an admin while it has members: the longest-standing one.
    const bool hasAdmin = std::any_of(members.begin(), members.end(), [](const auto& m) { return m->Admin; });
    // If members who joined on 1, 3 and 9 May remain and none is an admin, the one of 1 May
    // becomes admin; on equal dates the earlier list entry wins. When the last member leaves there
    // is nobody to promote, and the group stays stored with an empty list.
    if (!hasAdmin && !members.empty()) {
        const auto first = std::min_element(members.begin(), members.end(),
                                             [](const auto& a, const auto& b) { return a->JoinDate < b->JoinDate; });
        (*first)->Admin = true;
        // The successor may be the account itself, whose own record must then show the new right.
        // For a bot this does nothing.
        StoreMembership(world, *(*first)->Identifier, &group, first->get());
    }
    world.Put(group);
    ChangeChatUser(world, group, user, false);
    StoreMembership(world, user, nullptr, nullptr);
}

// A limit of 0 means no limit, and that is also the result when the document or its group section
// is absent. With a limit of 5, a group of four has room and a group of five is full.
bool Full(const Group& group, const GroupDocuments& documents) {
    const std::uint32_t max = documents.social && documents.social->SocialGroup ? documents.social->SocialGroup->MaxMembers : 0;
    return max != 0 && group.Members && group.Members->size() >= max;
}

// Returns the code of the first check that fails, or nothing for a name that may be used. The
// order decides the answer: a name both too long and already taken gives StringLengthViolation.
std::optional<RequestStatusCode> NameRefusal(const std::optional<std::string>& name, const world::Transaction& world,
                                             const GroupDocuments& documents) {
    if (!name || name->empty()) return RequestStatusCode::HttpBadRequest;
    const std::uint32_t max = documents.team && documents.team->Generation ? documents.team->Generation->TeamNameMaxCharacters : 0;
    // Length counts UTF-16 units, not bytes or visible characters. An accented letter such as é in
    // one code point counts 1 although it takes two bytes in UTF-8, while an emoji outside the
    // basic plane counts 2.
    if (max != 0 && platform::text::Utf16Length(*name) > max) return RequestStatusCode::StringLengthViolation;
    // The pattern of forbidden text, when the public document carries one (the
    // samples' is empty, which would forbid every name).
    const auto& validation = documents.publicConfig ? documents.publicConfig->AccountValidation : nullptr;
    if (validation && validation->RegexValues && !validation->RegexValues->NameStringRegex.value_or("").empty()) {
        if (const auto pattern = ::Config::ConfigUtils::RegexValidateName(documents.publicConfig, *name); pattern.IsFail())
            return pattern.Code();
    }
    if (Profane(*name)) return RequestStatusCode::ProfanityFilterViolation;
    // The comparison is exact, so "Rivals" and "rivals" are two different names here.
    for (const auto& record : world.All(Group::Desc()))
        if (static_cast<const Group&>(*record).Name == name) return RequestStatusCode::AlreadyExists;
    return std::nullopt;
}

RuleAnswer One(GroupPtr group) { return RuleAnswer{RequestStatusCode::HttpOK, {std::move(group)}}; }

// The founder is checked before anything else, then the membership, then the name. A user already
// in a group thus gets AlreadyExists whatever name was sent.
RuleAnswer CreateGroup(CallContext& context, const GroupDocuments& documents) {
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    const auto& request = RequestAt<league_msg::SocialGroupCreateRequest>(context);
    if (request.FounderId != account) return Forbidden();
    if (GroupOf(world, account)) return social::Fail(RequestStatusCode::AlreadyExists);
    if (const auto refusal = NameRefusal(request.Name, world, documents)) return social::Fail(*refusal);
    auto group = std::make_shared<Group>();
    // The chat's identifier is derived from the group's, so a group "g1" has the chat "g1-chat".
    // Other code reaches the chat through ChatId and does not rebuild the name.
    group->Identifier = world::FreeId(world, Group::Desc(), "group");
    group->ChatId = *group->Identifier + "-chat";
    group->Name = request.Name;
    group->Description = request.Description;
    group->Private = request.Private;
    group->Trophies = std::make_shared<std::vector<std::shared_ptr<league_msg::SocialLeagueTrophyData>>>();
    group->Records = std::make_shared<std::vector<std::shared_ptr<league_msg::SocialLeagueRecordData>>>();
    group->RecordsLifetime = std::make_shared<league_msg::SocialGroupMemberRecords>();
    group->RecordsSeason = std::make_shared<league_msg::SocialGroupMemberRecords>();
    chat::ChatResponse groupChat;
    groupChat.Identifier = group->ChatId;
    groupChat.Users = std::make_shared<std::vector<std::shared_ptr<chat::ChatUser>>>();
    // The chat has to be stored before AddMember runs. ChangeChatUser looks it up by ChatId and
    // returns silently if it is not there, which would leave the founder out of the chat.
    world.Put(groupChat);
    AddMember(world, *group, account, true, context.now);
    return One(std::move(group));
}

// An open invitation of `user` into `group`; null for none.
std::shared_ptr<Invite> OpenInvite(const world::Transaction& world, const std::optional<std::string>& group, const std::string& user) {
    // Answered invitations do not count, so a user who declined can be invited to the same group
    // again.
    for (auto& record : world.All(Invite::Desc())) {
        auto invite = std::static_pointer_cast<Invite>(record);
        if (invite->State == State::PENDING && invite->SocialGroupId == group && invite->UserId == user) return invite;
    }
    return nullptr;
}

RuleAnswer Join(CallContext& context, const GroupDocuments& documents) {
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    const auto& request = RequestAt<league_msg::SocialGroupAndUserRequest>(context);
    if (request.UserId != account) return Forbidden();
    const auto group = Find<Group>(world, request.SocialGroupId);
    if (!group) return social::Fail(RequestStatusCode::NotFound);
    if (GroupOf(world, account)) return social::Fail(RequestStatusCode::AlreadyExists);
    // Looked up for an open group too: joining closes a pending invitation as accepted, which
    // would otherwise stay open for someone already in the group.
    const auto invite = OpenInvite(world, group->Identifier, account);
    // An invitation gets the account past the private setting but not past the member limit.
    if ((group->Private && !invite) || Full(*group, documents)) return Forbidden();
    if (invite) {
        invite->State = State::ACCEPTED;
        world.Put(*invite);
    }
    AddMember(world, *group, account, false, context.now);
    return One(group);
}

// Serves both leaving and removing another. Naming oneself needs no admin right; naming someone
// else does.
RuleAnswer RemoveUser(CallContext& context) {
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    const auto& request = RequestAt<league_msg::SocialGroupAndUserRequest>(context);
    const auto group = Find<Group>(world, request.SocialGroupId);
    if (!group) return social::Fail(RequestStatusCode::NotFound);
    if (request.UserId != account && !IsAdmin(*group, account)) return Forbidden();
    // This check also covers what follows: a member found means that the user id is present and
    // the group has a list, both of which are dereferenced next.
    if (!MemberOf(*group, request.UserId)) return social::Fail(RequestStatusCode::NotFound);
    RemoveMember(world, *group, *request.UserId);
    return One(group);
}

// Handles several updates in one call, with the admin right checked for each group separately. The
// changed groups are answered in the order of the requests, and the first failure ends the call
// with its code instead of a list.
RuleAnswer Patch(CallContext& context) {
    world::Transaction& world = *context.world;
    std::vector<world::RecordPtr> changed;
    for (std::size_t i = 0; i < context.requests.size(); ++i) {
        const auto& request = RequestAt<league_msg::SocialGroupUpdateRequest>(context, i);
        const auto group = Find<Group>(world, request.Identifier);
        if (!group) return social::Fail(RequestStatusCode::NotFound);
        if (!IsAdmin(*group, context.account)) return Forbidden();
        // The client sends both values, its user's choice.
        group->Description = request.Description;
        group->Private = request.Private;
        world.Put(*group);
        changed.push_back(group);
    }
    return RuleAnswer{RequestStatusCode::HttpOK, std::move(changed)};
}

RuleAnswer SetAdmin(CallContext& context) {
    world::Transaction& world = *context.world;
    const auto& request = RequestAt<league_msg::SocialGroupAdminSetRequest>(context);
    const auto group = Find<Group>(world, request.SocialGroupId);
    if (!group) return social::Fail(RequestStatusCode::NotFound);
    if (!IsAdmin(*group, context.account)) return Forbidden();
    const auto member = MemberOf(*group, request.UserId);
    if (!member) return social::Fail(RequestStatusCode::NotFound);
    // Writes into the group's own list entry, so the count below already sees the new value. If
    // the sole admin gives up the right, no admin is found and the call ends with HttpBadRequest
    // before the group is put.
    member->Admin = request.Admin;
    const bool hasAdmin = std::any_of(group->Members->begin(), group->Members->end(), [](const auto& m) { return m && m->Admin; });
    if (!hasAdmin) return social::Fail(RequestStatusCode::HttpBadRequest);  // a group keeps an admin
    world.Put(*group);
    // Has an effect when the account changes its own right, for example stepping down while
    // another admin remains.
    StoreMembership(world, *request.UserId, group.get(), member.get());
    return One(group);
}

// Any member may invite, admin or not, but the invited user must be a bot. Several invitations can
// be made in one call.
RuleAnswer CreateInvite(CallContext& context) {
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    std::vector<world::RecordPtr> made;
    for (std::size_t i = 0; i < context.requests.size(); ++i) {
        const auto& request = RequestAt<league_msg::SocialGroupInviteCreateRequest>(context, i);
        const auto group = Find<Group>(world, request.SocialGroupId);
        // The group is tested for null before MemberOf dereferences it, so an unknown group
        // answers Forbidden here and not NotFound.
        if (request.Owner != account || !group || !MemberOf(*group, account) || !social::IsBot(world, request.UserId))
            return Forbidden();
        if (GroupOf(world, *request.UserId) || OpenInvite(world, group->Identifier, *request.UserId))
            return social::Fail(RequestStatusCode::AlreadyExists);
        auto invite = std::make_shared<Invite>();
        invite->Identifier = world::FreeId(world, Invite::Desc(), "group-invite");
        invite->Owner = account;
        invite->SocialGroupId = group->Identifier;
        invite->UserId = request.UserId;
        invite->Date = context.now;
        invite->State = State::PENDING;
        world.Put(*invite);
        made.push_back(std::move(invite));
    }
    return RuleAnswer{RequestStatusCode::HttpOK, std::move(made)};
}

RuleAnswer RespondInvite(CallContext& context, const GroupDocuments& documents) {
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    const auto& decision = RequestAt<chat::FriendRequestDecisionRequest>(context);
    const auto invite = Find<Invite>(world, decision.Identifier);
    if (!invite) return social::Fail(RequestStatusCode::NotFound);
    if (invite->UserId != account) return Forbidden();
    // An invitation is answered once; a second answer, even the same one, gets AlreadyExists.
    if (invite->State != State::PENDING) return social::Fail(RequestStatusCode::AlreadyExists);
    invite->State = decision.Accept ? State::ACCEPTED : State::DECLINED;
    world.Put(*invite);
    // Declining ends here and needs no group, so it works for an invitation whose group is gone.
    if (!decision.Accept) return RuleAnswer{};
    const auto group = Find<Group>(world, invite->SocialGroupId);
    if (!group) return social::Fail(RequestStatusCode::NotFound);
    // The same limits as in Join, except that the private setting is not asked: the invitation
    // itself is the permission.
    if (GroupOf(world, account)) return social::Fail(RequestStatusCode::AlreadyExists);
    if (Full(*group, documents)) return Forbidden();
    AddMember(world, *group, account, false, context.now);
    return RuleAnswer{};
}

RuleAnswer RemoveInvite(CallContext& context) {
    world::Transaction& world = *context.world;
    for (const std::string& id : context.ids) {
        const auto invite = Find<Invite>(world, id);
        if (!invite) return social::Fail(RequestStatusCode::NotFound);
        // Either side may remove it, whatever its state. Removing an accepted invitation does not
        // end the membership, which is kept in the group.
        if (invite->Owner != context.account && invite->UserId != context.account) return Forbidden();
        world.Remove(Invite::Desc(), id);
    }
    return RuleAnswer{};
}

RuleAnswer ClaimPack(CallContext& context, const GroupDocuments& documents) {
    world::Transaction& world = *context.world;
    if (context.ids.at(0) != context.account) return Forbidden();
    const auto user = Find<league_msg::SocialGroupUserResponse>(world, context.account);
    if (!user || !user->UnclaimedPacks || user->UnclaimedPacks->empty()) return social::Fail(RequestStatusCode::NotFound);
    // Packs are taken from the end: [a, b] gives b first and a on the next claim. The id is copied
    // because pop_back destroys the element.
    const std::optional<std::string> definition = user->UnclaimedPacks->back();
    user->UnclaimedPacks->pop_back();
    world.Put(*user);
    const auto pack = GivePack(context, definition);
    if (!pack || !documents.cards) return social::Fail(RequestStatusCode::NotFound);
    // Asked before opening, so a pack whose cards do not fit answers InsufficientSpace and
    // OpenOwnedPack is not reached.
    if (!PackFits(context, *pack, *documents.cards, documents.club)) return social::Fail(RequestStatusCode::InsufficientSpace);
    return OpenOwnedPack(context, *pack->Identifier, *documents.cards, documents.club);
}

// Runs some time after the invitation was sent, so it gets the id and reads the records afresh. An
// invitation since removed or answered is skipped without a push.
void BotAnswer(world::Transaction& world, const std::string& id, DateTime time, const GroupDocuments& documents) {
    const auto invite = Find<Invite>(world, id);
    if (!invite || invite->State != State::PENDING || invite->Owner != world.Account() || !social::IsBot(world, invite->UserId))
        return;
    const auto group = Find<Group>(world, invite->SocialGroupId);
    // The group is tested first because the next check dereferences it. A full group or a bot that
    // has meanwhile joined one means a no, whatever the bot itself would say.
    const bool yes = group && !Full(*group, documents) && !GroupOf(world, *invite->UserId) &&
                     social::BotSaysYes(world, "group-invite/" + id);
    invite->State = yes ? State::ACCEPTED : State::DECLINED;
    world.Put(*invite);
    // Queued for a yes and a no alike, after the state is set, so the pushed record carries the
    // answer.
    push::Outbox::QueueRecord(world, network::core::push::PushType::PushSocialGroupInviteRespond, invite);
    if (!yes) return;
    // A yes implies that the group was found. The bot's join date is the time handed in by the
    // clock.
    AddMember(world, *group, *invite->UserId, false, time);
    // Another member joined the user's group.
    if (auto changed = Find<Group>(world, invite->SocialGroupId))
        push::Outbox::QueueRecord(world, network::core::push::PushType::PushSocialGroupChange, changed);
}

}  // namespace

// Handlers that need the configuration capture their own copy of the documents, whose shared
// pointers keep it alive as long as the rule exists. The others are plain functions.
void AddGroupRules(calls::RuleSet& rules, ServiceClock& clock, GroupDocuments documents) {
    rules.Add("SocialLeagueRouting", "CreateSocialGroup", [documents](CallContext& c) { return CreateGroup(c, documents); });
    rules.Add("SocialLeagueRouting", "JoinSocialGroup", [documents](CallContext& c) { return Join(c, documents); });
    rules.Add("SocialLeagueRouting", "RemoveUserFromSocialGroup", &RemoveUser);
    rules.Add("SocialLeagueRouting", "PatchSocialGroup", &Patch);
    rules.Add("SocialLeagueRouting", "SetSocialGroupAdmin", &SetAdmin);
    rules.Add("SocialLeagueRouting", "CreateSocialGroupInvite", &CreateInvite);
    rules.Add("SocialLeagueRouting", "RespondToSocialGroupInvite", [documents](CallContext& c) { return RespondInvite(c, documents); });
    rules.Add("SocialLeagueRouting", "RemoveSocialGroupInvite", &RemoveInvite);
    rules.Add("SocialLeagueRouting", "ClaimSocialLeaguePack", [documents](CallContext& c) { return ClaimPack(c, documents); });

    // Works out the due answers from the stored invitations each time it is asked, so no separate
    // timer has to be kept. Once BotAnswer has set the state, the invitation no longer appears
    // here.
    clock.AddSource([documents](const world::Transaction& world) {
        std::vector<DueWork> work;
        for (const auto& record : world.All(Invite::Desc())) {
            const auto& invite = static_cast<const Invite&>(*record);
            if (!invite.Identifier || invite.State != State::PENDING || invite.Owner != world.Account() ||
                !social::IsBot(world, invite.UserId))
                continue;
            // Copied into a string of its own, because the callback may run when this reference to
            // the record is no longer valid.
            const std::string id = *invite.Identifier;
            // The answer time is worked out from the invitation's key and date and not from the
            // present time. The work's own name has a different prefix, "group-invite-answer/", by
            // which the tests look it up.
            work.push_back({"group-invite-answer/" + id, social::BotAnswerTime(world, "group-invite/" + id, invite.Date),
                            [id, documents](world::Transaction& w, DateTime time) { BotAnswer(w, id, time, documents); }});
        }
        return work;
    });
}

}  // namespace tools::local_service::rules
