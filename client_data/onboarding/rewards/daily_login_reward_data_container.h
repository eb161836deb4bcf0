#pragma once
// The daily-login screen's record of the new user's login reward: when the
// reward period ends, one reward per stage but the last in stage order, and
// the last stage's reward. Immutable values; the default record stands for
// no schedule (no stages, the default final reward, the default date).

#include <cstdint>
#include <utility>
#include <vector>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "platform/time/date_time.h"

namespace client_data::onboarding {

enum class DailyLoginRewardState : std::int32_t { CLAIMED = 0, CLAIMABLE = 1, UPCOMING = 2 };

class DailyLoginRewardDataContainer {
public:
    // One stage: where it stands and the pack it gives (unassigned: none).
    class DailyReward {
    public:
        DailyReward() = default;
        DailyReward(DailyLoginRewardState state, inventory::CardPackDataContainer packReward)
            : state_(state), packReward_(std::move(packReward)) {}

        DailyLoginRewardState State() const noexcept { return state_; }
        const inventory::CardPackDataContainer& PackReward() const noexcept { return packReward_; }

    private:
        DailyLoginRewardState state_ = DailyLoginRewardState::CLAIMED;
        inventory::CardPackDataContainer packReward_;
    };

    DailyLoginRewardDataContainer() = default;
    DailyLoginRewardDataContainer(platform::time::DateTime expireTime, std::vector<DailyReward> listBonuses,
                                  DailyReward finalBonus)
        : expireTime_(expireTime), listBonuses_(std::move(listBonuses)), finalBonus_(std::move(finalBonus)) {}

    platform::time::DateTime ExpireTime() const noexcept { return expireTime_; }
    const std::vector<DailyReward>& ListBonuses() const noexcept { return listBonuses_; }
    const DailyReward& FinalBonus() const noexcept { return finalBonus_; }

private:
    platform::time::DateTime expireTime_;
    std::vector<DailyReward> listBonuses_;
    DailyReward finalBonus_;
};

}  // namespace client_data::onboarding
