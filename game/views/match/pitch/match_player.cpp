/*
 * Binds a live player record to a dot on the pitch and drives what hangs on it: halo, star and
 * read-only card. SetPlayer and SetTeam come first, since the star's number, the tap callback and
 * the side shown on the card come from what they store. Match cards and special abilities share
 * one counter, activeCardEffects_, and the halo goes when that counter is back at zero. The
 * selection state and the two fade handles decide what a later call does. The late update then
 * moves the shown parts to the anchors the dot was given in that frame.
 */
#include "game/views/match/pitch/match_player.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "client_data/match/live/live_player_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/shell/components/gu_object.h"
#include "game/toolkit/animation/animation_base.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/views/match/plates/timed_steps.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/jersey/team_jersey.h"
#include "live_match/match/live_match.h"
#include "live_match/service/live_match_requests.h"
#include "platform/text/number_text.h"

namespace game::views::match::pitch {

namespace {

using live_match::service::LiveMatchRequests;

constexpr engine::Color WHITE{1.0F, 1.0F, 1.0F, 1.0F};
constexpr engine::Color YELLOW{1.0F, 1.0F, 0.0F, 1.0F};

// For callers that hold a bare pointer, such as the one StarObject() returns; null is skipped.
void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// A component is switched through the object it sits on, a scene object directly. The if constexpr
// drops the branch that does not fit T, and an empty handle does nothing.
template <class T>
void SetShown(const engine::Handle<T>& part, bool shown) {
    if (T* found = part.Get()) {
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            found->SetActive(shown);
        } else {
            found->Object().SetActive(shown);
        }
    }
}

}  // namespace

void FollowDot(engine::SceneObject* object, engine::SceneObject& dot) {
    if (object == nullptr) return;
    const engine::LayoutRect& placed = engine::LayoutRect::On(dot);
    engine::LayoutRect& rect = engine::LayoutRect::On(*object);
    // Anchors are written only when a corner differs, so a dot standing still causes no write here
    // although this runs every frame.
    if (rect.AnchorMin() != placed.AnchorMin() || rect.AnchorMax() != placed.AnchorMax()) {
        rect.SetAnchors(placed.AnchorMin(), placed.AnchorMax());
    }
}

// ---------------------------------------------------------------------------
// The card.

void SelectedPlayerInfo::SetupOnClick(std::function<void()> action) {
    if (team::draggable::DraggablePlayer* card = draggablePlayer.Get()) {
        toolkit::basics::UiEventExtensions::RefreshListener(card->OnClicked, std::move(action));
    }
}

void SelectedPlayerInfo::ApplyPlayer(const LivePlayerDataContainer& player, const TeamJerseyDataContainer& jersey,
                                     const TeamEmblemDataContainer& emblem) {
    team::draggable::DraggablePlayer* card = draggablePlayer.Get();
    if (card == nullptr) return;
    card->SelectedPlayerMode = true;
    card->ApplyPlayerLive(player);
    // The picture replaces the side's jersey on the card's shirt. An external player without a
    // picture gets the jersey like the others.
    if (player.IsExternalPlayer() && !player.ExternalImage().empty()) {
        if (team::TeamJersey* shirt = card->shirt.Get()) shirt->ApplyExternalImage(player.ExternalImage());
    } else {
        card->ApplyJersey(jersey);
    }
    card->ApplyEmblem(emblem);
    card->IsDraggable = false;
}

// ---------------------------------------------------------------------------
// The dot.

MatchPlayer::MatchPlayer(const MatchPlayer& other)
    : CopyableComponent(other),
      engine::PointerClickHandler(other),
      guObject(other.guObject),
      jersey(other.jersey),
      cardEffectObject(other.cardEffectObject),
      cardEffectImage(other.cardEffectImage),
      cardEffectAnimation(other.cardEffectAnimation),
      injuryIcon(other.injuryIcon),
      heavyInjuryIcon(other.heavyInjuryIcon),
      starIcon(other.starIcon),
      skillAverageText(other.skillAverageText),
      selectedPlayerInfo(other.selectedPlayerInfo) {}

shell::components::GUObject* MatchPlayer::GUObject() const { return guObject.Get(); }

engine::SceneObject* MatchPlayer::StarObject() const {
    engine::Image* star = starIcon.Get();
    return star != nullptr ? &star->Object() : nullptr;
}

