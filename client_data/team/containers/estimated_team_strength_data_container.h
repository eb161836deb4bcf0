#pragma once
// The estimated attacking and defending strength of a team: each player
// counts on both sides by the attack weight of his slot's playing position,
// each side's mean skill is moved by how the weights lean (at most 5 either
// way) and by the attacking and defending tactics. Single precision, added
// in the order tactics + (formation + mean).

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/swizzle/swizzle.h"
#include "network/config/team/team_document.h"
#include "network/core/enums/player.h"
#include "network/messages/team/tactics_data.h"
#include "network/messages/team/team_response.h"

namespace client_data::team::containers {

class EstimatedTeamStrengthDataContainer {
public:
    using FormationSlot = ::Enum::Services::Player::FormationSlot;
    using TacticsData = ::Message::Services::Team::TacticsData;
    using TeamConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TeamConfig>>;

    struct EnumeratedPlayerValues {
        float SumPlayers = 0;
        float SumSkills = 0;
        float BaseValue() const noexcept { return SumPlayers > 0 ? SumSkills / SumPlayers : 0.0f; }
    };

    EstimatedTeamStrengthDataContainer() = default;
    EstimatedTeamStrengthDataContainer(float attackersValue, float defendersValue)
        : attackersValue_(attackersValue), defendersValue_(defendersValue) {}

    float AttackersValue() const noexcept { return attackersValue_; }
    float DefendersValue() const noexcept { return defendersValue_; }
    // For the live team, which updates its kept copies.
    void SetAttackersValue(float value) noexcept { attackersValue_ = value; }
    void SetDefendersValue(float value) noexcept { defendersValue_ = value; }

    // The share of a player of this slot on the attacking side; the rest
    // counts in defence. Slots off the field weigh 0.
    static float AttackWeight(FormationSlot slot);

    // (attackers, defenders) over the players `enumeratePlayers` hands its action, in that order.
    template <class P>
    static std::pair<EnumeratedPlayerValues, EnumeratedPlayerValues> GetEnumeratedValuesFromPlayers(
        const std::function<void(const std::function<void(const P&)>&)>& enumeratePlayers,
        const std::function<FormationSlot(const P&)>& playerFormationSlot,
        const std::function<float(const P&)>& playerSkill) {
        EnumeratedPlayerValues attackers;
        EnumeratedPlayerValues defenders;
        enumeratePlayers([&](const P& player) {
            const float weight = AttackWeight(playerFormationSlot(player));
            const float skill = playerSkill(player);
            attackers.SumPlayers += weight;
            attackers.SumSkills += weight * skill;
            defenders.SumPlayers += 1.0f - weight;
            defenders.SumSkills += (1.0f - weight) * skill;
        });
        return {attackers, defenders};
    }

    template <class P>
    static EstimatedTeamStrengthDataContainer Create(
        const std::function<void(const std::function<void(const P&)>&)>& enumeratePlayers,
        const std::function<FormationSlot(const P&)>& playerFormationSlot,
        const std::function<float(const P&)>& playerSkill, const std::shared_ptr<const TacticsData>& tactics) {
        const auto sides = GetEnumeratedValuesFromPlayers<P>(enumeratePlayers, playerFormationSlot, playerSkill);
        return Combine(sides.first, sides.second, tactics);
    }

    // The cached team's form: the pairs in order, the response's tactics; the
    // configuration is not read.
    static EstimatedTeamStrengthDataContainer Create(const TeamConfigs& config,
                                                     const ::Message::Services::Team::TeamResponse& team,
                                                     const std::vector<std::pair<FormationSlot, float>>& players);

    // (attack, defence) of how the weights lean: (0, 0) over no weight.
    static std::pair<float, float> FormationModifier(float sumAttackers, float sumDefenders);
    // (attack, defence) of mentality, tackling, passing tempo and pressure. A
    // record without one of them raises InvalidOperationError naming it; an
    // absent record raises ArgumentNullError.
    static std::pair<float, float> TacticsModifier(const std::shared_ptr<const TacticsData>& tactics);

    friend bool operator==(const EstimatedTeamStrengthDataContainer&, const EstimatedTeamStrengthDataContainer&) = default;

private:
    static EstimatedTeamStrengthDataContainer Combine(const EnumeratedPlayerValues& attackers,
                                                      const EnumeratedPlayerValues& defenders,
                                                      const std::shared_ptr<const TacticsData>& tactics);

    float attackersValue_ = 0;
    float defendersValue_ = 0;
};

}  // namespace client_data::team::containers
