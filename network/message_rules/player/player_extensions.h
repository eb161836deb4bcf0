#pragma once
// The player document's rules: retirement ages, contract renewal options,
// contract length and cost, a player's combined records, the scouting
// analysis with its coin cost, the order of trait types, the attribute
// modifier and the special-ability look-ups. They sit with the message rules
// because several take player messages; the league document gives the
// season length. The conventions of network/config/league/league_extensions.h
// apply:
// - an absent argument, section or record that a rule reads raises
//   ArgumentNullError naming it;
// - an absent array counts as empty, and an absent element matches and counts
//   nothing;
// - 32-bit results are formed in 64 bits and saturated; a double becomes an
//   integer by truncation toward zero, saturated, NaN giving 0.
// CoinCost reads the server clock once; nothing else reads a clock.

#include <cstdint>
#include <memory>
#include <vector>

#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/config/player/contract.h"
#include "network/config/player/generation.h"
#include "network/config/player/player_document.h"
#include "network/config/player/positions.h"
#include "network/config/player/resources.h"
#include "network/config/player/skills.h"
#include "network/config/player/special_abilities.h"
#include "network/config/values/curves.h"
#include "network/core/enums/player.h"
#include "network/messages/player/player_records.h"
#include "network/messages/player/skill.h"
#include "network/messages/player/ability_slot_data.h"
#include "platform/time/date_time.h"