engine::SceneObject* MatchPlayer::SelectedPlayerInfoObject() const {
    SelectedPlayerInfo* card = selectedPlayerInfo.Get();
    return card != nullptr ? &card->Object() : nullptr;
}

// Reads the card object's own active flag, not selectionState_, so a dot without a card is not
// selected even after SelectPlayer.
bool MatchPlayer::IsSelected() const {
    const engine::SceneObject* card = SelectedPlayerInfoObject();
    return card != nullptr && card->IsActiveSelf();
}

// Can run again on a dot already in use. An empty callback is allowed: SetFocus tests it, and taps
// then do nothing.
void MatchPlayer::SetPlayer(const LivePlayerDataContainer& playerStruct, FocusCallback setFocusCallback) {
    LastName = playerStruct.LastName();
    JerseyNumber = playerStruct.JerseyNumber();
    FormationSlot = playerStruct.TeamFormationSlot();
    // Taken once at binding: a later change in the live record reaches the star only through
    // another SetPlayer.
    skillAverage_ = float(playerStruct.AverageSkill().AchievedSkill());
    onSetFocus_ = std::move(setFocusCallback);

    // SetInjuried leaves one of the two marks on, so a dot becomes unmarked only here.
    SetShown(injuryIcon, false);
    SetShown(heavyInjuryIcon, false);
    LeavingField = false;
    activeCardEffects_ = 0;

    if (team::TeamJersey* shirt = jersey.Get()) {
        if (playerStruct.IsExternalPlayer() && !playerStruct.ExternalImage().empty()) {
            shirt->ApplyExternalImage(playerStruct.ExternalImage());
        } else {
            shirt->SetPlayerType(team::TeamJersey::PlayerType::REGULAR);
        }
    }
}

void MatchPlayer::SetTeam(bool myTeam) {
    const bool userAtHome = LiveMatchRequests::IsUserHomeTeam();
    // True when both flags agree. With the user playing away, myTeam = true gives false, and
    // myTeam = false gives true, as the opponent is then the home side.
    OnHomeTeam = myTeam ? userAtHome : !userAtHome;
}

void MatchPlayer::SetJersey(const TeamJerseyDataContainer& teamJersey) {
    if (team::TeamJersey* shirt = jersey.Get()) shirt->ApplyJersey(teamJersey);
}

void MatchPlayer::SetPrimaryColor(const engine::Color& color) {
    if (team::TeamJersey* shirt = jersey.Get()) shirt->ApplyPrimaryColor(color, true);
}

void MatchPlayer::SetSecondaryColor(const engine::Color& color) {
    if (team::TeamJersey* shirt = jersey.Get()) shirt->ApplySecondaryColor(color, true);
}

void MatchPlayer::SetTertiaryColor(const engine::Color& color) {
    if (team::TeamJersey* shirt = jersey.Get()) shirt->ApplyTertiaryColor(color, true);
}

void MatchPlayer::SetPattern(JerseyPattern jerseyPattern) {
    if (team::TeamJersey* shirt = jersey.Get()) shirt->ApplyJerseyPattern(jerseyPattern, true);
}

void MatchPlayer::SetInjuried(bool heavyInjury) {
    SetShown(heavyInjuryIcon, heavyInjury);
    SetShown(injuryIcon, !heavyInjury);
}

void MatchPlayer::SetFocus() {
    if (onSetFocus_) onSetFocus_(*this);
}

void MatchPlayer::OnPointerClick(const engine::PointerEventData& /*pointer*/) { SetFocus(); }

// ---- the star ----

void MatchPlayer::SetStarText(float value) {
    if (engine::TextLabel* text = skillAverageText.Get()) text->SetText(platform::text::FormatFloat(value));
}

// Writes whole colours, white for the star and black for its text, so a tint set in the scene is
// replaced. The clamp lets the fade pass values beyond its end, for example 1.6 after a long
// frame.
void MatchPlayer::SetStarAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0F, 1.0F);
    if (engine::Image* star = starIcon.Get()) star->SetColor(engine::Color{1.0F, 1.0F, 1.0F, alpha});
    if (engine::TextLabel* text = skillAverageText.Get()) text->SetColor(engine::Color{0.0F, 0.0F, 0.0F, alpha});
}

void MatchPlayer::HideStarNow() {
    SetShown(StarObject(), false);
    SetStarAlpha(0.0F);
}

