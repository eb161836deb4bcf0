/*
 * Defines the value types the arena screen is handed: they are filled at construction, expose
 * getters without setters, and change afterwards only by assigning a whole record. A
 * default-constructed upgrade record doubles as the empty result that accompanies a failed status.
 * Equality is defaulted, so a caller can compare a whole answer at once.
 */
#pragma once
// The arena screen's records: one upgrade step (its type, the type's category
// and the value it adds once built), and a boost as the screen would list it.

#include <cstdint>
#include <memory>
#include <string>

#include "network/config/club/arena_values.h"
#include "network/config/club/club_document.h"
#include "network/core/enums/club.h"
#include "platform/time/date_time.h"

namespace client_data::facilities {

using ArenaUpgradeType = ::Enum::Services::Club::ArenaUpgradeType;
using ArenaUpgradeCategory = ::Enum::Services::Club::ArenaUpgradeCategory;

// The empty record has zero-valued enums and a value of 0, which need not differ from a real step,
// so tell success by the status that comes with it.
class ArenaUpgradeDataContainer {
public:
    ArenaUpgradeDataContainer() = default;
    // Stores the category as given, so the caller must pair it correctly with the type; the
    // constructor below derives it from the type instead.
    ArenaUpgradeDataContainer(ArenaUpgradeType type, ArenaUpgradeCategory category, double value)
        : type_(type), category_(category), value_(value) {}
    // The configured step: its type and category, and its AddValue plus the
    // base value of its type. A null step raises ArgumentNullError.
    ArenaUpgradeDataContainer(const common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>>& config,
                              const std::shared_ptr<const ::Config::ArenaFacilityUpgrade>& upgrade);

    ArenaUpgradeType Type() const noexcept { return type_; }
    ArenaUpgradeCategory Category() const noexcept { return category_; }
    double Value() const noexcept { return value_; }

    // Compares value_ as an exact double: a sum such as 0.1 + 0.2 would not equal 0.3.
    friend bool operator==(const ArenaUpgradeDataContainer&, const ArenaUpgradeDataContainer&) = default;

private:
    ArenaUpgradeType type_{};
    ArenaUpgradeCategory category_{};
    double value_ = 0;
};

class ArenaBoostDataContainer {
public:
    ArenaBoostDataContainer() = default;
    // Takes the strings by value and moves them in, so a caller passing temporaries pays for no
    // copy.
    ArenaBoostDataContainer(std::string translatedName, std::string description, ArenaUpgradeCategory boostType,
                            std::int32_t incomeIncrease, std::int32_t hoursActive, bool active,
                            std::int32_t activateCost, platform::time::DateTime endDate)
        : translated_name_(std::move(translatedName)),
          description_(std::move(description)),
          boost_type_(boostType),
          income_increase_(incomeIncrease),
          hours_active_(hoursActive),
          active_(active),
          activate_cost_(activateCost),
          end_date_(endDate) {}

    // The reference lives only as long as this record; copy the string to keep it longer.
    const std::string& TranslatedName() const noexcept { return translated_name_; }
    const std::string& Description() const noexcept { return description_; }
    ArenaUpgradeCategory BoostType() const noexcept { return boost_type_; }
    std::int32_t IncomeIncrease() const noexcept { return income_increase_; }
    std::int32_t HoursActive() const noexcept { return hours_active_; }
    bool Active() const noexcept { return active_; }
    std::int32_t ActivateCost() const noexcept { return activate_cost_; }
    platform::time::DateTime EndDate() const noexcept { return end_date_; }

    // Covers the active flag and end date too, so one boost before and after activation compares
    // unequal.
    friend bool operator==(const ArenaBoostDataContainer&, const ArenaBoostDataContainer&) = default;

private:
    std::string translated_name_;
    std::string description_;
    ArenaUpgradeCategory boost_type_{};
    std::int32_t income_increase_ = 0;
    std::int32_t hours_active_ = 0;
    bool active_ = false;
    std::int32_t activate_cost_ = 0;
    platform::time::DateTime end_date_;
};

}  // namespace client_data::facilities
