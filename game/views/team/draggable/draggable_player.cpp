/*
 * Fills a line-up token from a pre-match or live player record, then keeps its card, position
 * text, bars, markers and opacity in step with the slot it stands in and the drag it is part of.
 * Both fills store a copy of the record, set the injury state, set up the card and end in
 * ApplyShared, which moves the bars and calls UpdatePlate. UpdatePlate is the common refresh: the
 * drag handlers and the injury setter call it again whenever something it reads has changed. The
 * bars and the lift of the content run as frame routines, and each has one handle so that a new
 * target replaces the old movement.
 */
#include "game/views/team/draggable/draggable_player.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/group_visibility.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/toolkit/drag/drag_root.h"
#include "game/views/team/draggable/draggable_booster.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::team::draggable {

using game::toolkit::basics::Show;

namespace {

using engine::LayoutRect;
using framework::core::app_events::EventManager;
using lineup::SlotGlowColor;
using FormationSlot = lineup::ILineupSlot::FormationSlot;
using PlayingPositionVisualType = player::SimplePlayer::PlayingPositionVisualType;
using PriorityColor = player::SimplePlayer::PriorityColor;
using SchemeIds = toolkit::styling::ProgressBarSmallSchemes::ColorSchemes;

// Finds the object's opacity group or adds one on first use, so the scene need not provide it.
engine::GroupVisibility* GroupOf(engine::SceneObject& object) {
    if (auto* group = object.GetComponent<engine::GroupVisibility>()) return group;
    return object.AddComponent<engine::GroupVisibility>();
}

// A record without a position list counts as one with an empty list, so the callers can copy the
// result without a check.
std::vector<lineup::ILineupToken::SidedPlayingPosition> ListOf(
    const client_data::player::containers::SidedPlayingPositions& positions) {
    return positions ? *positions : std::vector<lineup::ILineupToken::SidedPlayingPosition>();
}

}  // namespace

player::SimplePlayer* DraggablePlayer::SimplePlayer() const {
    player::PlayerEmblem* card = playerCard.Get();
    return card != nullptr ? card->SimplePlayer() : nullptr;
}

DraggablePlayerSlot* DraggablePlayer::CurrentPlayerSlot() const {
    return dynamic_cast<DraggablePlayerSlot*>(CurrentSlot());
}

// The slot comes before the record because a move changes the slot while the stored record stays
// as it was filled. NONE is the answer when there is neither a slot nor a record.
DraggablePlayer::FormationSlot DraggablePlayer::GetFormationSlot() const {
    if (const lineup::ILineupSlot* slot = LineupSlot()) return slot->TeamFormationSlot();
    return playerData_ ? playerData_->TeamFormationSlot() : FormationSlot::NONE;
}

SlotGlowColor DraggablePlayer::Fit() const { return lineup::PositionFit(available_, suboptimal_, GetFormationSlot()); }

// ---- filling ----

void DraggablePlayer::ApplyPlayer(const PlayerDataContainer& player, bool animateBars) {
    statistics_.reset();
    // This local pointer keeps the copy alive through SetUpCard and ApplyShared, even if code they
    // run refills the token and replaces playerData_.
    auto record = std::make_shared<const PlayerDataContainer>(player);
    playerData_ = record;
    playerGUID = player.GUID();
    isLive_ = false;
    if (auto* image = penaltyCardImage.Get()) image->Object().SetActive(false);
    for (const auto* icon : {&swapInIcon, &swapOutIcon, &swapFieldIcon, &swapLockedIcon}) Show(*icon, false);
    isCurrentlyInjured_ = false;
    // The flag has to be settled before SetUpCard, which passes it on to the card, and before
    // UpdatePositionTextColor, which gives an injured token no colour.
    if (player.IsInjured()) {
        isCurrentlyInjured_ = true;
        const double days = (player.Injury().Duration() - engine::FrameLoop::UtcNow()).TotalDays();
        // Part days are rounded up: 36 hours left are 1.5 days and show as 2.
        if (auto* text = injuryText.Get()) text->SetText(platform::text::ToText(std::int64_t(std::ceil(days))));
    }
    Show(injuryBackground, isCurrentlyInjured_);
    Show(injuryIcon, false);
    Show(heavyInjuryImage, false);
    SetUpCard(*record);
    ApplyShared(*record, animateBars);
}

