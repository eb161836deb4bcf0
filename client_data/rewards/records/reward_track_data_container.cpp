/*
 * Turns a reward track's record and its definition into one finished value that screens can read.
 * The constructor does the work in a fixed order: progress numbers and look-up maps first, then
 * the levels built from both, then the first claimable level, the split-off resetting level and
 * the track's state, and last the capping of the progress. Level lists and maps sit behind shared
 * pointers, so copies of a track share them, and rewards hold look-ups into the same maps. The
 * remaining methods read the stored result and overwrite the caller's record even when they answer
 * false.
 */
#include "client_data/rewards/records/reward_track_data_container.h"

#include <algorithm>
#include <utility>

#include "client_data/rewards/records/record_texts.h"
#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "network/config/reward_track/reward_track_extensions.h"
#include "network/config/values/shared_extensions.h"
#include "network/core/time/server_time.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "platform/errors/errors.h"

namespace client_data::rewards::records {

namespace {

using Response = std::shared_ptr<const ::Message::Services::RewardTrack::RewardTrackResponse>;
using Definition = std::shared_ptr<const ::Config::RewardTrackDefinition>;
using RewardStateOfReward = RewardDataContainer::RewardState;

// Looks through the rewards of the given levels, the resetting one included. With no levels it is
// false for either state asked about, which is how an empty track ends up COMPLETED.
bool AnyReward(const RewardTrackDataContainer::Levels& levels, RewardStateOfReward state) {
    return std::any_of(levels.begin(), levels.end(), [state](const LevelDataContainer& level) {
        const auto& rewards = level.Rewards();
        return std::any_of(rewards.begin(), rewards.end(),
                           [state](const RewardDataContainer& reward) { return reward.State() == state; });
    });
}

bool Resets(const std::shared_ptr<::Config::RewardTrackLevel>& level) {
    return level && level->Reset && level->Reset->ResetEnabled;
}

// Captures the map by value, so a reward's look-up shares ownership of it and keeps working after
// the track is destroyed. A reference or a captured `this` would dangle there.
template <class T>
RewardDataContainer::TryGetDataContainerWithId<T> LookUpIn(const RecordMap<T>& map) {
    return [map](const std::optional<std::string>& id, T& record) { return TryGetFromMap(map, id, record); };
}

}  // namespace

RewardTrackDataContainer::RewardTrackDataContainer(const Configs& config, const Definition& definition,
                                                   const Response& response, double salaryCashMult,
                                                   std::optional<std::vector<CardPackDataContainer>> packs,
                                                   std::optional<std::vector<RewardSpinnerDataContainer>> spinners,
                                                   std::optional<std::vector<TeamTrophyDataContainer>> trophies) {
    if (!definition) throw platform::errors::MakeArgumentNullError("definition");
    if (!response) throw platform::errors::MakeArgumentNullError("response");
    if (!config.Value2()) throw platform::errors::MakeArgumentNullError("config");
    track_identifier_ = response->Identifier.value_or(std::string());
    definition_identifier_ = definition->Identifier.value_or(std::string());
    // The record carries server time. With the server two hours ahead, an expiry of 12:00 is
    // stored as 10:00.
    expiration_time_ = ::network::core::time::ServerTime::ToLocalUtc(response->ExpirationTime);
    bought_pass_ = response->BoughtPass;
    if (const auto& display = definition->DisplayData) {
        name_ = TranslatedText(config.Value1(), display->Name);
        description_ = TranslatedText(config.Value1(), display->Description);
        if (display->CopyParameters) copy_parameters_ = *display->CopyParameters;
        linked_scene_name_ = display->LinkedSceneName;
        linked_scene_page_number_ = display->LinkedScenePageNumber;
    }

    total_progress_ = static_cast<std::int32_t>(response->Count);
    std::uint32_t rest = 0;
    std::uint32_t need = 0;
    // Also fills `rest`, the progress past the last reached level, and `need`. Needs of 10, 10, 10
    // and a count of 25 give level 2 with a rest of 5. The level may still include the resetting
    // one; the cap at the end removes it.
    level_achieved_ = ::Config::RewardTrackExtensions::GetLevel(definition, response->Count, rest, need);
    current_progress_ = static_cast<std::int32_t>(rest);

    // The three maps must exist before SetupLevels runs, since it copies them into the look-ups of
    // each reward.
    packs_ = MakeRecordMap(std::move(packs),
                           [](const CardPackDataContainer& pack) { return std::optional<std::string>(pack.GUID()); });
    spinners_ = MakeRecordMap(std::move(spinners),
                              [](const RewardSpinnerDataContainer& spinner) { return spinner.DefinitionId(); });
    trophies_ = MakeRecordMap(std::move(trophies), [](const TeamTrophyDataContainer& trophy) {
        return std::optional<std::string>(trophy.Identifier());
    });

    first_unclaimed_level_ = kNoUnclaimedLevel;
    // Reads level_achieved_ while it is uncapped, so that a reached resetting level is built as
    // unlocked.
    all_levels_ = SetupLevels(AccountConfigRecord(config.Value2()), response, definition, salaryCashMult);
    const Levels& levels = *all_levels_;

    // The inner max matters: a negative level cast to size_t would turn into a huge number and let
    // the scan visit unreached levels.
    const std::size_t reached = std::min(levels.size(), static_cast<std::size_t>(std::max(level_achieved_, 0)));
    for (std::size_t i = 0; i < reached; ++i) {
        const auto& rewards = levels[i].Rewards();
        const bool claimable = std::any_of(rewards.begin(), rewards.end(), [](const RewardDataContainer& reward) {
            return reward.State() == RewardStateOfReward::CLAIMABLE;
        });
        if (claimable) {
            first_unclaimed_level_ = static_cast<std::int32_t>(i + 1);
            break;
        }
    }

    const auto& definedLevels = definition->Levels;
    const bool lastResets = definedLevels && !definedLevels->empty() && Resets(definedLevels->back());
    // Only a resetting level in the last place is split off. Otherwise both members point to the
    // same list and nothing is copied.
    if (lastResets && !levels.empty()) {
        resetting_level_.emplace(levels.back(), definedLevels->back(), response);
        non_resetting_levels_ = std::make_shared<const Levels>(levels.begin(), levels.end() - 1);
    } else {
        non_resetting_levels_ = all_levels_;
    }

    // The order decides: one claimable reward wins over locked ones. Rewards behind an unbought
    // pass match neither test, so a track with only those left is COMPLETED.
    if (AnyReward(levels, RewardStateOfReward::CLAIMABLE)) {
        state_ = RewardState::REWARD_AVAILABLE;
    } else if (AnyReward(levels, RewardStateOfReward::LEVEL_LOCKED)) {
        state_ = RewardState::IN_PROGRESS;
    } else {
        state_ = RewardState::COMPLETED;
    }

    const std::int32_t maxCount = MaxCount();
    // Runs last because it lowers level_achieved_, which the steps above need uncapped. Needs of
    // 10, 10, 10 plus a resetting 10 and a count of 45 give a total of 30 and level 3. Without a
    // reached resetting level, current_progress_ keeps the rest.
    if (maxCount < total_progress_) {
        total_progress_ = maxCount;
        level_achieved_ = MaxLevel();
        if (resetting_level_ && resetting_level_->Level().Unlocked()) {
            const auto& rewards = resetting_level_->Level().Rewards();
            const bool allClaimed = std::all_of(rewards.begin(), rewards.end(), [](const RewardDataContainer& reward) {
                return reward.State() == RewardStateOfReward::CLAIMED;
            });
            // A reached resetting level shows a full bar (10 in the example) while a reward is
            // still unclaimed, and an empty one once all are claimed or when it has no rewards.
            current_progress_ = allClaimed ? 0 : static_cast<std::int32_t>(need);
        }
    }
}

// Pairs defined and tracked levels by position. It depends on level_achieved_ and the three maps
// being set already.
std::shared_ptr<const RewardTrackDataContainer::Levels> RewardTrackDataContainer::SetupLevels(
    const AccountConfigRecord& config, const Response& response, const Definition& definition,
    double salaryCashMult) const {
    auto levels = std::make_shared<Levels>();
    const auto& definedLevels = definition->Levels;
    const auto& trackedLevels = response->Levels;
    // Leaves before the count comparison and the CountAtLevel check, so an absent list on either
    // side logs and raises nothing here.
    if (!definedLevels || !trackedLevels) return levels;
    const std::string trackId = response->Identifier.value_or(std::string());
    const std::string definitionId = response->DefinitionId.value_or(std::string());
    const std::size_t n = std::min(trackedLevels->size(), definedLevels->size());
    if (trackedLevels->size() != definedLevels->size()) {
        common::logging::Logger::LogError(
            "RewardTrack {0} has {1} levels, its definition {2} has non-matching levels {3}!", trackId,
            trackedLevels->size(), definitionId, definedLevels->size());
    }
    if (!definition->CountAtLevel) throw platform::errors::MakeArgumentNullError("definition.CountAtLevel");
    const auto getPack = LookUpIn(packs_);
    const auto getSpinner = LookUpIn(spinners_);
    const auto getTrophy = LookUpIn(trophies_);
    levels->reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto levelNumber = static_cast<std::int32_t>(i + 1);
        // CountAtLevel is evaluated at the zero-based index, while levelNumber, used for the tier
        // and the unlock test, is 1-based. The result is cut to a whole number and held within the
        // int32 range.
        const float need = ::Config::SharedExtensions::Evaluate(*definition->CountAtLevel, static_cast<float>(i));
        const auto& level = (*definedLevels)[i];
        levels->emplace_back(config, level, response, common::extensions::TruncateSaturate<std::int32_t>(need),
                             levelNumber, levelNumber <= level_achieved_, salaryCashMult, response->BoughtPass, getPack,
                             getSpinner, getTrophy);
        // Only reported: the level has already been added and stays in the list as an ordinary
        // one.
        if (Resets(level) && i + 1 < n) {
            common::logging::Logger::LogError(
                "Track {0} with def {1} has non-final resetting level at index {2}: not supported", trackId,
                definitionId, i);
        }
    }
    return levels;
}

