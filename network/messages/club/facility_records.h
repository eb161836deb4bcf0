#pragma once
// The five facilities of a club and the income of a home match over their
// generated bases, with the rules that read no configuration; the rules that
// read the club configuration are companions in network/message_rules/club.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "network/core/enums/club.h"
#include "network/core/enums/inventory_item.h"
#include "network/messages/club/facilities.h"

namespace Message::Services::Club {

// The arena, the club's stadium.
class ArenaFacilityData : public ArenaFacilityDataBase {
public:
    ArenaFacilityData() = default;

    // True when ArenaName is absent or empty, that is while the arena has no
    // name of its own: the service side relies on this answer.
    bool HasBeenRenamed() const { return !ArenaName || ArenaName->empty(); }

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The income of one home match.
class MatchEarnings : public MatchEarningsBase {
public:
    MatchEarnings() = default;

    // A record with one zero per capacity type in TicketsSold and
    // CapacityEarnedCash and one per revenue type in RevenueEarnedCash.
    static std::shared_ptr<MatchEarnings> CreateInitialized();

    // The element at the type's value; 0 for an absent array or a value
    // outside it.
    std::uint32_t GetTicketsSold(::Enum::Services::Club::ArenaUpgradeCapacityType type) const;
    std::uint32_t GetCapacityEarnedCash(::Enum::Services::Club::ArenaUpgradeCapacityType type) const;
    std::uint32_t GetRevenueEarnedCash(::Enum::Services::Club::ArenaUpgradeRevenueType type) const;
    // The sums, wrapping in 32 bits; 0 for an absent array.
    std::uint32_t GetCapacityEarnedCashTotal() const;
    std::uint32_t GetRevenueEarnedCashTotal() const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }

private:
    template <class T>
    static T GetSafeFromArr(const ::common::reflection::Array<T>& array, std::int32_t index) {
        if (!array || index < 0 || static_cast<std::size_t>(index) >= array->size()) return T{};
        return (*array)[static_cast<std::size_t>(index)];
    }
    static std::uint32_t GetSafeUIntSumFromArray(const ::common::reflection::Array<std::uint32_t>& array);
};

// The training facility with its training history (newest first), the
// session queries that read no configuration, and the record's own reference
// to the per-level slot table, which the configuration rules build and share
// (not part of the wire form).
class TrainingFacilityData : public TrainingFacilityDataBase {
public:
    using TargetType = ::Enum::Services::InventoryItem::TrainingCardTargetType;
    // Counts per training target (PLAYER, TEAM_SENIORS, TEAM_JUNIORS).
    using SlotCounts = std::map<TargetType, std::int32_t>;
    // One level's slots per target.
    struct SlotDictionaries {
        SlotCounts freeSlots;
        SlotCounts unlockedSlots;
        SlotCounts totalSlots;
    };
    // The per-level slot table; defined where it is built.
    struct SlotTable;
    using Session = std::shared_ptr<TrainingSessionSnapshot>;
    using Sessions = ::common::reflection::List<Session>;
    using SessionFilter = std::function<bool(const TrainingSessionSnapshot&)>;

    TrainingFacilityData() = default;
    // A copy starts without a slot table of its own; assignment keeps this one's.
    TrainingFacilityData(const TrainingFacilityData& other) : TrainingFacilityDataBase(other) {}
    TrainingFacilityData& operator=(const TrainingFacilityData& other) {
        TrainingFacilityDataBase::operator=(other);
        return *this;
    }

    // The snapshots of TrainingHistory the filter accepts, in history order;
    // absent snapshots are skipped.
    Sessions GetSessionMatches(const SessionFilter& filter) const;
    // The first (newest) and the last (oldest) of those, or null.
    Session GetFirstSessionMatch(const SessionFilter& filter) const;
    Session GetLastSessionMatch(const SessionFilter& filter) const;
    // The Identifier of each trained player of each accepted session, in
    // order: a player trained in several sessions is listed as often. Absent
    // sessions and players are skipped.
    static ::common::reflection::List<std::optional<std::string>> GetPlayerTrainings(const Sessions& sessions,
                                                                                   const SessionFilter& filter);

    // The slot table this record took first, or null. Safe to read without a
    // lock from any thread: once set it never changes.
    const SlotTable* LevelSlotsLocal() const noexcept { return levelSlotsView_.load(std::memory_order_acquire); }
    // Keeps `table` unless the record holds one already; answers the one it
    // holds. Callers serialise their calls (the table's lock does).
    const SlotTable* TakeLevelSlots(std::shared_ptr<const SlotTable> table) const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }

private:
    // Written once, before the view is published.
    mutable std::shared_ptr<const SlotTable> levelSlotsLocal_;
    mutable std::atomic<const SlotTable*> levelSlotsView_{nullptr};
};

// The academy with its pick history.
class AcademyFacilityData : public AcademyFacilityDataBase {
public:
    AcademyFacilityData() = default;

    // Removes every pick of the player (exact text), visiting the history
    // from the back; whether any was removed.
    bool RemoveMatchingPick(const std::optional<std::string>& playerId);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The boardroom.
class BoardroomFacilityData : public BoardroomFacilityDataBase {
public:
    BoardroomFacilityData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The transfer facility.
class TransferFacilityData : public TransferFacilityDataBase {
public:
    TransferFacilityData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Club
