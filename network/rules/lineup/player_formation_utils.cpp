/*
 * Places players in the slots of a formation, hands out special duties and draws start positions
 * for generated teams. Placement ranks the players once per slot in a SlotSelection, keeps current
 * places, fills the open slots and then improves the result through vacant players and pairwise
 * swaps. Results reach the players through setValue, and only once the whole solution is known, so
 * a placement that cannot fill its slots changes nothing. Duties are chosen one after another,
 * with those already given influencing the next choice. Players are shared pointers and are
 * compared by identity, not by id.
 */
#include "network/rules/lineup/player_formation_utils.h"

#include <algorithm>
#include <cstddef>

#include "common/logging/logger.h"
#include "common/random/random_generator.h"
#include "network/core/enums/enum_extensions.h"
#include "network/rules/positions/player_utils.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"
#include "platform/text/number_text.h"
#include "platform/time/clock.h"

namespace network::rules {

namespace {

using ::Enum::Services::Player::FormationSlot;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SidePreference;
using ::Enum::Services::Player::SkillType;
using ::Enum::Services::Player::SpecialFormationSlot;
using common::logging::Logger;
using network::core::enums::EnumExtensions;
using SlotSelection = PlayerFormationUtils::FormationSlotSelection;
using LineupPlayer = PlayerFormationUtils::LineupPlayer;

// Counts compared pairs, not full rounds. Eleven slots have 55 pairs, so the cap allows about 18
// full rounds. Reaching it is logged but is no failure: the line-up found so far is complete and
// gets written.
constexpr std::int32_t kMaxOptimisationPasses = 1000;

// Returns the rank of the player, 0 being the best, or -1 if he is not in the list.
std::int32_t IndexOf(const std::vector<std::pair<double, LineupPlayer>>& ordered, const LineupPlayer& player) {
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (ordered[i].second == player) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Ranks the players left without a slot. A missing skill list counts as 0 and null entries are
// skipped.
double TotalSkill(const PlayerFormationData& player) {
    double total = 0;
    if (player.skills) {
        for (const auto& skill : *player.skills) {
            if (skill) total += skill->Value;
        }
    }
    return total;
}

// The first entry of the type counts. A missing skill reads as 0 and cannot be told apart from a
// real 0.
double SkillValue(const PlayerFormationData& player, SkillType type) {
    if (player.skills) {
        for (const auto& skill : *player.skills) {
            if (skill && skill->SkillType == type) return skill->Value;
        }
    }
    return 0;
}

}  // namespace

// The order matters: a player who takes the penalties ranks behind field players without a set
// piece when the free kick and the corner are given out.
const std::vector<SpecialFormationSlot> PlayerFormationUtils::ALL_SPECIAL_FORMATION_SLOTS{
    SpecialFormationSlot::TEAM_CAPTAIN, SpecialFormationSlot::PENALTY_TAKER, SpecialFormationSlot::FREE_KICK_TAKER,
    SpecialFormationSlot::CORNER_TAKER};

// ---- FormationSlotSelection ----

SlotSelection::FormationSlotSelection(FormationSlot slot, const std::vector<LineupPlayer>& players) : slot(slot) {
    const auto sided = PlayerUtils::ToSidedPlayingPosition(slot);
    orderedPlayers.reserve(players.size());
    // Calls the rating function directly, so each player must be non-null and have
    // calculateSkillFunc set.
    for (const auto& player : players) orderedPlayers.emplace_back(player->calculateSkillFunc(sided, *player), player);
    // Best rating first. The stable sort keeps equal ratings in the order of the input, so 70, 80,
    // 70 becomes 80, first 70, second 70, and the same input gives the same line-up.
    std::stable_sort(orderedPlayers.begin(), orderedPlayers.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
}

const std::pair<double, LineupPlayer>& SlotSelection::Selection() const {
    // Needs a selection. A negative index turns into a huge unsigned one, so at() throws instead
    // of reading outside the list.
    return orderedPlayers.at(static_cast<std::size_t>(selectedPlayerIndex));
}

// Does not ask whether another slot holds the player. If he is not in the list, the former
// selection stays.
bool SlotSelection::Select(const LineupPlayer& player) {
    const std::int32_t index = IndexOf(orderedPlayers, player);
    if (index < 0) return false;
    selectedPlayerIndex = index;
    return true;
}

bool SlotSelection::TrySelectVacant(const std::function<bool(const LineupPlayer&)>& isVacant) {
    const auto count = static_cast<std::int32_t>(orderedPlayers.size());
    // A slot with a selection looks only at better ranks, so it cannot get worse: rank 3 tries 0,
    // 1 and 2, and rank 0 tries nobody.
    const std::int32_t limit = HasSelection() ? std::min(selectedPlayerIndex, count) : count;
    for (std::int32_t i = 0; i < limit; ++i) {
        const auto& candidate = orderedPlayers[static_cast<std::size_t>(i)].second;
        if (!isVacant(candidate)) continue;
        // Logged before the index changes, because Selection() must still return the former
        // player.
        Logger::LogDebug("Slot {0} selected vacant player {1} instead of {2}", EnumExtensions::MemberName(slot),
                         candidate->id, HasSelection() ? Selection().second->id : std::string("[no selection]"));
        selectedPlayerIndex = i;
        return true;
    }
    // Finding nobody better is normal for a filled slot, so only an empty one is reported.
    if (!HasSelection()) Logger::LogError("Couldn't select vacant: not enough players");
    return false;
}

// Swaps the players of two slots if that raises the sum of both ratings. With A at 80 and B at 75
// in the first slot, and B at 70 and A at 78 in the second, A and B hold 80 + 70 = 150. Swapped
// they reach 75 + 78 = 153, so they change places.
bool SlotSelection::TryOptimise(SlotSelection& first, SlotSelection& second) {
    const std::int32_t inFirst = second.HasSelection() ? IndexOf(first.orderedPlayers, second.Selection().second) : -1;
    const std::int32_t inSecond = first.HasSelection() ? IndexOf(second.orderedPlayers, first.Selection().second) : -1;
    if (inFirst < 0 || inSecond < 0) {
        Logger::LogError("Couldn't find player to optimise");
        return false;
    }
    const double current = first.Selection().first + second.Selection().first;
    const double swapped = first.orderedPlayers[static_cast<std::size_t>(inFirst)].first +
                           second.orderedPlayers[static_cast<std::size_t>(inSecond)].first;
    // An equal sum does not count as a gain. Otherwise two equal arrangements could be swapped
    // back and forth until the pass limit.
    if (swapped <= current) return false;
    // Copied before the indexes change, since Selection() returns the new players afterwards.
    const std::string firstFormer = first.Selection().second->id;
    const std::string secondFormer = second.Selection().second->id;
    first.selectedPlayerIndex = inFirst;
    second.selectedPlayerIndex = inSecond;
    Logger::LogDebug("Swap players " + firstFormer + " and " + secondFormer);
    return true;
}

std::string SlotSelection::ToString() const {
    std::string players;
    for (const auto& [rating, player] : orderedPlayers) {
        if (!players.empty()) players += ", ";
        std::string positions;
        for (PlayingPosition position : player->key) {
            if (!positions.empty()) positions += ", ";
            positions += EnumExtensions::MemberName(position);
        }
        players += platform::text::Format("(id: {0}, skill: {1}, positions: [{2}])", player->id,
                                          platform::text::FormatDouble(rating), positions);
    }
    // Prints the raw index and not the selected player, so it also works for a slot without a
    // selection, which is when SetFormationSlots logs it.
    return platform::text::Format("slot: {0}, selected index: {1}/{2}, players: [{3}]", EnumExtensions::MemberName(slot),
                                  selectedPlayerIndex, orderedPlayers.size(), players);
}

// ---- placement ----

void PlayerFormationUtils::SetFormationSlots(const std::vector<LineupPlayer>& players,
                                             const std::vector<FormationSlot>& slots, std::int32_t emptyBenchSlots,
                                             const std::vector<std::int32_t>* prevented) {
    const auto start = platform::time::CurrentClock().Monotonic();
    std::vector<SlotSelection> selections;
    selections.reserve(slots.size());
    for (FormationSlot slot : slots) selections.emplace_back(slot, players);

    // Searches the selections anew on each call, so it reflects the swaps and changes made in
    // between.
    const auto isHeld = [&](const LineupPlayer& player) {
        for (const auto& selection : selections) {
            if (selection.HasSelection() && selection.Selection().second == player) return true;
        }
        return false;
    };
    // The prevented numbers are indexes into players, not ranks within a slot, and those out of
    // range are ignored. They stop a player from being newly chosen as vacant. He can still keep
    // his current slot, move in a swap or end up on the bench.
    const auto isVacant = [&](const LineupPlayer& player) {
        if (prevented) {
            for (std::int32_t index : *prevented) {
                if (index >= 0 && static_cast<std::size_t>(index) < players.size() &&
                    players[static_cast<std::size_t>(index)] == player) {
                    return false;
                }
            }
        }
        return !isHeld(player);
    };

    // Current places stay, without the vacancy test.
    for (auto& selection : selections) {
        for (const auto& player : players) {
            // If two players claim the same slot, the first in the list keeps it and the other
            // counts as vacant.
            if (player->currentValue == selection.slot) {
                selection.Select(player);
                break;
            }
        }
    }

    bool failed = false;
    for (auto& selection : selections) {
        // Slots are served in their given order, each taking its best vacant player. The loop goes
        // on after a failure so that each slot left open is logged.
        if (selection.HasSelection() || selection.TrySelectVacant(isVacant)) continue;
        Logger::LogError("Selection couldn't select vacant player: {0}", selection.ToString());
        failed = true;
    }
    // Nothing has been written yet, so the players keep their former values.
    if (failed) return;

    // A kept player may rank below someone vacant. This gives each slot the chance to improve
    // before pairs are compared.
    for (auto& selection : selections) selection.TrySelectVacant(isVacant);

    std::int32_t passes = 0;
    const std::size_t count = selections.size();
    std::size_t a = 0;
    std::size_t b = 1;
    // Walks the pairs with a < b. Writing a + 1 < count avoids the unsigned underflow that count -
    // 1 would have without slots, and a single slot has no pair to compare.
    while (a + 1 < count) {
        if (b >= count) {
            ++a;
            b = a + 1;
            continue;
        }
        if (passes >= kMaxOptimisationPasses) {
            Logger::LogError("SetFormationSlots reached max optimisation passes: {0}", kMaxOptimisationPasses);
            break;
        }
        ++passes;
        if (!SlotSelection::TryOptimise(selections[a], selections[b])) {
            ++b;
            continue;
        }
        // A swap can raise the sum and still lower one slot, which opens it to vacant players it
        // ranked lower before. Both calls are made before the test, because || would skip the
        // second once the first succeeds.
        const bool changedA = selections[a].TrySelectVacant(isVacant);
        const bool changedB = selections[b].TrySelectVacant(isVacant);
        // A newly chosen vacant player changes who is free, so the walk restarts at the first
        // pair. After a swap alone, only the row of a starts again: with four slots, a swap at (1,
        // 3) continues at (1, 2).
        if (changedA || changedB) a = 0;
        b = a + 1;
    }

    Logger::LogInfo("SetFormationSlots solved in {0} passes which required {1}", passes,
                    (platform::time::CurrentClock().Monotonic() - start).ToString());

    // Each selection is filled here, because open slots have already ended the method.
    for (const auto& selection : selections) selection.Selection().second->setValue(selection.slot);

    std::vector<LineupPlayer> rest;
    for (const auto& player : players) {
        if (!isHeld(player)) rest.push_back(player);
    }
    std::vector<std::pair<double, LineupPlayer>> ranked;
    ranked.reserve(rest.size());
    // The bench is ranked by the sum of a player's skills, independent of any position.
    for (const auto& player : rest) ranked.emplace_back(TotalSkill(*player), player);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first > y.first; });

