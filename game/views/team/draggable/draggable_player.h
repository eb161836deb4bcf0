#pragma once
// DraggablePlayer: one player token of a line-up: the player card with its
// compact view, the energy and morale bars, the card, injury and swap
// preview markers. The token decides locally what a drop means (see
// OnSlotDrop) and raises the event manager's formation-swap events; whether
// a swap is legal and what is sent is the listening screen's business.
//
// Filling: ApplyPlayer before a match, ApplyPlayerLive during one. ApplyPlayer
// keeps the swap preview, SwapLocked and FieldLocked (it hides the four swap
// icons only); ApplyPlayerLive resets SwapLocked and FieldLocked and keeps
// the preview; screens set the preview after filling.
//
// Opacity: the card at OPACITY_DRAG while drag-transparent, else
// OPACITY_LOCKED while swap-locked, else 1; the LOCKED icon at 0.5 while
// swap-locked and not drag-transparent, else 1.
//
// The injury's days left count from the device's UTC now (status effects
// end on the device clock).
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/match/live/live_player_data_container.h"
#include "client_data/player/containers/i_player_data.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/containers/stat_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/input/pointer_events.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/animation/animation_base.h"
#include "game/toolkit/styling/styler.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/team/jersey/team_jersey.h"
#include "game/views/team/lineup/lineup_views.h"

