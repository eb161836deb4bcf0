/*
 * Adds up the Count fields of player records that pass a filter chosen by each public method. They
 * all end in one template helper, which does the null checks and the unsigned addition, and the
 * goal counts combine one sum from each side. Totals turn signed only on return, so one above
 * 2147483647 comes out negative.
 */
#include "network/messages/player/record_counting.h"

#include <algorithm>

namespace Message::Services::Player {

namespace {

// The filter runs only on present records, so it may take a reference.
template <class Keep>
std::uint32_t Sum(const IPlayerRecordCollectionExtensions::Records& records, Keep keep) {
    std::uint32_t sum = 0;
    if (!records) return sum;
    for (const auto& record : *records) {
        if (record && keep(*record)) sum += record->Count;
    }
    return sum;
}

}  // namespace

std::int32_t IPlayerRecordCollectionExtensions::CountRecords(const Records& records) {
    return static_cast<std::int32_t>(Sum(records, [](const PlayerRecord&) { return true; }));
}

std::int32_t IPlayerRecordCollectionExtensions::CountRecord(const IPlayerRecordCollection& collection,
                                                            RecordType type) {
    return static_cast<std::int32_t>(
        Sum(collection.AllRecords(), [type](const PlayerRecord& record) { return record.Type == type; }));
}

// A type listed twice still counts a record once, because the filter only asks whether the type
// occurs.
std::int32_t IPlayerRecordCollectionExtensions::CountRecords(const IPlayerRecordCollection& collection,
                                                             const std::vector<RecordType>& types) {
    return static_cast<std::int32_t>(Sum(collection.AllRecords(), [&types](const PlayerRecord& record) {
        return std::find(types.begin(), types.end(), record.Type) != types.end();
    }));
}

std::int32_t IPlayerRecordCollectionExtensions::CountGamePointsVs(
    const IPlayerRecordCollection& recordCollection, const IPlayerRecordCollection& opponentRecordCollection) {
    // Both counts go back to unsigned first, since a signed addition could overflow, which is
    // undefined.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(CountRecord(recordCollection, PlayerRecords::GAME_POINTS_TYPE)) +
        static_cast<std::uint32_t>(CountRecord(opponentRecordCollection, PlayerRecords::GAME_SELF_POINTS_TYPE)));
}

std::int32_t IPlayerRecordCollectionExtensions::CountGamePointsConcededVs(
    const IPlayerRecordCollection& recordCollection, const IPlayerRecordCollection& opponentRecordCollection) {
    return CountGamePointsVs(opponentRecordCollection, recordCollection);
}

}  // namespace Message::Services::Player
