#pragma once
// SocialLeagueRequests: the social groups and the social league as the
// social screens ask for them. Every request runs its body as a tracked task
// under its own name (not discrete, no custom id), waits for the documents
// it names, and answers once, on the main thread, with a status first. A
// failed document bundle answers its status and the body never runs; a
// failed step answers its code alone with default results (no list, empty
// records); an error inside a body answers FAIL (800).
//
// The facade checks only the user's own situation (membership record there,
// in a group); every right inside a group is the service's to decide, and
// the service's statuses reach the callback as they came. Only
// RequestGetCurrentGroup checks the sign-in before its task (401).
//
// The visit (SocialLeagueManager::VisitedGroupId) is read once per request;
// an empty id counts as no visit. OnSocialLeagueGroupChanged follows a visit
// started, a visit ended and a successful leave, each time after the
// callback was queued.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/challenge/records/challenge_display_data_container.h"
#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/social/groups/social_league_manager.h"
#include "client_data/social/league_history/social_league_history.h"
#include "client_data/social/records/social_group_records.h"
#include "client_data/social/requests/social_requests.h"
#include "common/reflection/type_info.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace client_data::social::league_requests {

using network::core::status::RequestStatus;
using records::SocialGroupDataContainer;
using records::SocialGroupPreviewDataContainer;
using records::SocialLeaguePackDataContainer;
using records::SocialLeaguePlacementDataContainer;
using records::SocialLeagueRecordDataContainer;
using records::SocialLeagueTrophyDataContainer;

class SocialLeagueRequests {
public:
    template <class T>
    using List = common::reflection::List<T>;
    using CardList = inventory::InventoryRequests::CardList;
    using CardPackDataContainer = inventory::CardPackDataContainer;
    using ChallengeTrackerDataContainer = challenge::records::ChallengeTrackerDataContainer;

    using StatusCallback = std::function<void(RequestStatus)>;
    using TeamSearchCallback = requests::SocialRequests::TeamSearchCallback;
    using PreviewsCallback = std::function<void(RequestStatus, List<SocialGroupPreviewDataContainer>)>;
    using GroupCallback = std::function<void(RequestStatus, SocialGroupDataContainer)>;
    using PackCallback = std::function<void(RequestStatus, SocialLeaguePackDataContainer)>;
    // status, a pack can be claimed, that pack's record.
    using CanClaimCallback = std::function<void(RequestStatus, bool, CardPackDataContainer)>;
    // status, what the pack gave, the pack's record.
    using ClaimCallback = std::function<void(RequestStatus, CardList, CardPackDataContainer)>;
    using TimeCallback = std::function<void(RequestStatus, platform::time::DateTime)>;
    using TrackerCallback = std::function<void(RequestStatus, ChallengeTrackerDataContainer)>;
    using TextCallback = std::function<void(RequestStatus, std::string)>;
    using TrophiesCallback = std::function<void(RequestStatus, List<SocialLeagueTrophyDataContainer>)>;
    using RecordsCallback = std::function<void(RequestStatus, List<SocialLeagueRecordDataContainer>)>;
    using HistoryCallback = std::function<void(RequestStatus, List<SocialLeaguePlacementDataContainer>)>;

    // Suggestions and name matches ask the service for this many groups.
    static constexpr std::int32_t GROUP_MAX_COUNT = 10;

    SocialLeagueRequests() = delete;

    // ---- invitations ----

    // Teams named like `searchName`, each with whether the user may invite
    // it: not while an invitation of the user's own to it is open, not
    // without a group of the user's with a vacant slot, not when it has a
    // group already (each refusal logged).
    static void RequestSearchTeamsForSocialGroupInvite(std::string searchName, TeamSearchCallback callback);
    // The open invitations of both directions, one preview each (as an
    // invitation), their groups fetched in one bulk read.
    static void RequestGetGroupInvitations(PreviewsCallback callback);
    // 400 and nothing sent while the user is in no group.
    static void RequestSendGroupInvite(std::string userId, StatusCallback callback);
    static void RequestRespondToGroupInvite(std::string requestId, bool accept, StatusCallback callback);

    // ---- finding groups ----

    // The service's picks for the user (704 without a membership record) and
    // the groups named like `searchText`, in the service's order; the
    // answered groups go into the group map.
    static void RequestGetGroupSuggestions(PreviewsCallback callback);
    static void RequestGetMatchingGroups(std::string searchText, PreviewsCallback callback);

    // ---- the shown group ----

    // Shows `groupID` instead of the user's own group; always SUCCESS.
    static void RequestVisitGroup(std::string groupID, StatusCallback callback);
    // The visited group, else the user's own (704 in none).
    static void RequestGetCurrentGroup(GroupCallback callback);

    // ---- managing a group ----

    static void RequestCreateGroup(std::string name, std::string description, bool inviteOnly, StatusCallback callback);
    // Changes both the description and the invite-only flag; 403 in no group.
    static void RequestEditGroup(std::string description, bool inviteOnly, StatusCallback callback);
    static void RequestJoinGroup(std::string groupID, StatusCallback callback);
    // While visiting only ends the visit; otherwise removes the user from
    // their group (704 in none).
    static void RequestLeaveGroup(StatusCallback callback);
    // Removes `teamID` from the user's group; the user's own id leaves it,
    // without the event and whatever the visit.
    static void RequestKickMember(std::string teamID, StatusCallback callback);
    // Makes `teamID` an administrator of the user's group (704 in none).
    static void RequestPromoteMember(std::string teamID, StatusCallback callback);

    // ---- the social league ----

    // The pack the user's group has reached (704 in no group).
    static void RequestGetCurrentSocialLeaguePack(PackCallback callback);
    // The next pack to claim with its record; without one the look-up's
    // status, false and an empty record.
    static void RequestGetCanClaimSocialLeaguePack(CanClaimCallback callback);
    // The first period start after the current period's start of the social
    // league's blitz, on the server clock (704 without one).
    static void RequestGetNextSocialLeagueStartTime(TimeCallback callback);
    // Claims the next pack; the claim's status with what the pack gave and
    // its record. A claim made stays made when a later step fails.
    static void RequestRequestClaimSocialLeaguePack(ClaimCallback callback);
    // The user's active tracker of the social league challenge (704 without one).
    static void RequestGetActiveSocialChallengeID(TrackerCallback callback);
    // The social league challenge's id as configured, empty included.
    static void RequestGetSocialChallengeID(TextCallback callback);

    // Any group's trophies, records and season placements; no sign-in or
    // membership needed.
    static void RequestGetSocialLeagueTrophies(std::string groupGUID, TrophiesCallback callback);
    static void RequestGetSocialLeagueRecords(std::string groupGUID, RecordsCallback callback);
    static void RequestGetSocialLeagueHistory(std::string groupGUID, HistoryCallback callback);

private:
    // Removes `removeUserId` from the user's group: MyGroup()'s failure as
    // it came, 704 in no group, else the removal's status.
    static platform::async::Task<RequestStatus> RemoveMember(std::string removeUserId);
};

}  // namespace client_data::social::league_requests
