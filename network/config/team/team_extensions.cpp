/*
 * Maps a tactics type to the description of its enumeration by indexing an array of function
 * pointers, built at compile time from the tactics table. The index is the type's own value, so a
 * static check refuses to build if the rows leave value order.
 */
#include "network/config/team/team_extensions.h"

#include <array>
#include <cstdint>

namespace Config::TeamExtensions {
namespace {

template <std::size_t... I>
constexpr auto Descriptions(std::index_sequence<I...>) {
    return std::array<const ::common::reflection::EnumDesc& (*)(), sizeof...(I)>{
        &::common::reflection::EnumTraits<typename std::tuple_element_t<I, TacticsTable>::Enum>::Desc...};
}

template <std::size_t... I>
constexpr bool InTypeOrder(std::index_sequence<I...>) {
    return ((static_cast<std::size_t>(std::tuple_element_t<I, TacticsTable>::Type) == I) && ...);
}

constexpr auto kRows = std::make_index_sequence<std::tuple_size_v<TacticsTable>>{};
static_assert(InTypeOrder(kRows), "row i of the tactics table holds the type with value i");
constexpr auto kDescriptions = Descriptions(kRows);

}  // namespace

const ::common::reflection::EnumDesc* GetEnumType(::Enum::Services::Team::TacticsType type) {
    const auto value = static_cast<std::int32_t>(type);
    // With eight rows, 7 reaches the last one, while 8 and -1 give null.
    if (value < 0 || static_cast<std::size_t>(value) >= kDescriptions.size()) return nullptr;
    return &kDescriptions[static_cast<std::size_t>(value)]();
}

}  // namespace Config::TeamExtensions
