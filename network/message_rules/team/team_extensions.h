#pragma once
// The part of Config::TeamExtensions over the team messages: the entry of a
// tactics type, the typed view of an entry and the bot's empty match-card
// selection. The tactics table itself is in network/config/team. The entries
// found and wrapped are the caller's objects, never copies.

#include <cstdint>
#include <memory>
#include <string_view>

#include "common/reflection/enum_desc.h"
#include "common/reflection/type_info.h"
#include "network/config/team/generation.h"
#include "network/config/team/team_extensions.h"
#include "network/messages/team/tactics_data.h"
#include "platform/errors/errors.h"

namespace Config::TeamExtensions {

using GenericTactics =
    ::common::reflection::Array<std::shared_ptr<::Message::Services::Team::GenericTacticsData>>;
template <class E>
using SpecificTacticsData = ::Message::Services::Team::GenericTacticsData::SpecificTacticsData<E>;

// The first entry whose Type equals `type` (compared as a number, so values
// outside the table work too); null when none. Absent entries are passed
// over; an absent array raises ArgumentNullError.
std::shared_ptr<::Message::Services::Team::GenericTacticsData> GetTactic(const GenericTactics& genericTactics,
                                                                         ::Enum::Services::Team::TacticsType type);
// The same over the tactics' GenericTactics; an absent record raises ArgumentNullError.
std::shared_ptr<::Message::Services::Team::GenericTacticsData> GetTactic(
    const std::shared_ptr<const ::Message::Services::Team::TacticsData>& tactics,
    ::Enum::Services::Team::TacticsType type);

namespace detail {
// Logs the warning for an enumeration that belongs to no tactics type.
void WarnUnexpectedTacticsType(std::string_view enumName);
const GenericTactics& Required(const std::shared_ptr<const ::Message::Services::Team::TacticsData>& tactics);

// The entry of the tactics type whose enumeration is E; for any other
// enumeration the warning and null.
template <::common::reflection::DescribedEnum E>
std::shared_ptr<::Message::Services::Team::GenericTacticsData> TacticsByType(const GenericTactics& genericTactics) {
    if constexpr (TacticsTypeOf<E>.has_value()) {
        return GetTactic(genericTactics, *TacticsTypeOf<E>);
    } else {
        if (!genericTactics) throw ::platform::errors::MakeArgumentNullError("genericTactics");
        WarnUnexpectedTacticsType(::common::reflection::EnumTraits<E>::Desc().name);
        return nullptr;
    }
}
}  // namespace detail

// A new wrapper of E around the entry of E's tactics type (null when none).
template <::common::reflection::DescribedEnum E>
SpecificTacticsData<E> SpecificTactics(const GenericTactics& genericTactics) {
    return SpecificTacticsData<E>(detail::TacticsByType<E>(genericTactics));
}
template <::common::reflection::DescribedEnum E>
SpecificTacticsData<E> SpecificTactics(const std::shared_ptr<const ::Message::Services::Team::TacticsData>& tactics) {
    return SpecificTactics<E>(detail::Required(tactics));
}

// The squad's formation: SpecificTactics of TeamFormation.
SpecificTacticsData<::Enum::Services::Team::TeamFormation> Formation(
    const std::shared_ptr<const ::Message::Services::Team::TacticsData>& tactics);

// MaxSelectedMatchCards new default descriptions, each its own object; an
// absent section raises ArgumentNullError.
::common::reflection::Array<std::shared_ptr<::Message::Services::Team::MatchCardDescription>>
GetBotMatchCardSelectionData(const std::shared_ptr<const ::Config::TeamGenerationValues>& config);

}  // namespace Config::TeamExtensions
