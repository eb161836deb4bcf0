#pragma once
// Counting over anything that lists player records: goals come from the
// records of both sides, not from a score field.

#include <cstdint>
#include <memory>
#include <vector>

#include "network/messages/player/player_records.h"

namespace Message::Services::Player {

// Sums are signed 32-bit; they are added in unsigned arithmetic, so they wrap
// and never overflow. Absent lists and absent elements count nothing.
class IPlayerRecordCollectionExtensions {
public:
    using RecordType = ::Enum::Services::Player::PlayerRecordType;
    using Records = ::common::reflection::List<std::shared_ptr<PlayerRecord>>;

    IPlayerRecordCollectionExtensions() = delete;

    static std::int32_t CountRecords(const Records& records);
    static std::int32_t CountRecord(const IPlayerRecordCollection& collection, RecordType type);
    static std::int32_t CountRecords(const IPlayerRecordCollection& collection, const std::vector<RecordType>& types);
    // The collection's SHOT_SUCCESS count plus the opponent's OWN_GOAL_SCORED count.
    static std::int32_t CountGamePointsVs(const IPlayerRecordCollection& recordCollection,
                                          const IPlayerRecordCollection& opponentRecordCollection);
    // The opponent's SHOT_SUCCESS count plus the collection's OWN_GOAL_SCORED count.
    static std::int32_t CountGamePointsConcededVs(const IPlayerRecordCollection& recordCollection,
                                                  const IPlayerRecordCollection& opponentRecordCollection);
};

}  // namespace Message::Services::Player
