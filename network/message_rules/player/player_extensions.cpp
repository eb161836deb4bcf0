/*
 * Works out contract, analysis, trait and ability figures from the player document, with the
 * league document supplying the season length. Handles become references through Need, which
 * raises the named error, and arrays are read through Elements, so the loops only have to test
 * single elements for null. The shorter overloads feed the fuller ones: a cost over a league
 * document passes through DurationDays to DaysOf, and a list of skills is counted before the steps
 * are walked. Integer results are formed wide and narrowed by the saturating casts. Nothing is
 * remembered between calls.
 */
#include "network/message_rules/player/player_extensions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "common/extensions/saturating.h"
#include "network/config/league/league_extensions.h"
#include "network/core/message_extensions/pair_extensions.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"
#include "platform/time/tick_math.h"
#include "platform/time/time_span.h"

namespace Config::PlayerExtensions {

namespace {

using common::extensions::SaturateCast;
using common::extensions::TruncateSaturate;
using platform::time::TimeSpan;

using platform::errors::Need;

// Lets callers loop over an absent array as over an empty one. Elements themselves may still be
// null, so each loop tests them or, as in Widened, passes them on.
template <class E>
const std::vector<std::shared_ptr<E>>& Elements(const Array<E>& array) {
    // Static because the function returns a reference: a local vector would be gone before the
    // caller's loop began.
    static const std::vector<std::shared_ptr<E>> kNone;
    return array ? *array : kNone;
}

// Returns the array's own handle, not a copy, so a change made through it shows in the contract
// values too.
std::shared_ptr<PlayerContractSeasonValues> OptionOf(const PlayerContractValues& contract, std::uint32_t seasons) {
    for (const auto& option : Elements(contract.RenewContractDurations)) {
        if (option && option->DurationSeasons == seasons) return option;
    }
    return nullptr;
}

// The league document's season values, present.
std::shared_ptr<const SeasonValues> SeasonsOf(const LeagueRecord& config) {
    const auto document = LeagueConfigExtensions::LeagueConfig(config);
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    Need(document->Seasons, "config.Seasons");
    return document->Seasons;
}

// The whole days of the seasons, at least 1. A span beyond the range gives
// the longest count rather than a wrapped one (or 1 below it).
std::uint32_t DaysOf(const std::shared_ptr<const SeasonValues>& season, std::uint32_t durationSeasons) {
    // The signed maximum, although the result is unsigned, so the count also fits a signed 32-bit
    // integer.
    constexpr std::uint32_t kLongest = std::numeric_limits<std::int32_t>::max();
    const TimeSpan interval = LeagueExtensions::SeasonIntervalTimeSpan(season);
    std::int64_t ticks;
    // The season count is unsigned, so an overflowing product takes its sign from the interval: a
    // positive interval gives kLongest, a negative one the minimum of 1. An interval of 0 cannot
    // overflow.
    if (__builtin_mul_overflow(interval.Ticks(), std::int64_t{durationSeasons}, &ticks))
        return interval.Ticks() > 0 ? kLongest : 1;
    const std::int64_t days = platform::time::detail::RoundDivideToEven(ticks, TimeSpan::kTicksPerDay);
    // The maximum is taken while the value is still signed; a span of -2 days cast first would
    // wrap to a huge count instead of giving 1.
    return static_cast<std::uint32_t>(std::max<std::int64_t>(days, 1));
}

// The abilities' presence decides the count past the last step.
std::int32_t StepsPassed(std::size_t steps, const Array<SpecialAbilityDataMessage>& abilities) {
    // With no steps and no abilities the result is -1, so callers cannot use it as an index
    // unchecked.
    const std::int64_t count = static_cast<std::int64_t>(steps);
    return SaturateCast<std::int32_t>(abilities ? count : count - 1);
}

// The upper bound is applied before the lower one, and swapping them would change the winner when
// the bounds cross. With bounds -10 and 10, multipliers 2 and 3 and an average of 10, a value of 6
// gives d = -4 and the result 12.
double ModifierOf(const PlayerAttributeModifier& modifier, double averageValue, double value) {
    double d = value - averageValue;
    if (d > modifier.InputMax) d = modifier.InputMax;
    if (d < modifier.InputMin) d = modifier.InputMin;
    return d >= 0 ? d * modifier.PositiveMultiplier : -(d * modifier.NegativeMultiplier);
}

// Identifiers are compared as optionals, so an absent id finds the first ability that has no
// identifier either.
template <class E>
std::shared_ptr<BaseSpecialAbility> FirstWithId(const Array<E>& abilities, const std::optional<std::string>& id) {
    for (const auto& ability : Elements(abilities)) {
        if (ability && ability->Identifier == id) return ability;
    }
    return nullptr;
}

// A vector of derived handles does not convert to a vector of base handles, so the handles are
// copied one by one. Null elements keep their places, and an absent array becomes an empty one,
// not null.
template <class E>
Array<BaseSpecialAbility> Widened(const Array<E>& abilities) {
    const auto& elements = Elements(abilities);
    return std::make_shared<std::vector<std::shared_ptr<BaseSpecialAbility>>>(elements.begin(), elements.end());
}

}  // namespace

std::int32_t MinRetirementAge(const std::shared_ptr<const PlayerAgingValues>& aging) {
    const auto& curve = Need(Need(aging, "aging").RetirementChance, "aging.RetirementChance");
    // The floor matters below zero: -0.5 becomes -1 and gives -2, where truncation alone would
    // give -1. The subtraction runs in 64 bits because the start may already be saturated at the
    // lowest 32-bit value.
    return SaturateCast<std::int32_t>(std::int64_t{TruncateSaturate<std::int32_t>(std::floor(curve.StartX))} - 1);
}

std::int32_t UnemployedRetirementAge(const std::shared_ptr<const PlayerAgingValues>& aging) {
    return SaturateCast<std::int32_t>(std::int64_t{MinRetirementAge(aging)} - 1);
}

bool RenewContractDuration(const std::shared_ptr<const PlayerContractValues>& contractValues, std::uint32_t seasons,
                           std::shared_ptr<PlayerContractSeasonValues>& seasonValues) {
    // Need throws before the assignment, so the caller's seasonValues keeps its old value when
    // contractValues is absent; otherwise it is overwritten, with null on a miss.
    seasonValues = OptionOf(Need(contractValues, "contractValues"), seasons);
    return seasonValues != nullptr;
}

std::shared_ptr<PlayerContractSeasonValues> RenewContractDurationDefault(
    const std::shared_ptr<const PlayerContractValues>& contractValues) {
    const PlayerContractValues& contract = Need(contractValues, "contractValues");
    return OptionOf(contract, contract.RenewContractDurationSeasonsDefault);
}

std::uint32_t DurationDays(const LeagueRecord& config, std::uint32_t durationSeasons) {
    return DaysOf(SeasonsOf(config), durationSeasons);
}

std::uint32_t DurationDays(const std::shared_ptr<const PlayerContractSeasonValues>& values,
                           const LeagueRecord& config) {
    // Read before the league document, so when both are absent the error names values.
    const std::uint32_t seasons = Need(values, "values").DurationSeasons;
    return DurationDays(config, seasons);
}

std::int32_t Cost(const std::shared_ptr<const PlayerContractSeasonValues>& values, std::int32_t dailySalary,
                  std::uint32_t durationDays) {
    const double modifier = Need(values, "values").ContractCostModifier;
    // The product of a signed and an unsigned 32-bit number always fits 64 bits, so only the
    // narrowing can saturate.
    const std::int32_t base = SaturateCast<std::int32_t>(std::int64_t{dailySalary} * std::int64_t{durationDays});
    // Computed from the saturated base and truncated on its own before the sum. For a base of 1005
    // and a modifier of -0.1 the extra is -100.5, cut to -100, and the cost is 905; truncating the
    // finished sum of 904.5 would give 904.
    const std::int32_t extra = TruncateSaturate<std::int32_t>(modifier * base);
    return SaturateCast<std::int32_t>(std::int64_t{base} + extra);
}

std::int32_t Cost(const std::shared_ptr<const PlayerContractSeasonValues>& values, const LeagueRecord& config,
                  std::int32_t dailySalary) {
    return Cost(values, dailySalary, DurationDays(values, config));
}

std::shared_ptr<::Message::Services::Player::PlayerRecords> CombinedRecords(
    const std::shared_ptr<const ::Message::Services::Player::PlayerRecordsGroup>& recordsGroup) {
    const auto& group = Need(recordsGroup, "recordsGroup");
    auto combined = ::Message::Services::Player::PlayerRecords::Create();
    // Both blocks go into the fresh one, and get() only lends the pointers, so the group keeps
    // ownership of its blocks.
    combined->Add(group.RecordsLeague.get());
    combined->Add(group.RecordsChallenge.get());
    return combined;
}

std::int32_t CurrentAnalysisStep(const std::shared_ptr<const AnalysisValues>& analysisValues,
                                 const Array<SkillMessage>& skills, const Array<SpecialAbilityDataMessage>& abilities,
                                 std::int32_t& knownSkillsProgress, std::shared_ptr<AnalysisStep>& step) {
    Need(analysisValues, "analysisValues");
    const auto& all = Elements(skills);
    // Absent skills are skipped, and a skill counts once however high its maximum is.
    const auto known = std::count_if(all.begin(), all.end(), [](const auto& s) { return s && s->MaximumKnown; });
    return CurrentAnalysisStep(analysisValues, SaturateCast<std::int32_t>(known), abilities, knownSkillsProgress,
                               step);
}

std::int32_t CurrentAnalysisStep(const std::shared_ptr<const AnalysisValues>& analysisValues, std::int32_t knownSkills,
                                 const Array<SpecialAbilityDataMessage>& abilities, std::int32_t& knownSkillsProgress,
                                 std::shared_ptr<AnalysisStep>& step) {
    const auto& steps = Elements(Need(analysisValues, "analysisValues").Steps);
    step = nullptr;
    // Set before the loop, so with no steps the caller gets the whole count back as surplus,
    // beside a null step.
    knownSkillsProgress = knownSkills;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Assigned before the comparison, so that after the loop it still holds the last element,
        // which is null if that element is absent.
        step = steps[i];
        const std::uint32_t skillsAnalyzed = step ? step->SkillsAnalyzed : 0;
        // A plain < would turn a negative progress into a large unsigned number and pass the step;
        // cmp_less keeps -1 below 2. With steps of 2, 3 and 4 skills and 4 known, the first step
        // leaves 2, and 2 < 3 stops at index 1. A step of 0 skills is passed by any progress of 0
        // or more.
        if (std::cmp_less(knownSkillsProgress, skillsAnalyzed)) return SaturateCast<std::int32_t>(i);
        // Progress is at least skillsAnalyzed here, so the remainder is never negative.
        knownSkillsProgress = SaturateCast<std::int32_t>(std::int64_t{knownSkillsProgress} - skillsAnalyzed);
    }
    return StepsPassed(steps.size(), abilities);
}

