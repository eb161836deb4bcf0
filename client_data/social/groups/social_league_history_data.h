#pragma once
// SocialLeagueHistoryData: the cached social-league seasons of one group,
// keyed by the group id. Every group record owns one (SocialGroupData::
// SocialLeagueHistory). The seasons come as the service's summaries, one
// summary call per group id, one after another; the first failing call ends
// the fetch of all ids asked together. Records keep the cache's default
// validity and are fetched again only once cleared.
//
// The placements the screens see (past seasons numbered for display, then
// the running season's live placement) need the challenge data above this
// area: see client_data/social/league_history.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/account/cache/account_data.h"
#include "client_data/social/groups/social_group_data.h"
#include "client_data/team/data/team_data.h"
#include "common/reflection/type_info.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/core/message/network_response.h"
#include "network/messages/social_league/social_league.h"
#include "platform/async/task.h"

namespace client_data::social::groups {

using SocialLeagueSummaryResponse = ::Message::Services::SocialLeague::SocialLeagueSummaryResponse;

// The client-side envelope of one group's summaries, keyed by the group id;
// it never travels, and its timestamp is the device's UTC time when made.
class SocialLeagueHistoryDataResponse : public network::core::message::NetworkDatabaseResponse {
public:
    SocialLeagueHistoryDataResponse() = default;
    SocialLeagueHistoryDataResponse(std::optional<std::string> identifier,
                                    common::reflection::Array<std::shared_ptr<SocialLeagueSummaryResponse>> summaries)
        : Summaries(std::move(summaries)) {
        Identifier = std::move(identifier);
    }

    // In the service's order; may be empty.
    common::reflection::Array<std::shared_ptr<SocialLeagueSummaryResponse>> Summaries;
};

class SocialLeagueHistoryData final : public network::cache::dynamic_data::DynamicDataId<SocialLeagueHistoryDataResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<SocialLeagueHistoryDataResponse>;

public:
    using EntryConstruction = network::cache::entry::EntryConstruction;
    using GroupResult = std::pair<RequestStatus, records::SocialGroupDataContainer>;

    // Keyed by the group id; with `requestImmediately` it starts fetching once made.
    SocialLeagueHistoryData(const EntryConstruction& c, std::optional<std::string> identifier,
                            bool requestImmediately = false);

    // The cache's read: fetched when empty or expired.
    Task<Result> GetResponseAsync() { return Base::GetResponseAsync(); }

    // The group record of `response` from cached entries: per member, in
    // member order, the first team and the first account entry of its id,
    // then its manager name, team name and emblem read in that order. The
    // first failed read, or a member without a team or account entry
    // (NotFound, 704), answers its status with a default record; rows,
    // bonuses and roles as SocialGroupData's builder makes them.
    static Task<GroupResult> GetSocialGroupDataContainerAsync(
        SocialGroupData::GroupConfigs config, std::optional<std::string> myId,
        std::shared_ptr<const SocialGroupResponse> response, std::vector<std::shared_ptr<team::data::TeamData>> teams,
        std::vector<std::shared_ptr<account::AccountData>> accounts);

protected:
    GetResponseByRequestData DefaultComm() const override;
};

}  // namespace client_data::social::groups

KLD_CACHE_ID_DATA(extern, ::client_data::social::groups::SocialLeagueHistoryDataResponse);
