#pragma once
// The academy's recruit lists of a club, cached: one entry per list, keyed by
// the owning team and the list's index in the club configuration's
// AcademyFacility.RecruitLists, and one group per team of every list it owns.
// A list stays valid until the end of its configured refresh interval (server
// clock), so the first read after that fetches the newly drawn list. Storing a
// list also files its players in PlayerManager::Players(), where the academy
// screen reads them as ordinary players.
//
// Both are held in PlayerManager::RecruitableAcademyPlayerLists(); each team
// record owns its team's group.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/reflection/class_desc.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/owner_group/owner_group.h"
#include "network/messages/player/academy_lists.h"

namespace client_data::player::data {

using RecruitableAcademyPlayerListRequest = ::Message::Services::Player::RecruitableAcademyPlayerListRequest;

// A list as the cache holds it: the service's answer with the ids of its players.
class RecruitableAcademyPlayerListStringResponse : public ::Message::Services::Player::RecruitableAcademyPlayerListResponse {
public:
    // The Identifier of every player in Players, in order; empty without Players.
    std::vector<std::optional<std::string>> PlayerGUIDs() const;

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The owning team and the list index. Valid with an owner that is not empty.
struct RecruitableAcademyPlayerListKey {
    std::string Owner;
    std::uint32_t ListIndex = 0;

    RecruitableAcademyPlayerListKey() = default;
    RecruitableAcademyPlayerListKey(std::string owner, std::uint32_t listIndex);

    bool Valid() const { return !Owner.empty(); }
    // The request for this list: Identifier the owner, and the list index.
    std::shared_ptr<RecruitableAcademyPlayerListRequest> ToRequest() const;
    // The response's owner (empty when it has none) and list index.
    void FromResponse(const std::shared_ptr<RecruitableAcademyPlayerListStringResponse>& response);

    friend bool operator==(const RecruitableAcademyPlayerListKey&, const RecruitableAcademyPlayerListKey&) = default;
};

}  // namespace client_data::player::data

template <>
struct std::hash<client_data::player::data::RecruitableAcademyPlayerListKey> {
    std::size_t operator()(const client_data::player::data::RecruitableAcademyPlayerListKey& key) const noexcept {
        return std::hash<std::string>{}(key.Owner) ^ (std::hash<std::uint32_t>{}(key.ListIndex) * 0x9e3779b97f4a7c15ULL);
    }
};

namespace client_data::player::data {

// One cached list. Its fetch asks the player service for a batch of lists and
// matches the answers by owner and list index.
class RecruitableAcademyPlayerListData final
    : public network::cache::dynamic_data::DynamicDataRequest<RecruitableAcademyPlayerListRequest,
                                                              RecruitableAcademyPlayerListStringResponse,
                                                              RecruitableAcademyPlayerListKey> {
    using Base = network::cache::dynamic_data::DynamicDataRequest<RecruitableAcademyPlayerListRequest,
                                                                  RecruitableAcademyPlayerListStringResponse,
                                                                  RecruitableAcademyPlayerListKey>;

public:
    RecruitableAcademyPlayerListData(const network::cache::entry::EntryConstruction& c,
                                     RecruitableAcademyPlayerListKey key);

protected:
    GetResponseByRequestData DefaultComm() const override;
    // Owner (ordinal) and list index: two lists of one owner in one batch
    // land in their own entries.
    bool RequestDataMatchesResponse(const std::shared_ptr<RecruitableAcademyPlayerListRequest>& request,
                                    const ResponsePtr& response) const override;
    // Valid until the end of the list's current refresh interval; a failed
    // club configuration read (or an index the configuration cannot serve)
    // keeps the list only briefly.
    platform::async::Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override;
    // Files the list's players in the player map, then stores the list.
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) override;
};

// Every list of one owner, over PlayerManager::RecruitableAcademyPlayerLists().
class OwnedRecruitableAcademyPlayerListData final
    : public network::cache::owner_group::DynamicDataOwnerGroup<
          RecruitableAcademyPlayerListData, RecruitableAcademyPlayerListStringResponse,
          std::shared_ptr<RecruitableAcademyPlayerListRequest>, RecruitableAcademyPlayerListKey> {
    using Base = network::cache::owner_group::DynamicDataOwnerGroup<
        RecruitableAcademyPlayerListData, RecruitableAcademyPlayerListStringResponse,
        std::shared_ptr<RecruitableAcademyPlayerListRequest>, RecruitableAcademyPlayerListKey>;

public:
    OwnedRecruitableAcademyPlayerListData(const network::cache::entry::EntryConstruction& c,
                                          std::optional<std::string> ownerId);

protected:
    // A list whose Identifier is this owner.
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;
};

}  // namespace client_data::player::data

KLD_CACHE_REQUEST_DATA(extern, ::client_data::player::data::RecruitableAcademyPlayerListRequest, ::client_data::player::data::RecruitableAcademyPlayerListStringResponse, ::client_data::player::data::RecruitableAcademyPlayerListKey);
KLD_CACHE_KEYED_OWNER_GROUP(extern, ::client_data::player::data::RecruitableAcademyPlayerListData, ::client_data::player::data::RecruitableAcademyPlayerListStringResponse, ::client_data::player::data::RecruitableAcademyPlayerListRequest, ::client_data::player::data::RecruitableAcademyPlayerListKey);
