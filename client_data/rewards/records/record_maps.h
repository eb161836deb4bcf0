#pragma once
// The shared, read-only maps through which a track's levels and rewards find
// the packs, spinners and trophies their rewards name. Levels and rewards hold
// the maps themselves, so a copy outlives the track record it came from.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace client_data::rewards::records {

// Absent when the track was built without that sequence.
template <class T>
using RecordMap = std::shared_ptr<const std::unordered_map<std::string, T>>;

// The records keyed by `key` of each; an absent sequence gives an absent map.
// Records without a key cannot be asked for and are left out; of two with one
// key the first stays.
template <class T, class KeyOf>
RecordMap<T> MakeRecordMap(std::optional<std::vector<T>> records, KeyOf key) {
    if (!records) return nullptr;
    auto map = std::make_shared<std::unordered_map<std::string, T>>();
    for (T& record : *records) {
        std::optional<std::string> id = key(record);
        if (id) map->emplace(std::move(*id), std::move(record));
    }
    return map;
}

// The record of `id` (ordinal); false with the empty record for an absent
// map or id and an unknown id.
template <class T>
bool TryGetFromMap(const RecordMap<T>& map, const std::optional<std::string>& id, T& record) {
    if (map && id) {
        const auto found = map->find(*id);
        if (found != map->end()) {
            record = found->second;
            return true;
        }
    }
    record = T();
    return false;
}

}  // namespace client_data::rewards::records
