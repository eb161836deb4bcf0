#pragma once
// A player's statistics block with its counts, ratios and merges, and the
// one-operation view the shared counting helpers read it through.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "network/core/message/patch_operation.h"
#include "network/messages/player/record_parts.h"
#include "network/messages/player/records.h"

namespace Message::Services::Player {

// Anything that holds a list of counted events.
class IPlayerRecordCollection {
public:
    virtual ::common::reflection::List<std::shared_ptr<PlayerRecord>> AllRecords() const = 0;

protected:
    ~IPlayerRecordCollection() = default;
};

class PlayerRecords : public PlayerRecordsBase,
                      public ::network::core::message::IAddable,
                      public IPlayerRecordCollection {
public:
    using RecordType = ::Enum::Services::Player::PlayerRecordType;
    using Slot = ::Enum::Services::Player::FormationSlot;

    static constexpr RecordType GAME_POINTS_TYPE = RecordType::SHOT_SUCCESS;
    static constexpr RecordType GAME_SELF_POINTS_TYPE = RecordType::OWN_GOAL_SCORED;

    PlayerRecords() = default;
    // Empty lists, no games.
    static std::shared_ptr<PlayerRecords> Create();

    ::common::reflection::List<std::shared_ptr<PlayerRecord>> AllRecords() const override { return Records; }

    // Sums of counts are 32-bit unsigned and wrap.
    std::uint32_t CountRecord(RecordType type) const;
    std::uint32_t CountRecords(const std::vector<RecordType>& types) const;
    static std::uint32_t CountRecords(const std::vector<std::shared_ptr<PlayerRecord>>& records);
    std::uint32_t CountGamePoints() const { return CountRecord(GAME_POINTS_TYPE); }
    double CountTime(const std::vector<Slot>& slots) const;
    // 0 when the divisor count is 0.
    double CalculateRatioRecord(RecordType dividend, RecordType divisor) const;
    // s / (s + f); 0 when s + f is 0.
    double CalculateSuccessRatioRecord(RecordType successes, RecordType fails) const;
    // 0 unless the divisor is above 0.
    static double CalculateRatioRecord(double dividend, double divisor);

    double RatingAvg() const;
    double GoalkeeperSaveRate() const;
    double SumActiveTime() const;
    double SumGoalkeeperTime() const;
    // One value per SeasonRecordsLeaderboardType member, in the order of its Values.
    std::vector<double> RecordsLeaderboardQueryFields() const;

    // Adds to the record of `type`, or appends one and keeps the list sorted by type.
    void AddRecord(RecordType type, std::uint32_t count);
    void AddRecord(const PlayerRecord& record) { AddRecord(record.Type, record.Count); }
    // Adds to the entry of the slot, or appends a copy and keeps the list sorted by slot.
    void AddFormationSlotTime(const FormationSlotTime& otherFst);

    // Merges another block's records, slot times, games and rating sum; `other`
    // of another class, or none, changes nothing. A missing list of `other`
    // counts as empty; a missing list here is first created empty.
    PlayerRecords& Add(const ::network::core::message::IAddable* other);
    // INCREMENT's sum: a new block (with lists of its own) holding this one plus `other`.
    std::shared_ptr<::network::core::message::IAddable> Add(
        const ::network::core::message::IAddable& other) const override;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Player