// The number is reset to the plain skill here, so a caller that wants a bonus shown must write its
// text after this call.
void MatchPlayer::ShowStar() {
    if (fadeInRoutine_) return;
    SetStarText(skillAverage_);
    SetShown(StarObject(), true);
    // The optional is filled even when StartFade returns an empty handle, so the guard above also
    // holds for a dot that skipped the fade.
    fadeInRoutine_ = StartFade(Fade::IN);
    fadeOutRoutine_.reset();
}

void MatchPlayer::HideStar() {
    if (fadeOutRoutine_) return;
    fadeOutRoutine_ = StartFade(Fade::OUT);
    fadeInRoutine_.reset();
}

// A dot outside the active hierarchy runs no routine, so the fade's final state is set directly:
// full alpha for IN, star object off for OUT.
engine::RoutineHandle MatchPlayer::StartFade(Fade fade) {
    if (IsActiveInScene()) return StartRoutine(FadeStar(this, fade));
    if (fade == Fade::IN) {
        SetStarAlpha(1.0F);
    } else {
        HideStarNow();
    }
    return {};
}

// Time is summed from frame lengths, so the alpha depends on elapsed time and not on the frame
// count. With STAR_FADE_TIME at 0.125 the rate is 8 per second: 1/16 s gives 0.5 on the way in,
// and 1/32 s gives 0.75 on the way out.
engine::Routine MatchPlayer::FadeStar(MatchPlayer* self, Fade fade) {
    constexpr double rate = 1.0 / STAR_FADE_TIME;
    double elapsed = 0.0;
    if (fade == Fade::IN) self->SetStarAlpha(0.0F);
    while (true) {
        co_await engine::NextFrame{};
        elapsed += self->Loop().FrameTime().TotalSeconds();
        const float alpha = float(rate * elapsed);
        if (fade == Fade::IN) {
            self->SetStarAlpha(alpha);
            // Tested after the alpha is written, so the last frame still brings the star to full
            // alpha.
            if (elapsed >= STAR_FADE_TIME) co_return;
        } else if (elapsed >= STAR_FADE_TIME) {
            // The end of the fade-out also switches the object off, which stops the late update
            // from moving the star.
            self->HideStarNow();
            co_return;
        } else {
            self->SetStarAlpha(1.0F - alpha);
        }
    }
}

// ---- card effects ----

void MatchPlayer::ShowHalo() {
    SetShown(cardEffectObject, true);
    if (toolkit::animation::AnimationBase* animation = cardEffectAnimation.Get()) animation->Run();
}

void MatchPlayer::HideHalo() {
    SetShown(cardEffectObject, false);
    if (toolkit::animation::AnimationBase* animation = cardEffectAnimation.Get()) animation->ForceStop();
}

// Effects stack: with skill 70, bonuses 3 and then 2 show 73 and then 75. The bonus is summed
// apart from skillAverage_, so removing a card can subtract it again.
void MatchPlayer::AddCardEffect(std::int32_t bonus) {
    ShowHalo();
    if (engine::Image* halo = cardEffectImage.Get()) halo->SetColor(WHITE);
    ++activeCardEffects_;
    cardBonus_ += bonus;
    ShowStar();
    // Must follow ShowStar, which writes the plain skill. When the fade-in is still held ShowStar
    // returns early, and this line alone updates the number.
    SetStarText(skillAverage_ + float(cardBonus_));
    plates::InvokeGlobalLater(*this, CARD_STAR_DURATION, [](MatchPlayer& dot) { dot.HideStar(); });
}

void MatchPlayer::RemoveCardEffect(std::int32_t bonus) {
    cardBonus_ -= bonus;
    --activeCardEffects_;
    // The last effect clears everything through one path. With others left, halo and star stay as
    // they are and just the stored bonus shrinks.
    if (activeCardEffects_ <= 0) RemoveAllCardEffects();
}

void MatchPlayer::RemoveAllCardEffects() {
    HideHalo();
    activeCardEffects_ = 0;
    cardBonus_ = 0;
    SetShown(StarObject(), false);
}

