#pragma once
// MatchHistoryData: the recent finished matches of one team, as many as the
// history length (5 unless given), in the service's order, cached as a list
// of the match entries of MatchManager::Matches(). A later store keeps a
// match in the list while it has ended (a result, or past its planned end)
// and the owner plays it. The class name stays "MatchHistoryData": the
// configured data expirations are looked up by it.
//
// Its only expiry is the configured one: the signed-in user's history is
// cleared instead by each finish of one of its team's matches. Each history
// follows the signed-in identifier and is on the match-finish list exactly
// while the owner is signed in; it joins both lists in its construction
// steps, under the cache lock, so no finish stored after it is made passes
// it by. The identifier listener only joins or leaves the finish list and
// takes no cache lock; the finish reaches the history under the cache lock
// (the store's), whose clear re-enters that lock.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/match/cache/match_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/owner_group/owner_group.h"

namespace client_data::match::cache {

class MatchHistoryData final
    : public network::cache::owner_group::DynamicDataOwnerGroup<MatchData, MatchResponse>,
      public MatchData::IMatchFinishListener,
      public callbacks::MyIdentifier::IListener {
    using Base = network::cache::owner_group::DynamicDataOwnerGroup<MatchData, MatchResponse>;

public:
    static constexpr std::int32_t DEFAULT_HISTORY_LENGTH = 5;

    MatchHistoryData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId);
    MatchHistoryData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId,
                     std::int32_t historyLength);

    std::int32_t HistoryLength() const noexcept { return historyLength_; }

    // A finish the ended rule accepts clears the list; the history stays on the list.
    bool OnEvent(const finish::MatchFinishEvent& match) override;
    // Joins the finish list when the owner signs in, leaves it otherwise.
    bool OnEvent(const std::optional<std::string>& identifier) override;

protected:
    // A match of this owner that has ended, error matches counting.
    bool DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response, bool alreadyOwned) override;
    void ConstructionSteps() override;

private:
    std::shared_ptr<MatchHistoryData> SelfHistory();

    std::int32_t historyLength_;
};

}  // namespace client_data::match::cache

// Defined with the unfinished matches, over the same group.
KLD_CACHE_OWNER_GROUP(extern, ::client_data::match::cache::MatchData, ::client_data::match::cache::MatchResponse);