void DraggablePlayer::ApplyPlayer(const PlayerDataContainer& player, const PlayerStatDataContainer& statistics,
                                  bool animateBars) {
    // The statistics are stored after this call because the shorter overload clears them.
    ApplyPlayer(player, animateBars);
    statistics_ = statistics;
}

void DraggablePlayer::ApplyPlayerLive(const LivePlayerDataContainer& livePlayer) {
    auto record = std::make_shared<const LivePlayerDataContainer>(livePlayer);
    // Stored before the card and injury markers are applied: they ask GetFormationSlot, which
    // falls back to this record when the token has no slot.
    playerData_ = record;
    playerGUID = livePlayer.GUID();
    statistics_.reset();
    isLive_ = true;
    // Both locks are cleared first, so that only the red card and injury branches below decide
    // whether this record locks the token again.
    SetSwapLocked(false);
    SetFieldLocked(false);
    if (livePlayer.RedCard()) {
        SetPenaltyRedCard();
    } else if (livePlayer.YellowCard()) {
        SetPenaltyYellowCard();
    } else {
        SetNoPenalty();
    }
    // Clears the markers of the previous fill. The injured branch then sets its own, and a
    // sent-off player gets the ordinary injury marker even when the injury is heavy.
    SetNotInjuredLive();
    if (livePlayer.IsInjured()) {
        SetInjuredLive(livePlayer.HeavyInjury() && !livePlayer.RedCard());
        if (auto* text = injuryText.Get()) text->SetText("");
    }
    SetUpCard(*record);
    ApplyShared(*record, false);
}

void DraggablePlayer::ApplyShared(const IPlayerData& player, bool animateBars) {
    isCurrentlyListed_ = player.IsListed();
    // Both lists must be in place before UpdatePlate, since the colour of the position text comes
    // from Fit, which compares them with the formation slot.
    available_ = ListOf(player.PlayingPositions());
    suboptimal_ = ListOf(player.SuboptimalPlayingPositions());
    SetEnergy(player.Energy(), animateBars);
    SetMorale(player.Morale(), animateBars);
    if (player::SimplePlayer* view = SimplePlayer()) {
        view->FormationSlot = GetFormationSlot();
        view->PlayingPositionVisual = PlayingPositionVisualType::SLOT;
    }
    UpdatePlate();
    if (player.IsExternalPlayer() && !player.ExternalImage().empty()) {
        if (team::TeamJersey* view = shirt.Get()) view->ApplyExternalImage(player.ExternalImage());
    }
}

// Reads isCurrentlyInjured_ instead of asking the record, so callers set that flag first. The
// compact view is filled before the card around it.
void DraggablePlayer::SetUpCard(const IPlayerData& player) {
    if (player::SimplePlayer* view = SimplePlayer()) view->ApplyPlayer(player);
    player::PlayerEmblem* card = playerCard.Get();
    if (card == nullptr) return;
    card->Setup(player.AverageSkill(), player.SkillTier(), isCurrentlyInjured_, player.IsAcademyPlayer(),
                player.PlayingPositions(), player.Rating(), player.GetNationality(), false, player.ExternalImage(),
                player.ExternalCollection());
    card->SetPlayerName(player);
}

void DraggablePlayer::ApplyJersey(const TeamJerseyDataContainer& jersey) {
    if (player::SimplePlayer* view = SimplePlayer()) view->ApplyJersey(jersey);
    if (team::TeamJersey* view = shirt.Get()) view->ApplyJersey(jersey);
}

