#pragma once
// What a match engine plays with: both teams as plain values, the match's
// timing and its seed. MakeEngineTeam turns a team as the local service's
// world holds it (team record, player records, the selected match cards)
// into one, rating every player in every position by the shared line-up
// rule, so the engine itself needs neither the store nor the documents.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "network/config/player/player_document.h"
#include "network/config/simulator/simulator_document.h"
#include "network/config/team/team_document.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"
#include "network/messages/match/match_record_parts.h"
#include "network/messages/match/match_response.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team_response.h"
#include "platform/time/date_time.h"

namespace tools::local_service::match {

using FormationSlot = ::Enum::Services::Player::FormationSlot;
using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
using TacticsType = ::Enum::Services::Team::TacticsType;
using TeamFormation = ::Enum::Services::Team::TeamFormation;

// SidedPlayingPosition runs from DEFAULT 0 to GOALKEEPER 14.
inline constexpr std::size_t kSidedPositions = 15;
// Energy 0, 0.1, ..., 1.
inline constexpr std::size_t kEnergySteps = 11;
// A raw report holds 11 to 16 players, so a team brings at most five substitutes.
inline constexpr std::size_t kMaxBench = 5;

struct EnginePlayer {
    std::string id;
    std::string name;
    FormationSlot slot = FormationSlot::NONE;  // a field slot, BENCH or NONE
    double energy = 1;                         // 0 to 1
    double morale = 1;                         // 0 to 1
    bool injured = false;
    // The rating in each sided position, wrong foot and comfort included.
    std::array<double, kSidedPositions> skillByPosition{};
};

// A match card the team selected for the match.
struct EngineCard {
    std::string id;
    double durationMinutes = 0;                // match minutes; 0 lasts to the end
    double energyBoost = 0;                    // added once, 0 to 1 scale
    double moraleBoost = 0;                    // added once
    double skillBoost = 0;                     // skill points while it lasts
    std::vector<FormationSlot> affectedSlots;  // empty: every field slot
};

struct EngineTeam {
    std::string id;
    std::string name;
    TeamFormation formation = TeamFormation::FORMATION_442;
    // Every tactic but TEAM_FORMATION, in type order.
    std::vector<std::pair<TacticsType, std::uint32_t>> tactics;
    // Starting eleven and bench, in input order.
    std::vector<EnginePlayer> players;
    std::vector<EngineCard> cards;
    // The team skill modifiers of the match start, multiplied.
    double boost = 1;
    // The shared energy multiplier of the line-up rule at energy 0, 0.1, ..., 1.
    std::array<double, kEnergySteps> energyEffect{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // The line-up rule's factor for an injured player.
    double injuredFactor = 1;
};

struct MatchSetup {
    std::string matchId;
    std::uint32_t worldSeed = 0;
    platform::time::DateTime startTime;
    // The record's real length of the match, added time included.
    double realMinutes = 6;
    bool allowPause = false;
    // Player changes each team may make.
    std::size_t maxSubstitutions = kMaxBench;
    EngineTeam home;
    EngineTeam away;
};

// The documents the line-up rule reads.
struct SkillDocuments {
    std::shared_ptr<const ::Config::PlayerConfig> player;
    std::shared_ptr<const ::Config::TeamConfig> team;
    std::shared_ptr<const ::Config::SimulatorConfig> simulator;
};

// The team's TEAM_FORMATION tactic; FORMATION_442 when it has none.
TeamFormation FormationOf(const ::Message::Services::Team::TeamResponse& team);

// The team with its players in field slots and up to kMaxBench of its bench
// (in the order given), the selected cards and the product of `boosts`.
// Players in no slot are left out. std::invalid_argument when fewer than
// eleven players stand in field slots.
EngineTeam MakeEngineTeam(
    const ::Message::Services::Team::TeamResponse& team,
    const std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>>& players,
    const std::vector<std::shared_ptr<::Message::Services::Match::SelectedMatchCard>>& cards,
    const std::vector<double>& boosts, const SkillDocuments& documents);

// The setup of the match record: its id, start, real length (DurationMinutes,
// or the time from its start to its end when that is 0) and whether it
// allows pauses, seeded by the world's seed.
MatchSetup MakeMatchSetup(const ::Message::Services::Match::MatchResponse& record,
                          std::uint32_t worldSeed, EngineTeam home, EngineTeam away);

}  // namespace tools::local_service::match
