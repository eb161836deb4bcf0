#pragma once
// Insertion into a list kept sorted by the element type's ordering.

#include <algorithm>
#include <utility>
#include <vector>

namespace common::extensions {

// Inserts value into list, which is sorted ascending by operator<. Among equal
// elements the new one goes next to them (before one of them), so the list
// stays sorted.
template <class T>
    requires requires(const T& a, const T& b) {
        { a < b } -> std::convertible_to<bool>;
    }
void InsertSorted(std::vector<T>& list, T value) {
    const auto at = std::lower_bound(list.begin(), list.end(), value);
    list.insert(at, std::move(value));
}

}  // namespace common::extensions
