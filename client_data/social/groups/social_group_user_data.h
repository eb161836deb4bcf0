#pragma once
// SocialGroupUserData: the cached membership record of one user, keyed by the
// user id: the group the user belongs to (at most one, none when Group is
// null) and the social-league packs earned and not yet claimed. It owns the
// user's group invitations (Invites), made with it.
//
// Validity: another user's record keeps the cache's default; the signed-in
// user's stays valid until the end of the current social-challenge interval
// plus 10 minutes on the server clock. A failed configuration read, or a
// social challenge without an end interval, logs its warning and makes the
// record stale at once, so the next read fetches it again.
//
// The operations that change a membership (create, edit, join, claim) read
// the cache's clear-all generation when they start and store only through
// the store guard: on success the answered group goes into
// SocialLeagueManager::Groups() and this record is fetched again; after a
// logout they answer the service's status and touch no cache. A failure
// changes nothing.
//
// The class name stays "SocialGroupUserData": the configured data expirations
// and the cache registry look records up by it.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client_data/social/groups/social_group_invites_data.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/core/status/request_status.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/social_league/social_groups.h"
#include "platform/async/task.h"

namespace client_data::social::groups {

using network::core::status::RequestStatus;
using platform::async::Task;
using SocialGroupUserResponse = ::Message::Services::SocialLeague::SocialGroupUserResponse;

class SocialGroupUserData final : public network::cache::dynamic_data::DynamicDataId<SocialGroupUserResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<SocialGroupUserResponse>;

public:
    using EntryConstruction = network::cache::entry::EntryConstruction;
    using MemberData = ::Message::Services::SocialLeague::SocialGroupMemberData;
    using PackOpenResponse = ::Message::Services::InventoryItem::PackOpenResponse;
    template <class T>
    using Read = Task<std::pair<RequestStatus, T>>;

    // Keyed by the user id; with `requestImmediately` it starts fetching once made.
    SocialGroupUserData(const EntryConstruction& c, std::optional<std::string> identifier, bool requestImmediately = false);
    // Keyed by the response's id and holding it.
    SocialGroupUserData(const EntryConstruction& c, std::shared_ptr<SocialGroupUserResponse> response);

    // Made with this record and never replaced.
    const std::shared_ptr<SocialGroupInvitesData>& Invites() const noexcept { return invites_; }

    // The cache's read: fetched when empty or expired.
    Task<Result> GetResponseAsync() { return Base::GetResponseAsync(); }

    // ---- readings: the cache's status, whatever it is, and the value of the record read (none on failure) ----

    // The record is there and names a group.
    Read<bool> HasSocialGroup();
    // The record's Group; null without a record.
    Read<std::shared_ptr<MemberData>> GetSocialGroup();
    // UnclaimedPacks holds at least one pack id.
    Read<bool> HasUnclaimedPack();
    // The last element of UnclaimedPacks (the next to claim); none without one.
    Read<std::optional<std::string>> GetNextUnclaimedPack();

    // ---- changes ----

    // Claims the user's next pack (the call names none); on success fetches
    // this record again. The claim's status and opened pack (none on failure).
    Read<std::shared_ptr<PackOpenResponse>> ClaimNextUnclaimedPack();
    // Founds a group with this user as founder.
    Task<RequestStatus> CreateSocialGroup(std::string name, std::optional<std::string> description, bool inviteOnly);
    // Edits what the flags name, with one SET operation each (the description
    // first); the three short forms edit the description, the private flag,
    // or both. A successful answer without a group is BadResponse (705) and
    // changes no cache.
    Task<RequestStatus> EditSocialGroup(std::string socialGroupId, std::optional<std::string> description, bool isPrivate,
                                        bool editDescription, bool editPrivate);
    Task<RequestStatus> EditSocialGroupDescription(std::string socialGroupId, std::optional<std::string> description);
    Task<RequestStatus> EditSocialGroupPrivate(std::string socialGroupId, bool isPrivate);
    Task<RequestStatus> EditSocialGroup(std::string socialGroupId, std::optional<std::string> description, bool isPrivate);
    // Joins the group `groupID` as this user.
    Task<RequestStatus> JoinSocialGroup(std::string groupID);

protected:
    GetResponseByRequestData DefaultComm() const override;
    Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override;
    void ConstructionSteps() override;

private:
    struct Bodies;
    friend struct Bodies;

    std::shared_ptr<SocialGroupUserData> Self();

    std::shared_ptr<SocialGroupInvitesData> invites_;
};

}  // namespace client_data::social::groups

KLD_CACHE_ID_DATA(extern, ::client_data::social::groups::SocialGroupUserResponse);
