/*
 * Reduces a reward's unlock data to the single feature that is displayed. The outer constructor
 * tests the sections in a fixed order and stops at the first that unlocks something, setting the
 * kind and its one matching value while the other fields keep their defaults. For a tactic it
 * passes the first entry to the nested constructor, whose errors reach the caller.
 */
#include "client_data/rewards/progress/feature_unlock_data_container.h"

#include "network/config/reward_track/feature_unlock.h"
#include "network/config/reward_track/reward_track_extensions.h"
#include "network/config/values/shared_values.h"
#include "platform/errors/errors.h"

namespace client_data::rewards::progress {

namespace RT = ::Config::RewardTrackExtensions;

FeatureUnlockDataContainer::TacticUnlockDataContainer::TacticUnlockDataContainer(
    const std::shared_ptr<const ::Config::Team::GenericTacticsData>& tactic) {
    if (!tactic) throw platform::errors::MakeArgumentNullError("tactic");
    // A tactic without an unlocked value cannot be shown.
    if (!tactic->Unlocked || tactic->Unlocked->empty()) {
        // Raised explicitly, since front() on an empty list would be undefined behaviour.
        throw platform::errors::IndexOutOfRangeError("Index was outside the bounds of the array.");
    }
    type_ = tactic->Type;
    value_ = tactic->Unlocked->front();
}

FeatureUnlockDataContainer::FeatureUnlockDataContainer(
    const std::shared_ptr<const ::Config::FeatureUnlockData>& unlockData) {
    if (!unlockData) return;
    const auto& facilities = unlockData->UnlockedFacilities;
    const auto& tactics = unlockData->UnlockedTactics;
    const auto& matchCards = unlockData->UnlockedMatchCards;
    // Reading front() below relies on this check being false for an absent or empty list.
    if (facilities && RT::UnlocksFeature(std::shared_ptr<const ::Config::Club::FacilityFeatureUnlockData>(facilities))) {
        unlock_type_ = FeatureUnlockType::FACILITY;
        facility_ = facilities->UnlockedFacilities->front();
    } else if (tactics && RT::UnlocksFeature(std::shared_ptr<const ::Config::Team::TacticsFeatureUnlockData>(tactics))) {
        unlock_type_ = FeatureUnlockType::TACTIC;
        // Only the first entry counts. If it has no values this raises, even when match-card slots
        // could have been shown instead.
        tactic_ = TacticUnlockDataContainer(tactics->GenericTactics->front());
    } else if (matchCards &&
               RT::UnlocksFeature(std::shared_ptr<const ::Config::Team::MatchCardFeatureUnlockData>(matchCards))) {
        unlock_type_ = FeatureUnlockType::MATCH_CARD_AMOUNT;
        match_card_amount_ = matchCards->AdditionalMatchCardSlots;
    }
}

}  // namespace client_data::rewards::progress
