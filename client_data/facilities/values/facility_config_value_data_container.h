#pragma once
// One configured value of a facility as the facility screens show it: which
// value, the number (or the difference between two levels), its translated
// description and the level index it was read at. Only the number may change
// after construction.

#include <cstdint>
#include <string>
#include <utility>

#include "client_data/facilities/values/facility_config_value.h"

namespace client_data::facilities {

class FacilityConfigValueDataContainer {
public:
    FacilityConfigValueDataContainer() = default;
    FacilityConfigValueDataContainer(FacilityConfigValue type, double value, std::string description,
                                     std::int32_t levelIndex)
        : type_(type), value_(value), description_(std::move(description)), level_(levelIndex) {}

    FacilityConfigValue Type() const noexcept { return type_; }
    double Value() const noexcept { return value_; }
    void SetValue(double value) noexcept { value_ = value; }
    // Possibly empty.
    const std::string& Description() const noexcept { return description_; }
    std::int32_t Level() const noexcept { return level_; }

    friend bool operator==(const FacilityConfigValueDataContainer&, const FacilityConfigValueDataContainer&) = default;

private:
    FacilityConfigValue type_{};
    double value_ = 0;
    std::string description_;
    std::int32_t level_ = 0;
};

}  // namespace client_data::facilities
