#pragma once
// Helpers the club rule tests share.

#include <cstdint>
#include <memory>

#include "network/message_rules/club/facility_rules.h"

namespace Message::Services::Club::test_support {

// A facility record of type F at `level`.
template <class F>
std::shared_ptr<F> At(std::uint32_t level) {
    auto facility = std::make_shared<F>();
    facility->FacilityLevel = level;
    return facility;
}

inline ClubRecord Record(const std::shared_ptr<::Config::ClubConfig>& club) {
    return ClubRecord(std::shared_ptr<const ::Config::ClubConfig>(club));
}

}  // namespace Message::Services::Club::test_support
