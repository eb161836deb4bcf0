#pragma once
// Helpers the message classes share: list resizing and enumeration fields.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "network/link/serialization/serialization.h"

namespace KLDMatchProtocol {

struct Extensions {
    Extensions() = delete;

    // Below the count the elements from `size` on are removed; above it the
    // capacity is raised to `size` and copies of `fill` are appended.
    template <class T>
    static void Resize(std::vector<T>& list, std::size_t size, const T& fill) {
        if (size < list.size()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(size), list.end());
        } else if (size > list.size()) {
            if (list.capacity() < size)
                list.reserve(size);
            list.insert(list.end(), size - list.size(), fill);
        }
    }

    // 32 bits: the value as a signed 16-bit number, sign-extended. A value
    // that does not fit fails the write; reading keeps the low 16 bits and
    // stores them without a check for a member of that value.
    template <class E>
    requires std::is_enum_v<E>
    static bool Serialize(E& value, network::link::serialization::Stream& stream) {
        return network::link::serialization::Serialization::SerializeEnum(stream, value, INT16_MIN,
                                                                       INT16_MAX);
    }
};

}  // namespace KLDMatchProtocol
