#pragma once
// The onboarding requests of the registration, notification and daily-login
// screens: the notification reward (claimed or not, its claim, its amount)
// and the new user's daily login reward (available now, its schedule, its
// claim). Each request runs its body as a tracked task under its own name
// and answers once, on the main thread, with a status first; a body's error
// answers FAIL with default results.
//
// A body that needs the signed-in user's game-account record answers
// NotFound (704) when there is none; the availability requests also need
// the user's shop record.

#include <cstdint>
#include <functional>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/onboarding/rewards/daily_login_reward_data_container.h"
#include "network/core/status/request_status.h"

namespace client_data::onboarding {

class RegistrationRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using CardList = inventory::InventoryRequests::CardList;
    using StatusCallback = std::function<void(RequestStatus)>;
    using BoolCallback = std::function<void(RequestStatus, bool)>;
    using CoinsCallback = std::function<void(RequestStatus, std::uint32_t)>;
    using DailyRewardCallback = std::function<void(RequestStatus, DailyLoginRewardDataContainer)>;
    using ClaimCallback = std::function<void(RequestStatus, CardList, inventory::CardPackDataContainer)>;

    RegistrationRequests() = delete;

    // ---- the notification reward ----

    static void RequestHasClaimedEnableNotifications(BoolCallback callback);
    // Nobody signed in: 401 before any task starts.
    static void RequestTryClaimEnableNotificationsReward(StatusCallback callback);
    // The configured coin amount.
    static void RequestGetEnableNotificationsReward(CoinsCallback callback);

    // ---- the daily login reward ----

    // The reward is available, no tutorial loop is forced active and the
    // shop has no free offer. The three reads always all run; the status is
    // the first of their failures, the answer computed from what they gave.
    // `isDiscrete` reaches the request tracker; both other forms fix it.
    static void RequestIsDailyLoginRewardAvailable(bool isDiscrete, BoolCallback callback);
    static void RequestIsDailyLoginRewardAvailable(BoolCallback callback);
    static void RequestIsDailyLoginRewardAvailableAsync(BoolCallback callback);
    // The documents are fetched in the body; a failed fetch answers its code
    // and the empty record.
    static void RequestGetDailyLoginReward(DailyRewardCallback callback);
    static void RequestClaimDailyLoginReward(ClaimCallback callback);
};

}  // namespace client_data::onboarding
