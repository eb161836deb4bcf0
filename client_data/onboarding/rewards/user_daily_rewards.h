#pragma once
// The new user's login reward and the one-time reward for allowing
// notifications, over the game account cached in a UserData entry: whether
// a stage can be claimed now, the schedule record of the daily-login
// screen, and the two claims. They read the pack, inventory and team caches
// above the user record, so they live here and take the user's entry first.
//
// - Reads use the entry's safe read; the stage intervals are counted from
//   1970-01-01 00:00 UTC on the server clock, the same for every account.
//   A stage interval of 0 minutes raises the interval's argument error in
//   the task.
// - Both claims note the store guard's generation when they start: an
//   answer that arrives after a logout's clearing pass stores nothing and
//   refreshes nothing, and the caller still gets the claim's status.
// - The client claims without testing availability; the service decides.
//
// A null entry raises ArgumentNullError in the task.

#include <memory>
#include <tuple>
#include <utility>

#include "client_data/inventory/cache/card_pack_data.h"
#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/onboarding/rewards/daily_login_reward_data_container.h"
#include "client_data/user/data/user_data.h"
#include "common/swizzle/swizzle.h"
#include "network/config/platform/account_document.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace client_data::onboarding {

// The translation map result, the player, league, team and pack documents.
using PackSettings = inventory::CardPackData::Configs;
using AccountSettings = common::swizzle::Swizzle<std::shared_ptr<const ::Config::AccountConfig>>;

class UserDailyRewards {
public:
    using RequestStatus = network::core::status::RequestStatus;
    template <class T>
    using Task = platform::async::Task<T>;
    template <class T>
    using StatusAnd = std::pair<RequestStatus, T>;
    using User = std::shared_ptr<user::UserData>;
    using CardList = inventory::InventoryRequests::CardList;
    using Claimed = std::tuple<RequestStatus, CardList, inventory::CardPackDataContainer>;

    UserDailyRewards() = delete;

    // Not finished, not expired and not claimed in the current stage
    // interval, tested in that order; false on a failed read or without
    // onboarding data, with the read's status.
    static Task<StatusAnd<bool>> HasDailyLoginRewardAvailable(User user, AccountSettings config);
    // The whole schedule: a failed read its status, no onboarding data
    // BadResponse (705), no stages InvalidData (902), a failing pack read its
    // status, each with the empty record. A stage without a pack, or whose
    // pack is not returned, gets the empty pack record.
    static Task<StatusAnd<DailyLoginRewardDataContainer>> GetDailyLoginReward(User user, PackSettings packConfig,
                                                                             AccountSettings accountConfig);
    // Claims the next stage: the account answered is stored, the team's
    // players are refreshed when the pack opened any, then the pack's record
    // and the cards received are built. A refusal gives its status and
    // changes nothing; a failing pack or card build after the claim gives
    // that status, the account staying stored.
    static Task<Claimed> ClaimDailyLoginReward(User user, PackSettings config);

    // Whether the account's onboarding data shows the reward claimed.
    static Task<StatusAnd<bool>> HasClaimedEnableNotifications(User user);
    // Claims it; a success stores the answer with the call's status.
    static Task<RequestStatus> ClaimEnableNotificationsRewardAsync(User user);
};

}  // namespace client_data::onboarding
