#pragma once
// Live teams set up by hand for the live match screens' tests: sixteen
// players (the first eleven in the 4-4-2's slots, five on the bench) with
// the protocol's player ids (1 to 16 unless told otherwise), all seven
// tactics and the formation, a jersey of one colour, and the screen's
// tactics record built from a manager-level track in which every value is
// unlocked at level 1.

#include <cstdint>
#include <memory>
#include <string>

#include "client_data/team/containers/team_tactics_data_container.h"
#include "live_match/team/live_team.h"
#include "network/core/enums/team.h"

namespace test_kit::game {

struct LiveTeamValues {
    // The selected values; the unlocked ones are every value of each tactic.
    std::uint32_t mentality = 2;
    std::uint32_t others = 1;
    std::string primaryColor = "CC2222";
    // The protocol number of the first of the sixteen players: another side
    // starts at 17 so that its players have ids of their own.
    int firstPlayer = 1;
};

// The tactics record of `values` (the seven tactics and a 4-4-2 of 4-3-3 and 4-4-2).
std::shared_ptr<::Message::Services::Team::TacticsData> LiveTactics(const LiveTeamValues& values = {});
// The screen's record of `tactics`.
::client_data::team::containers::TeamTacticsDataContainer LiveTacticsRecord(
    const std::shared_ptr<const ::Message::Services::Team::TacticsData>& tactics);
// The set-up of a team `guid` with `values`.
::live_match::team::LiveTeam::SetupArgs LiveTeamArgs(const std::string& guid, const LiveTeamValues& values = {});

}  // namespace test_kit::game