namespace game::views::team::draggable {

class DraggablePlayerSlot;

class DraggablePlayer final : public engine::CopyableComponent<DraggablePlayer, lineup::ILineupToken>,
                              public engine::PointerEnterHandler,
                              public engine::PointerExitHandler {
public:
    using PlayerDataContainer = client_data::player::containers::PlayerDataContainer;
    using LivePlayerDataContainer = client_data::match::live::LivePlayerDataContainer;
    using PlayerStatDataContainer = client_data::player::containers::PlayerStatDataContainer;
    using IPlayerData = client_data::player::containers::IPlayerData;
    using FormationSlot = lineup::ILineupSlot::FormationSlot;
    using TeamJerseyDataContainer = client_data::team::containers::TeamJerseyDataContainer;
    using TeamEmblemDataContainer = client_data::team::containers::TeamEmblemDataContainer;

    enum class SwapType : std::int32_t { NONE = 0, IN = 1, OUT = 2, FIELD = 3, LOCKED = 4 };

    static constexpr float DRAG_ANIM_SHIFT_DURATION_SECONDS = 0.3F;
    static constexpr float DRAG_ANIM_SHIFT_DISTANCE = 80.0F;
    static constexpr float OPACITY_DRAG = 0.3F;
    static constexpr float OPACITY_LOCKED = 0.5F;
    static constexpr std::int32_t LOW_ENERGY_THRESHOLD = 35;
    static constexpr std::int32_t BAR_MINIMUM_VALUE = 15;
    static constexpr float BAR_SPEED = 60.0F;
    static constexpr const char* HOVER_ID = "hover";
    static constexpr const char* POSITION_ID = "position";

    // Scene data.
    engine::Handle<engine::SceneObject> contentContainer;
    engine::Handle<toolkit::animation::AnimationBase> hoverAnimation;
    engine::Handle<player::PlayerEmblem> playerCard;
    engine::Handle<team::TeamJersey> shirt;
    engine::Handle<engine::Slider> energySlider;
    engine::Handle<toolkit::styling::Styler> energyStyler;
    engine::Handle<engine::SceneObject> lowEnergyGlow;
    engine::Handle<engine::Slider> moraleSlider;
    engine::Handle<engine::Image> penaltyCardImage;
    std::string yellowCardSprite;
    std::string redCardSprite;
    engine::Handle<engine::SceneObject> swapIconParent;
    engine::Handle<engine::SceneObject> swapInIcon;
    engine::Handle<engine::SceneObject> swapOutIcon;
    engine::Handle<engine::SceneObject> swapFieldIcon;
    engine::Handle<engine::SceneObject> swapLockedIcon;
    engine::Handle<engine::SceneObject> injuryBackground;
    engine::Handle<engine::SceneObject> injuryIcon;
    engine::Handle<engine::SceneObject> heavyInjuryImage;
    engine::Handle<engine::TextLabel> injuryText;
    engine::Color mediocrePositionColor;
    engine::Color wrongPositionColor;
    engine::Color hoverOutlineColor;
    // The single selected-player view of the live match: always its slot's
    // position, never a pulse.
    bool SelectedPlayerMode = false;

    DraggablePlayer() = default;
    DraggablePlayer(const DraggablePlayer&) = default;

    void ApplyPlayer(const PlayerDataContainer& player, bool animateBars);
    void ApplyPlayer(const PlayerDataContainer& player, const PlayerStatDataContainer& statistics, bool animateBars);
    void ApplyPlayerLive(const LivePlayerDataContainer& livePlayer);
    void ApplyJersey(const TeamJerseyDataContainer& jersey);
    void ApplyGoalkeeperJersey();
    void ApplyEmblem(const TeamEmblemDataContainer& emblem);

    void SetEnergy(std::int32_t energy, bool animate);
    void SetMorale(std::int32_t morale, bool animate);
    void SetPenaltyRedCard();
    void SetPenaltyYellowCard();
    void SetNoPenalty();
    void SetInjuredLive(bool isHeavyInjury);
    void SetNotInjuredLive();
    void SetRatingLive(const LivePlayerDataContainer& livePlayer);
    void HideRatingLive();
    // The second flag has no effect.
    void SetPreviewSwap(SwapType type, bool skipDisableSwap = false);
    void UpdatePlate();
    void UpdatePositionTextColor();

    bool IsDragTransparent() const override { return isDragTransparent_; }
    void SetDragTransparent(bool transparent) override;
    bool SwapLocked() const noexcept { return swapLocked_; }
    void SetSwapLocked(bool locked);
    bool FieldLocked() const noexcept { return fieldLocked_; }
    void SetFieldLocked(bool locked);
    SwapType CurrentSwapType() const noexcept { return currentSwapType_; }
    // Its slot's formation slot; the record's own while it has no slot.
    FormationSlot GetFormationSlot() const;
    // Its current slot as a player slot; null for none or another kind.
    DraggablePlayerSlot* CurrentPlayerSlot() const;
    player::PlayerEmblem* PlayerEmblem() const { return playerCard.Get(); }
    player::SimplePlayer* SimplePlayer() const;
    // Null before the first fill.
    const IPlayerData* PlayerData() const noexcept { return playerData_.get(); }
    const std::optional<PlayerStatDataContainer>& Statistics() const noexcept { return statistics_; }
    bool IsLive() const noexcept { return isLive_; }
    const std::vector<SidedPlayingPosition>& AvailablePlayingPositions() const override { return available_; }
    const std::vector<SidedPlayingPosition>& SuboptimalPlayingPositions() const override { return suboptimal_; }
    std::int32_t Energy() const noexcept { return energy_; }
    std::int32_t Morale() const noexcept { return morale_; }
    bool IsCurrentlyInjured() const noexcept { return isCurrentlyInjured_; }
    bool IsCurrentlyListed() const noexcept { return isCurrentlyListed_; }

    SlotTypes InteractableSlotTypes() const override;
    void OnBeginDrag(const engine::PointerEventData& pointer) override;
    // Nothing without a card, when not dragged, for another kind of slot, a
    // slot whose token is transfer-listed, or an empty slot when this token
    // stands on the pitch. Otherwise OnPlayerFormationSwap (this token, its
    // slot, the target) while the target still holds its token; then a
    // special-role target leaves this token at its own slot's place, any
    // other the toolkit swaps.
    void OnSlotDrop(toolkit::drag::DraggableSlot& slot) override;
    void OnEndDrag(const engine::PointerEventData& pointer) override;
    void OnPointerEnter(const engine::PointerEventData& pointer) override;
    void OnPointerExit(const engine::PointerEventData& pointer) override;

protected:
    void OnMoveToCurrentSlotFinished() override;
    void OnUpdate() override;

private:
    enum class Bar { ENERGY, MORALE };

    void ApplyShared(const IPlayerData& player, bool animateBars);
    void SetUpCard(const IPlayerData& player);
    void RefreshPlayingPositions();
    void RefreshOpacity();
    void ShowSwapIcons(bool show);
    void SetBar(Bar bar, float target, bool animate);
    void ShiftContent(float target);
    static engine::Routine AnimateBar(DraggablePlayer* self, Bar bar, float target);
    static engine::Routine Shift(DraggablePlayer* self, float target);
    lineup::SlotGlowColor Fit() const;

    std::string guid_;
    std::shared_ptr<const IPlayerData> playerData_;
    std::optional<PlayerStatDataContainer> statistics_;
    bool isLive_ = false;
    std::int32_t energy_ = 0;
    std::int32_t morale_ = 0;
    bool isCurrentlyInjured_ = false;
    bool isCurrentlyListed_ = false;
    bool isDragTransparent_ = false;
    bool swapLocked_ = false;
    bool fieldLocked_ = false;
    SwapType currentSwapType_ = SwapType::NONE;
    std::vector<SidedPlayingPosition> available_;
    std::vector<SidedPlayingPosition> suboptimal_;
    engine::RoutineHandle energyBar_;
    engine::RoutineHandle moraleBar_;
    engine::RoutineHandle shift_;
};

}  // namespace game::views::team::draggable
