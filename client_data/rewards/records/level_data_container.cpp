/*
 * Builds one level of a reward track by joining its configured definition with the user's tracked
 * state. For each configured reward it looks up the reward's position in the tracked level's
 * unlocked list and hands the result, with a claim address, to the reward record. The finished
 * list is then held behind a pointer to const, which copies of the level share. The resetting
 * variant wraps a finished level and adds the end of its current reset period, worked out once at
 * construction.
 */
#include "client_data/rewards/records/level_data_container.h"

#include <algorithm>
#include <string>
#include <utility>

#include "network/config/reward_track/reward_track_definitions.h"
#include "network/config/reward_track/reward_track_extensions.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "platform/errors/errors.h"

namespace client_data::rewards::records {

namespace {

// A null tracked level or an absent list means that nothing is listed, so callers need no check of
// their own.
bool Lists(const ::Message::Services::RewardTrack::RewardTrackTrackedLevel* tracked, std::int32_t index) {
    if (!tracked || !tracked->UnlockedRewards) return false;
    const auto& listed = *tracked->UnlockedRewards;
    return std::find(listed.begin(), listed.end(), index) != listed.end();
}

}  // namespace

// The null check on the definition sits in the first initializer because the next one already
// dereferences it. Members initialize in declaration order, so the inner colour must stay declared
// before the outer one.
LevelDataContainer::LevelDataContainer(
    const AccountConfigRecord& config, const std::shared_ptr<const ::Config::RewardTrackLevel>& levelDefinition,
    const std::shared_ptr<const ::Message::Services::RewardTrack::RewardTrackResponse>& track, std::int32_t countAtLevel,
    std::int32_t levelNumber, bool unlocked, double salaryCashMult, bool boughtPass,
    const TryGetDataContainerWithId<RewardDataContainer::CardPackDataContainer>& getPack,
    const TryGetDataContainerWithId<RewardSpinnerDataContainer>& getSpinner,
    const TryGetDataContainerWithId<RewardDataContainer::TeamTrophyDataContainer>& getTrophy)
    : inner_color_type_(levelDefinition ? levelDefinition->PassColor
                                        : throw platform::errors::MakeArgumentNullError("levelDefinition")),
      outer_color_type_(levelDefinition->ExtraBorder),
      unlocked_(unlocked),
      tier_(levelNumber),
      count_at_level_(countAtLevel) {
    if (!track) throw platform::errors::MakeArgumentNullError("track");
    const std::size_t trackedLevels = track->Levels ? track->Levels->size() : 0;
    // The test for values below 1 comes first, so a negative number never reaches the unsigned
    // cast. With 3 tracked levels, 1 to 3 pass while 0 and 4 raise; an absent level list has size
    // 0 and rejects every number.
    if (levelNumber < 1 || static_cast<std::size_t>(levelNumber) > trackedLevels) {
        throw platform::errors::IndexOutOfRangeError("Index was outside the bounds of the array.");
    }
    const auto* tracked = (*track->Levels)[static_cast<std::size_t>(levelNumber - 1)].get();
    const std::string trackId = track->Identifier.value_or(std::string());
    auto rewards = std::make_shared<std::vector<RewardDataContainer>>();
    if (levelDefinition->Rewards) {
        rewards->reserve(levelDefinition->Rewards->size());
        // Position in the definition's list, used both for the unlocked look-up and for the claim
        // address. It must advance for each entry: the second reward of level 3 has the address
        // level 2, reward 1.
        std::int32_t index = 0;
        for (const auto& reward : *levelDefinition->Rewards) {
            rewards->emplace_back(config, reward, salaryCashMult, boughtPass, unlocked, Lists(tracked, index),
                                  ClaimReferenceDataContainer(trackId, levelNumber - 1, index), getPack, getSpinner,
                                  getTrophy);
            ++index;
        }
    }
    rewards_ = std::move(rewards);
}

// A default-made level has no list, so a static empty vector stands in and the returned reference
// is valid either way.
const std::vector<RewardDataContainer>& LevelDataContainer::Rewards() const noexcept {
    static const std::vector<RewardDataContainer> kNone;
    return rewards_ ? *rewards_ : kNone;
}

ResettingLevelDataContainer::ResettingLevelDataContainer(
    LevelDataContainer level, const std::shared_ptr<const ::Config::RewardTrackLevel>& levelDefinition,
    const std::shared_ptr<const ::Message::Services::RewardTrack::RewardTrackResponse>& track)
    : level_(std::move(level)) {
    if (!levelDefinition) throw platform::errors::MakeArgumentNullError("levelDefinition");
    if (!track) throw platform::errors::MakeArgumentNullError("track");
    const auto interval = ::Config::RewardTrackExtensions::ResetInterval(levelDefinition->Reset, track->ExpirationTime);
    // Without an interval the field keeps the smallest date-time. The stored end does not move on
    // when the period passes; a new record has to be built for that.
    if (interval) next_reset_time_ = interval->CurrentIntervalEnd();
}

}  // namespace client_data::rewards::records
