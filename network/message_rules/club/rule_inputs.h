#pragma once
// The inputs of the club facility rules: a present record and the club
// document out of its Swizzle, or ArgumentNullError naming what is absent.

#include <memory>
#include <string_view>

#include "network/message_rules/club/facility_rules.h"
#include "platform/errors/errors.h"

namespace Message::Services::Club::rule_inputs {

template <class T>
const T& Need(const std::shared_ptr<T>& value, std::string_view name) {
    if (!value) throw ::platform::errors::MakeArgumentNullError(name);
    return *value;
}

inline const ::Config::ClubConfig& Club(const ClubRecord& config) {
    return Need(::Config::ClubConfigExtensions::ClubConfig(config), "config");
}

}  // namespace Message::Services::Club::rule_inputs
