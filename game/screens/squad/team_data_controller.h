#pragma once
// TeamDataController: the line-up page of the team screen (TEAM). The
// user's squad stands on the formation board: one token per player in his
// slot, five bench places, a reserve place for every player without a slot
// or bench place (and for every lent player), with the team's preparation,
// average energy, morale and injury days above. Dragging a token onto
// another slot swaps the two players at once and sends the swap; a refused
// swap, or one the service answers NoChange, puts both tokens back. The
// formation dropdown sends another formation; a token tap opens the player
// screen over the squad's list.
//
// The live match's line-up page derives from the same base; this screen
// keeps its set-up, ChangeTeamFormation and OnSlotSwap overridable.
//
// Every load rebuilds the whole board from the answers; a failed group
// leaves what was shown (the central status policy reports it). Main thread
// only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client_data/player/containers/player_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/team/containers/team_tactics_data_container.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/views/team/lineup/team_data_controller.h"

namespace engine {
class LayoutSize;
}
namespace game::shell::liminal {
class LiminalText;
}
namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::toolkit::animation {
class PivotAnimatedFooter;
}
namespace game::toolkit::progress {
class PreparationBar;
}
namespace game::views::team::draggable {
class DraggableBoosterSlot;
class DraggablePlayer;
class DraggablePlayerSlot;
}  // namespace game::views::team::draggable
namespace game::views::team::formation {
class PlayerFormationRoot;
}
namespace game::views::match {
class MatchTeamValueIndicator;
}

namespace game::screens::squad {

class TeamDataController : public views::team::lineup::TeamDataController {
public:
    using ILineupSlot = views::team::lineup::ILineupSlot;
    using ILineupToken = views::team::lineup::ILineupToken;
    using DraggablePlayer = views::team::draggable::DraggablePlayer;
    using DraggablePlayerSlot = views::team::draggable::DraggablePlayerSlot;
    using PlayerDataContainer = client_data::player::containers::PlayerDataContainer;
    using TeamTacticsDataContainer = client_data::team::containers::TeamTacticsDataContainer;
    using TeamJerseyDataContainer = client_data::team::containers::TeamJerseyDataContainer;
    using TeamEmblemDataContainer = client_data::team::containers::TeamEmblemDataContainer;

    static constexpr std::int32_t BENCH_SLOTS_AMOUNT = 5;
    static constexpr int FORMATION_PAGE_INDEX = 0;
    // The counters' texts: the icon, then the value truncated to a whole number.
    static constexpr std::string_view ENERGY_TEXT_FORMAT = "{0} {1}%";
    static constexpr std::string_view MORALE_TEXT_FORMAT = "{0} {1}%";
    static constexpr std::string_view INJURY_TEXT_FORMAT = "{0} {1}";
    static constexpr std::string_view ENERGY_ICON = "<sprite name=\"Energy\" color=\"#00CD7B\">";
    static constexpr std::string_view MORALE_ICON = "<sprite name=\"Morale\" color=\"#F9B22C\">";
    static constexpr std::string_view INJURY_ICON = "<sprite name=\"Healing\" color=\"#FF3A43\">";

    // Scene fields; each may be absent.
    engine::Handle<toolkit::progress::PreparationBar> preparationBar;
    engine::Handle<shell::liminal::LiminalText> teamEnergyText;
    engine::Handle<shell::liminal::LiminalText> teamMoraleText;
    engine::Handle<shell::liminal::LiminalText> teamInjuryText;
    engine::Handle<views::team::draggable::DraggableBoosterSlot> energySlot;
    engine::Handle<views::team::draggable::DraggableBoosterSlot> moraleSlot;
    engine::Handle<views::team::draggable::DraggableBoosterSlot> healingSlot;
    engine::Handle<engine::SceneObject> boosterRoot;
    engine::Handle<engine::SceneObject> benchButton;
    engine::Handle<engine::SceneObject> autoPickButton;
    engine::Handle<shell::pages::ContentPageRoot> teamContentPageRoot;
    engine::Handle<toolkit::animation::PivotAnimatedFooter> benchFooter;
    engine::Handle<engine::SceneObject> TeamValuesRoot;
    std::vector<engine::Handle<views::match::MatchTeamValueIndicator>> attWidgets;
    std::vector<engine::Handle<views::match::MatchTeamValueIndicator>> defWidgets;
    // The spacer above the preparation bar: flexible height 1 while the bar is expanded, else 0.
    engine::Handle<engine::LayoutSize> preparationTopSpacer;
    // Seconds, and the bar's preferred heights, of the transition.
    float preparationGrowDuration = 0.25F;
    float preparationDefaultHeight = 0.0F;
    float preparationExpandedHeight = 0.0F;
    // True while no boost is needed.
    bool isPreparationBarExpanded = false;
    // Fewer than one card of the kind owned; true until the first answer.
    bool outOfEnergyBoosters = true;
    bool outOfMoraleBoosters = true;
    bool outOfHealingBoosters = true;

    // The strength estimated at the last load.
    float startAttackValue = 0.0F;
    float startDefenceValue = 0.0F;

    TeamDataController() = default;

