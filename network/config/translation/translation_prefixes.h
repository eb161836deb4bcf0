#pragma once
// The key-prefix rules of the translation map. Keys are paths whose folders are separated by "/" or
// "\"; a prefix is the start of a key and "" covers every key. Prefixes are compared byte by byte.
// The rules need nothing of the fetch, so they stand on their own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/time/date_time.h"

namespace Config {

using PrefixList = std::vector<std::string>;

enum class PrefixAddResult : std::int32_t {
    FETCH_ADDED = 0,     // a new prefix was added; fetch
    FETCH_EXISTING = 1,  // already covered, but old enough to fetch again
    EXIT_EXISTING = 2,   // already covered and recent; do nothing
};

struct TranslationPrefixes {
    // The path up to its last separator ("" without one; none for none), the separator included
    // only when `endWithSeparator`.
    static std::optional<std::string> GetPathParent(const std::optional<std::string>& path, bool endWithSeparator);

    // Whether `text` starts with any prefix of the list.
    static bool HasPrefix(const PrefixList& prefixes, std::string_view text);

    // The prefix `prefix` becomes once merged: while a prefix of the list that it does not cover
    // shares its parent folder, it climbs to that parent.
    static std::string ResolveNewPrefix(const PrefixList& currentPrefixes, const std::string& prefix);

    // A new list: the resolved prefix, then every current prefix it does not cover, in order.
    static PrefixList AddPrefix(const PrefixList& currentPrefixes, const std::string& prefix);

    // The decision about one missing key's folder, for a list fetched at `timestamp` (UTC): a
    // covered folder gives no new list and EXIT_EXISTING while the device's UTC time is earlier
    // than `timestamp` plus `minutes`, else FETCH_EXISTING; an uncovered one gives the merged
    // list and FETCH_ADDED.
    static std::pair<PrefixAddResult, std::optional<PrefixList>> AddPrefix(const PrefixList& prefixes,
                                                                           platform::time::DateTime timestamp,
                                                                           const std::string& prefix,
                                                                           double minutes);
};

}  // namespace Config