void DraggablePlayer::ApplyGoalkeeperJersey() {
    if (player::SimplePlayer* view = SimplePlayer()) view->ApplyGoalkeeperJersey();
    if (team::TeamJersey* view = shirt.Get()) view->ApplyDefaultGoalkeeperJersey();
}

void DraggablePlayer::ApplyEmblem(const TeamEmblemDataContainer& emblem) {
    if (player::SimplePlayer* view = SimplePlayer()) view->ApplyEmblem(emblem);
}

// ---- the card's position ----

void DraggablePlayer::UpdatePlate() {
    // The view gets its formation slot and position mode before the card is set up again from the
    // stored record.
    RefreshPlayingPositions();
    if (playerData_) {
        // A copy: setting up the card may run code that refills the token.
        const std::shared_ptr<const IPlayerData> player = playerData_;
        SetUpCard(*player);
        if (player::SimplePlayer* view = SimplePlayer()) {
            // The rating is hidden only for a live player whose record says BENCH. The record
            // decides here, not the slot, so dragging a live substitute onto the pitch does not
            // reveal a rating until a new record arrives.
            view->ShowRating(!(isLive_ && player->TeamFormationSlot() == FormationSlot::BENCH));
        }
    }
    UpdatePositionTextColor();
}

void DraggablePlayer::RefreshPlayingPositions() {
    player::SimplePlayer* view = SimplePlayer();
    if (view == nullptr) return;
    const FormationSlot slot = GetFormationSlot();
    view->FormationSlot = slot;
    // A token resting on a field slot shows that slot's position. A dragged token, or one resting
    // off the pitch, shows ALL its positions, unless SelectedPlayerMode forces SLOT.
    view->PlayingPositionVisual = SelectedPlayerMode || (!IsDragged() && lineup::ILineupSlot::IsFieldSlot(slot))
                                      ? PlayingPositionVisualType::SLOT
                                      : PlayingPositionVisualType::ALL;
    view->RefreshPlayingPositions();
}

void DraggablePlayer::UpdatePositionTextColor() {
    player::SimplePlayer* view = SimplePlayer();
    if (view == nullptr) return;
    // The old colour goes first, so each early return and the default case leave the text without
    // a position colour. A token dragged off a WRONG slot thus loses its colour at once.
    view->RemovePositionTextColor(POSITION_ID);
    const FormationSlot slot = GetFormationSlot();
    if (IsDragged() || isCurrentlyInjured_ || slot == FormationSlot::BENCH || slot == FormationSlot::NONE) return;
    switch (Fit()) {
        case SlotGlowColor::MEDIOCRE:
            view->SetPositionTextColor(POSITION_ID, PriorityColor(1, mediocrePositionColor));
            break;
        case SlotGlowColor::WRONG:
            view->SetPositionTextColor(POSITION_ID, PriorityColor(1, wrongPositionColor));
            break;
        default:
            break;
    }
}

void DraggablePlayer::OnUpdate() {
    ILineupToken::OnUpdate();
    player::SimplePlayer* view = SimplePlayer();
    if (view == nullptr || !playerData_) return;
    // Evaluated on every frame, so a change of slot, drag or injury needs no call of its own to
    // start or stop the pulse. Start and stop are therefore called repeatedly with the state
    // unchanged.
    if (!IsDragged() && !isCurrentlyInjured_ && !SelectedPlayerMode &&
        lineup::ILineupSlot::IsFieldSlot(GetFormationSlot()) && Fit() != SlotGlowColor::GOOD) {
        view->StartTextAnimation();
    } else {
        view->StopTextAnimation();
    }
}

// ---- bars ----

