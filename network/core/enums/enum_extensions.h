#pragma once
// Operations over any described enumeration.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "common/reflection/enum_desc.h"

namespace network::core::enums {

struct EnumExtensions {
    // The member's declared name ("PASS_SUCCESS"), as log lines name values; the decimal
    // digits of a value that is no member.
    template <common::reflection::DescribedEnum T>
    static std::string MemberName(T value) {
        const auto* member = common::reflection::EnumTraits<T>::Desc().FindByValue(static_cast<std::int32_t>(value));
        return member ? std::string(member->name) : std::to_string(static_cast<std::int32_t>(value));
    }

    // `arr` itself when it is present and holds exactly one value; `all` otherwise.
    template <class T>
        requires std::is_enum_v<T>
    static std::shared_ptr<std::vector<T>> SingleOrAll(const std::shared_ptr<std::vector<T>>& arr,
                                                       std::shared_ptr<std::vector<T>> all) {
        if (arr && arr->size() == 1) return arr;
        return all;
    }

    // The form above with `all` a new array of every member of T, in ascending order of value.
    template <common::reflection::DescribedEnum T>
    static std::shared_ptr<std::vector<T>> SingleOrAll(const std::shared_ptr<std::vector<T>>& arr) {
        if (arr && arr->size() == 1) return arr;
        const auto& members = common::reflection::EnumTraits<T>::Desc().members;
        auto all = std::make_shared<std::vector<T>>();
        all->reserve(members.size());
        for (const auto& m : members) all->push_back(static_cast<T>(m.value));
        return all;
    }
};

}  // namespace network::core::enums
