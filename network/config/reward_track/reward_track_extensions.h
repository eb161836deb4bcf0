#pragma once
// The reward-track document's rules: levels from a track's count, the
// activation set and definition of a track, the expiry and activity of
// activation sets, level resets, spinner segments by streak and the levels
// that unlock features (the conventions of
// network/config/league/league_extensions.h apply). The one rule over a
// reward-track message, ActivationSet of a RewardTrackResponse, is in
// network/message_rules/reward_track.
//
// Absent arrays of the document count as empty and their absent entries are
// passed over; a reward without UnlockedFeatures, or unlock data without the
// member of a kind, unlocks nothing. The rules that build an interval read the
// server clock once per decision.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/reflection/type_info.h"
#include "network/config/reward_track/feature_unlock.h"
#include "network/config/reward_track/manager_level.h"
#include "network/config/reward_track/reward_track.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "network/config/reward_track/season_pass.h"
#include "network/config/reward_track/spinner.h"
#include "network/config/values/shared_values.h"
#include "network/core/enums/club.h"
#include "network/core/enums/team.h"
#include "network/core/time/repeating_time_interval.h"
#include "platform/time/date_time.h"

namespace Config::RewardTrackExtensions {

template <class E>
using Array = common::reflection::Array<std::shared_ptr<E>>;
using DateTime = platform::time::DateTime;
using RepeatingTimeInterval = network::core::time::RepeatingTimeInterval;
using Text = std::optional<std::string>;
using Definition = std::shared_ptr<const RewardTrackDefinition>;
using Definitions = std::shared_ptr<const RewardTrackDefinitions>;
using ActivationSetHandle = std::shared_ptr<RewardTrackActivationSet>;

// ---- levels ----

// The number of completed levels for totalCount: each level's count is
// CountAtLevel at its index, rounded to single precision and truncated to an
// unsigned count (below 0 or NaN counts 0, beyond 32 bits 4294967295); an equal
// amount completes a level. progressAtLevel is what is left into the level in
// progress (past the last level: the surplus), countAtLevel that level's count
// (past the last: the last level's).
std::int32_t GetLevel(const Definition& definition, std::uint32_t totalCount);
std::int32_t GetLevel(const Definition& definition, std::uint32_t totalCount, std::uint32_t& progressAtLevel,
                      std::uint32_t& countAtLevel);
// level equals the number of levels.
bool HasCompleted(const Definition& definition, std::int32_t level);

// ---- activation sets and definitions ----

// The first activation set of the identifier, or null.
ActivationSetHandle ActivationSet(const Definitions& definitions, const Text& id);
// The set of activationSetId (handed out) and then the definition below.
std::shared_ptr<RewardTrackDefinition> GetDefinition(const Definitions& definitions, const Text& activationSetId,
                                                     const Text& definitionId, ActivationSetHandle& activationSet);
// The manager-level track for its identifier whatever the set; otherwise none
// without a set (logging "Activation set is null"), a season pass for a
// SEASON_PASS set, a reward track for any other set.
std::shared_ptr<RewardTrackDefinition> GetDefinition(const Definitions& definitions,
                                                     const std::shared_ptr<const RewardTrackActivationSet>& activationSet,
                                                     const Text& definitionId);
std::shared_ptr<RewardTrackDefinition> GetNormalDefinition(const Definitions& definitions, const Text& definitionId);
std::shared_ptr<SeasonPassDefinition> GetSeasonPassDefinition(const Definitions& definitions,
                                                              const Text& definitionId);

// ---- expiry and activity ----

using Set = std::shared_ptr<const RewardTrackActivationSet>;

// Periods of DurationDays days from StartTime ("Interval must be > 0 seconds"
// for 0 days or less).
RepeatingTimeInterval GetRepeatingTimeInterval(const Set& set);
// A repeating set: the end of its current period; otherwise the largest
// date-time for a negative DurationDays, else StartTime + DurationDays days.
DateTime ExpirationTime(const Set& activationSet);
// The sets that have started at `now` and are repeating or expire at or
// after it, in array order (a repeating set's expiration is not computed).
std::vector<ActivationSetHandle> ActiveActivationSets(const Array<RewardTrackActivationSet>& activationSets,
                                                      DateTime now);
// Every set paired with its expiration (repeating ones at one reading of the
// server clock), then the pairs that have started at `now` and expire at or
// after it, in array order.
std::vector<std::pair<ActivationSetHandle, DateTime>> ActiveActivationSetsWithExpirationTime(
    const Array<RewardTrackActivationSet>& activationSets, DateTime now);

// ---- level resets ----

// Periods of IntervalMinutes ending at the track's expiration time (the end
// of the current one is the level's next reset); none when the reset is off or
// 0 minutes long.
std::optional<RepeatingTimeInterval> ResetInterval(const std::shared_ptr<const RewardTrackLevelResetValues>& level,
                                                   DateTime trackExpirationTime);

// ---- spinner segments ----

// SegmentId, replaced by the NewSegmentId of each conversion whose
// StreakRequired is at most `streak` (the last such one in list order wins).
Text GetSegmentDefinitionId(const std::shared_ptr<const RewardSpinnerSegment>& segment, std::int32_t streak);
std::shared_ptr<RewardSpinnerSegmentDefinition> GetSegmentDefinition(
    const std::shared_ptr<const RewardSpinnerSegment>& segment,
    const std::shared_ptr<const RewardSpinnerDefinition>& spinner, std::int32_t streak);
// The first segment definition of the identifier, or null.
std::shared_ptr<RewardSpinnerSegmentDefinition> GetSegmentDefinition(
    const Text& segmentDefinitionId, const std::shared_ptr<const RewardSpinnerDefinition>& spinner);

// ---- feature unlocks ----

bool UnlocksFeature(const std::shared_ptr<const Club::FacilityFeatureUnlockData>& featureUnlockData);
bool UnlocksFeature(const std::shared_ptr<const Team::TacticsFeatureUnlockData>& featureUnlockData);
bool UnlocksFeature(const std::shared_ptr<const Team::MatchCardFeatureUnlockData>& featureUnlockData);
// Facilities, tactics or match-card slots.
bool UnlocksFeature(const std::shared_ptr<const FeatureUnlockData>& featureUnlockData);

using UnlockFilter = std::function<bool(const FeatureUnlockData&)>;

// The lowest level index from currentLevelIndex whose rewards' unlock data
// pass the filter (the first matching reward counts): true with that index;
// otherwise false with the number of levels, or with currentLevelIndex when it
// is at or past the end. A negative start raises IndexOutOfRangeError.
bool TryGetUnlockLevel(const Definition& definition, const UnlockFilter& filter, std::int32_t& unlockLevelIndex,
                       std::int32_t currentLevelIndex);
// From level 0: the level whose tactics unlock `value` of `type`.
bool TryGetUnlockLevel(const Definition& definition, ::Enum::Services::Team::TacticsType type, std::uint32_t value,
                       std::int32_t& unlockLevelIndex);
// From level 0: the level that unlocks `facility`.
bool TryGetUnlockLevel(const Definition& definition, ::Enum::Services::Club::FacilityType facility,
                       std::int32_t& unlockLevelIndex);
// From currentLevelIndex: the next level that adds match-card slots.
bool TryGetMatchCardUnlockLevel(const Definition& definition, std::int32_t& unlockLevelIndex,
                                std::int32_t currentLevelIndex);

// ---- copies ----

// A new level with the members of `level` and a new Rewards array of new
// rewards copied member by member; the rewards' children and the level's
// Reset stay shared. An absent Rewards stays absent.
std::shared_ptr<RewardTrackLevel> Clone(const std::shared_ptr<const RewardTrackLevel>& level);

}  // namespace Config::RewardTrackExtensions
