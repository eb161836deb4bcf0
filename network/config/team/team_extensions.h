#pragma once
// The part of Config::TeamExtensions that reads no message class: the one
// table pairing each tactics type with the enumeration of its values, read in
// both directions. The rules over the team messages (network/message_rules/
// team) add to the same namespace.

#include <cstddef>
#include <optional>
#include <tuple>
#include <type_traits>

#include "common/reflection/enum_desc.h"
#include "network/core/enums/team.h"

namespace Config::TeamExtensions {

// One row of the tactics table: a tactics type and its enumeration.
template <::Enum::Services::Team::TacticsType T, class E>
struct TacticsRow {
    static constexpr ::Enum::Services::Team::TacticsType Type = T;
    using Enum = E;
};

// The table, in tactics-type order (row i holds the type with value i).
using TacticsTable = std::tuple<
    TacticsRow<::Enum::Services::Team::TacticsType::TEAM_FORMATION, ::Enum::Services::Team::TeamFormation>,
    TacticsRow<::Enum::Services::Team::TacticsType::MENTALITY, ::Enum::Services::Team::StrategyMentality>,
    TacticsRow<::Enum::Services::Team::TacticsType::TACKLE, ::Enum::Services::Team::StrategyTackle>,
    TacticsRow<::Enum::Services::Team::TacticsType::PASS, ::Enum::Services::Team::StrategyPass>,
    TacticsRow<::Enum::Services::Team::TacticsType::PASSING_TEMPO, ::Enum::Services::Team::StrategyPassingTempo>,
    TacticsRow<::Enum::Services::Team::TacticsType::LONG_PASS, ::Enum::Services::Team::StrategyLongPass>,
    TacticsRow<::Enum::Services::Team::TacticsType::LONG_SHOOT, ::Enum::Services::Team::StrategyLongShoot>,
    TacticsRow<::Enum::Services::Team::TacticsType::PRESSURE, ::Enum::Services::Team::StrategyPressure>>;

namespace detail {
template <class E, std::size_t... I>
constexpr std::optional<::Enum::Services::Team::TacticsType> TypeOf(std::index_sequence<I...>) {
    std::optional<::Enum::Services::Team::TacticsType> found;
    ((std::is_same_v<typename std::tuple_element_t<I, TacticsTable>::Enum, E>
          ? (void)(found = std::tuple_element_t<I, TacticsTable>::Type)
          : (void)0),
     ...);
    return found;
}
}  // namespace detail

// The tactics type whose values E holds; none for any other enumeration.
template <class E>
inline constexpr std::optional<::Enum::Services::Team::TacticsType> TacticsTypeOf =
    detail::TypeOf<E>(std::make_index_sequence<std::tuple_size_v<TacticsTable>>{});

// The description of the enumeration of `type` (its name and its members in
// ascending order); null for a value outside the table.
const ::common::reflection::EnumDesc* GetEnumType(::Enum::Services::Team::TacticsType type);

}  // namespace Config::TeamExtensions
