/*
 * Answers slot and session questions about a training facility record, mostly from a per-level
 * table of counts worked out ahead of the calls. A slot question goes through GetSlots, which
 * returns the table the record already holds or gives it the process-wide one, rebuilt by
 * BuildTable when missing or too old; EntryOf then picks the entry of the level. The process-wide
 * pointer and its build time are shared state under one mutex. The session rules leave the table
 * aside and compare timestamps at the front of the history with the start of the cycle, and the
 * remaining-slot rules subtract those sessions from a copy of the table's counts.
 */
#include "network/message_rules/club/training_rules.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "common/logging/logger.h"
#include "network/config/club/training_values.h"
#include "network/message_rules/club/rule_inputs.h"
#include "network/rules/club/club_utils.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace Message::Services::Club {

// The slot dictionaries of each level of the configuration's level table, in order.
struct TrainingFacilityData::SlotTable {
    // Index 0 holds level 1, so level n is found at n - 1; EntryOf does that shift.
    std::vector<SlotDictionaries> levels;
};

namespace TrainingFacilityDataExtensions {

namespace {

using rule_inputs::Club;
using rule_inputs::Need;
using ::network::rules::ClubUtils;
using ::platform::time::TimeSpan;
using SlotDictionaries = TrainingFacilityData::SlotDictionaries;
using SlotTable = TrainingFacilityData::SlotTable;
using Section = std::shared_ptr<const ::Config::TrainingFacilityValues>;

// BuildTable and EntryOf write a key for each of these even when its count is 0, so the maps
// handed out have the same keys at every level. Count reads any other target as 0.
constexpr std::array<TargetType, 3> kSlotTargets = {TargetType::PLAYER, TargetType::TEAM_SENIORS,
                                                    TargetType::TEAM_JUNIORS};

// The process-wide table. Built whole before it is shared, so a record never
// sees a half-built one; its age counts on the monotonic clock, which a change
// of the device's time does not move.
const TimeSpan LEVEL_SLOTS_UPDATE_INTERVAL = TimeSpan::FromMinutes(5);
// GetSlots holds it over the age check, the rebuild and the hand-over to the record, so threads
// that find the table too old together rebuild it once.
std::mutex levelSlotsLock;
// A rebuild replaces the pointer and leaves the old table unchanged, so records that took that one
// can go on reading it without the lock.
std::shared_ptr<const SlotTable> levelSlots;  // guarded by levelSlotsLock
// Means something only while levelSlots is set, which is why GetSlots tests the pointer before the
// age and ForgetLevelSlots need not reset it.
TimeSpan levelSlotsLastUpdate;                // guarded by levelSlotsLock

// Club throws first, so an absent document is reported as "config" and only a document without the
// section as "TrainingFacility". The returned pointer keeps the section alive by itself.
Section TrainingSection(const ClubRecord& config) {
    const auto& section = Club(config).TrainingFacility;
    if (!section) throw ::platform::errors::MakeArgumentNullError("TrainingFacility");
    return section;
}

// The start of the cycle that holds the server's now.
::platform::time::DateTime CurrentCycleStart(const ClubRecord& config) {
    return ClubUtils::Cycle(TrainingSection(config)).CurrentIntervalStart();
}

// Positions count from 0: in [2, 3, 5] position 2 reads 5 and position 3 reads 0, as does any
// position of an absent array.
std::int32_t ValueAt(const ::common::reflection::Array<std::uint32_t>& values, std::uint64_t position) {
    if (!values || position >= values->size()) return 0;
    return static_cast<std::int32_t>((*values)[position]);
}

// Wrapping as 32-bit arithmetic does: counts past 2^31 read negative.
std::int32_t Difference(std::int32_t a, std::int32_t b) {
    // Unsigned subtraction is defined to wrap, whereas overflow of signed values is undefined
    // behaviour.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Uses find because the maps are shared and const: asking for an unknown target must not add a
// key.
std::int32_t Count(const SlotCounts& counts, TargetType target) {
    const auto it = counts.find(target);
    return it == counts.end() ? 0 : it->second;
}

std::int32_t Locked(const SlotDictionaries& slots, TargetType target) {
    return Difference(Count(slots.totalSlots, target), Count(slots.unlockedSlots, target));
}

// Makes one entry per element of FacilityLevels, absent elements included, so that index and level
// number stay in step. An absent list gives an empty table, which EntryOf answers with zeros.
std::shared_ptr<const SlotTable> BuildTable(const Section& section) {
    auto table = std::make_shared<SlotTable>();
    if (!section->FacilityLevels) return table;
    table->levels.reserve(section->FacilityLevels->size());
    for (const auto& level : *section->FacilityLevels) {
        SlotDictionaries& entry = table->levels.emplace_back();
        for (const TargetType target : kSlotTargets) {
            std::int32_t total = 0, unlocked = 0, free = 0;
            // Without a category the three counts stay 0 and are still stored below.
            if (const auto category = ClubUtils::CategoryByTarget(section, target)) {
                if (category->MaxSlots && !category->MaxSlots->empty()) {
                    // The total is the last MaxSlots value whatever the level: [1, 2, 4] gives 4
                    // at level 1 too.
                    total = static_cast<std::int32_t>(category->MaxSlots->back());
                }
                // An absent level keeps the total but unlocks nothing, so all of its slots count
                // as locked.
                if (level) {
                    // The level supplies a position, not a count: position 1 in [2, 3, 5] unlocks
                    // 3 slots. The cap matters when the last value of the array is not its
                    // largest.
                    unlocked = std::min(ValueAt(category->MaxSlots, ClubUtils::MaxSlots(level, target)), total);
                    // Capped by unlocked, which therefore has to be known first: a free value of 3
                    // with 1 slot unlocked becomes 1.
                    free = std::min(ValueAt(category->FreeSlots, ClubUtils::FreeSlots(level, target)), unlocked);
                }
            }
            entry.freeSlots[target] = free;
            entry.unlockedSlots[target] = unlocked;
            entry.totalSlots[target] = total;
        }
    }
    return table;
}

const SlotTable& GetSlots(const TrainingFacilityData& record, const ClubRecord& config) {
    // Read before the record's own table is tried, so an absent document or section throws even
    // when the table could have answered.
    const Section section = TrainingSection(config);
    // Answered without the lock and without regard to the table's age.
    if (const SlotTable* own = record.LevelSlotsLocal()) return *own;
    std::lock_guard<std::mutex> lock(levelSlotsLock);
    const TimeSpan now = ::platform::time::CurrentClock().Monotonic();
    // The comparison is strict: a table exactly 5 minutes old is still used, one tick more and it
    // is rebuilt.
    if (!levelSlots || now - levelSlotsLastUpdate > LEVEL_SLOTS_UPDATE_INTERVAL) {
        // A throw inside BuildTable leaves the previous table and its time as they were, since
        // both are assigned after it returns.
        levelSlots = BuildTable(section);
        levelSlotsLastUpdate = now;
    }
    return *record.TakeLevelSlots(levelSlots);
}

// The entry of a level, held in 1 to the table's length; zeros for an empty table.
const SlotDictionaries& EntryOf(const SlotTable& table, std::uint64_t level) {
    // Holds explicit zeros, not empty maps, so that a caller copying one gets the same three keys
    // as from a built entry.
    static const SlotDictionaries kNone = [] {
        SlotDictionaries none;
        for (const TargetType target : kSlotTargets) {
            none.freeSlots[target] = none.unlockedSlots[target] = none.totalSlots[target] = 0;
        }
        return none;
    }();
    if (table.levels.empty()) return kNone;
    // The clamp needs the empty check above, as its upper bound must not be below 1. With four
    // levels, level 0 reads index 0, level 3 index 2 and level 9 index 3.
    return table.levels[std::clamp<std::uint64_t>(level, 1, table.levels.size()) - 1];
}

// Level 0 is only logged here; the clamp in EntryOf turns it into level 1. The two list rules
// return early on level 0 and call GetSlots directly, so they log nothing.
const SlotDictionaries& GetLevelSlots(const TrainingFacilityData& record, const ClubRecord& config) {
    const SlotTable& table = GetSlots(record, config);
    if (record.FacilityLevel == 0) {
        ::common::logging::Logger::LogWarning(
            "GetLevelSlots called on locked training facility, returning as if unlocked");
    }
    return EntryOf(table, record.FacilityLevel);
}

// One less per session of the current cycle under its target, stopping at 0
// or not.
SlotCounts LessSessionsOfTheCycle(SlotCounts remaining, const Training& training, const ClubRecord& config,
                                  bool floorAtZero) {
    const Sessions sessions = GetSessionsInCurrentCycle(training, config);
    for (const auto& session : *sessions) {
        const auto it = remaining.find(session->TargetType);
        // A target without a key is skipped, not added. With the floor, 1 free slot and two
        // sessions give 0; without it, 0 unlocked slots and one session give -1.
        if (it == remaining.end() || (floorAtZero && it->second < 1)) continue;
        it->second = Difference(it->second, 1);
    }
    return remaining;
}

}  // namespace

// The record is checked before the configuration, so when both are absent the error names
// "training". The same holds for the next three.
std::int32_t GetTotalFreeSlots(const Training& training, const ClubRecord& config, TargetType target) {
    return Count(GetLevelSlots(Need(training, "training"), config).freeSlots, target);
}

std::int32_t GetTotalUnlockedSlots(const Training& training, const ClubRecord& config, TargetType target) {
    return Count(GetLevelSlots(Need(training, "training"), config).unlockedSlots, target);
}

std::int32_t GetTotalSlots(const Training& training, const ClubRecord& config, TargetType target) {
    return Count(GetLevelSlots(Need(training, "training"), config).totalSlots, target);
}

std::int32_t GetTotalLockedSlots(const Training& training, const ClubRecord& config, TargetType target) {
    return Locked(GetLevelSlots(Need(training, "training"), config), target);
}

::common::reflection::List<std::int32_t> GetLevelLockedSlots(const Training& training, const ClubRecord& config,
                                                            TargetType target, bool ascending) {
    const TrainingFacilityData& record = Need(training, "training");
    auto positions = std::make_shared<std::vector<std::int32_t>>();
    // Returns before the configuration is read, so a locked facility gets its empty list even when
    // the document is absent.
    if (record.FacilityLevel == 0) return positions;
    const std::uint64_t max = FacilityDataBaseExtensions::GetMaxFacilityLevel(training, config);
    const SlotTable& table = GetSlots(record, config);
    // Holds the lowest locked count so far. Counts of 3, 2, 2, 0 at levels 1 to 4 list levels 2
    // and 4, that is positions 1 and 3; the repeated 2 is passed over.
    std::int32_t running = Locked(EntryOf(table, record.FacilityLevel), target);
    // Widened before the addition, so the highest level number cannot wrap to 0. Levels beyond the
    // table repeat its top entry and so add nothing.
    for (std::uint64_t level = std::uint64_t{record.FacilityLevel} + 1; level <= max; ++level) {
        const std::int32_t locked = Locked(EntryOf(table, level), target);
        if (locked >= running) continue;
        const auto position = static_cast<std::int32_t>(level - 1);
        if (ascending) {
            positions->push_back(position);
        } else {
            positions->insert(positions->begin(), position);
        }
        running = locked;
    }
    return positions;
}

::common::reflection::List<std::int32_t> GetLockedSlotUnlockLevels(const Training& training, const ClubRecord& config,
                                                                  TargetType target) {
    const TrainingFacilityData& record = Need(training, "training");
    auto levels = std::make_shared<std::vector<std::int32_t>>();
    if (record.FacilityLevel == 0) return levels;
    const std::uint64_t max = FacilityDataBaseExtensions::GetMaxFacilityLevel(training, config);
    if (record.FacilityLevel >= max) return levels;
    const SlotTable& table = GetSlots(record, config);
    const std::int32_t locked = Locked(EntryOf(table, record.FacilityLevel), target);
    // A negative count must not reach assign, where it would become a huge size.
    if (locked <= 0) return levels;
    levels->assign(static_cast<std::size_t>(locked), 0);
    // Walking up the levels, each drop of the locked count frees the slots
    // from the end that are now beyond it.
    std::int32_t freed = 0;
    for (std::uint64_t level = std::uint64_t{record.FacilityLevel} + 1; level <= max && freed < locked; ++level) {
        // Kept at 0 or more, so that locked - still never exceeds the list's length.
        const std::int32_t still = std::max(Locked(EntryOf(table, level), target), 0);
        // Since freed only grows, a slot keeps the first level that unlocks it. From 3 locked,
        // with 2, 2, 0 at levels 2 to 4, level 2 fills index 0 and level 4 fills indexes 1 and 2:
        // [2, 4, 4].
        for (; freed < locked - still; ++freed) {
            (*levels)[static_cast<std::size_t>(freed)] = static_cast<std::int32_t>(level);
        }
    }
    return levels;
}

Sessions GetSessionsInCurrentCycle(const Training& training, const ClubRecord& config) {
    const TrainingFacilityData& record = Need(training, "training");
    // Worked out before the history is looked at, so a missing section or a zero cycle length
    // throws even for a record without history.
    const auto start = CurrentCycleStart(config);
    auto sessions = std::make_shared<std::vector<std::shared_ptr<TrainingSessionSnapshot>>>();
    if (!record.TrainingHistory) return sessions;
    for (const auto& session : *record.TrainingHistory) {
        // Stopping here relies on the history being newest first. A session stamped exactly at the
        // start is outside the cycle.
        if (!session || !(session->Timestamp > start)) break;
        sessions->push_back(session);
    }
    return sessions;
}

SlotCounts GetRemainingFreeTrainingSlots(const Training& training, const ClubRecord& config) {
    // The map is passed by value, so the subtraction works on a copy and the shared entry stays as
    // it was.
    return LessSessionsOfTheCycle(GetLevelSlots(Need(training, "training"), config).freeSlots, training, config, true);
}

SlotCounts GetRemainingUnlockedTrainingSlots(const Training& training, const ClubRecord& config) {
    return LessSessionsOfTheCycle(GetLevelSlots(Need(training, "training"), config).unlockedSlots, training, config,
                                  false);
}

void AddTrainingSession(const std::shared_ptr<TrainingFacilityData>& training, const ClubRecord& config,
                        std::shared_ptr<TrainingSessionSnapshot> session) {
    if (!training) throw ::platform::errors::MakeArgumentNullError("training");
    TrainingFacilityData& record = *training;
    // Read before the record is touched, so a throw for an absent section leaves the history
    // unchanged.
    const std::uint32_t limit = TrainingSection(config)->HistoryLengthSessions;
    if (!record.TrainingHistory) {
        record.TrainingHistory = std::make_shared<std::vector<std::shared_ptr<TrainingSessionSnapshot>>>();
    }
    auto& history = *record.TrainingHistory;
    // Timestamps are not compared: callers add sessions in time order, because the cycle walks
    // depend on the newest being first.
    history.insert(history.begin(), std::move(session));
    // The service keeps n - 1 sessions once the history passes n.
    if (limit >= 1 && history.size() > limit) {
        // With a limit of 3, a fourth session cuts the history to 2. With a limit of 1 the session
        // just added goes as well. The test for 1 or more keeps limit - 1 from wrapping.
        history.erase(history.begin() + static_cast<std::ptrdiff_t>(limit - 1), history.end());
    }
}

std::int32_t RemoveSessionsInCurrentCycle(const std::shared_ptr<TrainingFacilityData>& training,
                                          const ClubRecord& config) {
    if (!training) throw ::platform::errors::MakeArgumentNullError("training");
    TrainingFacilityData& record = *training;
    const auto start = CurrentCycleStart(config);
    if (!record.TrainingHistory) return 0;
    auto& history = *record.TrainingHistory;
    std::size_t removed = 0;
    while (removed < history.size() && history[removed] && history[removed]->Timestamp > start) ++removed;
    // Only the unbroken run at the front goes; a session of the cycle behind an older or absent
    // one stays.
    history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(removed));
    return static_cast<std::int32_t>(removed);
}

void ForgetLevelSlots() {
    std::lock_guard<std::mutex> lock(levelSlotsLock);
    levelSlots.reset();
}

}  // namespace TrainingFacilityDataExtensions

}  // namespace Message::Services::Club
