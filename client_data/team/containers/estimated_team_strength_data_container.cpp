/*
 * Turns a team's players and tactics into one attacking and one defending number. AttackWeight
 * splits each player between the two sides, and the header's GetEnumeratedValuesFromPlayers sums
 * those shares into a weight and a weighted skill per side. Combine then adds three terms per
 * side: the mean skill, the lean from FormationModifier and the steps from TacticsModifier. The
 * functions keep no state between calls, and the tactics record must be present and hold the four
 * kinds read here, or the calculation throws.
 */
#include "client_data/team/containers/estimated_team_strength_data_container.h"

#include <string>

#include "network/message_rules/team/team_extensions.h"
#include "network/rules/positions/player_utils.h"
#include "platform/errors/errors.h"

namespace client_data::team::containers {

namespace {

using ::Enum::Services::Player::PlayingPosition;
namespace T = ::Enum::Services::Team;

// The current value of E's entry; a record without it cannot be weighed.
template <class E>
E CurrentOf(const std::shared_ptr<const ::Message::Services::Team::TacticsData>& tactics, const char* kind) {
    // The template argument E picks the entry to look up; `kind` serves only the error text, so
    // the two must be kept in step at each call.
    const auto specific = ::Config::TeamExtensions::SpecificTactics<E>(tactics);
    if (!specific.GenericTactics()) {
        throw platform::errors::InvalidOperationError(std::string("The tactics hold no ") + kind + " entry");
    }
    return specific.Current();
}

}  // namespace

float EstimatedTeamStrengthDataContainer::AttackWeight(FormationSlot slot) {
    switch (network::rules::PlayerUtils::ToPlayingPosition(slot)) {
        case PlayingPosition::CENTER_FORWARD:
            return 1.0f;
        case PlayingPosition::CENTER_ATTACKING_MIDFIELDER:
        case PlayingPosition::SIDE_ATTACKING_MIDFIELDER:
            return 0.75f;
        case PlayingPosition::CENTER_MIDFIELDER:
        case PlayingPosition::SIDE_MIDFIELDER:
            return 0.5f;
        case PlayingPosition::DEFENDING_MIDFIELDER:
        case PlayingPosition::CENTER_BACK:
        case PlayingPosition::FULL_BACK:
            return 0.25f;
        // Zero is not neutral: the defending side receives 1 - weight, so a goalkeeper of skill 60
        // adds a full 1 and 60 to the defenders' sums.
        default:
            // Wing backs, the goalkeeper and every slot off the field.
            return 0.0f;
    }
}

EstimatedTeamStrengthDataContainer EstimatedTeamStrengthDataContainer::Create(
    const TeamConfigs&, const ::Message::Services::Team::TeamResponse& team,
    const std::vector<std::pair<FormationSlot, float>>& players) {
    using Row = std::pair<FormationSlot, float>;
    // Row is named explicitly because P cannot be deduced from lambdas passed as std::function
    // parameters. An empty list gives both sides a mean of 0, so only the tactics terms remain.
    return Create<Row>(
        [&players](const std::function<void(const Row&)>& action) {
            for (const Row& row : players) action(row);
        },
        [](const Row& row) { return row.first; }, [](const Row& row) { return row.second; }, team.Tactics);
}

std::pair<float, float> EstimatedTeamStrengthDataContainer::FormationModifier(float sumAttackers, float sumDefenders) {
    const float sum = sumAttackers + sumDefenders;
    // Without this exit an empty team would divide 0 by 0 and carry NaN into both strengths.
    if (sum == 0) return {0.0f, 0.0f};
    // The attacking share lies in 0 to 1, so the lean runs from -0.5 to 0.5. Weights 3 and 1 give
    // 0.75 - 0.5 = 0.25, doubled to 0.5, hence (2.5, -2.5).
    const float lean = sumAttackers / sum - 0.5f;
    const float twice = lean + lean;
    return {twice * 5.0f, twice * -5.0f};
}

std::pair<float, float> EstimatedTeamStrengthDataContainer::TacticsModifier(const std::shared_ptr<const TacticsData>& tactics) {
    if (!tactics) throw platform::errors::MakeArgumentNullError("tactics");
    float attack = 0;
    float defence = 0;
    // Mentality moves both sides in opposite directions, while each later switch moves one side
    // only. Attack therefore ends within -4 to 4 and defence within -3 to 3. The kinds are read in
    // this order, so a record lacking several reports the first one missing.
    switch (CurrentOf<T::StrategyMentality>(tactics, "MENTALITY")) {
        case T::StrategyMentality::VERY_DEFENSIVE: attack -= 2; defence += 2; break;
        case T::StrategyMentality::DEFENSIVE: attack -= 1; defence += 1; break;
        case T::StrategyMentality::OFFENSIVE: attack += 1; defence -= 1; break;
        case T::StrategyMentality::VERY_OFFENSIVE: attack += 2; defence -= 2; break;
        default: break;
    }
    switch (CurrentOf<T::StrategyTackle>(tactics, "TACKLE")) {
        case T::StrategyTackle::COMMITED: defence += 1; break;
        case T::StrategyTackle::CASUAL: defence -= 1; break;
        default: break;
    }
    switch (CurrentOf<T::StrategyPassingTempo>(tactics, "PASSING_TEMPO")) {
        case T::StrategyPassingTempo::HIGH: attack += 1; break;
        case T::StrategyPassingTempo::LOW: attack -= 1; break;
        default: break;
    }
    switch (CurrentOf<T::StrategyPressure>(tactics, "PRESSURE")) {
        case T::StrategyPressure::OFTEN: attack += 1; break;
        case T::StrategyPressure::LOW: attack -= 1; break;
        default: break;
    }
    return {attack, defence};
}

EstimatedTeamStrengthDataContainer EstimatedTeamStrengthDataContainer::Combine(
    const EnumeratedPlayerValues& attackers, const EnumeratedPlayerValues& defenders,
    const std::shared_ptr<const TacticsData>& tactics) {
    const auto formation = FormationModifier(attackers.SumPlayers, defenders.SumPlayers);
    const auto tacticsTerm = TacticsModifier(tactics);
    // Keep the parentheses: float addition is not associative, and regrouping can change the last
    // bits, which the defaulted operator== and the exact test comparisons would notice.
    return EstimatedTeamStrengthDataContainer(tacticsTerm.first + (formation.first + attackers.BaseValue()),
                                              tacticsTerm.second + (formation.second + defenders.BaseValue()));
}

}  // namespace client_data::team::containers
