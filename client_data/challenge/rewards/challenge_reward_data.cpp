/*
 * Turns a configured resource reward into the one kind and number the screens show. ReadRewards
 * walks the configured list and awaits GetSingleTypeReward for each element, which tests the kinds
 * in a fixed order and returns at the first that applies. The conversion waits on a read just
 * where a card pack decides the value.
 */
#include "client_data/challenge/rewards/challenge_reward_data.h"

#include <utility>

#include "client_data/inventory/cache/card_pack_data.h"
#include "client_data/inventory/cache/inventory_manager.h"

namespace client_data::challenge::rewards::ChallengeEnumsExtensions {

// Taken by value, so the coroutine frame keeps the reward alive while the pack read is awaited.
platform::async::Task<ChallengeRewardData> GetSingleTypeReward(
    std::shared_ptr<const ::Config::ResourceReward> reward) {
    if (!reward)
        co_return ChallengeRewardData{};
    if (reward->CustomAmount >= 1) {
        co_return ChallengeRewardData{ChallengeRewardType::CUSTOM, reward->CustomAmount,
                                      asset_links::AssetLinkDataContainer(reward->CustomIcon)};
    }
    if (reward->Pack && !reward->Pack->empty()) {
        const auto pack = inventory::InventoryManager::CardPacks()->GetOrCreate(*reward->Pack);
        // The range's status is not looked at: a failed read is the range 0 to 0.
        const inventory::CardPackData::RangeRead range = co_await pack->GetCardRange();
        co_return ChallengeRewardData{
            ChallengeRewardType::CARDS, static_cast<std::int32_t>(range.second.Min), {}};
    }
    // Tested against zero and not for a positive amount: -40 coins give a COINS reward of -40.
    if (reward->Coins != 0)
        co_return ChallengeRewardData{ChallengeRewardType::COINS, reward->Coins, {}};
    co_return ChallengeRewardData{};
}

platform::async::Task<std::vector<ChallengeRewardData>> ReadRewards(
    std::shared_ptr<const ::Config::ChallengeRewards> rewards) {
    std::vector<ChallengeRewardData> read;
    if (!rewards || !rewards->ResourceRewards)
        co_return read;
    // This copy of the pointer keeps the list being iterated alive across the awaits in the loop.
    const auto list = rewards->ResourceRewards;
    read.reserve(list->size());
    for (const auto& reward : *list) {
        ChallengeRewardData one = co_await GetSingleTypeReward(reward);
        read.push_back(std::move(one));
    }
    co_return read;
}

}  // namespace client_data::challenge::rewards::ChallengeEnumsExtensions
