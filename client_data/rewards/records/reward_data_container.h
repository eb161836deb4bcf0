#pragma once
// One reward of one level of a reward track, as the reward screens show it:
// the currency it gives, the manager experience, the feature it unlocks, its
// address, whether it can be claimed now, and look-ups of the pack, spinner
// and trophy it gives. An immutable value; it fetches nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/rewards/progress/feature_unlock_data_container.h"
#include "client_data/rewards/records/claim_reference_data_container.h"
#include "client_data/rewards/records/reward_spinner_data_container.h"
#include "client_data/team/containers/team_trophy_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/platform/account_document.h"
#include "network/core/enums/game_account.h"
#include "network/core/enums/reward_track.h"

namespace Config {
class RewardTrackReward;
}

namespace client_data::rewards::records {

// The account document, which the currency conversion reads.
using AccountConfigRecord = common::swizzle::Swizzle<std::shared_ptr<const ::Config::AccountConfig>>;

class RewardDataContainer {
public:
    enum class RewardState : std::int32_t {
        CLAIMABLE = 0,
        CLAIMED = 1,
        LEVEL_LOCKED = 2,
        PREMIUM_LOCKED = 3,
        LEVEL_LOCKED_AND_PREMIUM_LOCKED = 4,
    };

    // The record that one reward gives: false with the empty record when it
    // gives none.
    template <class T>
    using TryGetDataContainer = std::function<bool(T&)>;
    // A record by its id: false with the empty record for an absent or
    // unknown id.
    template <class T>
    using TryGetDataContainerWithId = std::function<bool(const std::optional<std::string>&, T&)>;

    using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
    using RewardRequirement = ::Enum::Services::RewardTrack::RewardTrackRewardRequirement;
    using ContainerType = ::Enum::Services::RewardTrack::SeasonPassRewardContainerType;
    using PassColor = ::Enum::Services::RewardTrack::SeasonPassColorType;
    using CardPackDataContainer = inventory::CardPackDataContainer;
    using TeamTrophyDataContainer = team::containers::TeamTrophyDataContainer;
    using FeatureUnlockDataContainer = progress::FeatureUnlockDataContainer;

    // Nothing to give and nothing to look up; CLAIMABLE.
    RewardDataContainer() = default;
    // `reached`: its level is reached; `claimable`: the tracked level lists
    // the reward as unlocked and unclaimed. An absent document, reward or
    // Resources raises ArgumentNullError.
    RewardDataContainer(const AccountConfigRecord& config,
                        const std::shared_ptr<const ::Config::RewardTrackReward>& reward,
                        double salaryCashMult, bool boughtPass, bool reached, bool claimable,
                        ClaimReferenceDataContainer claimReference,
                        const TryGetDataContainerWithId<CardPackDataContainer>& getPack,
                        const TryGetDataContainerWithId<RewardSpinnerDataContainer>& getSpinner,
                        const TryGetDataContainerWithId<TeamTrophyDataContainer>& getTrophy);

    GameCurrencyType CurrencyType() const noexcept { return currency_type_; }
    std::int32_t CurrencyAmount() const noexcept { return currency_amount_; }
    // Summed over the claim triggers of manager-level experience.
    std::int32_t ManagerExperience() const noexcept { return manager_experience_; }
    // DEFAULT for none.
    const FeatureUnlockDataContainer& UnlockedFeature() const noexcept { return unlocked_feature_; }
    const ClaimReferenceDataContainer& ClaimReference() const noexcept { return claim_reference_; }
    RewardRequirement ClaimRequirement() const noexcept { return claim_requirement_; }
    ContainerType SeasonPassContainerType() const noexcept { return season_pass_container_type_; }
    RewardState State() const noexcept { return state_; }
    PassColor ColorType() const noexcept { return color_type_; }

    // The pack, spinner and trophy that the reward gives, from the track's
    // records; false with the empty record when it gives none or the track
    // has no such record.
    bool TryGetPack(CardPackDataContainer& pack) const { return Ask(try_get_pack_, pack); }
    bool TryGetSpinner(RewardSpinnerDataContainer& spinner) const { return Ask(try_get_spinner_, spinner); }
    bool TryGetTrophy(TeamTrophyDataContainer& trophy) const { return Ask(try_get_trophy_, trophy); }

    std::int32_t Coins() const noexcept { return currency_type_ == GameCurrencyType::COIN ? currency_amount_ : 0; }
    std::int32_t Cash() const noexcept { return currency_type_ == GameCurrencyType::CASH ? currency_amount_ : 0; }

private:
    template <class T>
    static bool Ask(const TryGetDataContainer<T>& lookUp, T& record) {
        if (lookUp) return lookUp(record);
        record = T();
        return false;
    }

    GameCurrencyType currency_type_ = GameCurrencyType::COIN;
    std::int32_t currency_amount_ = 0;
    std::int32_t manager_experience_ = 0;
    FeatureUnlockDataContainer unlocked_feature_;
    ClaimReferenceDataContainer claim_reference_;
    RewardRequirement claim_requirement_ = RewardRequirement::FREE;
    ContainerType season_pass_container_type_ = ContainerType::NONE;
    RewardState state_ = RewardState::CLAIMABLE;
    PassColor color_type_ = PassColor::NONE;
    TryGetDataContainer<CardPackDataContainer> try_get_pack_;
    TryGetDataContainer<RewardSpinnerDataContainer> try_get_spinner_;
    TryGetDataContainer<TeamTrophyDataContainer> try_get_trophy_;
};

}  // namespace client_data::rewards::records