void DraggablePlayer::SetEnergy(std::int32_t energy, bool animate) {
    // energy_ holds the value last asked for, not what the bar shows, so asking again for the same
    // value leaves a bar that is still moving towards it undisturbed.
    if (energy == energy_) return;
    // The limit itself is not low: 34 turns on the glow and the low colour, 35 does not.
    const bool low = energy < LOW_ENERGY_THRESHOLD;
    Show(lowEnergyGlow, low);
    if (auto* styler = energyStyler.Get()) styler->SetColorFromDefinition(low ? SchemeIds::Energy_4_Low : SchemeIds::Energy_4);
    energy_ = energy;
    // Only the bar has the floor. With energy 10 the slider goes to 15 while Energy() still
    // answers 10, so rules that read the energy see the real number.
    SetBar(Bar::ENERGY, float(std::max(energy, BAR_MINIMUM_VALUE)), animate);
}

void DraggablePlayer::SetMorale(std::int32_t morale, bool animate) {
    if (morale == morale_) return;
    morale_ = morale;
    // Morale has no floor, so the bar goes to the value as given.
    SetBar(Bar::MORALE, float(morale), animate);
}

void DraggablePlayer::SetBar(Bar bar, float target, bool animate) {
    engine::RoutineHandle& running = bar == Bar::ENERGY ? energyBar_ : moraleBar_;
    engine::Slider* slider = (bar == Bar::ENERGY ? energySlider : moraleSlider).Get();
    // The running movement is stopped before anything else, also when the new value is set
    // directly; otherwise the old routine would go on writing its own target to the slider.
    if (running.IsRunning()) StopRoutine(running);
    running = {};
    if (slider == nullptr) return;
    if (!animate || !Object().IsActiveInHierarchy()) {
        slider->SetValue(target);
        return;
    }
    const engine::RoutineHandle started = StartRoutine(AnimateBar(this, bar, target));
    // A routine that has already ended when StartRoutine returns, for example because the bar was
    // at its target, is not kept.
    if (started.IsRunning()) running = started;
}

engine::Routine DraggablePlayer::AnimateBar(DraggablePlayer* self, Bar bar, float target) {
    // The slider is looked up anew after each wait, because it may have gone from the scene in the
    // meantime.
    const auto slider = [self, bar] { return (bar == Bar::ENERGY ? self->energySlider : self->moraleSlider).Get(); };
    if (slider() == nullptr) co_return;
    // Kept here: a bar of whole numbers would not move by less than one a frame.
    float value = slider()->Value();
    while (std::abs(target - value) > 0.01F) {
        co_await engine::NextFrame{};
        if (slider() == nullptr) co_return;
        // The speed is in bar units a second: from 40 to 70 takes 30 / 60 = 0.5 seconds, and a
        // frame of 0.02 seconds moves the bar by 1.2. The clamp cuts the last step so that the bar
        // cannot overshoot in either direction.
        const float step = BAR_SPEED * float(self->Loop().FrameTime().TotalSeconds());
        value += std::clamp(target - value, -step, step);
        slider()->SetValue(value);
    }
    // The loop ends within 0.01 of the target, so the exact value is written once more.
    slider()->SetValue(target);
}

// ---- markers ----

void DraggablePlayer::SetPenaltyRedCard() {
    // On the bench the player can no longer be moved at all. On the pitch only the field lock is
    // set, which leaves the token draggable.
    if (GetFormationSlot() == FormationSlot::BENCH) {
        SetSwapLocked(true);
    } else {
        SetFieldLocked(true);
        // The field lock must be set before this call, because LOCKED reads it to decide on the
        // swap lock. A preview already showing IN, OUT or FIELD is kept.
        if (currentSwapType_ == SwapType::NONE) SetPreviewSwap(SwapType::LOCKED);
    }
    if (auto* image = penaltyCardImage.Get()) {
        image->SetSpriteName(redCardSprite);
        image->Object().SetActive(true);
    }
}

void DraggablePlayer::SetPenaltyYellowCard() {
    if (auto* image = penaltyCardImage.Get()) {
        image->SetSpriteName(yellowCardSprite);
        image->Object().SetActive(true);
    }
}

void DraggablePlayer::SetNoPenalty() {
    // Hides the picture only; locks set by a red card stay until they are cleared separately, as
    // ApplyPlayerLive does beforehand.
    if (auto* image = penaltyCardImage.Get()) image->Object().SetActive(false);
}

