/*
 * Turns one side of a raw match report into the team part of a statistics record. The team's
 * Create() copies flags and records, keeps the players who were on the field, has
 * StatPlayerExtensions::Create() convert them, and passes the result to SetPlayers() for sums and
 * averages. The players must be converted first, since the averages read their energy, records and
 * skill. An empty selection ends the work and the half-built team is dropped.
 */
#include "network/message_rules/match_statistics/stat_team_extensions.h"

#include <vector>

#include "common/extensions/copy_extensions.h"
#include "common/logging/logger.h"

namespace Message::Services::MatchStatistics {

namespace {

using ::common::logging::Logger;
using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Player::FormationSlot;
using Players = ::common::reflection::Array<std::shared_ptr<StatPlayer>>;

// One entry off the bench is enough, whatever its time, and slot NONE counts as off the bench.
// Missing records or slot times mean the player did not play.
bool TookTheField(const ::Message::Services::Match::MatchReportPlayer& player) {
    if (!player.Records || !player.Records->FormationSlotTimes) return false;
    for (const auto& entry : *player.Records->FormationSlotTimes) {
        if (entry && entry->Slot != FormationSlot::BENCH) return true;
    }
    return false;
}

// The averaging; false for no players.
bool SetPlayers(StatTeam& team, Players players) {
    team.Players = std::move(players);
    // Counted from the member, as the parameter has been moved from. Zero must be caught here,
    // before the division below.
    team.NOPlayers = static_cast<std::uint32_t>(team.Players->size());
    if (team.NOPlayers == 0) {
        Logger::LogWarning("StatTeam.SetPlayers received no players");
        return false;
    }
    team.SkillAvg = 0;
    team.RatingAvg = 0;
    team.EnergyUsedSum = 0;
    team.EnergyStartAvg = 0;
    team.SkillsAvg = std::make_shared<StatPlayerSkills>();
    for (const auto& player : *team.Players) {
        team.EnergyUsedSum += player->EnergyUsed;
        team.EnergyStartAvg += player->EnergyStart;
        // A player without records adds 0 to the rating but still counts in the divisor.
        team.RatingAvg += player->Records ? player->Records->RatingAvg() : 0.0;
        team.SkillAvg += player->SkillAvg;
    }
    // The reciprocal in single precision, as the services average.
    const double reciprocal = static_cast<double>(1.0f / static_cast<float>(team.NOPlayers));
    team.EnergyStartAvg *= reciprocal;
    team.RatingAvg *= reciprocal;
    team.SkillAvg *= reciprocal;
    // Needs a second pass, because the team average is final only after the scaling above.
    for (const auto& player : *team.Players) player->SkillAvgDiff = player->SkillAvg - team.SkillAvg;
    return true;
}

}  // namespace

std::shared_ptr<StatTeam> StatTeamExtensions::Create(const PlayerDocument& config,
                                                     const ::Message::Services::Match::RawMatchReportTeam& team,
                                                     bool isHome) {
    auto stat = std::make_shared<StatTeam>();
    stat->RealTeam = std::make_shared<RealTeamData>();
    stat->RealTeam->Identifier = team.Identifier;
    stat->Outcome = team.Outcome;
    // An outcome other than these three leaves all three counts at 0.
    stat->Victory = team.Outcome == MatchOutcome::WIN ? 1 : 0;
    stat->Loss = team.Outcome == MatchOutcome::LOSS ? 1 : 0;
    stat->Tie = team.Outcome == MatchOutcome::TIE ? 1 : 0;
    stat->IsHome = isHome;
    stat->Home = isHome ? 1 : 0;
    stat->Away = isHome ? 0 : 1;
    stat->Records = ::common::extensions::ReflectInto<StatTeamRecords>(team.Records);

    auto players = std::make_shared<std::vector<std::shared_ptr<StatPlayer>>>();
    if (team.Players) {
        for (const auto& player : *team.Players) {
            if (player && TookTheField(*player)) players->push_back(StatPlayerExtensions::Create(config, *player));
        }
    }
    if (!SetPlayers(*stat, std::move(players))) return nullptr;
    return stat;
}

std::shared_ptr<StatPlayer> StatPlayerExtensions::Create(const PlayerDocument&,
                                                         const ::Message::Services::Match::MatchReportPlayer& player) {
    auto stat = std::make_shared<StatPlayer>();
    if (player.Identifier && !player.Identifier->empty()) {
        stat->RealPlayer = std::make_shared<RealPlayerData>();
        stat->RealPlayer->Identifier = player.Identifier;
    }
    // The report holds the change in energy, so a loss of 0.25 arrives as -0.25 and is stored as
    // 0.25 used.
    stat->EnergyUsed = -player.EnergyDifference;
    stat->Records = ::common::extensions::ReflectInto<StatPlayerRecords>(player.Records);

    const std::string name = stat->RealPlayer ? stat->RealPlayer->Identifier.value_or("") : std::string();
    std::shared_ptr<::Message::Services::Player::FormationSlotTime> main;
    if (stat->Records && stat->Records->FormationSlotTimes) {
        for (const auto& entry : *stat->Records->FormationSlotTimes) {
            // The strict comparison keeps the earlier of two equal times. Bench entries compete
            // too, so 60 on the bench beats 30 elsewhere.
            if (entry && (!main || entry->Time > main->Time)) main = entry;
        }
    }
    if (!main) {
        Logger::LogWarning("Player {0} has no formation slot time", name);
        return stat;
    }
    stat->MainFormationSlot = main->Slot;
    if (main->Time < 0.5) Logger::LogWarning("Player {0} has low formation slot time {1}", name, main->Time);
    return stat;
}

}  // namespace Message::Services::MatchStatistics
