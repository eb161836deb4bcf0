#pragma once
// Builders of small reward-track documents for the reward data tests.
//
// A track's level i needs needs[i] (the CountAtLevel curve runs through the
// needs at 0, 1, 2, ...; past the last index it keeps the last need). Each
// unlock of a level becomes one reward of that level, in the order given.
// Tiers are appended in the order given, so tests list them as the
// configuration does: highest threshold first.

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
#include "network/config/reward_track/spinner.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "network/core/enums/club.h"
#include "network/core/enums/game_account.h"
#include "network/core/enums/team.h"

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
inline std::shared_ptr<::Config::FeatureUnlockData> UnlockData(const FeatureUnlocks& unlocks) {
    auto data = std::make_shared<::Config::FeatureUnlockData>();
    data->UnlockedFacilities = std::make_shared<::Config::Club::FacilityFeatureUnlockData>();
    data->UnlockedFacilities->UnlockedFacilities =
        std::make_shared<std::vector<::Enum::Services::Club::FacilityType>>(unlocks.facilities);
    data->UnlockedTactics = std::make_shared<::Config::Team::TacticsFeatureUnlockData>();
    data->UnlockedTactics->GenericTactics = ArrayOf<::Config::Team::GenericTacticsData>({});
    for (const TacticUnlock& tactic : unlocks.tactics) {
        auto entry = std::make_shared<::Config::Team::GenericTacticsData>();
        entry->Type = tactic.type;
        entry->Unlocked = std::make_shared<std::vector<std::uint32_t>>(tactic.unlocked);
        data->UnlockedTactics->GenericTactics->push_back(std::move(entry));
    }
    data->UnlockedMatchCards = std::make_shared<::Config::Team::MatchCardFeatureUnlockData>();
    data->UnlockedMatchCards->AdditionalMatchCardSlots = unlocks.matchCardSlots;
    return data;
}

// ---- tracks ----

// The curve through needs[i] at x = i.
inline std::shared_ptr<::Config::ConfigSegmentedLinear> NeedCurve(const std::vector<std::uint32_t>& needs) {
    auto curve = std::make_shared<::Config::ConfigSegmentedLinear>();
    curve->Segments = ArrayOf<::Config::ConfigLinearSegment>({});
    if (needs.empty()) return curve;
    curve->StartY = needs.front();
    for (std::size_t i = 1; i < needs.size(); ++i) {
        auto segment = std::make_shared<::Config::ConfigLinearSegment>();
        segment->DeltaX = 1;
        segment->DeltaY = static_cast<double>(needs[i]) - static_cast<double>(needs[i - 1]);
        curve->Segments->push_back(std::move(segment));
    }
    return curve;
}

struct TrackLevel {
    std::uint32_t need = 0;
    std::vector<FeatureUnlocks> unlocks = {};
};

inline std::shared_ptr<::Config::ManagerLevelTierValues> Tier(std::uint32_t threshold,
                                                             std::optional<std::string> primary = std::nullopt,
                                                             std::optional<std::string> secondary = std::nullopt,
                                                             std::optional<std::string> tertiary = std::nullopt) {
    auto tier = std::make_shared<::Config::ManagerLevelTierValues>();
    tier->LevelThreshold = threshold;
    tier->ColorPrimary = std::move(primary);
    tier->ColorSecondary = std::move(secondary);
    tier->ColorTertiary = std::move(tertiary);
    return tier;
}

// The manager-level track "manager_level" of these levels and tiers.
inline std::shared_ptr<::Config::ManagerLevelDefinition> ManagerLevelTrack(
    const std::vector<TrackLevel>& levels, std::vector<std::shared_ptr<::Config::ManagerLevelTierValues>> tiers = {}) {
    auto track = std::make_shared<::Config::ManagerLevelDefinition>();
    track->Identifier = "manager_level";
    std::vector<std::uint32_t> needs;
    track->Levels = ArrayOf<::Config::RewardTrackLevel>({});
    for (const TrackLevel& level : levels) {
        needs.push_back(level.need);
        auto entry = std::make_shared<::Config::RewardTrackLevel>();
        entry->Rewards = ArrayOf<::Config::RewardTrackReward>({});
        for (const FeatureUnlocks& unlocks : level.unlocks) {
            auto reward = std::make_shared<::Config::RewardTrackReward>();
            reward->UnlockedFeatures = UnlockData(unlocks);
            entry->Rewards->push_back(std::move(reward));
        }
        track->Levels->push_back(std::move(entry));
    }
    track->CountAtLevel = NeedCurve(needs);
    track->LevelTiers = ArrayOf(std::move(tiers));
    return track;
}

