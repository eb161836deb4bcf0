#pragma once
// The salary part of PlayerUtils: the salary formula, the choice of a squad's
// best players with the average and match-making skills built on it, shirt
// numbers, the bonus skills of claimed special abilities, trait look-ups and
// whether a scouted player version may be picked. The services price with the
// same formulas, so defined results stay exactly as defined.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/reflection/type_info.h"
#include "network/config/league/league_document.h"
#include "network/config/match/match_maker_document.h"
#include "network/config/player/contract.h"
#include "network/config/player/generation.h"
#include "network/config/player/player_document.h"
#include "network/config/player/special_abilities.h"
#include "network/config/team/team_document.h"
#include "network/core/enums/player.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/scouting.h"
#include "network/messages/player/skill.h"
#include "network/messages/player/ability_slot_data.h"
#include "platform/time/date_time.h"

namespace network::rules::PlayerUtils {

using PlayerArray = ::common::reflection::Array<std::shared_ptr<::Message::Services::Player::PlayerResponse>>;
using AbilityArray = ::common::reflection::Array<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>;

// ---- salaries ----

// SalaryBase + SalaryCoefficient ^ skill.
double BaseSalary(const ::Config::PlayerConfig& config, double skill);
// base * potentialMult * ageMult * positionMultiplier * salaryMult, in that
// order; a salaryMult of exactly -1 asks for SalaryMultiplier.
double ModifiedSalary(const ::Config::PlayerConfig& config, double baseSalary, double potentialMult, double ageMult,
                      double positionMultiplier, double salaryMult);
double ModifiedSalary(const ::Config::PlayerConfig& config, double skill, double potential, std::int32_t age,
                      ::Enum::Services::Player::PlayingPosition playingPosition, double salaryMult);
// Min + (Max - Min) / (SkillRange.Max - PotentialScalingStart) *
// max(potential - max(PotentialScalingStart, current), 0).
double PotentialMultiplier(const ::Config::PlayerConfig& config, double current, double potential);
// The sine-and-linear curve at the age clamped to ClampX, never above 1.
double AgeMultiplier(const ::Config::SineAndLinearFunction& ageMultiplierFunction, std::int32_t age);
// The first configured multiplier of the position, else 1.
double PositionMultiplier(const ::Config::PlayerConfig& config, ::Enum::Services::Player::PlayingPosition position);
double SalaryFromCurrentSkill(const ::Config::PlayerConfig& config, double currentSkill, double ageMult,
                              double positionMultiplier, double salaryMult);
double SalaryFromCurrentAndPotentialSkill(const ::Config::PlayerConfig& config, double currentSkill,
                                          double potentialSkill, double ageMult, double positionMultiplier,
                                          double salaryMult);
// The base salary at the league's BaseTeamSkill (CashExchangeTeamSkill) times
// SalaryMultiplier; 0 for an absent or unknown league.
double BaseSalaryFromLeague(const ::Config::PlayerConfig& config,
                            const std::shared_ptr<const ::Config::LeagueValues>& league);
double BaseSalaryFromLeague(const ::Config::LeagueConfig& leagueConfig, const ::Config::PlayerConfig& config,
                            const std::optional<std::string>& leagueId);
double CashExchangeSalaryFromLeague(const ::Config::PlayerConfig& config,
                                    const std::shared_ptr<const ::Config::LeagueValues>& league);
double CashExchangeSalaryFromLeague(const ::Config::LeagueConfig& leagueConfig, const ::Config::PlayerConfig& config,
                                    const std::optional<std::string>& leagueId);
// Halves to even, at least 1; above the 32-bit range 2147483647, and a
// not-a-number counts as 0 (so 1).
std::int32_t RoundedSalary(double salary);

// ---- best players and skill averages ----

// The nPlayers best by selector (equal values keep their order) when there
// are more players than that, with count nPlayers; otherwise a copy in the
// same order with count = the number of players. Absent input gives an
// absent result and count 0; a negative nPlayers an empty one and count 0.
template <class T, class Selector>
std::shared_ptr<std::vector<T>> BestPlayers(const std::shared_ptr<std::vector<T>>& players, std::int32_t nPlayers,
                                            std::int32_t& count, Selector skillSelector) {
    count = 0;
    if (!players) return nullptr;
    const auto size = static_cast<std::int64_t>(players->size());
    if (size == 0 || nPlayers >= size) {
        count = static_cast<std::int32_t>(size);
        return std::make_shared<std::vector<T>>(*players);
    }
    if (nPlayers < 0) return std::make_shared<std::vector<T>>();
    std::vector<std::pair<double, std::size_t>> ranked;
    ranked.reserve(players->size());
    for (std::size_t i = 0; i < players->size(); ++i) ranked.emplace_back(skillSelector((*players)[i]), i);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    auto best = std::make_shared<std::vector<T>>();
    best->reserve(static_cast<std::size_t>(nPlayers));
    for (std::int32_t i = 0; i < nPlayers; ++i) best->push_back((*players)[ranked[static_cast<std::size_t>(i)].second]);
    count = nPlayers;
    return best;
}

// BestPlayers with TeamConfig.AverageSkill.BestPlayers (read as a 32-bit
// signed count) and with MatchMakerConfig.Challenge.MatchMakingSkill.BestPlayerCount.
std::int32_t BestTeamAveragePlayerCount(const ::Config::TeamConfig& teamConfig);
std::int32_t BestMatchMakingPlayerCount(const ::Config::MatchMakerConfig& matchMakerConfig);
template <class T, class Selector>
std::shared_ptr<std::vector<T>> BestTeamAveragePlayers(const std::shared_ptr<std::vector<T>>& players,
                                                       const ::Config::TeamConfig& teamConfig, std::int32_t& count,
                                                       Selector skillSelector) {
    return BestPlayers(players, BestTeamAveragePlayerCount(teamConfig), count, std::move(skillSelector));
}
template <class T, class Selector>
std::shared_ptr<std::vector<T>> BestMatchMakingPlayers(const std::shared_ptr<std::vector<T>>& players,
                                                       const ::Config::MatchMakerConfig& matchMakerConfig,
                                                       std::int32_t& count, Selector skillSelector) {
    return BestPlayers(players, BestMatchMakingPlayerCount(matchMakerConfig), count, std::move(skillSelector));
}

// The mean role average; 0 for an absent or empty squad.
double WeightedAverageSkill(const PlayerArray& players, const ::Config::PlayerConfig& playerConfig);
// WeightedAverageSkill of the team-average best players by role average.
double TeamAverageSkill(const PlayerArray& players, const ::Config::TeamConfig& teamConfig,
                        const ::Config::PlayerConfig& playerConfig);
// The same, choosing by the role average's whole part.
double AverageAchievedSkill(const PlayerArray& players, const ::Config::TeamConfig& teamConfig,
                            const ::Config::PlayerConfig& playerConfig);
double MatchMakingSkillWithoutHandicap(const PlayerArray& players, const ::Config::MatchMakerConfig& matchMakerConfig,
                                       const ::Config::PlayerConfig& playerConfig);
// The best BestPlayerCount players, injured ones weighed by
// MatchMakingSkillPlayerMultiplier and the missing weight filled by healthy,
// then injured players. No players (or no weight) gives 0.
double MatchMakingSkillWithHandicap(const PlayerArray& players, const ::Config::MatchMakerConfig& matchMakerConfig,
                                    const ::Config::PlayerConfig& playerConfig);

// ---- shirt numbers ----

// JerseyNumberHighest down to 1, less each given player's number once.
std::vector<std::int32_t> GetAvailableJerseyNumbers(const ::Config::TeamConfig& teamConfig);
template <class T, class GetNumber>
std::vector<std::int32_t> GetAvailableJerseyNumbers(const ::Config::TeamConfig& teamConfig,
                                                    const std::shared_ptr<std::vector<T>>& players,
                                                    GetNumber getJerseyNumber) {
    auto numbers = GetAvailableJerseyNumbers(teamConfig);
    if (!players) return numbers;
    for (const auto& player : *players) {
        const std::int32_t taken = getJerseyNumber(player);
        const auto found = std::find(numbers.begin(), numbers.end(), taken);
        if (found != numbers.end()) numbers.erase(found);
    }
    return numbers;
}
std::vector<std::int32_t> GetAvailableJerseyNumbers(const ::Config::TeamConfig& teamConfig,
                                                    const PlayerArray& players);
// Takes the smallest free number out of the list (1 only for a GOALKEEPER);
// 0 when nothing fits.
std::int32_t PickJerseyNumber(std::vector<std::int32_t>& jerseyNumbers,
                              ::Enum::Services::Player::PlayingPosition position);
std::int32_t PickJerseyNumber(const ::Config::TeamConfig& teamConfig, ::Enum::Services::Player::PlayingPosition position);
std::int32_t PickJerseyNumber(const ::Config::TeamConfig& teamConfig, const PlayerArray& players,
                              ::Enum::Services::Player::PlayingPosition position);
template <class T, class GetNumber>
std::int32_t PickJerseyNumber(const ::Config::TeamConfig& teamConfig, const std::shared_ptr<std::vector<T>>& players,
                              GetNumber getJerseyNumber, ::Enum::Services::Player::PlayingPosition position) {
    auto numbers = GetAvailableJerseyNumbers(teamConfig, players, std::move(getJerseyNumber));
    return PickJerseyNumber(numbers, position);
}

// ---- special abilities and traits ----

bool CanUpgrade(::Enum::Services::Player::SpecialAbilityType type);
// The claimed abilities of the type, in order; absent for an absent input.
AbilityArray GetAbilitiesWithType(const AbilityArray& abilities, ::Enum::Services::Player::SpecialAbilityType type);
using BonusSkillAbility = std::pair<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>,
                                    std::shared_ptr<::Config::SkillBonusSpecialAbility>>;
// Each claimed SKILL_BONUS ability with its definition (none when missing).
std::vector<BonusSkillAbility> GetBonusSkillAbilities(const AbilityArray& abilities,
                                                      const ::Config::PlayerConfig& playerConfig);
// One skill per bonus-skill ability: the definition's skill, valued at the
// BonusSkillPoints of its claimed level. A missing definition raises
// KeyNotFoundError, a level without an entry ArgumentOutOfRangeError.
::common::reflection::Array<std::shared_ptr<::Message::Services::Player::Skill>> GetBonusSkills(
    const AbilityArray& abilities, const ::Config::PlayerConfig& playerConfig);
// None past either end (and for a negative index).
std::shared_ptr<::Config::TraitTypeLevels> GetPlayerTraitAllLevels(const ::Config::PlayerConfig& playerConfig,
                                                                   ::Enum::Services::Player::PlayerTraitType traitType);
std::shared_ptr<::Config::Trait> GetPlayerTraitLevel(const ::Config::PlayerConfig& playerConfig,
                                                     ::Enum::Services::Player::PlayerTraitType traitType,
                                                     std::int32_t level);

// ---- scouting ----

// StartTime before now, and a skill at most maxSkill (widened to double).
bool IsSelectable(const ::Message::Services::Player::ScoutablePlayerVersion& version, ::platform::time::DateTime now,
                  float maxSkill);

}  // namespace network::rules::PlayerUtils
