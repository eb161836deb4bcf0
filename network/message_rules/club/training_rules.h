#pragma once
// The training facility rules that read the club configuration, as
// companions of the training facility record: the slot counts per target,
// the levels at which locked slots unlock, the sessions of the current
// training cycle, the slots left in it, and the service's history upkeep.
//
// Slot counts come from one per-level slot table per process, built from the
// configuration of the call that finds none or finds it older than 5 minutes
// (on the monotonic clock). So the table follows the first configuration seen
// within each 5 minutes, and a record keeps the table it first took for its
// whole life: a record fetched again is a new record. Reading the table never
// fails: a level's position outside its category's FreeSlots or MaxSlots
// reads 0, an empty MaxSlots gives a total of 0. A level past the table
// answers the top level's entry, an empty table counts of 0; a locked
// facility answers level 1's entry and logs a warning. DEFAULT, and any
// other target without slots, counts 0 and changes no remaining count.
//
// A training cycle is CycleLengthHours hours counted from 1970-01-01 on the
// server clock, read once per call. An absent record, document or section
// that a rule reads raises ArgumentNullError naming it; a cycle length of 0
// raises the repeating interval's ArgumentError.
//
// The slot questions may be asked on several threads at once (also of one
// record); the other rules are not safe for concurrent use of one record.

#include <cstdint>
#include <memory>

#include "common/reflection/type_info.h"
#include "network/messages/club/facility_records.h"
#include "network/message_rules/club/facility_rules.h"

namespace Message::Services::Club::TrainingFacilityDataExtensions {

using Training = std::shared_ptr<const TrainingFacilityData>;
using TargetType = TrainingFacilityData::TargetType;
using SlotCounts = TrainingFacilityData::SlotCounts;
using Sessions = TrainingFacilityData::Sessions;

// The current level's free, unlocked and total slots of the target, and
// total - unlocked.
std::int32_t GetTotalFreeSlots(const Training& training, const ClubRecord& config, TargetType target);
std::int32_t GetTotalUnlockedSlots(const Training& training, const ClubRecord& config, TargetType target);
std::int32_t GetTotalSlots(const Training& training, const ClubRecord& config, TargetType target);
std::int32_t GetTotalLockedSlots(const Training& training, const ClubRecord& config, TargetType target);
// Drops the process-wide slot table, so that the next call builds it from
// its own configuration (for a test that serves one of its own; records
// already holding a table keep it).
void ForgetLevelSlots();

// For each level above the current one, up to GetMaxFacilityLevel, whose
// locked count of the target is below the last one seen: that level's
// position in the level table (level - 1), in ascending or descending order.
// Empty for a locked facility and at the top level.
::common::reflection::List<std::int32_t> GetLevelLockedSlots(const Training& training, const ClubRecord& config,
                                                            TargetType target, bool ascending);

// The unlock level number of each slot of the target locked at the current
// level, in slot order; the locked slots are the last ones. The slot k from
// the end (0 the last) unlocks at the first higher level whose locked count
// is k or fewer (0 when no level up to GetMaxFacilityLevel does), so a level
// that unlocks several slots numbers them all. Empty for a locked facility
// and at the top level.
::common::reflection::List<std::int32_t> GetLockedSlotUnlockLevels(const Training& training, const ClubRecord& config,
                                                                  TargetType target);

// The snapshots at the front of TrainingHistory (newest first) made after the
// start of the current cycle, up to the first that is not (or is absent), in
// history order; a new list sharing the snapshots.
Sessions GetSessionsInCurrentCycle(const Training& training, const ClubRecord& config);

// New maps: the current level's free (unlocked) slots less one per session of
// the current cycle under its target. Free counts stop at 0; unlocked counts
// may go below it.
SlotCounts GetRemainingFreeTrainingSlots(const Training& training, const ClubRecord& config);
SlotCounts GetRemainingUnlockedTrainingSlots(const Training& training, const ClubRecord& config);

// Puts the session first. With n = HistoryLengthSessions and more than n
// snapshots, keeps n - 1 (the club service keeps its histories so). A limit
// of 0 trims nothing.
void AddTrainingSession(const std::shared_ptr<TrainingFacilityData>& training, const ClubRecord& config,
                        std::shared_ptr<TrainingSessionSnapshot> session);
// Removes the snapshots of the current cycle from the front of the history;
// answers how many.
std::int32_t RemoveSessionsInCurrentCycle(const std::shared_ptr<TrainingFacilityData>& training,
                                          const ClubRecord& config);

}  // namespace Message::Services::Club::TrainingFacilityDataExtensions