// A default-made track has no list, so a static empty one stands in and the returned reference
// stays valid.
const RewardTrackDataContainer::Levels& RewardTrackDataContainer::AllLevels() const noexcept {
    static const Levels kNone;
    return all_levels_ ? *all_levels_ : kNone;
}

const RewardTrackDataContainer::Levels& RewardTrackDataContainer::NonResettingLevels() const noexcept {
    static const Levels kNone;
    return non_resetting_levels_ ? *non_resetting_levels_ : kNone;
}

// Adds up each level's own need: 5, 10 and 20 give 35. The constructor may call it only after
// non_resetting_levels_ is set; before that the sum would be 0.
std::int32_t RewardTrackDataContainer::MaxCount() const noexcept {
    std::int64_t sum = 0;
    for (const LevelDataContainer& level : NonResettingLevels()) sum += level.CountAtLevel();
    return static_cast<std::int32_t>(sum);
}

bool RewardTrackDataContainer::TryGetPack(const std::optional<std::string>& id, CardPackDataContainer& pack) const {
    return TryGetFromMap(packs_, id, pack);
}

bool RewardTrackDataContainer::TryGetSpinner(const std::optional<std::string>& id,
                                             RewardSpinnerDataContainer& spinner) const {
    return TryGetFromMap(spinners_, id, spinner);
}