void DraggablePlayer::SetInjuredLive(bool isHeavyInjury) {
    isCurrentlyInjured_ = true;
    if (player::SimplePlayer* view = SimplePlayer()) view->OverrideInjury(true);
    // The two looks exclude each other: a heavy injury shows its own image, any other the
    // background with the icon.
    Show(injuryBackground, !isHeavyInjury);
    Show(injuryIcon, !isHeavyInjury);
    Show(heavyInjuryImage, isHeavyInjury);
    if (GetFormationSlot() == FormationSlot::BENCH) SetSwapLocked(true);
    // The card and the position text both depend on the injury flag, so they are refreshed after
    // it has changed.
    UpdatePlate();
}

void DraggablePlayer::SetNotInjuredLive() {
    // Neither lifts a swap lock nor refreshes the plate. ApplyPlayerLive clears the locks before
    // this call and refreshes through ApplyShared afterwards.
    isCurrentlyInjured_ = false;
    Show(injuryBackground, false);
    Show(injuryIcon, false);
    Show(heavyInjuryImage, false);
    if (player::SimplePlayer* view = SimplePlayer()) view->OverrideInjury(false);
}

void DraggablePlayer::SetRatingLive(const LivePlayerDataContainer& livePlayer) {
    player::SimplePlayer* view = SimplePlayer();
    if (view == nullptr) return;
    // Goes by the record passed in and changes the view alone. The stored record keeps its old
    // rating, and the next UpdatePlate sets the card up from that one.
    if (livePlayer.TeamFormationSlot() == FormationSlot::BENCH) {
        view->ShowRating(false);
        return;
    }
    view->SetRating(livePlayer.Rating(), livePlayer.RatingColor());
    view->ShowRating(true);
}

void DraggablePlayer::HideRatingLive() {
    if (player::SimplePlayer* view = SimplePlayer()) view->ShowRating(false);
}

// ---- swap preview and opacity ----

void DraggablePlayer::SetPreviewSwap(SwapType type, bool /*skipDisableSwap*/) {
    currentSwapType_ = type;
    switch (type) {
        case SwapType::IN:
        case SwapType::OUT:
        case SwapType::FIELD:
            // Fixed until the previewed swap is applied or discarded.
            SetSwapLocked(true);
            break;
        case SwapType::NONE:
            SetSwapLocked(false);
            break;
        case SwapType::LOCKED:
            // A sent-off player may still change places on the pitch.
            SetSwapLocked(!fieldLocked_);
            break;
    }
    // The parent is visible for every type but NONE, and then exactly one of the four icons in the
    // lines below is on.
    Show(swapIconParent, type != SwapType::NONE);
    Show(swapInIcon, type == SwapType::IN);
    Show(swapOutIcon, type == SwapType::OUT);
    Show(swapFieldIcon, type == SwapType::FIELD);
    Show(swapLockedIcon, type == SwapType::LOCKED);
}

void DraggablePlayer::SetDragTransparent(bool transparent) {
    isDragTransparent_ = transparent;
    RefreshOpacity();
}

void DraggablePlayer::SetSwapLocked(bool locked) {
    swapLocked_ = locked;
    // This is what makes the lock effective: a locked token can be neither dragged nor held. The
    // field lock leaves both flags alone.
    IsDraggable = !locked;
    IsHoldable = !locked;
    RefreshOpacity();
}

void DraggablePlayer::SetFieldLocked(bool locked) {
    fieldLocked_ = locked;
    RefreshOpacity();
}

void DraggablePlayer::RefreshOpacity() {
    if (player::PlayerEmblem* card = playerCard.Get()) {
        if (auto* group = GroupOf(card->Object())) {
            group->SetOpacity(isDragTransparent_ ? OPACITY_DRAG : swapLocked_ ? OPACITY_LOCKED : 1.0F);
        }
    }
    if (engine::SceneObject* icon = swapLockedIcon.Get()) {
        if (auto* group = GroupOf(*icon)) group->SetOpacity(swapLocked_ && !isDragTransparent_ ? 0.5F : 1.0F);
    }
}