std::int32_t SkillsForAnalysisStep(const std::shared_ptr<const AnalysisValues>& analysisValues, std::int32_t step) {
    const auto& steps = Elements(Need(analysisValues, "analysisValues").Steps);
    // Must come before the cast to size_t, where a negative step would turn into a huge count and
    // sum all the steps.
    if (step < 1) return 0;
    std::int64_t sum = 0;
    const std::size_t counted = std::min(steps.size(), static_cast<std::size_t>(step));
    for (std::size_t i = 0; i < counted; ++i) {
        // An absent step adds nothing but still uses up one of the counted places.
        if (steps[i]) sum += steps[i]->SkillsAnalyzed;
    }
    return SaturateCast<std::int32_t>(sum);
}

double AnalysisDurationMinutes(const std::shared_ptr<const AnalysisStep>& analysisStep,
                               std::int32_t knownSkillsProgress) {
    const AnalysisStep& s = Need(analysisStep, "analysisStep");
    // The 64-bit dividend keeps a negative progress signed, and division truncates toward zero, so
    // -2 of 3 skills is quotient 0 and the full duration. The test for 0 avoids a division by
    // zero.
    const std::int64_t q = s.SkillsAnalyzed == 0 ? 0 : std::int64_t{knownSkillsProgress} / s.SkillsAnalyzed;
    return static_cast<double>(1 - q) * static_cast<double>(s.DurationMinutes);
}

