#pragma once
// Building a team's part of a statistics record from its raw match report:
// the team's flags and records, its players who took the field, and their
// averages. The player document is taken, as the callers hand it on, and not
// read.

#include <memory>

#include "common/swizzle/swizzle.h"
#include "network/config/player/player_document.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/match_statistics/stat_team.h"

namespace Message::Services::MatchStatistics {

using PlayerDocument = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;

namespace StatTeamExtensions {
// A new team part: the report's identifier, outcome (with its 0/1 counts),
// home flag and records (copied member by member, sharing the report's
// lists), and a StatPlayer for each player with a slot entry off the bench,
// averaged. None, with the warning "StatTeam.SetPlayers received no
// players", when no player took the field.
std::shared_ptr<StatTeam> Create(const PlayerDocument& config, const ::Message::Services::Match::RawMatchReportTeam& team,
                                 bool isHome);
}  // namespace StatTeamExtensions

namespace StatPlayerExtensions {
// A new player part: the identifier as RealPlayer (none when empty), the
// energy used, the records copied member by member, and the slot of the
// longest slot time (the first of equal ones) with its warnings: "Player {0}
// has low formation slot time {1}" below 0.5, "Player {0} has no formation
// slot time" without entries (absent Records included: Records stays absent
// and the slot NONE).
std::shared_ptr<StatPlayer> Create(const PlayerDocument& config, const ::Message::Services::Match::MatchReportPlayer& player);
}  // namespace StatPlayerExtensions

}  // namespace Message::Services::MatchStatistics
