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
inline std::vector<FormationSlot> SlotsAt(::Enum::Services::Player::PlayingPosition position, std::size_t count) {
    std::vector<FormationSlot> slots;
    for (std::int32_t v = 0; v < 256 && slots.size() < count; ++v) {
        const auto slot = static_cast<FormationSlot>(v);
        if (network::rules::PlayerUtils::ToPlayingPosition(slot) == position) slots.push_back(slot);
    }
    return slots;
}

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
inline std::shared_ptr<::Config::PlayerConfig> SquadPlayerConfig() {
    auto config = ContainerPlayerConfig();
    if (!config->Resources) config->Resources = std::make_shared<::Config::ResourceValues>();
    config->Resources->EnergyRegenPerDay = 1;
    return config;
}

// Effective energy equal to energy.
inline std::shared_ptr<const ::Config::SimulatorConfig> IdentityEnergySimulator() {
    auto simulator = std::make_shared<::Config::SimulatorConfig>();
    simulator->Player = std::make_shared<::Config::SimulatorPlayer>();
    auto curve = std::make_shared<::Config::ConfigSegmentedLinear>();
    auto segment = std::make_shared<::Config::ConfigLinearSegment>();
    segment->DeltaX = 1;
    segment->DeltaY = 1;
    curve->Segments = std::make_shared<std::vector<std::shared_ptr<::Config::ConfigLinearSegment>>>(1, segment);
    simulator->Player->EnergyEffect = curve;
    return simulator;
}

// The preparation weights of the client configuration.
struct PreparationShares {
    double energy = 0.25;
    double morale = 0.125;
    double freeTraining = 0.0625;
    double extraTraining = 0.03125;
    double injury = 0.5;
};
inline std::shared_ptr<::Config::ClientConfigResponse> ClientWithPreparation(const PreparationShares& shares = {}) {
    auto client = std::make_shared<::Config::ClientConfigResponse>();
    client->Preparation = std::make_shared<::Config::ClientPreparationValues>();
    client->Preparation->EnergyPercent = shares.energy;
    client->Preparation->MoralePercent = shares.morale;
    client->Preparation->FreeTrainingPercent = shares.freeTraining;
    client->Preparation->ExtraTrainingPercent = shares.extraTraining;
    client->Preparation->InjuryPercent = shares.injury;
    return client;
}

// Player `id` of team `owner` as `member` says, stamped now on the server clock.
inline std::shared_ptr<::Message::Services::Player::PlayerResponse> MemberRecord(const std::string& id,
                                                                               const std::string& owner,
                                                                               const Member& member) {
    namespace P = ::Message::Services::Player;
    auto player = Player(id, owner, "John", "Smith");
    player->Timestamp = network::core::time::ServerTime::UtcNow();
    player->FormationSlot = member.slot;
    player->Energy = member.energy;
    player->Morale = member.morale;
    const auto position = ::Enum::Services::Player::PlayingPosition::CENTER_FORWARD;
    player->MainPlayingPosition = position;
    player->Skills = rules::Skills({{rules::ProfileSkill(position), member.skill}});
    if (member.injuryLeft) {
        auto injury = std::make_shared<P::StatusEffectData>();
        injury->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
        injury->EndTime = network::core::time::ServerTime::UtcNow() + *member.injuryLeft;
        player->StatusEffects = std::make_shared<std::vector<std::shared_ptr<P::StatusEffectData>>>(1, injury);
    }
    if (member.academy) {
        player->Contract = std::make_shared<P::PlayerContract>();
        player->Contract->ContractType = ::Enum::Services::Player::PlayerContractType::JUNIOR;
    }
    if (member.shape) member.shape(*player);
    return player;
}

// Serves team `team` (a bot with `bot`, its stored streak `streak`, then
// whatever `shape` sets) and its squad: the owner's list and the one-call
// read of its players, "<team>-p<i>".
inline void ServeSquad(http::ServiceDouble& service, const std::string& team, const std::vector<Member>& members,
                       bool bot = false, const std::vector<::Enum::Services::Match::MatchOutcome>& streak = {},
                       const std::function<void(::Message::Services::Team::TeamResponse&)>& shape = {}) {
    std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>> players;
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < members.size(); ++i) {
        ids.push_back(team + "-p" + std::to_string(i));
        players.push_back(MemberRecord(ids.back(), team, members[i]));
    }
    service.Route(GetPlayerByOwnerPath(team), Answer(players));
    if (!ids.empty()) service.Route(GetPlayerPath(ids), Answer(players));
    auto record = Team(team, "Team " + team);
    record->Timestamp = network::core::time::ServerTime::UtcNow();
    if (bot) record->Bot = std::make_shared<::Message::Services::Team::BotTeamData>();
    record->MatchStreak = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Team::TeamMatchSummary>>>();
    for (const auto outcome : streak) {
        auto match = std::make_shared<::Message::Services::Team::TeamMatchSummary>();
        match->Outcome = outcome;
        record->MatchStreak->push_back(std::move(match));
    }
    if (shape) shape(*record);
    service.Route(GetTeamPath({team}), Answer(std::vector{record}));
}

// Serves the club of team `id`, its training history holding one session of
// each of `targets`, now on the server clock; without `withTraining` the club
// has no training facility.
inline void ServeClubWithTrainings(http::ServiceDouble& service, const std::string& id,
                                   const std::vector<::Enum::Services::InventoryItem::TrainingCardTargetType>& targets,
                                   bool withTraining = true) {
    namespace C = ::Message::Services::Club;
    auto club = Club(id, {}, network::core::time::ServerTime::UtcNow());
    if (!withTraining) club->TrainingFacility = nullptr;
    if (club->TrainingFacility) {
        club->TrainingFacility->TrainingHistory = std::make_shared<std::vector<std::shared_ptr<C::TrainingSessionSnapshot>>>();
        for (const auto target : targets) {
            auto session = std::make_shared<C::TrainingSessionSnapshot>();
            session->Timestamp = network::core::time::ServerTime::UtcNow();
            session->TargetType = target;
            club->TrainingFacility->TrainingHistory->push_back(std::move(session));
        }
    }
    service.Route(GetClubPath({id}), Answer(std::vector{club}));
}

}  // namespace test_kit::player_data
