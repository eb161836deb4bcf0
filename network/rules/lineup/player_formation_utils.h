#pragma once
// The automatic line-up: a greedy choice per slot, a bounded pairwise swap
// search that only accepts swaps raising the summed rating, the bench, and
// the special duties (captain and set-piece takers). The services run the
// same rule, bots included, so its choices and log lines stay as they are.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "network/config/player/player_document.h"
#include "network/config/team/generation.h"
#include "network/config/team/team_document.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"
#include "network/rules/skill/player_formation_data.h"

namespace network::rules {

// A player with what the caller compares or shows (key), his current
// assignment and how a new one is written back.
template <class K, class V>
class TypedPlayerFormationData : public PlayerFormationData {
public:
    K key{};
    V currentValue{};
    std::function<void(V)> setValue;

    bool IsAssigned() const { return assigned_; }
    void MarkAssigned() { assigned_ = true; }

    // PlayerFormationUtils::SetFormationSlots over GetFormationSlots(formation);
    // the documents are not read. The line-up form only.
    static void SetFormationSlots(const std::shared_ptr<const ::Config::TeamConfig>& teamConfig,
                                  const std::shared_ptr<const ::Config::PlayerConfig>& playerConfig,
                                  const std::vector<std::shared_ptr<TypedPlayerFormationData>>& players,
                                  ::Enum::Services::Team::TeamFormation formation, std::int32_t emptyBenchSlots);

private:
    bool assigned_ = false;
};

// The line-up form: the positions at comfort GOOD and the formation slot.
using LineupPlayerFormationData =
    TypedPlayerFormationData<std::vector<::Enum::Services::Player::PlayingPosition>, ::Enum::Services::Player::FormationSlot>;
// The special-duty form: the formation slot and the duties.
using SpecialPlayerFormationData =
    TypedPlayerFormationData<::Enum::Services::Player::FormationSlot,
                             std::vector<::Enum::Services::Player::SpecialFormationSlot>>;

class PlayerFormationUtils {
public:
    using LineupPlayer = std::shared_ptr<LineupPlayerFormationData>;
    using SpecialPlayer = std::shared_ptr<SpecialPlayerFormationData>;
    using SpecialFormationSlot = ::Enum::Services::Player::SpecialFormationSlot;

    static constexpr std::int32_t NUM_PLAYERS_IN_FORMATION = 11;
    static constexpr std::int32_t MAX_PLAYERS_ON_BENCH = 5;
    // Every duty but NONE, in value order.
    static const std::vector<SpecialFormationSlot> ALL_SPECIAL_FORMATION_SLOTS;

    PlayerFormationUtils() = delete;

    // The choice for one slot: every player rated there, best first.
    class FormationSlotSelection {
    public:
        static constexpr std::int32_t NO_SELECTION_INDEX = 2147483647;

        // Rates every player with calculateSkillFunc; equal ratings keep the
        // order of `players`. Nothing is selected.
        FormationSlotSelection(::Enum::Services::Player::FormationSlot slot, const std::vector<LineupPlayer>& players);

        ::Enum::Services::Player::FormationSlot slot;
        std::vector<std::pair<double, LineupPlayer>> orderedPlayers;
        std::int32_t selectedPlayerIndex = NO_SELECTION_INDEX;

        bool HasSelection() const { return selectedPlayerIndex != NO_SELECTION_INDEX; }
        // Only with HasSelection().
        const std::pair<double, LineupPlayer>& Selection() const;

        // Selects the player (by identity); false when he is not ranked here.
        bool Select(const LineupPlayer& player);
        // The best vacant player ranked above the current selection (anywhere
        // when nothing is selected) becomes the selection.
        bool TrySelectVacant(const std::function<bool(const LineupPlayer&)>& isVacant);
        // Swaps the two selections' players when that strictly raises the sum.
        static bool TryOptimise(FormationSlotSelection& first, FormationSlotSelection& second);
        std::string ToString() const;
    };

    // Places `players` into `slots` (in that order), then benches or drops the
    // rest so that `emptyBenchSlots` bench places end up used. Every player's
    // setValue is called once, or nobody's when a slot stays unfilled.
    // `prevented` holds indices into `players` who must not be newly placed.
    static void SetFormationSlots(const std::vector<LineupPlayer>& players,
                                  const std::vector<::Enum::Services::Player::FormationSlot>& slots,
                                  std::int32_t emptyBenchSlots, const std::vector<std::int32_t>* prevented = nullptr);

    // Each duty to one player, written back once per player who got any, in
    // `slots` order. A duty outside 1 to 4 raises ArgumentOutOfRangeError.
    static void SetSpecialFormationSlots(const std::vector<SpecialPlayer>& players);
    static void SetSpecialFormationSlots(const std::vector<SpecialPlayer>& players,
                                         const std::vector<SpecialFormationSlot>& slots);
    // The player for one duty; none for an empty squad.
    static SpecialPlayer SelectOptimalPlayerForSpecialSlot(
        const std::map<SpecialPlayer, std::vector<SpecialFormationSlot>>& specialSlotsByPlayer,
        const std::vector<SpecialPlayer>& players, SpecialFormationSlot slot);

    // `count` entries of Start11, drawn in rounds from one shuffled work copy.
    // An empty Start11 or a count of 0 or below gives none.
    static void FillRandomPlayingPositions(
        const ::Config::TeamConfig& teamConfig, std::int32_t count,
        std::vector<std::shared_ptr<::Config::PlayingPositionSidePreference>>& sidePositions);
};

template <>
void LineupPlayerFormationData::SetFormationSlots(const std::shared_ptr<const ::Config::TeamConfig>& teamConfig,
                                                  const std::shared_ptr<const ::Config::PlayerConfig>& playerConfig,
                                                  const std::vector<std::shared_ptr<LineupPlayerFormationData>>& players,
                                                  ::Enum::Services::Team::TeamFormation formation,
                                                  std::int32_t emptyBenchSlots);

}  // namespace network::rules
