#pragma once
// DuplicateKeyComparer<K>: a three-way key comparison that never reports two
// keys as equal (equal keys compare as 1), so a sorted list that inserts by it
// keeps entries with equal keys (and a lookup by key finds none of them).

#include <compare>

namespace common::containers {

template <class K>
    requires std::three_way_comparable<K, std::partial_ordering>
struct DuplicateKeyComparer {
    // -1 when x is less than y, otherwise 1.
    int operator()(const K& x, const K& y) const { return (x <=> y) < 0 ? -1 : 1; }
    int Compare(const K& x, const K& y) const { return (*this)(x, y); }
};

}  // namespace common::containers