bool RewardTrackDataContainer::TryGetTrophy(const std::optional<std::string>& id, TeamTrophyDataContainer& trophy) const {
    return TryGetFromMap(trophies_, id, trophy);
}

// level_achieved_ is 1-based, hence the minus one. 0 means no level has been reached and gives
// false.
bool RewardTrackDataContainer::TryGetAchievedLevel(LevelDataContainer& level) const {
    const Levels& levels = AllLevels();
    if (level_achieved_ >= 1 && static_cast<std::size_t>(level_achieved_) <= levels.size()) {
        level = levels[static_cast<std::size_t>(level_achieved_ - 1)];
        return true;
    }
    level = LevelDataContainer();
    return false;
}

// The 1-based achieved level is also the zero-based index of the next one: after level 1, index 1
// holds level 2. The bound is the list without the resetting level, whose entries sit at the same
// indexes in AllLevels.
bool RewardTrackDataContainer::TryGetNextNonResettingLevel(LevelDataContainer& level) const {
    if (level_achieved_ >= 0 && static_cast<std::size_t>(level_achieved_) + 1 <= NonResettingLevels().size()) {
        level = AllLevels()[static_cast<std::size_t>(level_achieved_)];
        return true;
    }
    level = LevelDataContainer();
    return false;
}

bool RewardTrackDataContainer::TryGetResettingLevel(ResettingLevelDataContainer& level) const {
    level = resetting_level_.value_or(ResettingLevelDataContainer());
    return resetting_level_.has_value();
}

// Both indexes are zero-based, and the level index runs over AllLevels, so rewards of the
// resetting level are found too. The sign is checked before each cast to size_t. A reference to
// another track is refused even when its indexes would fit.
bool RewardTrackDataContainer::TryGetReward(const ClaimReferenceDataContainer& claimReference,
                                            RewardDataContainer& reward) const {
    const Levels& levels = AllLevels();
    const std::int32_t levelIndex = claimReference.LevelIndex();
    const std::int32_t rewardIndex = claimReference.RewardDefinitionIndex();
    if (claimReference.RewardTrackId() == track_identifier_ && levelIndex >= 0 &&
        static_cast<std::size_t>(levelIndex) < levels.size()) {
        const auto& rewards = levels[static_cast<std::size_t>(levelIndex)].Rewards();
        if (rewardIndex >= 0 && static_cast<std::size_t>(rewardIndex) < rewards.size()) {
            reward = rewards[static_cast<std::size_t>(rewardIndex)];
            return true;
        }
    }
    reward = RewardDataContainer();
    return false;
}

}  // namespace client_data::rewards::records