std::int32_t CoinCost(const std::shared_ptr<const AnalysisValues>& analysisValues, const PlayerRecord& config,
                      platform::time::DateTime endTime) {
    // Read whether or not endTime has passed, so an absent range raises here even when its Min
    // would go unused.
    const auto& range = Need(Need(analysisValues, "analysisValues").FinishAnalysisCostRange,
                                "analysisValues.FinishAnalysisCostRange");
    return CoinCost(analysisValues, config, endTime, SaturateCast<std::int32_t>(range.Min));
}

// The analysis values are not read in this form and may be null; rate and range come from the
// document.
std::int32_t CoinCost(const std::shared_ptr<const AnalysisValues>&, const PlayerRecord& config,
                      platform::time::DateTime endTime, std::int32_t costIfEndTimePassed) {
    const double hours = (endTime - network::core::time::ServerTime::UtcNow()).TotalHours();
    // Returning here leaves the document unread, so it may be absent for a passed end time. An end
    // time of exactly now is not passed and goes on to the range's Min.
    if (hours < 0) return costIfEndTimePassed;
    const auto document = PlayerConfigExtensions::PlayerConfig(config);
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    const AnalysisValues& analysis =
        Need(Need(document->Skills, "config.Skills").Analysis, "config.Skills.Analysis");
    const auto& range = Need(analysis.FinishAnalysisCostRange, "config.Skills.Analysis.FinishAnalysisCostRange");
    // Truncated before the range is applied: 40 minutes at 40 coins an hour is 26.67, so 26.
    const std::uint32_t cost = TruncateSaturate<std::uint32_t>(hours * analysis.FinishAnalysisHourCost);
    return SaturateCast<std::int32_t>(network::core::message_extensions::Clamp<std::uint32_t>(range, cost));
}

