/*
 * Computes salaries, squad skill ratings, free shirt numbers, bonus skills and trait look-ups from
 * configuration and player data, keeping no state of its own between calls. Salary paths start at
 * BaseSalary and meet in the ModifiedSalary overload that multiplies ready factors; rounding is a
 * separate step left to the caller. The plain skill averages let the header's templates choose the
 * best players and then pass them to WeightedAverageSkill, while the handicap variant ranks and
 * weighs players itself. Shirt numbers rest on a descending list that the pick functions read from
 * its end.
 */
#include "network/rules/salary/player_utils.h"

#include <cmath>
#include <limits>

#include "common/logging/logger.h"
#include "network/config/league/league_extensions.h"
#include "network/config/match/match_maker.h"
#include "network/config/match/match_sections.h"
#include "network/config/player/resources.h"
#include "network/config/player/skills.h"
#include "network/config/team/team.h"
#include "network/config/values/curves.h"
#include "network/messages/player/ability_kinds.h"
#include "network/rules/skill/player_response_extensions.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"
#include "platform/text/format.h"
#include "platform/text/number_text.h"

namespace network::rules::PlayerUtils {

namespace {

using ::Enum::Services::Player::PlayerStatusEffect;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SpecialAbilityType;
using ::Message::Services::Player::PlayerResponse;
using common::logging::Logger;

// Tolerance for sums of fractional weights: a gap smaller than this counts as filled, so a
// rounding remainder does not draw in another player.
constexpr double kWeightLimit = 0.0001;

using platform::errors::Need;

// The result refers into config, so it must not outlive the configuration's Salary object.
const ::Config::SalaryValues& Salary(const ::Config::PlayerConfig& config) { return Need(config.Salary, "Salary"); }

// Ranking and averaging both take their rating from here, so the choice of players and the mean
// rest on the same measure.
double RoleAverage(const std::shared_ptr<PlayerResponse>& player, const ::Config::PlayerConfig& config) {
    return ::Message::Services::Player::PlayerResponseExtensions::CurrentRoleAverageSkill(Need(player, "player"),
                                                                                           config);
}

// Prices a whole league by one team skill. The three factors of 1 leave out potential, age and
// position, and -1 selects SalaryMultiplier: a base salary of 1000 with a multiplier of 1.2 gives
// 1200.
double LeagueSalary(const ::Config::PlayerConfig& config, const ::Config::LeagueValues* league, bool cashExchange) {
    // Returns before any salary setting is read, so a missing league gives 0 whatever the
    // configuration holds.
    if (!league) return 0;
    const double skill = cashExchange ? league->CashExchangeTeamSkill : league->BaseTeamSkill;
    return ModifiedSalary(config, BaseSalary(config, skill), 1, 1, 1, -1);
}

// The raw pointer owns nothing. Callers here read it at once, while leagueConfig still holds the
// league.
const ::Config::LeagueValues* FindLeague(const ::Config::LeagueConfig& leagueConfig,
                                         const std::optional<std::string>& leagueId) {
    return ::Config::LeagueExtensions::FindWithId(leagueConfig.Leagues, leagueId).get();
}

}  // namespace

// ---- salaries ----

double BaseSalary(const ::Config::PlayerConfig& config, double skill) {
    const auto& salary = Salary(config);
    // Growth is exponential in skill: with a base of 100 and a coefficient of 1.1, skill 2 gives
    // 100 + 1.21 = 101.21. At skill 0 the power is 1 for any coefficient.
    return salary.SalaryBase + std::pow(salary.SalaryCoefficient, skill);
}

double ModifiedSalary(const ::Config::PlayerConfig& config, double baseSalary, double potentialMult, double ageMult,
                      double positionMultiplier, double salaryMult) {
    // The marker is compared exactly, so any other value, 0 included, is used as given, and then
    // the configured multiplier is not read.
    const double multiplier = salaryMult == -1 ? Salary(config).SalaryMultiplier : salaryMult;
    // Floating-point products round after each step, so regrouping the factors could change the
    // last digits of a salary.
    return baseSalary * potentialMult * ageMult * positionMultiplier * multiplier;
}

// Derives all factors from raw player data. The first number here is a skill, while the overload
// it calls expects a finished base salary in that place; the integer age and the position type
// keep the two apart.
double ModifiedSalary(const ::Config::PlayerConfig& config, double skill, double potential, std::int32_t age,
                      PlayingPosition playingPosition, double salaryMult) {
    return ModifiedSalary(config, BaseSalary(config, skill), PotentialMultiplier(config, skill, potential),
                          AgeMultiplier(Need(Salary(config).AgeMultiplierFunction, "AgeMultiplierFunction"), age),
                          PositionMultiplier(config, playingPosition), salaryMult);
}

// Rewards just the growth that lies above both the current skill and PotentialScalingStart. With a
// range of 1 to 2, a start of 50, a top skill of 100, current 60 and potential 80, the result is 1
// + 1 / 50 * 20 = 1.4.
double PotentialMultiplier(const ::Config::PlayerConfig& config, double current, double potential) {
    const auto& salary = Salary(config);
    const auto& range = Need(salary.PotentialScalingRange, "PotentialScalingRange");
    const auto& skillRange =
        Need(Need(Need(config.Skills, "Skills").GeneratingSkill, "GeneratingSkill").SkillRange, "SkillRange");
    // The inner maximum with 0 keeps a potential below the current skill from pulling the result
    // under range.Min. SkillRange.Max and PotentialScalingStart must differ, as their difference
    // is the divisor.
    return range.Min + (range.Max - range.Min) / (skillRange.Max - salary.PotentialScalingStart) *
                           std::max(potential - std::max(salary.PotentialScalingStart, current), 0.0);
}

double AgeMultiplier(const ::Config::SineAndLinearFunction& f, std::int32_t age) {
    const auto& clampX = Need(f.ClampX, "ClampX");
    // Ages outside the range take the value at its nearer edge: with ClampX 18 to 35, age 40 is
    // priced as 35.
    const double x = std::min(std::max(static_cast<double>(age), clampX.Min), clampX.Max);
    // The linear part counts from ClampX.Min and is 0 there; the cosine part peaks at SineCenter.
    // A base of 0.8 plus an amplitude of 0.3 at the centre would give 1.1, which the cap brings to
    // 1, so age never raises a salary.
    return std::min(f.ConstantBase + f.SineAmplitude * std::cos((x - f.SineCenter) / f.SineLength) +
                        f.LinearCoefficient * (x - clampX.Min),
                    1.0);
}

double PositionMultiplier(const ::Config::PlayerConfig& config, PlayingPosition position) {
    const auto& multipliers = Salary(config).PlayingPositionSalaryMultipliers;
    if (multipliers) {
        for (const auto& entry : *multipliers) {
            // Null entries are skipped, and with two entries for a position the later one has no
            // effect. No list and no match both end at the neutral 1 below.
            if (entry && entry->PlayingPosition == position) return entry->Multiplier;
        }
    }
    return 1;
}

// Uses a plain 1 for potential instead of PotentialMultiplier, whose smallest value is the
// configured Min and need not be 1. The potential and skill ranges are therefore not read.
double SalaryFromCurrentSkill(const ::Config::PlayerConfig& config, double currentSkill, double ageMult,
                              double positionMultiplier, double salaryMult) {
    return ModifiedSalary(config, BaseSalary(config, currentSkill), 1, ageMult, positionMultiplier, salaryMult);
}

// Age and position arrive as finished factors, so a caller can price several skills without
// working them out again.
double SalaryFromCurrentAndPotentialSkill(const ::Config::PlayerConfig& config, double currentSkill,
                                          double potentialSkill, double ageMult, double positionMultiplier,
                                          double salaryMult) {
    return ModifiedSalary(config, BaseSalary(config, currentSkill), PotentialMultiplier(config, currentSkill, potentialSkill),
                          ageMult, positionMultiplier, salaryMult);
}

double BaseSalaryFromLeague(const ::Config::PlayerConfig& config,
                            const std::shared_ptr<const ::Config::LeagueValues>& league) {
    return LeagueSalary(config, league.get(), false);
}

// An identifier that finds no league reaches LeagueSalary as null and gives 0 instead of an error.
double BaseSalaryFromLeague(const ::Config::LeagueConfig& leagueConfig, const ::Config::PlayerConfig& config,
                            const std::optional<std::string>& leagueId) {
    return LeagueSalary(config, FindLeague(leagueConfig, leagueId), false);
}

// Differs from BaseSalaryFromLeague solely in the flag, which makes LeagueSalary read
// CashExchangeTeamSkill.
double CashExchangeSalaryFromLeague(const ::Config::PlayerConfig& config,
                                    const std::shared_ptr<const ::Config::LeagueValues>& league) {
    return LeagueSalary(config, league.get(), true);
}

double CashExchangeSalaryFromLeague(const ::Config::LeagueConfig& leagueConfig, const ::Config::PlayerConfig& config,
                                    const std::optional<std::string>& leagueId) {
    return LeagueSalary(config, FindLeague(leagueConfig, leagueId), true);
}

std::int32_t RoundedSalary(double salary) {
    // nearbyint follows the current rounding mode; under the default one 2.5 becomes 2 and 3.5
    // becomes 4.
    const double rounded = std::nearbyint(salary);
    std::int32_t value = 0;
    // Not-a-number fails both range comparisons below and would reach the cast, so it is caught
    // first.
    if (std::isnan(rounded)) {
        value = 0;
    } else if (rounded >= 2147483647.0) {
        value = std::numeric_limits<std::int32_t>::max();
    } else if (rounded <= -2147483648.0) {
        value = std::numeric_limits<std::int32_t>::min();
    } else {
        // Converting a double outside the integer's range is undefined, so only values strictly
        // between the two limits get here.
        value = static_cast<std::int32_t>(rounded);
    }
    // Lifts 0 and all negative results to 1: a salary of 0.4 rounds to 0 and is returned as 1.
    return std::max(value, 1);
}

// ---- best players and skill averages ----

std::int32_t BestTeamAveragePlayerCount(const ::Config::TeamConfig& teamConfig) {
    return static_cast<std::int32_t>(Need(teamConfig.AverageSkill, "AverageSkill").BestPlayers);
}

std::int32_t BestMatchMakingPlayerCount(const ::Config::MatchMakerConfig& matchMakerConfig) {
    return static_cast<std::int32_t>(
        Need(Need(matchMakerConfig.Challenge, "Challenge").MatchMakingSkill, "MatchMakingSkill").BestPlayerCount);
}

// Despite the name the players count equally: 60, 70 and 80 give 70. The early return also avoids
// dividing by a size of 0.
double WeightedAverageSkill(const PlayerArray& players, const ::Config::PlayerConfig& playerConfig) {
    if (!players || players->empty()) return 0;
    double sum = 0;
    for (const auto& player : *players) sum += RoleAverage(player, playerConfig);
    return sum / static_cast<double>(players->size());
}

double TeamAverageSkill(const PlayerArray& players, const ::Config::TeamConfig& teamConfig,
                        const ::Config::PlayerConfig& playerConfig) {
    // The template needs this output, but the average does not: it divides by the size of the
    // returned list, so a squad smaller than the configured count is averaged over its own size.
    std::int32_t count = 0;
    const auto best = BestTeamAveragePlayers(players, teamConfig, count,
                                             [&](const auto& player) { return RoleAverage(player, playerConfig); });
    return WeightedAverageSkill(best, playerConfig);
}

double AverageAchievedSkill(const PlayerArray& players, const ::Config::TeamConfig& teamConfig,
                            const ::Config::PlayerConfig& playerConfig) {
    std::int32_t count = 0;
    // The fraction is dropped for the choice but kept in the mean. With one place and players at
    // 70.2 and 70.9, both rank as 70, the first in the list wins and the result is 70.2, where
    // TeamAverageSkill gives 70.9.
    const auto best = BestTeamAveragePlayers(
        players, teamConfig, count, [&](const auto& player) { return std::trunc(RoleAverage(player, playerConfig)); });
    return WeightedAverageSkill(best, playerConfig);
}

// Injuries play no part here; an injured player is chosen and averaged like a healthy one.
double MatchMakingSkillWithoutHandicap(const PlayerArray& players, const ::Config::MatchMakerConfig& matchMakerConfig,
                                       const ::Config::PlayerConfig& playerConfig) {
    std::int32_t count = 0;
    const auto best = BestMatchMakingPlayers(players, matchMakerConfig, count,
                                             [&](const auto& player) { return RoleAverage(player, playerConfig); });
    return WeightedAverageSkill(best, playerConfig);
}

// Fills n places by weight instead of by head. With n = 2, an injury weight of 0.5 and ratings 80
// (injured), 70 and 60, the first two weigh 0.5 and 1, the healthy reserve fills the missing 0.5,
// and the result is (40 + 70 + 30) / 2 = 70.
double MatchMakingSkillWithHandicap(const PlayerArray& players, const ::Config::MatchMakerConfig& matchMakerConfig,
                                    const ::Config::PlayerConfig& playerConfig) {
    struct Rated {
        double rating;
        bool injured;
    };
    // Keeps the injury flag beside the rating, so that each player is rated once and the later
    // passes need no look-up.
    std::vector<Rated> rated;
    if (players) {
        for (const auto& player : *players) {
            rated.push_back({RoleAverage(player, playerConfig), player->HasStatusEffect(PlayerStatusEffect::INJURED)});
        }
    }
    // Best first; the stable sort keeps equal ratings in squad order, which settles who is among
    // the first n.
    std::stable_sort(rated.begin(), rated.end(), [](const Rated& a, const Rated& b) { return a.rating > b.rating; });

    const std::int64_t n =
        Need(Need(matchMakerConfig.Challenge, "Challenge").MatchMakingSkill, "MatchMakingSkill").BestPlayerCount;
    const auto size = static_cast<std::int64_t>(rated.size());
    // With no reserves beyond n there is nobody to fill a gap, so the result is a plain mean that
    // ignores injuries. Exactly n players take this path too, without the log entry.
    if (size <= n) {
        if (size < n) Logger::LogError("MatchMakingSkill received low amount of players: {0}", size);
        if (rated.empty()) return 0;
        double sum = 0;
        for (const auto& r : rated) sum += r.rating;
        return sum / static_cast<double>(size);
    }

    // An injured player among the first n counts with this share and leaves 1 - injuryWeight open,
    // so the setting is meant to lie between 0 and 1.
    const double injuryWeight = Need(Need(Need(playerConfig.StatusEffects, "StatusEffects").Injury, "Injury").Effect,
                                     "Effect")
                                    .MatchMakingSkillPlayerMultiplier;
    double weightSum = 0;
    double weightedSum = 0;
    // Reads weightSum by reference, so each call sees the weight still open after the latest add.
    const auto missing = [&] { return static_cast<double>(n) - weightSum; };
    const auto add = [&](const Rated& r, double weight) {
        weightSum += weight;
        weightedSum += r.rating * weight;
    };
    for (std::int64_t i = 0; i < size; ++i) {
        const auto& r = rated[static_cast<std::size_t>(i)];
        // The first n are all kept, injured or not; an injury lowers the weight instead of
        // removing the player.
        if (i < n) {
            add(r, r.injured ? injuryWeight : 1.0);
            continue;
        }
        if (missing() < kWeightLimit) break;
        // A healthy reserve covers at most the share one injured player left open. With an injury
        // weight of 0.4 and two injured, 1.2 is open and two reserves take 0.6 each; the minimum
        // trims the last share to what is left.
        if (!r.injured) add(r, std::min(missing(), 1 - injuryWeight));
    }
    if (missing() > kWeightLimit) {
        Logger::LogWarning("Not enough healthy players, using {0} injured players", missing());
        // Starts again from the best, so injured players among the first n come up a second time;
        // a full extra share brings such a player to weight 1.
        for (const auto& r : rated) {
            if (missing() < kWeightLimit) break;
            if (r.injured) add(r, std::min(missing(), 1 - injuryWeight));
        }
    }
    // Dividing by the weight actually gathered keeps the mean right when the places could not be
    // filled. If n is 0 nothing is added, and the test avoids 0 / 0.
    return weightSum == 0 ? 0 : weightedSum / weightSum;
}

// ---- shirt numbers ----

std::vector<std::int32_t> GetAvailableJerseyNumbers(const ::Config::TeamConfig& teamConfig) {
    std::vector<std::int32_t> numbers;
    const auto highest = static_cast<std::int64_t>(teamConfig.JerseyNumberHighest);
    numbers.reserve(static_cast<std::size_t>(highest));
    // The descending order is what PickJerseyNumber depends on: the smallest number sits at the
    // end. A highest number of 0 gives an empty list.
    for (std::int64_t number = highest; number >= 1; --number) numbers.push_back(static_cast<std::int32_t>(number));
    return numbers;
}

std::vector<std::int32_t> GetAvailableJerseyNumbers(const ::Config::TeamConfig& teamConfig, const PlayerArray& players) {
    return GetAvailableJerseyNumbers(teamConfig, players,
                                     [](const auto& player) { return Need(player, "player").JerseyNumber; });
}

// Scans from the back without comparing numbers, so the caller's list must be in descending order
// for the pick to be the smallest.
std::int32_t PickJerseyNumber(std::vector<std::int32_t>& jerseyNumbers, PlayingPosition position) {
    for (auto it = jerseyNumbers.rbegin(); it != jerseyNumbers.rend(); ++it) {
        // Skipping leaves the 1 in the list, where a later pick for a keeper can still take it.
        if (position != PlayingPosition::GOALKEEPER && *it == 1) continue;
        // Copied first, because the erase below invalidates the iterator.
        const std::int32_t number = *it;
        // A reverse iterator's base is one place behind its element, so the next one's base is the
        // element itself. In {4, 3, 2} a pick of 2 has its base at the end, and the next one's
        // base points at 2.
        jerseyNumbers.erase(std::next(it).base());
        return number;
    }
    return 0;
}

std::int32_t PickJerseyNumber(const ::Config::TeamConfig& teamConfig, PlayingPosition position) {
    auto numbers = GetAvailableJerseyNumbers(teamConfig);
    return PickJerseyNumber(numbers, position);
}

// The pick comes out of a temporary list, so nothing is reserved: the number must be stored on a
// player before the next call, or the same one is returned again.
std::int32_t PickJerseyNumber(const ::Config::TeamConfig& teamConfig, const PlayerArray& players,
                              PlayingPosition position) {
    auto numbers = GetAvailableJerseyNumbers(teamConfig, players);
    return PickJerseyNumber(numbers, position);
}

// ---- special abilities and traits ----

bool CanUpgrade(SpecialAbilityType type) {
    return type == SpecialAbilityType::MATCH_ABILITY || type == SpecialAbilityType::SKILL_BONUS;
}

AbilityArray GetAbilitiesWithType(const AbilityArray& abilities, SpecialAbilityType type) {
    if (!abilities) return nullptr;
    auto result = std::make_shared<AbilityArray::element_type>();
    for (const auto& ability : *abilities) {
        // Each check guards the next access. Later steps rely on this filter and read ClaimData
        // and ClaimedAbility without testing them again.
        if (ability && ability->ClaimData && ability->ClaimData->ClaimedAbility &&
            ability->ClaimData->ClaimedAbility->Type == type) {
            result->push_back(ability);
        }
    }
    return result;
}

std::vector<BonusSkillAbility> GetBonusSkillAbilities(const AbilityArray& abilities,
                                                      const ::Config::PlayerConfig& playerConfig) {
    std::vector<BonusSkillAbility> result;
    const auto claimed = GetAbilitiesWithType(abilities, SpecialAbilityType::SKILL_BONUS);
    // An absent ability array leaves before the definitions are looked up, while an empty one goes
    // on and still needs them configured.
    if (!claimed) return result;
    const auto& definitions =
        Need(Need(playerConfig.SpecialAbility, "SpecialAbility").Definitions, "Definitions").SkillBonusAbilities;
    for (const auto& ability : *claimed) {
        // Stays null when no identifier matches, and the pair is added all the same, so the caller
        // can tell which ability lacks a definition.
        std::shared_ptr<::Config::SkillBonusSpecialAbility> definition;
        if (definitions) {
            for (const auto& candidate : *definitions) {
                if (candidate && candidate->Identifier == ability->ClaimData->ClaimedAbility->Identifier) {
                    definition = candidate;
                    // The first definition with the identifier wins; later duplicates are not
                    // looked at.
                    break;
                }
            }
        }
        result.emplace_back(ability, std::move(definition));
    }
    return result;
}

::common::reflection::Array<std::shared_ptr<::Message::Services::Player::Skill>> GetBonusSkills(
    const AbilityArray& abilities, const ::Config::PlayerConfig& playerConfig) {
    auto skills = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::Skill>>>();
    // A missing level list is no error at this point; it is reported when an ability needs a level
    // from it.
    const auto& levels = Need(playerConfig.SpecialAbility, "SpecialAbility").Levels;
    for (const auto& [ability, definition] : GetBonusSkillAbilities(abilities, playerConfig)) {
        // One bad ability ends the whole call, and the skills gathered so far are discarded with
        // it.
        if (!definition) {
            throw platform::errors::KeyNotFoundError(
                platform::text::Format("No skill bonus special ability exists with identifier {0}!",
                                       ability->ClaimData->ClaimedAbility->Identifier.value_or("")));
        }
        const std::uint32_t level = ability->ClaimData->Level;
        // The level is a zero-based position: with three entries, 2 is the last valid level and 3
        // raises the error. An empty entry is treated like a missing one.
        if (!levels || level >= levels->size() || !(*levels)[level]) {
            throw platform::errors::MakeArgumentOutOfRangeError(
                "level", platform::text::Format("No special ability level values exist for level {0}!", level));
        }
        auto skill = std::make_shared<::Message::Services::Player::Skill>();
        skill->SkillType = definition->Skill;
        skill->Value = static_cast<double>((*levels)[level]->BonusSkillPoints);
        skills->push_back(std::move(skill));
    }
    return skills;
}

std::shared_ptr<::Config::TraitTypeLevels> GetPlayerTraitAllLevels(const ::Config::PlayerConfig& playerConfig,
                                                                   ::Enum::Services::Player::PlayerTraitType traitType) {
    // Widened to a signed type so that a negative trait type is seen as negative instead of
    // turning into a huge position.
    const auto index = static_cast<std::int64_t>(traitType);
    if (!playerConfig.PlayerGeneration || index < 0) return nullptr;
    const auto& list = playerConfig.PlayerGeneration->TraitTypeLevelList;
    if (!list || index >= static_cast<std::int64_t>(list->size())) return nullptr;
    return (*list)[static_cast<std::size_t>(index)];
}

std::shared_ptr<::Config::Trait> GetPlayerTraitLevel(const ::Config::PlayerConfig& playerConfig,
                                                     ::Enum::Services::Player::PlayerTraitType traitType,
                                                     std::int32_t level) {
    const auto levels = GetPlayerTraitAllLevels(playerConfig, traitType);
    // The sign is tested before the cast to an unsigned size, and the missing trait type before
    // its levels are read.
    if (!levels || !levels->TraitLevels || level < 0 ||
        static_cast<std::size_t>(level) >= levels->TraitLevels->size()) {
        return nullptr;
    }
    const auto& weighted = (*levels->TraitLevels)[static_cast<std::size_t>(level)];
    // An empty slot in the list gives null just like a level out of range, so callers cannot tell
    // the two apart.
    return weighted ? weighted->Trait : nullptr;
}

// ---- scouting ----

bool IsSelectable(const ::Message::Services::Player::ScoutablePlayerVersion& version, ::platform::time::DateTime now,
                  float maxSkill) {
    // The start must lie strictly in the past, while the skill may equal the limit. Widening keeps
    // the float's exact value: 70.4f is about 70.4000015 as a double, so a skill of 70.4 passes.
    return version.StartTime < now && version.Skill <= static_cast<double>(maxSkill);
}

}  // namespace network::rules::PlayerUtils
