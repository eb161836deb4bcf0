/*
 * Converts the service's team, player, card and match records into the plain values the engine
 * runs on. MakeEngineTeam drives the team side: it reads formation and tactics, filters the
 * players by slot, and hands each kept player to MakePlayer and each card to MakeCard.
 * MakeMatchSetup then joins two finished teams with the match's timing and the seed. No state is
 * kept between calls. Absent optional fields fall back to defaults, while too few players on the
 * field raises an exception.
 */
#include "tools/local_service/match/engine_input.h"

#include <stdexcept>

#include "network/messages/inventory_item/match_card_effects.h"
#include "network/rules/positions/player_utils.h"
#include "network/rules/skill/player_formation_data.h"
#include "network/rules/skill/player_response_extensions.h"

namespace tools::local_service::match {

namespace {

using ::Enum::Services::Player::PlayerStatusEffect;
using ::Message::Services::Player::PlayerResponse;
using network::rules::PlayerFormationData;

bool OnField(FormationSlot slot) {
    // Defined by exclusion: a value that is neither NONE nor BENCH counts towards the eleven, so a
    // new non-field slot would have to be added here.
    return slot != FormationSlot::NONE && slot != FormationSlot::BENCH;
}

std::string NameOf(const PlayerResponse& player) {
    const std::string first = player.FirstName.value_or("");
    const std::string last = player.LastName.value_or("");
    if (first.empty())
        return last;
    // The space is added only when both parts exist, so a player with a single name gets no
    // leading or trailing blank.
    return last.empty() ? first : first + " " + last;
}

EnginePlayer MakePlayer(const PlayerResponse& record, const SkillDocuments& documents) {
    EnginePlayer player;
    player.id = record.Identifier.value_or("");
    player.name = NameOf(record);
    player.slot = record.FormationSlot;
    player.energy = record.Energy;
    player.morale = record.Morale;
    player.injured = record.HasStatusEffect(PlayerStatusEffect::INJURED);
    // The line-up's rating without energy: the engine scales by the energy it tracks.
    const auto comforts =
        ::Message::Services::Player::PlayerResponseExtensions::PlayingPositionComforts(
            record, documents.player);
    PlayerFormationData rated;
    rated.id = player.id;
    rated.skills = record.Skills;
    rated.calculateSkillFunc = PlayerFormationData::PositionModifiedSkill(
        documents.player, record.PreferredSide, comforts);
    // Starts at 1 because position 0 is DEFAULT, not a place on the pitch; its entry keeps the 0
    // of the value-initialised array.
    for (std::size_t position = 1; position < kSidedPositions; ++position) {
        player.skillByPosition[position] =
            rated.CalculateSkill(static_cast<SidedPlayingPosition>(position));
    }
    return player;
}

EngineCard MakeCard(const ::Message::Services::Match::SelectedMatchCard& selected) {
    EngineCard card;
    card.id = selected.Identifier.value_or("");
    // Effect, Rarity and the inner effect may each be null. A card that lacks one of them is still
    // returned, with its id and zero boosts, so it stays in the team's list.
    const auto* rarity = selected.Effect ? selected.Effect->Rarity.get() : nullptr;
    const auto* effect = rarity ? rarity->Effect.get() : nullptr;
    if (!effect)
        return card;
    card.durationMinutes = effect->Duration;
    card.energyBoost = effect->EnergyBoost + effect->TemporaryEnergyBoost;
    card.moraleBoost = effect->MoraleBoost;
    // The empty check also guards the division below. The boost is a mean, not a sum: values 4 and
    // 6 give 5 skill points.
    if (effect->Skills && !effect->Skills->empty()) {
        double sum = 0;
        for (const auto& pair : *effect->Skills) {
            if (pair)
                sum += pair->Value;
        }
        card.skillBoost = sum / static_cast<double>(effect->Skills->size());
    }
    // A null list leaves affectedSlots empty, which the engine's input defines as every field
    // slot.
    if (effect->AffectedSlots)
        card.affectedSlots = *effect->AffectedSlots;
    return card;
}

}  // namespace

TeamFormation FormationOf(const ::Message::Services::Team::TeamResponse& team) {
    if (team.Tactics && team.Tactics->GenericTactics) {
        // The first TEAM_FORMATION entry decides; its number is cast to the enum as it stands.
        for (const auto& tactic : *team.Tactics->GenericTactics) {
            if (tactic && tactic->Type == TacticsType::TEAM_FORMATION)
                return static_cast<TeamFormation>(tactic->Current);
        }
    }
    return TeamFormation::FORMATION_442;
}

EngineTeam MakeEngineTeam(
    const ::Message::Services::Team::TeamResponse& team,
    const std::vector<std::shared_ptr<PlayerResponse>>& players,
    const std::vector<std::shared_ptr<::Message::Services::Match::SelectedMatchCard>>& cards,
    const std::vector<double>& boosts, const SkillDocuments& documents) {
    EngineTeam result;
    result.id = team.Identifier.value_or("");
    result.name = team.TeamName.value_or("");
    result.formation = FormationOf(team);
    // Walking the type numbers, rather than the record's list, yields exactly one entry per type
    // in a fixed order. A type the record lacks gets 1, and of two entries with the same type the
    // later one counts.
    for (std::uint32_t type = 1; type <= static_cast<std::uint32_t>(TacticsType::PRESSURE);
         ++type) {
        std::uint32_t value = 1;
        if (team.Tactics && team.Tactics->GenericTactics) {
            for (const auto& tactic : *team.Tactics->GenericTactics) {
                if (tactic && static_cast<std::uint32_t>(tactic->Type) == type)
                    value = tactic->Current;
            }
        }
        result.tactics.emplace_back(static_cast<TacticsType>(type), value);
    }
    std::size_t onField = 0;
    std::size_t bench = 0;
    for (const auto& record : players) {
        if (!record)
            continue;
        // The bench limit is tested before counting, so the sixth bench player falls through to
        // the last branch and is dropped like one without a slot. Field players are not subject to
        // that limit.
        if (OnField(record->FormationSlot)) {
            ++onField;
        } else if (record->FormationSlot == FormationSlot::BENCH && bench < kMaxBench) {
            ++bench;
        } else {
            continue;
        }
        result.players.push_back(MakePlayer(*record, documents));
    }
    // Can only be checked after the loop, because field and bench players may come in any order.
    if (onField < 11) {
        throw std::invalid_argument("team " + result.id + " has " + std::to_string(onField) +
                                    " players on the field");
    }
    for (const auto& card : cards) {
        if (card)
            result.cards.push_back(MakeCard(*card));
    }
    // boost starts at 1, so an empty list changes nothing; 1.1 and 0.5 give 0.55.
    for (double boost : boosts) result.boost *= boost;
    result.injuredFactor = PlayerFormationData::INJURY_SKILL_COMPARE_PENALTY;
    // Without both documents the table keeps its initial ones. Step 3 asks for energy 3 / 10 =
    // 0.3; the cast matters, since integer division would give 0 for every step but the last.
    if (documents.team && documents.simulator) {
        for (std::size_t step = 0; step < kEnergySteps; ++step) {
            result.energyEffect[step] = PlayerFormationData::EnergySkillMultiplier(
                *documents.team, *documents.simulator,
                static_cast<double>(step) / (kEnergySteps - 1));
        }
    }
    return result;
}

MatchSetup MakeMatchSetup(const ::Message::Services::Match::MatchResponse& record,
                          std::uint32_t worldSeed, EngineTeam home, EngineTeam away) {
    MatchSetup setup;
    setup.matchId = record.Identifier.value_or("");
    setup.worldSeed = worldSeed;
    setup.startTime = record.StartTime;
    // A record with duration 0 that runs from 12:00 to 12:05 gets 5 minutes.
    setup.realMinutes = record.DurationMinutes > 0
                            ? record.DurationMinutes
                            : (record.EndTime - record.StartTime).TotalMinutes();
    setup.allowPause = record.Special && record.Special->AllowSimulationPause;
    setup.home = std::move(home);
    setup.away = std::move(away);
    return setup;
}

}  // namespace tools::local_service::match
