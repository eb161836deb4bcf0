#pragma once
// One tactics setting of a team as the tactics panel shows it: every value of
// the setting's enumeration T with its selection and its manager-level gate.
// A value is selectable only when the team's own unlocked list holds it;
// every other value is shown locked at the manager level that unlocks it,
// even once the user has reached that level (the gate then reads
// force-locked); a value that no level unlocks is left out with a warning.
// T is one of the tactics enumerations; its values are walked in ascending
// order from its enumeration table.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "client_data/rewards/progress/manager_level_records.h"
#include "common/reflection/enum_desc.h"
#include "network/core/enums/team.h"

namespace Message::Services::Team {
class GenericTacticsData;
}

namespace client_data::team::containers {

using rewards::progress::ManagerLevelProgressDataContainer;
using rewards::progress::ManagerLevelUnlockDataContainer;

template <class T>
struct TacticValueDataContainer {
    T TacticEnum{};
    bool Selected = false;
    ManagerLevelUnlockDataContainer ManagerLevelUnlock;

    TacticValueDataContainer() = default;
    TacticValueDataContainer(T tacticEnum, bool selected, ManagerLevelUnlockDataContainer managerLevelUnlock)
        : TacticEnum(tacticEnum), Selected(selected), ManagerLevelUnlock(std::move(managerLevelUnlock)) {}

    friend bool operator==(const TacticValueDataContainer&, const TacticValueDataContainer&) = default;
};

namespace detail {

using TryGetUnlockLevel =
    std::function<bool(::Enum::Services::Team::TacticsType type, std::uint32_t value, std::int32_t& level)>;

// One shown value of the walk below, as its number.
struct TacticValue {
    std::int32_t value;
    bool selected;
    ManagerLevelUnlockDataContainer managerLevelUnlock;
};

struct TacticValues {
    std::vector<TacticValue> values;
    ::Enum::Services::Team::TacticsType type;
};

// The tactic's type and the shown values of the enumeration `values`,
// ascending; the warning for each value no level unlocks. An absent tactic or
// delegate raises ArgumentNullError; an absent unlocked list holds nothing.
TacticValues ShownValues(const common::reflection::EnumDesc& values,
                         const std::shared_ptr<const ::Message::Services::Team::GenericTacticsData>& tacticData,
                         const ManagerLevelProgressDataContainer& managerLevelProgress,
                         const TryGetUnlockLevel& unlockLevelDelegate);

}  // namespace detail

template <common::reflection::DescribedEnum T>
class GenericTacticsDataContainer {
public:
    using Value = TacticValueDataContainer<T>;
    // True with the 0-based index of the manager level that unlocks `value`
    // of `type`; false when no level does.
    using TryGetUnlockLevelDelegate = detail::TryGetUnlockLevel;

    GenericTacticsDataContainer() = default;
    GenericTacticsDataContainer(const std::shared_ptr<const ::Message::Services::Team::GenericTacticsData>& tacticData,
                                const ManagerLevelProgressDataContainer& managerLevelProgress,
                                const TryGetUnlockLevelDelegate& unlockLevelDelegate) {
        detail::TacticValues shown = detail::ShownValues(common::reflection::EnumTraits<T>::Desc(), tacticData,
                                                         managerLevelProgress, unlockLevelDelegate);
        auto values = std::make_shared<std::vector<Value>>();
        values->reserve(shown.values.size());
        for (detail::TacticValue& value : shown.values) {
            values->emplace_back(static_cast<T>(value.value), value.selected, std::move(value.managerLevelUnlock));
        }
        Values = std::move(values);
        Type = shown.type;
    }

    // One entry per shown value, ascending.
    std::shared_ptr<const std::vector<Value>> Values = std::make_shared<const std::vector<Value>>();
    ::Enum::Services::Team::TacticsType Type{};

    // The values that are not locked, in Values order.
    std::vector<T> AvailableTactics() const {
        std::vector<T> available;
        for (const Value& value : *Values) {
            if (!value.ManagerLevelUnlock.IsLocked()) available.push_back(value.TacticEnum);
        }
        return available;
    }
    // The first selected value; T's zero value when none is.
    T Selected() const {
        for (const Value& value : *Values) {
            if (value.Selected) return value.TacticEnum;
        }
        return T{};
    }
};

}  // namespace client_data::team::containers