// ---- dragging ----

DraggablePlayer::SlotTypes DraggablePlayer::InteractableSlotTypes() const { return {typeid(DraggablePlayerSlot)}; }

void DraggablePlayer::OnBeginDrag(const engine::PointerEventData& pointer) {
    if (!playerCard) return;
    ILineupToken::OnBeginDrag(pointer);
    // The toolkit may not have started the drag, or the token may be gone after the call, so
    // nothing is lifted unless the drag is really on.
    if (!IsDragged() || IsDestroyed()) return;
    // Set before UpdatePlate so that the refresh already works with it; OnEndDrag takes it back in
    // the same order.
    if (player::SimplePlayer* view = SimplePlayer()) view->ForceShowRealSkillValue = true;
    UpdatePlate();
    ShiftContent(DRAG_ANIM_SHIFT_DISTANCE);
}

void DraggablePlayer::OnSlotDrop(toolkit::drag::DraggableSlot& slot) {
    if (!playerCard || !IsDragged() || !CheckInteractableWith(slot)) return;
    // The cast relies on the check above: InteractableSlotTypes names DraggablePlayerSlot as the
    // only kind of slot.
    auto& target = static_cast<DraggablePlayerSlot&>(slot);
    // Taken before the swap, since afterwards the target holds this token and the occupant could
    // no longer be found through it.
    DraggablePlayer* occupant = dynamic_cast<DraggablePlayer*>(target.CurrentDraggable());
    if (occupant != nullptr && occupant->IsCurrentlyListed()) return;
    // Only a bench, reserve or special-role token moves into an empty slot.
    if (occupant == nullptr && lineup::ILineupSlot::IsFieldSlot(GetFormationSlot())) return;

    // Handles: the listeners may rebuild the line-up.
    const engine::Handle<DraggablePlayer> self(*this);
    const engine::Handle<DraggablePlayerSlot> targetHandle(target);
    const engine::Handle<DraggablePlayer> occupantHandle(occupant);
    if (const auto events = EventManager::Instance()) {
        events->OnPlayerFormationSwap.Trigger(this, CurrentSlot(), &target);
    }
    // A listener may have destroyed either object or ended the drag, and then there is nothing
    // left to swap.
    if (!self || !targetHandle || !IsDragged()) return;
    if (target.IsSpecialSlot()) {
        // The listener assigns the role; the token stays where it was.
        if (toolkit::drag::DraggableSlot* own = CurrentSlot()) {
            // The toolkit's drop is skipped for a special slot, so the token has to be put back
            // over its own slot here.
            LayoutRect::On(Object()).SetPivotWorldPosition(LayoutRect::On(own->DraggableRoot()).PivotWorldPosition());
        }
        return;
    }
    // This performs the actual exchange, after the listeners have seen the old arrangement. It may
    // run further code, hence the second check of the handle.
    ILineupToken::OnSlotDrop(target);
    if (!self) return;
    UpdatePositionTextColor();
    // The exchange gave the former occupant a new slot too, so its fit is judged again.
    if (DraggablePlayer* other = occupantHandle.Get()) other->UpdatePositionTextColor();
}

void DraggablePlayer::OnEndDrag(const engine::PointerEventData& pointer) {
    if (!playerCard) return;
    ILineupToken::OnEndDrag(pointer);
    if (IsDestroyed()) return;
    if (player::SimplePlayer* view = SimplePlayer()) view->ForceShowRealSkillValue = false;
    // With the drag over, the position mode and the text colour follow the slot again.
    UpdatePlate();
    ShiftContent(0.0F);
}

// Refreshes once more on arrival, so the plate matches the slot the token has come to rest in.
void DraggablePlayer::OnMoveToCurrentSlotFinished() { UpdatePlate(); }