// ---- spinners ----

struct Conversion {
    std::string newSegmentId;
    std::uint32_t streakRequired = 0;
};

inline std::shared_ptr<::Config::RewardSpinnerSegment> SpinnerSegment(std::string segmentId,
                                                                      const std::vector<Conversion>& conversions = {}) {
    auto segment = std::make_shared<::Config::RewardSpinnerSegment>();
    segment->SegmentId = std::move(segmentId);
    segment->Conversions = ArrayOf<::Config::RewardSpinnerSegmentConversionData>({});
    for (const Conversion& c : conversions) {
        auto conversion = std::make_shared<::Config::RewardSpinnerSegmentConversionData>();
        conversion->NewSegmentId = c.newSegmentId;
        conversion->StreakRequired = c.streakRequired;
        segment->Conversions->push_back(std::move(conversion));
    }
    return segment;
}

struct SegmentColors {
    std::optional<std::string> text;
    std::optional<std::string> center;
    std::optional<std::string> edge;
};

// A prize of `amount` of `type`, without rounding values of its own.
inline std::shared_ptr<::Config::RewardSpinnerSegmentDefinition> SegmentDefinition(
    std::string identifier, ::Enum::Services::GameAccount::PaymentCurrencyType type, std::uint32_t amount,
    bool isJackpot = false, SegmentColors colors = {}) {
    auto definition = std::make_shared<::Config::RewardSpinnerSegmentDefinition>();
    definition->Identifier = std::move(identifier);
    definition->IsJackpot = isJackpot;
    definition->CurrencyReward = std::make_shared<::Config::GameAccount::PaymentAmountFixed>();
    definition->CurrencyReward->Type = type;
    definition->CurrencyReward->Amount = amount;
    definition->CurrencyReward->Rounding = nullptr;
    definition->TextColor = std::move(colors.text);
    definition->CenterColor = std::move(colors.center);
    definition->EdgeColor = std::move(colors.edge);
    return definition;
}

inline std::shared_ptr<::Config::RewardSpinnerDefinition> Spinner(
    std::string identifier, std::vector<std::shared_ptr<::Config::RewardSpinnerSegment>> segments,
    std::vector<std::shared_ptr<::Config::RewardSpinnerSegmentDefinition>> segmentDefinitions,
    std::int32_t streakResetTimeMinutes = 0) {
    auto spinner = std::make_shared<::Config::RewardSpinnerDefinition>();
    spinner->Identifier = std::move(identifier);
    spinner->StreakResetTimeMinutes = streakResetTimeMinutes;
    spinner->Segments = ArrayOf(std::move(segments));
    spinner->SegmentDefinitions = ArrayOf(std::move(segmentDefinitions));
    return spinner;
}

// ---- the document ----

// A reward-track document whose definitions hold the manager-level track and
// the spinners, and no other tracks or activation sets.
inline std::shared_ptr<::Config::RewardTrackConfig> RewardTrackDocument(
    std::shared_ptr<::Config::ManagerLevelDefinition> managerLevelTrack,
    std::vector<std::shared_ptr<::Config::RewardSpinnerDefinition>> spinners = {}) {
    auto document = std::make_shared<::Config::RewardTrackConfig>();
    document->Definitions = std::make_shared<::Config::RewardTrackDefinitions>();
    document->Definitions->ManagerLevelTrack = std::move(managerLevelTrack);
    document->Definitions->Spinners = ArrayOf(std::move(spinners));
    return document;
}

}  // namespace test_kit::reward_data
