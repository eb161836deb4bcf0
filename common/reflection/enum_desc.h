#pragma once
// Description of an enumeration: its name and members, as the JSON reader and
// the display-text helpers need them. Generated for every enumeration.

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace common::reflection {

struct EnumMember {
    std::string_view name;  // as declared ("NOT_SENT")
    std::int32_t value;
};

struct EnumDesc {
    std::string_view name;               // short name ("TransactionLabel")
    std::span<const EnumMember> members;  // ascending by value

    // Exact, case-sensitive look-up by member name; null when none.
    const EnumMember* FindByName(std::string_view member) const {
        for (const auto& m : members) {
            if (m.name == member) return &m;
        }
        return nullptr;
    }
    // First member with this value; null when none.
    const EnumMember* FindByValue(std::int32_t value) const {
        for (const auto& m : members) {
            if (m.value == value) return &m;
        }
        return nullptr;
    }
};

// Specialised for each described enumeration with
//   static const EnumDesc& Desc();
template <class E>
struct EnumTraits;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
    { EnumTraits<E>::Desc() } -> std::same_as<const EnumDesc&>;
};

}  // namespace common::reflection
