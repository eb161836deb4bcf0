#pragma once
// The five facilities of a club and the income of a home match over their
// generated bases, with the rules that read no configuration; the rules that
// read the club configuration are companions in network/message_rules/club.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "network/core/enums/club.h"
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

// The training facility with its training history.
class TrainingFacilityData : public TrainingFacilityDataBase {
public:
    TrainingFacilityData() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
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