    std::int32_t benched = 0;
    for (const auto& [total, player] : ranked) {
        if (player->currentValue == FormationSlot::BENCH) ++benched;
    }
    // emptyBenchSlots is the size of the whole bench. With 7 places and 5 players already there,
    // the target is 2: the five stay and the best two others join. With 9 there it is -2: the best
    // seven stay, two get NONE and nobody joins.
    const std::int32_t target = emptyBenchSlots - benched;
    std::int32_t keptOnBench = 0;
    std::int32_t newlyBenched = 0;
    for (const auto& [total, player] : ranked) {
        if (player->currentValue == FormationSlot::BENCH) {
            const bool keep = target >= 0 || keptOnBench < emptyBenchSlots;
            ++keptOnBench;
            player->setValue(keep ? FormationSlot::BENCH : FormationSlot::NONE);
        } else if (newlyBenched < target) {
            ++newlyBenched;
            player->setValue(FormationSlot::BENCH);
        } else {
            player->setValue(FormationSlot::NONE);
        }
    }
}

template <>
void LineupPlayerFormationData::SetFormationSlots(const std::shared_ptr<const ::Config::TeamConfig>&,
                                                  const std::shared_ptr<const ::Config::PlayerConfig>&,
                                                  const std::vector<std::shared_ptr<LineupPlayerFormationData>>& players,
                                                  ::Enum::Services::Team::TeamFormation formation,
                                                  std::int32_t emptyBenchSlots) {
    // The two configs are not used: the line-up depends on the formation, the bench size and the
    // players' own rating functions.
    PlayerFormationUtils::SetFormationSlots(players, PlayerUtils::GetFormationSlots(formation), emptyBenchSlots);
}

// ---- special duties ----

void PlayerFormationUtils::SetSpecialFormationSlots(const std::vector<SpecialPlayer>& players) {
    SetSpecialFormationSlots(players, ALL_SPECIAL_FORMATION_SLOTS);
}

void PlayerFormationUtils::SetSpecialFormationSlots(const std::vector<SpecialPlayer>& players,
                                                    const std::vector<SpecialFormationSlot>& slots) {
    // Ordered by pointer address, which can differ between runs. The results are therefore written
    // by walking players and not this map.
    std::map<SpecialPlayer, std::vector<SpecialFormationSlot>> duties;
    for (SpecialFormationSlot slot : slots) {
        auto chosen = SelectOptimalPlayerForSpecialSlot(duties, players, slot);
        // No player is returned when the list is empty, and a null key must not enter the map.
        if (chosen) duties[chosen].push_back(slot);
    }
    for (const auto& player : players) {
        const auto found = duties.find(player);
        // Players without a duty get no call, not even one with an empty list.
        if (found == duties.end()) continue;
        player->setValue(found->second);
        // A player listed twice is written once.
        duties.erase(found);
    }
}

PlayerFormationUtils::SpecialPlayer PlayerFormationUtils::SelectOptimalPlayerForSpecialSlot(
    const std::map<SpecialPlayer, std::vector<SpecialFormationSlot>>& specialSlotsByPlayer,
    const std::vector<SpecialPlayer>& players, SpecialFormationSlot slot) {
    PlayingPosition position;
    switch (slot) {
        case SpecialFormationSlot::TEAM_CAPTAIN: {
            SpecialPlayer best;
            double bestLeadership = 0;
            for (const auto& player : players) {
                const double leadership = SkillValue(*player, SkillType::LEADERSHIP);
                // The first player is taken even with leadership 0, so a non-empty list yields a
                // captain. Later ones must be strictly better. Goalkeepers may lead, and duties
                // already given are not considered.
                if (!best || leadership > bestLeadership) {
                    best = player;
                    bestLeadership = leadership;
                }
            }
            return best;
        }
        case SpecialFormationSlot::PENALTY_TAKER: position = PlayingPosition::CENTER_FORWARD; break;
        case SpecialFormationSlot::FREE_KICK_TAKER: position = PlayingPosition::CENTER_MIDFIELDER; break;
        case SpecialFormationSlot::CORNER_TAKER: position = PlayingPosition::SIDE_ATTACKING_MIDFIELDER; break;
        default:
            // Reached by NONE and by values outside the enum. The throw also ensures that position
            // is set whenever the code below runs.
            throw platform::errors::MakeArgumentOutOfRangeError(
                "slot", platform::text::Format("No special formation slot {0}", static_cast<std::int32_t>(slot)));
    }
    // A position played on either side yields its sided variants, and the player is rated at his
    // better one.
    const auto sided = PlayerUtils::ToSidedPlayingPositions(position, SidePreference::BOTH);

    struct Candidate {
        bool goalkeeper;
        bool otherDuty;
        double rating;
        SpecialPlayer player;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(players.size());
    for (const auto& player : players) {
        bool otherDuty = false;
        if (const auto found = specialSlotsByPlayer.find(player); found != specialSlotsByPlayer.end()) {
            // Being captain does not count, so he can still take a set piece on equal terms.
            for (SpecialFormationSlot duty : found->second) otherDuty |= duty != SpecialFormationSlot::TEAM_CAPTAIN;
        }
        double rating = 0;
        bool rated = false;
        for (const auto position : sided) {
            const double value = player->calculateSkillFunc(position, *player);
            // The flag lets the first value in even if it is negative. Comparing with the initial
            // 0 would turn a best rating of -20 into 0.
            if (!rated || value > rating) rating = value;
            rated = true;
        }
        candidates.push_back({player->key == ::Enum::Services::Player::FormationSlot::GOALKEEPER, otherDuty, rating, player});
    }
    // Field players come before goalkeepers, then players without a set piece, then the higher
    // rating. A free player with 10 thus beats one with 90 who already takes the penalties. On a
    // full tie min_element returns the earlier player.
    const auto best = std::min_element(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        if (x.goalkeeper != y.goalkeeper) return !x.goalkeeper;
        if (x.otherDuty != y.otherDuty) return !x.otherDuty;
        return x.rating > y.rating;
    });
    return best == candidates.end() ? nullptr : best->player;
}

// ---- generation ----

void PlayerFormationUtils::FillRandomPlayingPositions(
    const ::Config::TeamConfig& teamConfig, std::int32_t count,
    std::vector<std::shared_ptr<::Config::PlayingPositionSidePreference>>& sidePositions) {
    sidePositions.clear();
    // The test for an empty list also protects the loop below: range would be 0, so count would
    // never fall.
    if (!teamConfig.Generation || !teamConfig.Generation->Start11 || teamConfig.Generation->Start11->empty()) return;
    // Copies the list but shares its entries, so shuffling leaves the order in the config as it
    // was.
    auto work = *teamConfig.Generation->Start11;
    while (count > 0) {
        // A count of 25 over 11 entries gives rounds of 11, 11 and 3. A full round uses each entry
        // once, so no entry appears a third time before all have appeared twice.
        const auto range = std::min(static_cast<std::int32_t>(work.size()), count);
        // The work array is not reset between rounds, so each shuffle starts from the order the
        // last one left.
        common::random::RandomGenerator::ShuffleRange(work, 0, range);
        sidePositions.insert(sidePositions.end(), work.begin(), work.begin() + range);
        count -= range;
    }
}

}  // namespace network::rules