namespace Config::PlayerExtensions {

template <class E>
using Array = common::reflection::Array<std::shared_ptr<E>>;
using LeagueRecord = common::swizzle::Swizzle<std::shared_ptr<const LeagueConfig>>;
using PlayerRecord = common::swizzle::Swizzle<std::shared_ptr<const PlayerConfig>>;
using SkillMessage = ::Message::Services::Player::Skill;
using SpecialAbilityMessage = ::Message::Services::Player::SpecialAbility;
using SpecialAbilityDataMessage = ::Message::Services::Player::SpecialAbilityData;
using ::Enum::Services::Player::SpecialAbilityType;

// ---- retirement ----

// The whole age at which the retirement-chance curve starts, minus 1 (a curve
// starting at 33.7 gives 32).
std::int32_t MinRetirementAge(const std::shared_ptr<const PlayerAgingValues>& aging);
// MinRetirementAge - 1.
std::int32_t UnemployedRetirementAge(const std::shared_ptr<const PlayerAgingValues>& aging);

// ---- contract renewal ----

// The first renewal option of `seasons` seasons, in array order; false and
// null without one.
bool RenewContractDuration(const std::shared_ptr<const PlayerContractValues>& contractValues, std::uint32_t seasons,
                           std::shared_ptr<PlayerContractSeasonValues>& seasonValues);
// The first option of RenewContractDurationSeasonsDefault seasons, or null.
std::shared_ptr<PlayerContractSeasonValues> RenewContractDurationDefault(
    const std::shared_ptr<const PlayerContractValues>& contractValues);

// ---- contract length and cost ----

// The days of durationSeasons league seasons, rounded half to even, at least
// 1; 2147483647 when the span leaves the time-span range upwards.
std::uint32_t DurationDays(const LeagueRecord& config, std::uint32_t durationSeasons);
// The same for values.DurationSeasons.
std::uint32_t DurationDays(const std::shared_ptr<const PlayerContractSeasonValues>& values,
                           const LeagueRecord& config);
// base + extra: base = dailySalary x durationDays, extra = ContractCostModifier
// x base truncated toward zero (a negative modifier lowers the cost).
std::int32_t Cost(const std::shared_ptr<const PlayerContractSeasonValues>& values, std::int32_t dailySalary,
                  std::uint32_t durationDays);
// The same over DurationDays(values, config).
std::int32_t Cost(const std::shared_ptr<const PlayerContractSeasonValues>& values, const LeagueRecord& config,
                  std::int32_t dailySalary);

// ---- records ----

// A new block holding the group's league and challenge records added
// together; an absent block adds nothing and the group is not changed.
std::shared_ptr<::Message::Services::Player::PlayerRecords> CombinedRecords(
    const std::shared_ptr<const ::Message::Services::Player::PlayerRecordsGroup>& recordsGroup);

// ---- scouting analysis ----

// The index of the step in progress for the number of skills whose maximum is
// known; knownSkillsProgress the skills into it and step that step. Past the
// last step: the step count (abilities present) or the count - 1 (abilities
// absent), with the surplus and the last step. An absent step counts 0 skills.
std::int32_t CurrentAnalysisStep(const std::shared_ptr<const AnalysisValues>& analysisValues,
                                 const Array<SkillMessage>& skills, const Array<SpecialAbilityDataMessage>& abilities,
                                 std::int32_t& knownSkillsProgress, std::shared_ptr<AnalysisStep>& step);
std::int32_t CurrentAnalysisStep(const std::shared_ptr<const AnalysisValues>& analysisValues, std::int32_t knownSkills,
                                 const Array<SpecialAbilityDataMessage>& abilities, std::int32_t& knownSkillsProgress,
                                 std::shared_ptr<AnalysisStep>& step);
// The skills known once `step` steps are complete: 0 below 1, the sum of the
// first `step` steps' SkillsAnalyzed.
std::int32_t SkillsForAnalysisStep(const std::shared_ptr<const AnalysisValues>& analysisValues, std::int32_t step);
// (1 - q) x DurationMinutes with q = knownSkillsProgress / SkillsAnalyzed as a
// whole quotient (0 for a step of no skills): the full duration until the
// step is complete, then 0; two or more whole steps give a negative one.
double AnalysisDurationMinutes(const std::shared_ptr<const AnalysisStep>& analysisStep,
                               std::int32_t knownSkillsProgress);
// The coins to finish an analysis step now rather than at endTime (a server
// time): costIfEndTimePassed once it has passed; otherwise the remaining hours
// x FinishAnalysisHourCost of the document's Skills.Analysis, truncated and
// held within its FinishAnalysisCostRange. The three-argument form passes
// analysisValues.FinishAnalysisCostRange.Min.
std::int32_t CoinCost(const std::shared_ptr<const AnalysisValues>& analysisValues, const PlayerRecord& config,
                      platform::time::DateTime endTime);
std::int32_t CoinCost(const std::shared_ptr<const AnalysisValues>& analysisValues, const PlayerRecord& config,
                      platform::time::DateTime endTime, std::int32_t costIfEndTimePassed);

// ---- traits ----

// The trait types of AnalysisLevelRequired 0 or more, ordered by that level,
// then by TraitType, equal ones in their input order; a new vector.
std::vector<std::shared_ptr<TraitTypeLevels>> OrderedAndFilteredTraits(const Array<TraitTypeLevels>& traits);

// ---- attributes ----

// d = value - averageValue, lowered to InputMax, then raised to InputMin (which
// wins when the bounds cross); d x PositiveMultiplier when d >= 0, else
// -(d x NegativeMultiplier).
double GetAttributeModifier(const std::shared_ptr<const PlayerAttributeModifier>& modifier, double averageValue,
                            double value);
// The value form over the Maximum, through single precision, of the first
// skill of modifier.Skill (0 without one).
double GetAttributeModifier(const std::shared_ptr<const PlayerSkillAttributeModifier>& modifier, double averageValue,
                            const Array<SkillMessage>& skills);

// ---- special abilities ----

// The definitions of one ability type: a one-element array for the empty
// slot and the ambidextrous ability, the match or skill-bonus abilities (a
// new array of the same definitions), null for any other type.
Array<BaseSpecialAbility> GetAbilities(const std::shared_ptr<const SpecialAbilityDefinitions>& definitions,
                                       SpecialAbilityType type);
// The definition an ability descriptor names (identifiers compared exactly),
// or null.
std::shared_ptr<BaseSpecialAbility> GetAbility(const std::shared_ptr<const SpecialAbilityDefinitions>& definitions,
                                               const std::shared_ptr<const SpecialAbilityMessage>& description);

}  // namespace Config::PlayerExtensions
