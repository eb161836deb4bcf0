#pragma once
// ChallengeRewardData: one reward of a challenge placement as the screens
// show it, a single kind with a single number. ChallengeEnumsExtensions
// turns configured resource rewards into it, choosing one kind by
// precedence: a custom amount of at least 1, then a card pack (its minimum
// card count), then non-zero coins, else no reward.
//
// A pack reward reads the pack record through InventoryManager::CardPacks();
// a pack that cannot be read counts 0 cards and still gives a CARDS reward.
// Nothing here holds a lock across the pack reads.

#include <cstdint>
#include <memory>
#include <vector>

#include "client_data/asset_links/asset_link_data_container.h"
#include "network/config/challenge/challenge_definitions.h"
#include "platform/async/task.h"

namespace client_data::challenge::rewards {

enum class ChallengeRewardType : std::int32_t {
    DEFAULT = 0,  // no reward
    COINS = 1,
    CARDS = 2,
    CUSTOM = 3,
};

struct ChallengeRewardData {
    ChallengeRewardType Type = ChallengeRewardType::DEFAULT;
    // Coins, number of cards or the custom amount; 0 for DEFAULT.
    std::int32_t Value = 0;
    // The icon of a CUSTOM reward; empty otherwise.
    asset_links::AssetLinkDataContainer Link;

    friend bool operator==(const ChallengeRewardData&, const ChallengeRewardData&) = default;
};

namespace ChallengeEnumsExtensions {

// An absent reward is the empty reward.
platform::async::Task<ChallengeRewardData> GetSingleTypeReward(
    std::shared_ptr<const ::Config::ResourceReward> reward);

// One reward per element of "resourcerewards", in list order, converted one
// after another (so pack reads happen in list order). Absent rewards or an
// absent list give an empty array.
platform::async::Task<std::vector<ChallengeRewardData>> ReadRewards(
    std::shared_ptr<const ::Config::ChallengeRewards> rewards);

}  // namespace ChallengeEnumsExtensions

}  // namespace client_data::challenge::rewards