std::vector<std::shared_ptr<TraitTypeLevels>> OrderedAndFilteredTraits(const Array<TraitTypeLevels>& traits) {
    std::vector<std::shared_ptr<TraitTypeLevels>> kept;
    for (const auto& trait : Elements(traits)) {
        // Dropping null elements here is also what lets the comparator below dereference both
        // sides.
        if (trait && trait->AnalysisLevelRequired >= 0) kept.push_back(trait);
    }
    // A stable sort, because traits equal in level and type must stay in input order.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        if (a->AnalysisLevelRequired != b->AnalysisLevelRequired)
            return a->AnalysisLevelRequired < b->AnalysisLevelRequired;
        return static_cast<std::int32_t>(a->TraitType) < static_cast<std::int32_t>(b->TraitType);
    });
    return kept;
}

double GetAttributeModifier(const std::shared_ptr<const PlayerAttributeModifier>& modifier, double averageValue,
                            double value) {
    return ModifierOf(Need(modifier, "modifier"), averageValue, value);
}

double GetAttributeModifier(const std::shared_ptr<const PlayerSkillAttributeModifier>& modifier, double averageValue,
                            const Array<SkillMessage>& skills) {
    const PlayerSkillAttributeModifier& m = Need(modifier, "modifier");
    double value = 0;
    for (const auto& skill : Elements(skills)) {
        if (skill && skill->SkillType == m.Skill) {
            // The detour through float rounds large maxima: 16777217 becomes 16777216.
            value = static_cast<double>(static_cast<float>(skill->Maximum));
            break;
        }
    }
    // With no matching skill the value is still 0, so the result is that of a difference of
    // -averageValue, not 0.
    return ModifierOf(m, averageValue, value);
}

Array<BaseSpecialAbility> GetAbilities(const std::shared_ptr<const SpecialAbilityDefinitions>& definitions,
                                       SpecialAbilityType type) {
    const SpecialAbilityDefinitions& d = Need(definitions, "definitions");
    using One = std::vector<std::shared_ptr<BaseSpecialAbility>>;
    switch (type) {
        case SpecialAbilityType::EMPTY_SLOT:
            // The array has one element even if the definition is absent; that element is then
            // null.
            return std::make_shared<One>(One{d.EmptySlotAbility});
        case SpecialAbilityType::MATCH_ABILITY:
            return Widened(d.MatchAbilities);
        case SpecialAbilityType::AMBIDEXTROUS:
            return std::make_shared<One>(One{d.AmbidextrousAbility});
        case SpecialAbilityType::SKILL_BONUS:
            return Widened(d.SkillBonusAbilities);
    }
    // Reached for a type value outside the four cases, since the switch has no default.
    return nullptr;
}

std::shared_ptr<BaseSpecialAbility> GetAbility(const std::shared_ptr<const SpecialAbilityDefinitions>& definitions,
                                               const std::shared_ptr<const SpecialAbilityMessage>& description) {
    const SpecialAbilityDefinitions& d = Need(definitions, "definitions");
    const SpecialAbilityMessage& ability = Need(description, "description");
    switch (ability.Type) {
        case SpecialAbilityType::EMPTY_SLOT:
            // The descriptor's identifier plays no part for this type, nor for the ambidextrous
            // one.
            return d.EmptySlotAbility;
        case SpecialAbilityType::MATCH_ABILITY:
            return FirstWithId(d.MatchAbilities, ability.Identifier);
        case SpecialAbilityType::AMBIDEXTROUS:
            return d.AmbidextrousAbility;
        case SpecialAbilityType::SKILL_BONUS:
            return FirstWithId(d.SkillBonusAbilities, ability.Identifier);
    }
    return nullptr;
}

}  // namespace Config::PlayerExtensions
