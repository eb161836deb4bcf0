#pragma once
// Builders of small reward-track documents for the reward data tests.
//
// A track's level i needs needs[i] (the CountAtLevel curve runs through the
// needs at 0, 1, 2, ...; past the last index it keeps the last need). Each
// unlock of a level becomes one reward of that level, in the order given.
// Tiers are appended in the order given, so tests list them as the
// configuration does: highest threshold first. A user's track record holds
// one tracked level per entry given, with its unlock time and the indexes of
// its unlocked, unclaimed rewards.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/config/platform/account.h"
#include "network/config/reward_track/feature_unlock.h"
#include "network/config/reward_track/manager_level.h"
#include "network/config/reward_track/reward_track.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/reward_track/season_pass.h"
#include "network/config/reward_track/spinner.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "network/core/enums/club.h"
#include "network/core/enums/game_account.h"
#include "network/core/enums/reward_track.h"
#include "network/core/enums/team.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "platform/time/date_time.h"

namespace test_kit::reward_data {

template <class E>
using Array = std::shared_ptr<std::vector<std::shared_ptr<E>>>;

template <class E>
Array<E> ArrayOf(std::vector<std::shared_ptr<E>> elements) {
    return std::make_shared<std::vector<std::shared_ptr<E>>>(std::move(elements));
}

// ---- feature unlocks ----

struct TacticUnlock {
    ::Enum::Services::Team::TacticsType type{};
    std::vector<std::uint32_t> unlocked = {};
};

struct FeatureUnlocks {
    std::vector<::Enum::Services::Club::FacilityType> facilities = {};
    std::vector<TacticUnlock> tactics = {};
    std::uint32_t matchCardSlots = 0;
};

// Unlock data with all three sections present and their lists as given.
std::shared_ptr<::Config::FeatureUnlockData> UnlockData(const FeatureUnlocks& unlocks);

// ---- tracks ----

// The curve through needs[i] at x = i.
std::shared_ptr<::Config::ConfigSegmentedLinear> NeedCurve(const std::vector<std::uint32_t>& needs);

struct TrackLevel {
    std::uint32_t need = 0;
    std::vector<FeatureUnlocks> unlocks = {};
};

std::shared_ptr<::Config::ManagerLevelTierValues> Tier(std::uint32_t threshold,
                                                             std::optional<std::string> primary = std::nullopt,
                                                             std::optional<std::string> secondary = std::nullopt,
                                                             std::optional<std::string> tertiary = std::nullopt);

struct ClaimTrigger {
    ::Enum::Services::RewardTrack::RewardTrackTriggerType type{};
    std::uint32_t count = 0;
};

// One reward: `amount` of `currency` (without rounding values of its own),
// the pack, spinner and trophy it names (none: the empty id), its claim
// triggers and unlocked features.
struct RewardValues {
    ::Enum::Services::RewardTrack::RewardTrackRewardRequirement requirement =
        ::Enum::Services::RewardTrack::RewardTrackRewardRequirement::FREE;
    ::Enum::Services::GameAccount::PaymentCurrencyType currency =
        ::Enum::Services::GameAccount::PaymentCurrencyType::COIN_ABSOLUTE;
    std::uint32_t amount = 0;
    std::string pack = {};
    std::string spinner = {};
    std::string trophy = {};
    std::vector<ClaimTrigger> claimTriggers = {};
    FeatureUnlocks unlocks = {};
    ::Enum::Services::RewardTrack::SeasonPassColorType color = ::Enum::Services::RewardTrack::SeasonPassColorType::NONE;
    ::Enum::Services::RewardTrack::SeasonPassRewardContainerType container =
        ::Enum::Services::RewardTrack::SeasonPassRewardContainerType::NONE;
};

std::shared_ptr<::Config::RewardTrackReward> Reward(const RewardValues& values);

// One level of a track definition; a level with resetMinutes resets (the
// final resetting level of a track), `resets` alone turns the reset on with
// an interval of 0 minutes.
struct LevelValues {
    std::uint32_t need = 0;
    std::vector<RewardValues> rewards = {};
    bool resets = false;
    std::uint32_t resetMinutes = 0;
    ::Enum::Services::RewardTrack::SeasonPassColorType passColor =
        ::Enum::Services::RewardTrack::SeasonPassColorType::NONE;
    ::Enum::Services::RewardTrack::SeasonPassColorType extraBorder =
        ::Enum::Services::RewardTrack::SeasonPassColorType::NONE;
};

std::shared_ptr<::Config::RewardTrackLevel> Level(const LevelValues& values);

// Fills a definition's levels and their need curve.
void SetLevels(::Config::RewardTrackDefinition& definition, const std::vector<LevelValues>& levels);

// The display texts of a track definition: translation keys and the linked
// screen.
struct DisplayValues {
    std::string nameKey = {};
    std::string descriptionKey = {};
    std::optional<std::vector<std::string>> copyParameters = std::nullopt;
    std::string linkedSceneName = {};
    std::int32_t linkedScenePageNumber = 0;
};

// A reward-track definition of these levels.
std::shared_ptr<::Config::RewardTrackDefinition> TrackDefinition(std::string identifier,
                                                                        const std::vector<LevelValues>& levels,
                                                                        const DisplayValues& display = {});

// The manager-level track "manager_level" of these levels and tiers.
std::shared_ptr<::Config::ManagerLevelDefinition> ManagerLevelTrack(
    const std::vector<TrackLevel>& levels, std::vector<std::shared_ptr<::Config::ManagerLevelTierValues>> tiers = {});

// ---- a user's track records ----

struct TrackedLevelValues {
    platform::time::DateTime unlockedAt = platform::time::DateTime::MinValue();
    std::vector<std::int32_t> unclaimed = {};
};

struct TrackRecordValues {
    std::string identifier = "track-1";
    std::string definitionId = "mission";
    std::uint32_t count = 0;
    bool boughtPass = false;
    platform::time::DateTime expirationTime = {};
    std::vector<TrackedLevelValues> levels = {};
    // Set only when given.
    std::optional<std::string> owner = std::nullopt;
    std::optional<std::string> activationSetId = std::nullopt;
};

std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse> TrackRecord(
    const TrackRecordValues& values);

// `count` tracked levels with no unclaimed reward.
std::vector<TrackedLevelValues> TrackedLevels(std::size_t count);

// ---- spinners ----

struct Conversion {
    std::string newSegmentId;
    std::uint32_t streakRequired = 0;
};

std::shared_ptr<::Config::RewardSpinnerSegment> SpinnerSegment(std::string segmentId,
                                                                      const std::vector<Conversion>& conversions = {});

struct SegmentColors {
    std::optional<std::string> text;
    std::optional<std::string> center;
    std::optional<std::string> edge;
};

// A prize of `amount` of `type`, without rounding values of its own.
std::shared_ptr<::Config::RewardSpinnerSegmentDefinition> SegmentDefinition(
    std::string identifier, ::Enum::Services::GameAccount::PaymentCurrencyType type, std::uint32_t amount,
    bool isJackpot = false, SegmentColors colors = {});

std::shared_ptr<::Config::RewardSpinnerDefinition> Spinner(
    std::string identifier, std::vector<std::shared_ptr<::Config::RewardSpinnerSegment>> segments,
    std::vector<std::shared_ptr<::Config::RewardSpinnerSegmentDefinition>> segmentDefinitions,
    std::int32_t streakResetTimeMinutes = 0);

// ---- the document ----

// A reward-track document whose definitions hold the manager-level track and
// the spinners, and no other tracks or activation sets.
std::shared_ptr<::Config::RewardTrackConfig> RewardTrackDocument(
    std::shared_ptr<::Config::ManagerLevelDefinition> managerLevelTrack,
    std::vector<std::shared_ptr<::Config::RewardSpinnerDefinition>> spinners = {});

// An activation set of that type, without a name or duration.
std::shared_ptr<::Config::RewardTrackActivationSet> ActivationSet(
    std::string identifier, ::Enum::Services::RewardTrack::RewardTrackActivationSetType type =
                                ::Enum::Services::RewardTrack::RewardTrackActivationSetType::DEFAULT);

// A season-pass definition of these levels.
std::shared_ptr<::Config::SeasonPassDefinition> SeasonPassDefinition(std::string identifier,
                                                                            const std::vector<LevelValues>& levels);

// A colour slot of `type` whose gradients run from `start` to "#000000" and
// from "#FFFFFF" to `start`, turned by `rotation` degrees.
std::shared_ptr<::Config::RewardTrack::SeasonPassColorDefinition> ColorSlot(
    ::Enum::Services::RewardTrack::SeasonPassColorType type, std::string start, double rotation = 0);

// The shared season-pass values of `document`: these default colours and a
// level price of `costCoins`.
void SetSeasonPassShared(::Config::RewardTrackConfig& document,
                                std::vector<std::shared_ptr<::Config::RewardTrack::SeasonPassColorDefinition>> defaults,
                                std::uint32_t costCoins);

// The document above, also holding these tracks, season passes and
// activation sets, in order.
std::shared_ptr<::Config::RewardTrackConfig> RewardTrackDocument(
    std::shared_ptr<::Config::ManagerLevelDefinition> managerLevelTrack,
    std::vector<std::shared_ptr<::Config::RewardTrackDefinition>> tracks,
    std::vector<std::shared_ptr<::Config::SeasonPassDefinition>> seasonPasses,
    std::vector<std::shared_ptr<::Config::RewardTrackActivationSet>> activationSets,
    std::vector<std::shared_ptr<::Config::RewardSpinnerDefinition>> spinners = {});

}  // namespace test_kit::reward_data
