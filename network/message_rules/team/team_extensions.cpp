/*
 * Finds the entry of a tactics type in a squad and builds the empty card selection of a bot. The
 * overload that takes a tactics record passes through Required, which checks the record and its
 * array, and then shares the linear search of the array overload. Formation reaches the same
 * search through the header's templates. Absent inputs raise an error naming them, while a type
 * without an entry is an ordinary null result.
 */
#include "network/message_rules/team/team_extensions.h"

#include "common/logging/logger.h"

namespace Config::TeamExtensions {

using ::Message::Services::Team::GenericTacticsData;
using ::Message::Services::Team::MatchCardDescription;
using ::Message::Services::Team::TacticsData;

std::shared_ptr<GenericTacticsData> GetTactic(const GenericTactics& genericTactics,
                                              ::Enum::Services::Team::TacticsType type) {
    if (!genericTactics) throw ::platform::errors::MakeArgumentNullError("genericTactics");
    // List order decides between duplicates, so an entry behind another of its type is never
    // returned.
    for (const auto& entry : *genericTactics) {
        if (entry && entry->Type == type) return entry;
    }
    return nullptr;
}

std::shared_ptr<GenericTacticsData> GetTactic(const std::shared_ptr<const TacticsData>& tactics,
                                              ::Enum::Services::Team::TacticsType type) {
    return GetTactic(detail::Required(tactics), type);
}

namespace detail {

void WarnUnexpectedTacticsType(std::string_view enumName) {
    ::common::logging::Logger::LogWarning("Unexpected tactics type {0}", enumName);
}

// The returned reference points into the record and is valid only while the caller keeps that
// record alive. The record is checked first because the second check reads through it.
const GenericTactics& Required(const std::shared_ptr<const TacticsData>& tactics) {
    if (!tactics) throw ::platform::errors::MakeArgumentNullError("tactics");
    if (!tactics->GenericTactics) throw ::platform::errors::MakeArgumentNullError("tactics.GenericTactics");
    return tactics->GenericTactics;
}

}  // namespace detail

SpecificTacticsData<::Enum::Services::Team::TeamFormation> Formation(const std::shared_ptr<const TacticsData>& tactics) {
    return SpecificTactics<::Enum::Services::Team::TeamFormation>(tactics);
}

::common::reflection::Array<std::shared_ptr<MatchCardDescription>> GetBotMatchCardSelectionData(
    const std::shared_ptr<const ::Config::TeamGenerationValues>& config) {
    if (!config) throw ::platform::errors::MakeArgumentNullError("config");
    auto cards = std::make_shared<std::vector<std::shared_ptr<MatchCardDescription>>>();
    cards->reserve(config->MaxSelectedMatchCards);
    // Each slot needs its own object; filling the array with one pointer would make a change to
    // one card show in all. A maximum of 0 gives an empty array, not null.
    for (std::uint32_t i = 0; i < config->MaxSelectedMatchCards; ++i) {
        cards->push_back(std::make_shared<MatchCardDescription>());
    }
    return cards;
}

}  // namespace Config::TeamExtensions
