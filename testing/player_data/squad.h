#pragma once
// Squads as the team-figure tests script them: one line per player (slot,
// energy, morale, role skill, injury, academy contract), the documents the
// figures read (the value records' player document with a regeneration of
// one energy a day, an identity energy curve, the preparation weights), and
// the service answers of a team with its squad and of a club with its
// trainings.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/platform/client.h"
#include "network/config/platform/client_document.h"
#include "network/config/player/player_document.h"
#include "network/config/player/resources.h"
#include "network/config/simulator/simulator_document.h"
#include "network/config/simulator/simulator_player.h"
#include "network/config/values/curves.h"
#include "network/core/enums/match.h"
#include "network/core/enums/player.h"
#include "network/core/time/server_time.h"
#include "network/core/enums/inventory_item.h"
#include "network/messages/club/facilities.h"
#include "network/messages/player/contracts.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team.h"
#include "network/messages/team/team_response.h"
#include "network/rules/positions/player_utils.h"
#include "platform/time/time_span.h"
#include "testing/http/service_double.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_fixture.h"
#include "testing/player_data/service_texts.h"
#include "testing/rules/rule_fixtures.h"

namespace test_kit::player_data {

using FormationSlot = ::Enum::Services::Player::FormationSlot;
// A field slot of the line-up.
inline constexpr FormationSlot FIELD = static_cast<FormationSlot>(102);

// The first `count` field slots whose playing position is `position`, ascending.
std::vector<FormationSlot> SlotsAt(::Enum::Services::Player::PlayingPosition position, std::size_t count);

struct Member {
    FormationSlot slot = FIELD;
    double energy = 1;
    double morale = 1;
    // The average of his main position (CENTER_FORWARD) under SquadPlayerConfig.
    double skill = 50;
    // Injured, the injury ending this long after now on the server clock.
    std::optional<platform::time::TimeSpan> injuryLeft{};
    bool academy = false;
    // Anything else the test sets on the record.
    std::function<void(::Message::Services::Player::PlayerResponse&)> shape = {};
};

// The value records' document (one-skill profiles, skill tiers at 80, 60
// and 0) with a regeneration of one energy a day.
std::shared_ptr<::Config::PlayerConfig> SquadPlayerConfig();

// Effective energy equal to energy.
std::shared_ptr<const ::Config::SimulatorConfig> IdentityEnergySimulator();

// The preparation weights of the client configuration.
struct PreparationShares {
    double energy = 0.25;
    double morale = 0.125;
    double freeTraining = 0.0625;
    double extraTraining = 0.03125;
    double injury = 0.5;
};
std::shared_ptr<::Config::ClientConfigResponse> ClientWithPreparation(const PreparationShares& shares = {});

// Player `id` of team `owner` as `member` says, stamped now on the server clock.
std::shared_ptr<::Message::Services::Player::PlayerResponse> MemberRecord(const std::string& id,
                                                                               const std::string& owner,
                                                                               const Member& member);

// Serves team `team` (a bot with `bot`, its stored streak `streak`, then
// whatever `shape` sets) and its squad: the owner's list and the one-call
// read of its players, "<team>-p<i>".
void ServeSquad(http::ServiceDouble& service, const std::string& team, const std::vector<Member>& members,
                       bool bot = false, const std::vector<::Enum::Services::Match::MatchOutcome>& streak = {},
                       const std::function<void(::Message::Services::Team::TeamResponse&)>& shape = {});

// Serves the club of team `id`, its training history holding one session of
// each of `targets`, now on the server clock; without `withTraining` the club
// has no training facility.
void ServeClubWithTrainings(http::ServiceDouble& service, const std::string& id,
                                   const std::vector<::Enum::Services::InventoryItem::TrainingCardTargetType>& targets,
                                   bool withTraining = true);

}  // namespace test_kit::player_data
