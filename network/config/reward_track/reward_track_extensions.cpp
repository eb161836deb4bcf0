/*
 * Answers questions about reward-track configuration without keeping state of its own: how far a
 * count reaches, which definition or activation set an identifier means, when a set ends and which
 * level unlocks a feature. Public functions pass their required pointers through Need and work on
 * the reference it yields, while lists go through Elements, which turns an absent one into an
 * empty one. Identifier lookups end in FirstWithId. Expiry is computed in ExpirationAt from a time
 * handed in, so the public callers decide when the server clock is read. The unlock searches share
 * one loop and differ in the filter they give it.
 */
#include "network/config/reward_track/reward_track_extensions.h"

#include <algorithm>
#include <string_view>

#include "common/extensions/copy_extensions.h"
#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "network/config/values/shared_extensions.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"
#include "platform/time/time_span.h"

namespace Config::RewardTrackExtensions {

namespace {

using common::extensions::SaturateCast;
using common::extensions::TruncateSaturate;
using network::core::time::ServerTime;
using platform::time::TimeSpan;

using platform::errors::Need;

template <class E>
const std::vector<std::shared_ptr<E>>& Elements(const Array<E>& array) {
    // The empty vector is static because the function returns a reference: a local one would be
    // gone on return. Each element type gets its own. For a present array the reference points
    // into the caller's array and lasts only as long as that array does.
    static const std::vector<std::shared_ptr<E>> kNone;
    return array ? *array : kNone;
}

template <class E>
std::shared_ptr<E> FirstWithId(const Array<E>& entries, const Text& id) {
    for (const auto& entry : Elements(entries)) {
        // Both sides can be absent, and two absent texts compare equal: an absent id finds the
        // first entry without an identifier, not nothing. An empty text and an absent one differ.
        if (entry && entry->Identifier == id) return entry;
    }
    return nullptr;
}

// Absent entries count as well, so a level's index is its position in the list.
std::size_t LevelCount(const RewardTrackDefinition& definition) { return Elements(definition.Levels).size(); }

RepeatingTimeInterval PeriodsAt(const RewardTrackActivationSet& set, DateTime now) {
    return RepeatingTimeInterval(TimeSpan::FromDays(set.DurationDays), set.StartTime, now);
}

// ExpirationTime with the server time of the decision.
DateTime ExpirationAt(const RewardTrackActivationSet& set, DateTime now) {
    // Repeating is tested first, so a negative duration means "no end" only for a set that does
    // not repeat. A repeating set builds its periods from the duration, which has to be positive.
    if (set.Repeating) return PeriodsAt(set, now).CurrentIntervalEnd();
    if (set.DurationDays < 0) return DateTime::MaxValue();
    // The day count is widened before the multiplication, so the product is formed in 64 bits. A
    // duration of 0 gives StartTime itself: such a set is active at that one instant.
    return set.StartTime + TimeSpan(std::int64_t{set.DurationDays} * TimeSpan::kTicksPerDay);
}

bool HasFacility(const FeatureUnlockData& data, ::Enum::Services::Club::FacilityType facility) {
    if (!data.UnlockedFacilities || !data.UnlockedFacilities->UnlockedFacilities) return false;
    const auto& facilities = *data.UnlockedFacilities->UnlockedFacilities;
    return std::find(facilities.begin(), facilities.end(), facility) != facilities.end();
}

bool HasTactic(const FeatureUnlockData& data, ::Enum::Services::Team::TacticsType type, std::uint32_t value) {
    if (!data.UnlockedTactics) return false;
    for (const auto& tactic : Elements(data.UnlockedTactics->GenericTactics)) {
        // An entry of the right type without the value does not end the search, since a later
        // entry of the same type may hold it.
        if (!tactic || tactic->Type != type || !tactic->Unlocked) continue;
        if (std::find(tactic->Unlocked->begin(), tactic->Unlocked->end(), value) != tactic->Unlocked->end())
            return true;
    }
    return false;
}

}  // namespace

// ---- levels ----

std::int32_t GetLevel(const Definition& definition, std::uint32_t totalCount) {
    std::uint32_t progress = 0;
    std::uint32_t count = 0;
    return GetLevel(definition, totalCount, progress, count);
}

// Pays for the levels one after another out of totalCount. With counts 10, 20 and 30 and a total
// of 35, 25 and then 5 remain; 5 is less than 30, so the result is 2 with progress 5 of 30. A
// total of 60 pays for all three and gives 3, progress 0 and count 30.
std::int32_t GetLevel(const Definition& definition, std::uint32_t totalCount, std::uint32_t& progressAtLevel,
                      std::uint32_t& countAtLevel) {
    const RewardTrackDefinition& d = Need(definition, "definition");
    // Both outputs are set before the loop, so a definition without levels returns 0 with the
    // whole total as progress and a count of 0. CountAtLevel is not looked at in that case.
    progressAtLevel = totalCount;
    countAtLevel = 0;
    const std::size_t levels = LevelCount(d);
    std::size_t i = 0;
    for (; i < levels; ++i) {
        const float value =
            SharedExtensions::Evaluate(Need(d.CountAtLevel, "definition.CountAtLevel"), static_cast<float>(i));
        countAtLevel = TruncateSaturate<std::uint32_t>(value);
        // Leaving before the subtraction keeps the unsigned progress from wrapping below zero. A
        // level whose count is 0 is never stopped at and counts as completed even with no progress
        // left.
        if (progressAtLevel < countAtLevel) break;
        progressAtLevel -= countAtLevel;
    }
    return SaturateCast<std::int32_t>(i);
}

bool HasCompleted(const Definition& definition, std::int32_t level) {
    // Compares by value across signed and unsigned, so a level of -1 does not turn into a huge
    // number. A definition without levels is completed at level 0.
    return std::cmp_equal(level, LevelCount(Need(definition, "definition")));
}

// ---- activation sets and definitions ----

ActivationSetHandle ActivationSet(const Definitions& definitions, const Text& id) {
    return FirstWithId(Need(definitions, "definitions").ActivationSets, id);
}

std::shared_ptr<RewardTrackDefinition> GetDefinition(const Definitions& definitions, const Text& activationSetId,
                                                     const Text& definitionId, ActivationSetHandle& activationSet) {
    // The set is handed out before the definition is looked for, so the caller receives it even
    // when the definition is not found, and null when there is no such set.
    activationSet = ActivationSet(definitions, activationSetId);
    return GetDefinition(definitions, activationSet, definitionId);
}

std::shared_ptr<RewardTrackDefinition> GetDefinition(const Definitions& definitions,
                                                     const std::shared_ptr<const RewardTrackActivationSet>& activationSet,
                                                     const Text& definitionId) {
    const RewardTrackDefinitions& d = Need(definitions, "definitions");
    // Stands before the check for a missing set, so that the manager-level track is found without
    // one and without a logged error.
    if (d.ManagerLevelTrack && d.ManagerLevelTrack->Identifier == definitionId) return d.ManagerLevelTrack;
    if (!activationSet) {
        common::logging::Logger::LogError("Activation set is null");
        return nullptr;
    }
    // The two kinds live in separate lists and only the one matching the set's type is searched: a
    // season pass's identifier under another type of set is not found among the reward tracks.
    if (activationSet->Type == ::Enum::Services::RewardTrack::RewardTrackActivationSetType::SEASON_PASS)
        return GetSeasonPassDefinition(definitions, definitionId);
    return GetNormalDefinition(definitions, definitionId);
}

std::shared_ptr<RewardTrackDefinition> GetNormalDefinition(const Definitions& definitions, const Text& definitionId) {
    return FirstWithId(Need(definitions, "definitions").RewardTracks, definitionId);
}

std::shared_ptr<SeasonPassDefinition> GetSeasonPassDefinition(const Definitions& definitions,
                                                              const Text& definitionId) {
    return FirstWithId(Need(definitions, "definitions").SeasonPasses, definitionId);
}

// ---- expiry and activity ----

RepeatingTimeInterval GetRepeatingTimeInterval(const Set& set) {
    return PeriodsAt(Need(set, "set"), ServerTime::UtcNow());
}

DateTime ExpirationTime(const Set& activationSet) {
    const RewardTrackActivationSet& set = Need(activationSet, "activationSet");
    // The empty date-time is never used, as ExpirationAt looks at its time argument only for
    // repeating sets.
    if (!set.Repeating) return ExpirationAt(set, DateTime());  // reads no clock
    return ExpirationAt(set, ServerTime::UtcNow());
}

std::vector<ActivationSetHandle> ActiveActivationSets(const Array<RewardTrackActivationSet>& activationSets,
                                                      DateTime now) {
    std::vector<ActivationSetHandle> active;
    for (const auto& set : Elements(activationSets)) {
        if (!set || set->StartTime > now) continue;
        // A repeating set is accepted before its expiration would be computed, so no interval is
        // built here and its duration plays no part. Both ends are inclusive: a set that starts or
        // expires exactly at `now` is active.
        if (set->Repeating || ExpirationAt(*set, now) >= now) active.push_back(set);
    }
    return active;
}

std::vector<std::pair<ActivationSetHandle, DateTime>> ActiveActivationSetsWithExpirationTime(
    const Array<RewardTrackActivationSet>& activationSets, DateTime now) {
    // One reading of the server clock for every repeating set, so that the
    // sets of one call cannot straddle a period end between them.
    const DateTime serverNow = ServerTime::UtcNow();
    std::vector<std::pair<ActivationSetHandle, DateTime>> paired;
    for (const auto& set : Elements(activationSets)) {
        // The expiration is computed before any filtering, so a repeating set that has not started
        // yet has its periods built too.
        if (set) paired.emplace_back(set, ExpirationAt(*set, serverNow));
    }
    // The period comes from the server clock, the activity from `now`. If the current period ends
    // at 12:00 and `now` is 13:00, a repeating set is dropped here although ActiveActivationSets
    // would list it.
    std::erase_if(paired, [now](const auto& p) { return p.first->StartTime > now || p.second < now; });
    return paired;
}

// ---- level resets ----

std::optional<RepeatingTimeInterval> ResetInterval(const std::shared_ptr<const RewardTrackLevelResetValues>& level,
                                                   DateTime trackExpirationTime) {
    const RewardTrackLevelResetValues& reset = Need(level, "level");
    if (!reset.ResetEnabled || reset.IntervalMinutes == 0) return std::nullopt;
    return RepeatingTimeInterval::FromMinutes(reset.IntervalMinutes, trackExpirationTime);
}

// ---- spinner segments ----

Text GetSegmentDefinitionId(const std::shared_ptr<const RewardSpinnerSegment>& segment, std::int32_t streak) {
    const RewardSpinnerSegment& s = Need(segment, "segment");
    Text id = s.SegmentId;
    // Runs through the whole list without stopping. With conversions at 3 and then 5, a streak of
    // 4 takes the first and a streak of 6 ends with the second; listed as 5 and then 3, a streak
    // of 6 ends with the one for 3. The list therefore has to ascend for the highest reached
    // requirement to win.
    for (const auto& conversion : Elements(s.Conversions)) {
        // Both sides are widened to 64 bits, so a negative streak stays below a requirement of 0
        // whatever the signedness of the stored number.
        if (conversion && std::int64_t{conversion->StreakRequired} <= std::int64_t{streak})
            id = conversion->NewSegmentId;
    }
    return id;
}

std::shared_ptr<RewardSpinnerSegmentDefinition> GetSegmentDefinition(
    const std::shared_ptr<const RewardSpinnerSegment>& segment,
    const std::shared_ptr<const RewardSpinnerDefinition>& spinner, std::int32_t streak) {
    return GetSegmentDefinition(GetSegmentDefinitionId(segment, streak), spinner);
}

std::shared_ptr<RewardSpinnerSegmentDefinition> GetSegmentDefinition(
    const Text& segmentDefinitionId, const std::shared_ptr<const RewardSpinnerDefinition>& spinner) {
    return FirstWithId(Need(spinner, "spinner").SegmentDefinitions, segmentDefinitionId);
}

// ---- feature unlocks ----

bool UnlocksFeature(const std::shared_ptr<const Club::FacilityFeatureUnlockData>& featureUnlockData) {
    const auto& facilities = Need(featureUnlockData, "featureUnlockData").UnlockedFacilities;
    return facilities && !facilities->empty();
}

bool UnlocksFeature(const std::shared_ptr<const Team::TacticsFeatureUnlockData>& featureUnlockData) {
    const auto& tactics = Need(featureUnlockData, "featureUnlockData").GenericTactics;
    // Any entry counts, even an absent one or one without values, so this can be true where
    // HasTactic finds no tactic.
    return tactics && !tactics->empty();
}

bool UnlocksFeature(const std::shared_ptr<const Team::MatchCardFeatureUnlockData>& featureUnlockData) {
    return Need(featureUnlockData, "featureUnlockData").AdditionalMatchCardSlots != 0;
}

bool UnlocksFeature(const std::shared_ptr<const FeatureUnlockData>& featureUnlockData) {
    const FeatureUnlockData& data = Need(featureUnlockData, "featureUnlockData");
    // Each kind is tested for null first because its overload passes the pointer through Need, and
    // an absent kind should simply unlock nothing.
    return (data.UnlockedFacilities && UnlocksFeature(std::shared_ptr<const Club::FacilityFeatureUnlockData>(
                                           data.UnlockedFacilities))) ||
           (data.UnlockedTactics &&
            UnlocksFeature(std::shared_ptr<const Team::TacticsFeatureUnlockData>(data.UnlockedTactics))) ||
           (data.UnlockedMatchCards &&
            UnlocksFeature(std::shared_ptr<const Team::MatchCardFeatureUnlockData>(data.UnlockedMatchCards)));
}

bool TryGetUnlockLevel(const Definition& definition, const UnlockFilter& filter, std::int32_t& unlockLevelIndex,
                       std::int32_t currentLevelIndex) {
    const RewardTrackDefinition& d = Need(definition, "definition");
    // Thrown before the output is written, so the caller's index keeps its value. The cast to an
    // unsigned index in the loop relies on this check.
    if (currentLevelIndex < 0) throw platform::errors::IndexOutOfRangeError("Index was outside the bounds of the array.");
    const auto& levels = Elements(d.Levels);
    // The output doubles as the loop counter, so it already holds the answer at each return. With
    // 5 levels and no match, a start at 2 ends at 5, while a start at 7 skips the loop and stays
    // 7.
    unlockLevelIndex = currentLevelIndex;
    for (; std::cmp_less(unlockLevelIndex, levels.size()); ++unlockLevelIndex) {
        const auto& level = levels[static_cast<std::size_t>(unlockLevelIndex)];
        if (!level) continue;
        for (const auto& reward : Elements(level->Rewards)) {
            if (reward && reward->UnlockedFeatures && filter(*reward->UnlockedFeatures)) return true;
        }
    }
    return false;
}

bool TryGetUnlockLevel(const Definition& definition, ::Enum::Services::Team::TacticsType type, std::uint32_t value,
                       std::int32_t& unlockLevelIndex) {
    return TryGetUnlockLevel(
        definition, [type, value](const FeatureUnlockData& data) { return HasTactic(data, type, value); },
        unlockLevelIndex, 0);
}

bool TryGetUnlockLevel(const Definition& definition, ::Enum::Services::Club::FacilityType facility,
                       std::int32_t& unlockLevelIndex) {
    return TryGetUnlockLevel(
        definition, [facility](const FeatureUnlockData& data) { return HasFacility(data, facility); },
        unlockLevelIndex, 0);
}

bool TryGetMatchCardUnlockLevel(const Definition& definition, std::int32_t& unlockLevelIndex,
                                std::int32_t currentLevelIndex) {
    return TryGetUnlockLevel(
        definition,
        [](const FeatureUnlockData& data) {
            // The level at currentLevelIndex is examined too, so it is the answer itself if one of
            // its rewards adds slots.
            return data.UnlockedMatchCards && data.UnlockedMatchCards->AdditionalMatchCardSlots != 0;
        },
        unlockLevelIndex, currentLevelIndex);
}

// ---- copies ----

std::shared_ptr<RewardTrackLevel> Clone(const std::shared_ptr<const RewardTrackLevel>& level) {
    Need(level, "level");
    // The copies only read the source.
    auto clone = common::extensions::ShallowCopy(std::const_pointer_cast<RewardTrackLevel>(level));
    // The shallow copy still shares the source's rewards array, so it is replaced here; otherwise
    // adding or changing a reward through the clone would alter the source level as well.
    clone->Rewards = common::extensions::CopyArrayShallowCopyElements(level->Rewards);
    return clone;
}

}  // namespace Config::RewardTrackExtensions
