/*
 * Numbers leaderboard rows by their position in a list, measures how far a row has moved since its
 * snapshot, and builds the row of a league user from a list of teams. Numbering writes placement_
 * and leaves placement_snapshot_ alone, so the snapshot has to be taken before a renumbering for
 * the change to show that move. A league user's row comes back unnumbered, with both values at 0.
 */
#include "network/messages/leaderboard/leaderboard_entry_response.h"

#include <limits>

#include "common/logging/logger.h"
#include "network/messages/hand_written_desc.h"
#include "platform/errors/errors.h"

namespace Message::Services::Leaderboard {

std::int32_t LeaderboardEntryResponse::PlacementChange() const noexcept {
    // Widening to 64 bits before subtracting avoids signed overflow: a place of 2147483647 against
    // a snapshot of -1 gives 2147483648, which is then clamped to 2147483647.
    const std::int64_t change = std::int64_t{placement_} - placement_snapshot_;
    if (change > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (change < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(change);
}

std::shared_ptr<LeaderboardEntryResponse> LeaderboardEntryResponse::LeagueGroupEntry(
    const std::optional<std::string>& id, const Teams& teams) {
    auto row = std::make_shared<LeaderboardEntryResponse>();
    row->Identifier = id;
    if (!teams) return row;

    std::shared_ptr<::Message::Services::Team::TeamResponse> team;
    for (const auto& candidate : *teams) {
        // Both ids are optionals, so an absent id matches the first team that has no id itself;
        // null teams are skipped.
        if (candidate && candidate->Identifier == id) {
            team = candidate;
            break;
        }
    }
    row->TeamName = team ? team->TeamName : std::nullopt;
    if (!row->TeamName || row->TeamName->empty()) {
        std::string listed;
        for (const auto& candidate : *teams) {
            if (!listed.empty()) listed += ", ";
            listed += !candidate ? "[null team]" : candidate->Identifier.value_or("[null id]");
        }
        common::logging::Logger::LogError("LeagueGroupEntry teamName is: " + row->TeamName.value_or("[null]") +
                                          "! Teams is " + listed + " (" + std::to_string(teams->size()) +
                                          " long), Team is " +
                                          (team && team->Identifier ? *team->Identifier : std::string("[null]")));
    }
    return row;
}

void LeaderboardEntryResponse::SetPlacements(const std::shared_ptr<const TopLeaderboardResponse>& leaderboard) {
    if (leaderboard) SetPlacements(leaderboard->TopEntries);
}

void LeaderboardEntryResponse::SetPlacements(const Entries& entries) {
    if (!entries) return;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const auto& row = (*entries)[i];
        if (!row) throw platform::errors::MakeArgumentNullError("entries[" + std::to_string(i) + "]");
        // The last index to pass is 2147483646, whose place 2147483647 still fits; rows beyond it
        // share that maximum.
        row->placement_ = i < std::size_t{std::numeric_limits<std::int32_t>::max()}
                              ? static_cast<std::int32_t>(i + 1)
                              : std::numeric_limits<std::int32_t>::max();
    }
}

const ::common::reflection::ClassDesc& LeaderboardEntryResponse::Desc() {
    return ::network::messages::HandWrittenDesc<LeaderboardEntryResponse,
                                                LeaderboardEntryResponseBase>(
        "LeaderboardEntryResponse");
}

}  // namespace Message::Services::Leaderboard
