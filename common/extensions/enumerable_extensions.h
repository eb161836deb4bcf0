#pragma once
// Swapping two elements of an indexable list.

#include <cstdint>
#include <utility>

#include "platform/errors/errors.h"

namespace common::extensions {

// Afterwards the element that was at firstIndex is at secondIndex and the
// other way round. An index outside the list raises ArgumentOutOfRangeError
// before anything is swapped.
template <class List>
    requires requires(List& l, std::size_t i) {
        l.size();
        l[i];
    }
void SwapElements(List& list, std::int32_t firstIndex, std::int32_t secondIndex) {
    for (const std::int32_t i : {firstIndex, secondIndex}) {
        if (i < 0 || static_cast<std::size_t>(i) >= list.size()) {
            throw platform::errors::MakeArgumentOutOfRangeError(
                "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
    }
    using std::swap;
    swap(list[static_cast<std::size_t>(firstIndex)], list[static_cast<std::size_t>(secondIndex)]);
}

}  // namespace common::extensions