    // The averages, then (unless only those) the line-up, the roles and the boosters.
    void UpdateContent(bool onlyUpdatePreparation = false);
    // The tactics, then the line-up in the selected formation.
    void LoadTeamFormation();
    void LoadTeamPlayers(const TeamTacticsDataContainer& tactics);
    // Sends the formation; the line-up is loaded again once it is stored.
    void SetTeamFormation(TeamFormation teamFormation);
    // Exchanges the two tokens' slots at once; `outPlayer` can no longer be dragged.
    void SwapPlayers(DraggablePlayer& inPlayer, DraggablePlayer& outPlayer);
    // Any page but the line-up hides the swap preview.
    void OnPageSwitch(int page);
    // Shows the holders of the four roles on their slots.
    void SetupSpecialPlayers();
    // Reads `player` anew from the service and shows him on the special `slot`.
    void ForceUpdateSlotVisuals(DraggablePlayer& player, DraggablePlayerSlot& slot);
    // The attack and defence indicators against the strength of the last load.
    void RefreshTeamValues();
    // After a confirmation the service picks the line-up, which is then loaded anew.
    void AutoPick();
    // The booster slots, the counters of what a boost restores and the preparation bar's height.
    void RefreshBoosters();
    // One card on the whole team; the shop when none is owned.
    void EnergyBoostClicked();
    void MoraleBoostClicked();
    void HealingBoostClicked();

    // The GUIDs of the last build's players, in order, as the player screen browses them.
    const std::vector<std::string>& PlayerList() const noexcept { return *playerList_; }

protected:
    void OnWake() override;
    void OnDestroyed() override;
    void TutorialStateRefreshed() override;
    void LoadContent() override;
    void SceneEnabled() override;
    void SceneDisabled() override;
    // Another formation than the board's sends it; the shown one sends nothing.
    void ChangeTeamFormation(TeamFormation teamFormation) override;
    // `slot1` is where the token came from, `slot2` where it was dropped;
    // the tokens have not moved yet.
    void OnSlotSwap(ILineupToken& droppedPlayer, ILineupSlot& slot1, ILineupSlot& slot2) override;

private:
    struct Swap {
        engine::Handle<DraggablePlayer> dropped;
        engine::Handle<DraggablePlayer> target;
        engine::Handle<DraggablePlayerSlot> from;
        engine::Handle<DraggablePlayerSlot> to;
    };

    views::team::formation::PlayerFormationRoot* Board() const;
    void BuildLineup(const TeamTacticsDataContainer& tactics, const TeamJerseyDataContainer& jersey,
                     const TeamEmblemDataContainer& emblem, const std::vector<PlayerDataContainer>& squad,
                     const std::vector<PlayerDataContainer>& lent, const std::string& freeAnalysisGUID);
    void OnSwapAnswer(const Swap& swap, const network::core::status::RequestStatus& status);
    void DressAfterGoalkeeperSwap(const Swap& swap);
    void OpenPlayer(const std::string& playerGUID);
    void Highlight(engine::SceneObject* target, const char* term, const framework::core::identifiers::UniqueIdentifier<>& subState,
                   bool finishOnClose = true);
    void FormatCounters();

    // The holders of the four roles with the team's shirt and emblem, as
    // the last roles group answered them; a role without a holder is empty.
    struct SpecialPlayers {
        std::vector<PlayerDataContainer> holders;  // captain, penalty, free-kick, corner
        TeamJerseyDataContainer jersey;
        TeamEmblemDataContainer emblem;
    };
    void ShowSpecialPlayers(const SpecialPlayers& roles);
    // The role's own token under the slot's token root, made on first use; hidden or not.
    DraggablePlayer* SpecialToken(DraggablePlayerSlot& slot);

    // Three amounts, then the three costs: energy, morale, healing.
    void ApplyBoosters(const std::int32_t (&amounts)[3], const std::int32_t (&costs)[3]);
    // Toward the expanded height when `grow`, else back to the default one.
    engine::Routine PreparationHeightTransition(bool grow);
    void SetPreparationHeight(float progress);
    engine::RoutineHandle preparationTransition_;
    // Gives `player` the slot's role; the roles are shown again once it is stored.
    void SetSpecialSlot(DraggablePlayer& player, DraggablePlayerSlot& slot);
    // Roles follow a player who leaves the field to the player taking his place.
    void InheritSpecialSlots(DraggablePlayer& dropped, DraggablePlayer* target, ILineupSlot& from, ILineupSlot& to);
    // Roles answered before the first formation was applied wait for its slots.
    std::optional<SpecialPlayers> pendingSpecialPlayers_;

    // The returned-to-slot listener the star's tutorial step adds beside the
    // drag end's; the next build removes it.
    void RemoveTutorialReturnListener();
    engine::Handle<DraggablePlayer> tutorialReturnToken_;
    std::uint64_t tutorialReturnListener_ = 0;

    std::shared_ptr<const std::vector<std::string>> playerList_ = std::make_shared<const std::vector<std::string>>();
    framework::core::events::SubscriptionToken matchUpdateToken_;
    framework::core::events::SubscriptionToken boosterToken_;
};

}  // namespace game::screens::squad
