#pragma once
// EnumString<E>: an enumeration value kept by its member name, so that what a
// component stores in scene data keeps meaning the same member when the
// enumeration's numbers change.
//
// Made from a value, it keeps the value's member name. The name converts
// back to the value through the enumeration's table: a
// member name gives that member, a decimal number (how a value that is no
// member is written) gives that value, anything else gives the value 0.
// Values compare equal and hash by their stored name (the hash also by the
// enumeration); the text form is the name.
//
// Named forms of one enumeration derive from it and add only their default
// constructor; std::hash works for them too.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "common/reflection/enum_desc.h"
#include "network/core/enums/enum_extensions.h"
#include "platform/text/number_text.h"

namespace game::toolkit::basics {

template <common::reflection::DescribedEnum E>
class EnumString {
public:
    using Enum = E;

    // The value 0 by the name of its member (its digits when there is none).
    EnumString() : EnumString(E{}) {}
    EnumString(E value) : value_(network::core::enums::EnumExtensions::MemberName(value)) {}  // NOLINT: as the value itself
    // Keeps the name as given, parsing or not.
    explicit EnumString(std::string name) : value_(std::move(name)) {}

    E Value() const {
        const auto& desc = common::reflection::EnumTraits<E>::Desc();
        if (const auto* member = desc.FindByName(value_)) return static_cast<E>(member->value);
        if (auto number = platform::text::ParseNumber<std::int32_t>(value_)) return static_cast<E>(*number);
        return E{};
    }
    void SetValue(E value) { value_ = network::core::enums::EnumExtensions::MemberName(value); }
    explicit operator E() const { return Value(); }

    // The stored name.
    const std::string& Name() const noexcept { return value_; }
    std::string ToString() const { return value_; }

    std::size_t Hash() const noexcept {
        const std::size_t name = std::hash<std::string>{}(value_);
        const std::size_t type = std::type_index(typeid(E)).hash_code();
        return name ^ (type + 0x9e3779b97f4a7c15ULL + (name << 6) + (name >> 2));
    }

    friend bool operator==(const EnumString& a, const EnumString& b) noexcept { return a.value_ == b.value_; }
    friend std::ostream& operator<<(std::ostream& out, const EnumString& value) { return out << value.value_; }

private:
    std::string value_;
};

// EnumString<E> and the named forms derived from it.
template <class T>
concept EnumStringType = requires { typename T::Enum; } && std::derived_from<T, EnumString<typename T::Enum>>;

}  // namespace game::toolkit::basics

template <game::toolkit::basics::EnumStringType T>
struct std::hash<T> {
    std::size_t operator()(const T& value) const noexcept { return value.Hash(); }
};
