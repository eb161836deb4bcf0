#pragma once
// The feature that one reward of the manager-level track unlocks, as the
// reward screens show it: a facility, a number of additional match-card slots
// or one tactic value. A reward that unlocks several is shown as the first
// of facility, tactic, match-card slots. Immutable values.

#include <cstdint>
#include <memory>
#include <type_traits>

#include "network/core/enums/club.h"
#include "network/core/enums/team.h"

namespace Config {
class FeatureUnlockData;
}
namespace Config::Team {
class GenericTacticsData;
}

namespace client_data::rewards::progress {

class FeatureUnlockDataContainer {
public:
    enum class FeatureUnlockType : std::int32_t {
        DEFAULT = 0,
        FACILITY = 1,
        MATCH_CARD_AMOUNT = 2,
        TACTIC = 3,
    };

    // One value of one tactic. Value is the number of a member of the tactic's
    // own enumeration (StrategyMentality for MENTALITY, ...).
    class TacticUnlockDataContainer {
    public:
        TacticUnlockDataContainer() = default;
        // The entry's type and the first of its unlocked values; an absent
        // entry raises ArgumentNullError, one without values
        // IndexOutOfRangeError.
        explicit TacticUnlockDataContainer(const std::shared_ptr<const ::Config::Team::GenericTacticsData>& tactic);

        ::Enum::Services::Team::TacticsType Type() const noexcept { return type_; }
        std::uint32_t Value() const noexcept { return value_; }

        // Value as a member of E, the enumeration that belongs to Type.
        template <class E>
            requires std::is_enum_v<E>
        E GetEnumValue() const noexcept {
            return static_cast<E>(value_);
        }

        friend bool operator==(const TacticUnlockDataContainer&, const TacticUnlockDataContainer&) = default;

    private:
        ::Enum::Services::Team::TacticsType type_ = ::Enum::Services::Team::TacticsType::TEAM_FORMATION;
        std::uint32_t value_ = 0;
    };

    FeatureUnlockDataContainer() = default;
    // Absent unlock data, sections or lists unlock nothing (DEFAULT).
    explicit FeatureUnlockDataContainer(const std::shared_ptr<const ::Config::FeatureUnlockData>& unlockData);

    FeatureUnlockType UnlockType() const noexcept { return unlock_type_; }
    ::Enum::Services::Club::FacilityType Facility() const noexcept { return facility_; }
    std::uint32_t MatchCardAmount() const noexcept { return match_card_amount_; }
    const TacticUnlockDataContainer& Tactic() const noexcept { return tactic_; }

    friend bool operator==(const FeatureUnlockDataContainer&, const FeatureUnlockDataContainer&) = default;

private:
    FeatureUnlockType unlock_type_ = FeatureUnlockType::DEFAULT;
    ::Enum::Services::Club::FacilityType facility_ = ::Enum::Services::Club::FacilityType::DEFAULT;
    std::uint32_t match_card_amount_ = 0;
    TacticUnlockDataContainer tactic_;
};

}  // namespace client_data::rewards::progress
