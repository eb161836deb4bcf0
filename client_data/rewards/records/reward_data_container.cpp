/*
 * Turns one configured reward and the user's progress into a finished record in a single
 * constructor: inputs are checked, plain fields copied, the resources converted to one currency,
 * and the state chosen from the pass, level and claim flags. Pack, spinner and trophy are not
 * resolved here; each look-up is bound to its id and runs only when the matching TryGet method is
 * called.
 */
#include "client_data/rewards/records/reward_data_container.h"

#include <utility>

#include "network/config/platform/account.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "network/rules/currency/game_account_utils.h"
#include "platform/errors/errors.h"

namespace client_data::rewards::records {

namespace {

using ::Enum::Services::RewardTrack::RewardTrackTriggerType;
using State = RewardDataContainer::RewardState;

// Adds up the Count of the matching triggers, so two of 50 and 25 give 75. An absent list, null
// entries and other trigger types add nothing.
std::int32_t ManagerExperienceOf(const ::Config::RewardTrackReward& reward) {
    std::uint32_t sum = 0;
    if (reward.ClaimTriggers) {
        for (const auto& trigger : *reward.ClaimTriggers) {
            if (trigger && trigger->TriggerType == RewardTrackTriggerType::MANAGER_LEVEL_EXPERIENCE) sum += trigger->Count;
        }
    }
    return static_cast<std::int32_t>(sum);
}

// The pass is tested before the level, and claimable counts only when neither blocks: a reached
// level without the needed pass is PREMIUM_LOCKED even if claimable is true.
State StateOf(bool premiumMissing, bool reached, bool claimable) {
    if (premiumMissing) return reached ? State::PREMIUM_LOCKED : State::LEVEL_LOCKED_AND_PREMIUM_LOCKED;
    if (!reached) return State::LEVEL_LOCKED;
    return claimable ? State::CLAIMABLE : State::CLAIMED;
}

// The look-up bound to the id the reward names.
template <class T>
RewardDataContainer::TryGetDataContainer<T> Bind(const RewardDataContainer::TryGetDataContainerWithId<T>& lookUp,
                                                 const std::optional<std::string>& id) {
    // An empty look-up must stay empty. A lambda around it would test as set, and calling it would
    // throw bad_function_call instead of letting Ask reset the record and return false.
    if (!lookUp) return {};
    // Captured by value, because the bound function outlives the constructor's reference
    // arguments.
    return [lookUp, id](T& record) { return lookUp(id, record); };
}

}  // namespace

RewardDataContainer::RewardDataContainer(const AccountConfigRecord& config,
                                         const std::shared_ptr<const ::Config::RewardTrackReward>& reward,
                                         double salaryCashMult, bool boughtPass, bool reached, bool claimable,
                                         ClaimReferenceDataContainer claimReference,
                                         const TryGetDataContainerWithId<CardPackDataContainer>& getPack,
                                         const TryGetDataContainerWithId<RewardSpinnerDataContainer>& getSpinner,
                                         const TryGetDataContainerWithId<TeamTrophyDataContainer>& getTrophy)
    : claim_reference_(std::move(claimReference)) {
    const auto& account = config.Value1();
    if (!account) throw platform::errors::MakeArgumentNullError("config");
    if (!reward) throw platform::errors::MakeArgumentNullError("reward");
    if (!reward->Resources) throw platform::errors::MakeArgumentNullError("reward.Resources");
    color_type_ = reward->PassColor;
    claim_requirement_ = reward->ClaimRequirement;
    season_pass_container_type_ = reward->PassContainer;
    manager_experience_ = ManagerExperienceOf(*reward);
    unlocked_feature_ = FeatureUnlockDataContainer(reward->UnlockedFeatures);
    try_get_pack_ = Bind(getPack, reward->Pack);
    try_get_spinner_ = Bind(getSpinner, reward->Spinner);
    try_get_trophy_ = Bind(getTrophy, reward->Trophy);
    const auto [type, amount] =
        ::network::rules::GameAccountUtils::ToGameCurrency(*account, salaryCashMult, *reward->Resources);
    currency_type_ = type;
    currency_amount_ = static_cast<std::int32_t>(amount);
    // A missing pass matters only under REQUIRE_PASS, so this needs claim_requirement_ to be set
    // already.
    state_ = StateOf(claim_requirement_ == RewardRequirement::REQUIRE_PASS && !boughtPass, reached, claimable);
}

}  // namespace client_data::rewards::records
