#pragma once
// The training facility rules that read the club configuration, as
// companions of the training facility record: the sessions of the current
// training cycle.
//
// A training cycle is CycleLengthHours hours counted from 1970-01-01 on the
// server clock, read once per call. An absent record, document or section
// that a rule reads raises ArgumentNullError naming it; a cycle length of 0
// raises the repeating interval's ArgumentError.

#include <memory>

#include "common/reflection/type_info.h"
#include "network/messages/club/facility_records.h"
#include "network/message_rules/club/facility_rules.h"

namespace Message::Services::Club::TrainingFacilityDataExtensions {

using Training = std::shared_ptr<const TrainingFacilityData>;
using Sessions = ::common::reflection::List<std::shared_ptr<TrainingSessionSnapshot>>;

// The snapshots at the front of TrainingHistory (newest first) made after the
// start of the current cycle, up to the first that is not (or is absent), in
// history order; a new list sharing the snapshots.
Sessions GetSessionsInCurrentCycle(const Training& training, const ClubRecord& config);

}  // namespace Message::Services::Club::TrainingFacilityDataExtensions