void DraggablePlayer::OnPointerEnter(const engine::PointerEventData& /*pointer*/) {
    toolkit::drag::DragRoot* root = Root();
    if (root == nullptr) return;
    // A dragged booster is handled first and never raises a swap preview. One that cannot be used
    // on this player leaves the token without a highlight.
    if (DraggableBooster* booster = root->CurrentDraggable<DraggableBooster>()) {
        if (!booster->InteractableWithPlayer(*this)) return;
        if (player::SimplePlayer* view = SimplePlayer()) view->SetBorderColor(HOVER_ID, PriorityColor(2, hoverOutlineColor));
        if (auto* animation = hoverAnimation.Get()) animation->Run();
        return;
    }
    DraggablePlayer* dragged = root->CurrentDraggable<DraggablePlayer>();
    if (dragged == nullptr || swapLocked_) return;
    // The dragged token comes first and the one under the pointer second; a swap-locked token
    // under the pointer raises no preview.
    if (const auto events = EventManager::Instance()) events->OnPreviewFormationSwap.Trigger(dragged, this);
}

void DraggablePlayer::OnPointerExit(const engine::PointerEventData& /*pointer*/) {
    if (!playerCard) return;
    if (player::SimplePlayer* view = SimplePlayer()) view->RemoveBorderColor(HOVER_ID);
    // The null pair ends the preview. It is raised on every exit of a token with a card, even if
    // no preview was shown, so listeners must accept it at any time.
    if (const auto events = EventManager::Instance()) events->OnPreviewFormationSwap.Trigger(nullptr, nullptr);
}

// ---- the content's lift ----

void DraggablePlayer::ShiftContent(float target) {
    if (shift_.IsRunning()) StopRoutine(shift_);
    shift_ = {};
    engine::SceneObject* content = contentContainer.Get();
    if (content == nullptr) return;
    // An inactive token takes its end position at once instead of starting a routine.
    if (!Object().IsActiveInHierarchy()) {
        LayoutRect::On(*content).SetAnchoredPosition({0.0F, target});
        return;
    }
    const engine::RoutineHandle started = StartRoutine(Shift(this, target));
    if (started.IsRunning()) shift_ = started;
}

engine::Routine DraggablePlayer::Shift(DraggablePlayer* self, float target) {
    engine::SceneObject* content = self->contentContainer.Get();
    if (content == nullptr) co_return;
    const engine::Vector2 start = LayoutRect::On(*content).AnchoredPosition();
    const float y0 = start.y;
    const bool up = target > 0.0F;
    // Progress runs from 0 to 1 in both directions. Rising from y 0 starts at 0 and takes the full
    // 0.3 seconds to reach 80; lowering from 80 also starts at 1 - 80 / 80 = 0. Content already at
    // its goal starts at 1 and is finished on the first pass.
    float progress = up ? y0 / DRAG_ANIM_SHIFT_DISTANCE : 1.0F - y0 / DRAG_ANIM_SHIFT_DISTANCE;
    while (true) {
        // Looked up on each pass, as the content may have left the scene during the wait for the
        // next frame.
        content = self->contentContainer.Get();
        if (content == nullptr) co_return;
        LayoutRect& rect = LayoutRect::On(*content);
        if (progress >= 1.0F) {
            // The last step writes the exact target and sets x to 0, whereas the steps before it
            // keep the x the content started with.
            rect.SetAnchoredPosition({0.0F, target});
            co_return;
        }
        const float p = std::clamp(progress, 0.0F, 1.0F);
        rect.SetAnchoredPosition({start.x, up ? y0 + p * (DRAG_ANIM_SHIFT_DISTANCE - y0) : y0 - p * y0});
        co_await engine::NextFrame{};
        progress += float(self->Loop().FrameTime().TotalSeconds()) / DRAG_ANIM_SHIFT_DURATION_SECONDS;
    }
}

}  // namespace game::views::team::draggable
