#pragma once
// Reads of club-document members that never reach past what is there: an
// absent member raises ArgumentNullError naming it, a position outside its
// array (negative included) IndexOutOfRangeError naming the array. Positions
// are 64-bit, so an unsigned 32-bit position plus one and a negative number
// are both exact.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/reflection/type_info.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace Config::CheckedReads {

using platform::errors::Need;

// Element `index` of an array that must be present and long enough.
template <class E>
const E& At(const common::reflection::Array<E>& array, std::int64_t index, std::string_view name) {
    const std::vector<E>& elements = Need(array, name);
    if (index < 0 || static_cast<std::uint64_t>(index) >= elements.size()) {
        throw platform::errors::IndexOutOfRangeError("Index " + std::to_string(index) +
                                                     " was outside the bounds of the array '" + std::string(name) +
                                                     "' of length " + std::to_string(elements.size()) + ".");
    }
    return elements[static_cast<std::size_t>(index)];
}

// A present record element.
template <class E>
const std::shared_ptr<E>& RecordAt(const common::reflection::Array<std::shared_ptr<E>>& array, std::int64_t index,
                                   std::string_view name) {
    const std::shared_ptr<E>& element = At(array, index, name);
    if (!element) throw platform::errors::MakeArgumentNullError(std::string(name) + "[" + std::to_string(index) + "]");
    return element;
}

}  // namespace Config::CheckedReads
