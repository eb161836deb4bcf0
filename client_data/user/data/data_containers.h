#pragma once
// The screens' records of the game account: the two balances, and the offer
// to abort a reward-track mission (built here from the account, read by the
// reward records).

#include <cstdint>
#include <memory>

#include "common/swizzle/swizzle.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/messages/game_account/game_account.h"
#include "platform/time/date_time.h"

namespace client_data::user {

class UserInfoDataContainer {
public:
    UserInfoDataContainer() = default;
    UserInfoDataContainer(std::int64_t coin, std::int64_t cash) : Coin(coin), Cash(cash) {}
    // The account's Coins and Cash; an absent account raises ArgumentNullError.
    explicit UserInfoDataContainer(const std::shared_ptr<const Message::Services::GameAccount::GameAccountResponse>& account);

    std::int64_t Coin = 0;
    std::int64_t Cash = 0;

    friend bool operator==(const UserInfoDataContainer&, const UserInfoDataContainer&) = default;
};

class RewardTrackAbortDataContainer {
public:
    using RewardTrackRecord = common::swizzle::Swizzle<std::shared_ptr<const Config::RewardTrackConfig>>;

    // The empty offer: no free abort, no cost, no time.
    RewardTrackAbortDataContainer() = default;
    // CoinCost from the mission values; with a free-abort interval, one free
    // abort per period of that many minutes from 1970-01-01 on the server
    // clock, left when the account's last free abort lies before the current
    // period; without one, none and the largest time. An absent document,
    // mission section or account raises ArgumentNullError naming it.
    RewardTrackAbortDataContainer(const RewardTrackRecord& config,
                                  const std::shared_ptr<const Message::Services::GameAccount::GameAccountResponse>& account);

    bool HasFreeUse = false;
    std::uint32_t CoinCost = 0;
    platform::time::DateTime NextFreeUseTime;  // server clock

    bool IsFree() const noexcept { return HasFreeUse || CoinCost == 0; }

    friend bool operator==(const RewardTrackAbortDataContainer&, const RewardTrackAbortDataContainer&) = default;
};

}  // namespace client_data::user