void MatchPlayer::ShowSpecialAbilityEffect() {
    // A halo already running for a match card is not started again; it just changes colour below.
    if (activeCardEffects_ < 1) ShowHalo();
    ++activeCardEffects_;
    if (engine::Image* halo = cardEffectImage.Get()) halo->SetColor(YELLOW);
    plates::InvokeGlobalLater(*this, SPECIAL_ABILITY_EFFECT_DURATION, [](MatchPlayer& dot) {
        --dot.activeCardEffects_;
        // If RemoveAllCardEffects ran during the delay, the count goes from 0 to -1 here; the <=
        // catches that and the reset brings it back to 0.
        if (dot.activeCardEffects_ <= 0) {
            dot.RemoveAllCardEffects();
        } else if (engine::Image* halo = dot.cardEffectImage.Get()) {
            // Match cards are still active, so the halo returns to their white.
            halo->SetColor(WHITE);
        }
    });
}

// ---- the card ----

void MatchPlayer::FillCard() {
    SelectedPlayerInfo* card = selectedPlayerInfo.Get();
    shell::components::GUObject* identity = guObject.Get();
    if (card == nullptr) return;
    // Asked for afresh at each opening, so the card shows current values. A dot without an
    // identity asks with an empty GUID.
    const LivePlayerDataContainer player = LiveMatchRequests::RequestGetPlayer(identity ? identity->GUID : "");
    // The side depends on OnHomeTeam, so SetTeam has to run before a card is opened.
    const live_match::team::LiveTeam& side =
        OnHomeTeam ? live_match::match::LiveMatch::HomeTeam() : live_match::match::LiveMatch::AwayTeam();
    card->ApplyPlayer(player, side.Jersey(), side.Emblem());
}

// The latest call sets the state: selecting a card that a low-energy pop opened turns it into
// Selected, and DeselectPlayerIfPop then leaves it open.
void MatchPlayer::ShowCard(SelectionState state) {
    selectionState_ = state;
    SetShown(SelectedPlayerInfoObject(), true);
    FillCard();
}

void MatchPlayer::SelectPlayer() { ShowCard(SelectionState::Selected); }

void MatchPlayer::LowEnergyPop() { ShowCard(SelectionState::NotificationPop); }

void MatchPlayer::DeselectPlayer() {
    selectionState_ = SelectionState::NotSelected;
    SetShown(SelectedPlayerInfoObject(), false);
}

void MatchPlayer::DeselectPlayerIfPop() {
    if (selectionState_ == SelectionState::NotificationPop) DeselectPlayer();
}

// ---- life cycle ----

void MatchPlayer::OnWake() {
    engine::LayoutRect::On(Object());
    if (SelectedPlayerInfo* card = selectedPlayerInfo.Get()) {
        // The action holds a handle instead of a bare this, and looks the dot up at the click, so
        // a click after the dot is gone does nothing.
        card->SetupOnClick([dot = engine::Handle<MatchPlayer>(*this)] {
            if (MatchPlayer* alive = dot.Get()) alive->DeselectPlayer();
        });
    }
}

// A dot that is switched on again starts with its card closed and its state at NotSelected.
void MatchPlayer::OnEnabled() { DeselectPlayer(); }

void MatchPlayer::OnLateUpdate() {
    engine::SceneObject& dot = Object();
    if (selectionState_ != SelectionState::NotSelected) {
        FollowDot(SelectedPlayerInfoObject(), dot);
        SelectedPlayerInfo* card = selectedPlayerInfo.Get();
        shell::components::GUObject* identity = guObject.Get();
        team::draggable::DraggablePlayer* token = card != nullptr ? card->draggablePlayer.Get() : nullptr;
        if (token != nullptr && identity != nullptr) {
            // Only the energy is refreshed per frame; the rest of the card stays as FillCard left
            // it.
            token->SetEnergy(LiveMatchRequests::RequestGetPlayer(identity->GUID).Energy(), false);
        }
    }
    if (activeCardEffects_ > 0) FollowDot(CardEffectObject(), dot);
    engine::SceneObject* star = StarObject();
    if (star != nullptr && star->IsActiveSelf()) FollowDot(star, dot);
    // Strictly below zero: a dot whose right anchor is exactly on the edge, at 0.0, is still
    // shown. Without LeavingField the position does not hide a dot.
    if (LeavingField && engine::LayoutRect::On(dot).AnchorMax().x < 0.0F) {
        // The halo may no longer be a child of the dot, so switching the dot off would not hide
        // it.
        SetShown(cardEffectObject, false);
        Object().SetActive(false);
    }
}

}  // namespace game::views::match::pitch
