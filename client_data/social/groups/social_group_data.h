#pragma once
// SocialGroupData: the cached record of one social group, keyed by the group
// id, and the screen records made from it.
//
// Validity: the signed-in user's own group (a stored record listing the user
// among its members) stays valid for SocialGroup.MyGroupCacheDuration minutes
// from the store on the device clock; any other group keeps the cache's
// default.
//
// Match finish: a record registers with the match-finish list the first time
// a stored record lists the signed-in user and unregisters when a stored
// record no longer does. A finished blitz challenge match clears the record,
// so the next read fetches it again; other matches are ignored.
//
// Lock order (the data layer's rule, see client_data/match/finish): the store
// hook runs under the cache lock and adds the record to the list or removes
// it there (cache lock, then the list's lock); OnEvent runs inside the
// fan-out, which holds the cache lock already, and only clears this record,
// re-entering the cache lock on the same thread.
//
// The two member changes read the cache's clear-all generation when they
// start and store only through the store guard: the answered group into this
// record (refused when older than the held one), and, when the change concerns
// the signed-in user, a new fetch of that user's membership. After a logout
// they answer the service's status and touch no cache.
//
// The class name stays "SocialGroupData": the configured data expirations and
// the cache registry look records up by it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/social/records/social_group_records.h"
#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/social/social_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/status/request_status.h"
#include "network/messages/social_league/social_groups.h"
#include "network/messages/team/team_response.h"
#include "network/messages/vkd_account/account.h"
#include "platform/async/task.h"

namespace client_data::social::groups {

using network::core::status::RequestStatus;
using platform::async::Task;
using SocialGroupResponse = ::Message::Services::SocialLeague::SocialGroupResponse;

class SocialLeagueHistoryData;

class SocialGroupData final : public network::cache::dynamic_data::DynamicDataId<SocialGroupResponse>,
                              public match::finish::IMatchFinishListener {
    using Base = network::cache::dynamic_data::DynamicDataId<SocialGroupResponse>;

public:
    using EntryConstruction = network::cache::entry::EntryConstruction;
    using ChallengeConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::ChallengeConfig>>;
    using GroupConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::SocialConfig>,
                                                  std::shared_ptr<const ::Config::ChallengeConfig>>;
    using TextConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>,
                                                 std::shared_ptr<const ::Config::SocialConfig>>;
    using TeamResponses = std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>>;
    using AccountResponses = std::vector<std::shared_ptr<::Message::Services::VKDAccount::VKDAccountResponse>>;
    template <class T>
    using Read = Task<std::pair<RequestStatus, T>>;
    template <class T>
    using ReadList = Read<common::reflection::List<T>>;

    // Keyed by the group id; with `requestImmediately` it starts fetching once made.
    SocialGroupData(const EntryConstruction& c, std::optional<std::string> identifier, bool requestImmediately = false);
    // Keyed by the response's id and holding it.
    SocialGroupData(const EntryConstruction& c, std::shared_ptr<SocialGroupResponse> response);

    // The group's season history, made with this record under its id (and
    // its requestImmediately) and never replaced.
    const std::shared_ptr<SocialLeagueHistoryData>& SocialLeagueHistory() const noexcept { return history_; }

    // The cache's read: fetched when empty or expired.
    Task<Result> GetResponseAsync() { return Base::GetResponseAsync(); }

    // ---- readings: a failed read answers its status with an empty result (no list, a default record) ----

    // The group's chat id; none without a record.
    Read<std::optional<std::string>> GetChatGUID();
    // The pack the group's season wins have reached on the configured ladder:
    // that pack (the last when all are passed, none without packs), the packs
    // passed, the wins past them and the pack's requirement.
    Read<records::SocialLeaguePackDataContainer> GetSocialLeagueChallengePack(ChallengeConfigs config);
    // One record per earned trophy with a definition, each appearance of it
    // counted with the latest earn time, in ascending SortValue (equal values
    // in the order of their first appearance).
    ReadList<records::SocialLeagueTrophyDataContainer> GetTrophies(TextConfigs config);
    // The records of the configured definitions, in configuration order; a
    // definition whose record cannot be made is left out.
    ReadList<records::SocialLeagueRecordDataContainer> GetRecords(TextConfigs config);

    // The group with its members: their team records in one bulk read, then
    // their maker accounts one after another (a member without one, NotFound,
    // has no manager name; any other failure fails the record). No record
    // gives the status with a default record.
    Read<records::SocialGroupDataContainer> GetSocialGroupDataContainerAsync(GroupConfigs config,
                                                                             std::optional<std::string> myId);
    // The group record made at once from a group, its members' team records
    // and their accounts. A member's team is the first record of its id (none:
    // an empty team name and the empty emblem); its account the first whose
    // linked game account named "ZBM" is the member; its coin bonus the coins
    // of InGroupRewards at its position once its season wins reach
    // MinimumRewardContribution.
    static records::SocialGroupDataContainer GetSocialGroupDataContainerAsync(
        const GroupConfigs& config, const std::optional<std::string>& myId,
        const std::shared_ptr<const SocialGroupResponse>& response, const TeamResponses& teams,
        const AccountResponses& accounts);

    // The group's preview; one shown as an invitation never counts as private.
    Read<records::SocialGroupPreviewDataContainer> GetSocialGroupPreviewDataContainerAsync(records::SocialConfigs config,
                                                                                           bool isInvitation);
    static records::SocialGroupPreviewDataContainer CreateSocialGroupPreviewDataContainer(
        const records::SocialConfigs& config, const std::shared_ptr<const SocialGroupResponse>& response,
        bool isInvitation);
    // One preview per present response, in order, none as an invitation.
    static std::vector<records::SocialGroupPreviewDataContainer> CreateSocialGroupPreviewDataContainerMany(
        const records::SocialConfigs& config, const std::vector<std::shared_ptr<SocialGroupResponse>>& responses);

    // ---- member changes ----

    // Removes `userId` from the group (how the user leaves it).
    Task<RequestStatus> RemoveMember(std::string userId);
    // Grants or withdraws the administrator role of `userId`.
    Task<RequestStatus> SetMemberAdmin(std::string userId, bool admin);

    // The match-finish listener: clears the record after a blitz challenge
    // match; always false (stays registered).
    bool OnEvent(const match::finish::MatchFinishEvent& match) override;

protected:
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) override;
    GetResponseByRequestData DefaultComm() const override;
    Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override;
    void ConstructionSteps() override;

private:
    struct Bodies;
    friend struct Bodies;

    std::shared_ptr<SocialGroupData> Self();

    bool listeningToMatchFinish_ = false;  // under the cache lock (the store hook's)
    const bool requestImmediately_;
    std::shared_ptr<SocialLeagueHistoryData> history_;
};

}  // namespace client_data::social::groups

KLD_CACHE_ID_DATA(extern, ::client_data::social::groups::SocialGroupResponse);
