/*
 * Copies the balances out of a game account and works out whether the current reward-track period
 * still has its free abort. The pointers are checked before they are read, so an absent part
 * raises an error that names it.
 */
#include "client_data/user/data/data_containers.h"

#include "network/config/reward_track/reward_track_definitions.h"
#include "network/core/time/repeating_time_interval.h"
#include "platform/errors/errors.h"

namespace client_data::user {

using Message::Services::GameAccount::GameAccountResponse;

UserInfoDataContainer::UserInfoDataContainer(const std::shared_ptr<const GameAccountResponse>& account) {
    if (!account) throw platform::errors::MakeArgumentNullError("account");
    Coin = account->Coins;
    Cash = account->Cash;
}

RewardTrackAbortDataContainer::RewardTrackAbortDataContainer(const RewardTrackRecord& config,
                                                             const std::shared_ptr<const GameAccountResponse>& account) {
    const auto document = Config::RewardTrackConfigExtensions::RewardTrackConfig(config);
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    if (!document->Mission) throw platform::errors::MakeArgumentNullError("config.Mission");
    if (!account) throw platform::errors::MakeArgumentNullError("account");
    const auto& mission = *document->Mission;
    CoinCost = mission.AbortMissionCostCoins;
    if (mission.FreeAbortMissionIntervalMinutes != 0) {
        const auto periods = network::core::time::RepeatingTimeInterval::FromMinutes(mission.FreeAbortMissionIntervalMinutes);
        // With an interval of 60 minutes and a server time of 10:25, the period runs from 10:00 to
        // 11:00. A last free abort at 09:50 leaves a free use, one at exactly 10:00 does not. The
        // next time, 11:00, is set in both cases.
        NextFreeUseTime = periods.CurrentIntervalEnd();
        HasFreeUse = account->RewardTrackLastFreeAbortTime < periods.CurrentIntervalStart();
    } else {
        HasFreeUse = false;
        NextFreeUseTime = platform::time::DateTime::MaxValue();
    }
}

}  // namespace client_data::user
