/*
 * Runs the tap logic of the pack-opening cards: enabling clears the state, and a tap performs the
 * flip at most once. The player card puts a gate before this shared flip, opened by the fade's end
 * callback, so its flip needs a second tap after the fade.
 */
#include "game/views/packs/pack_opening_cards.h"

#include "game/framework/core/app_events/event_manager.h"

namespace game::views::packs {

engine::Animator* PackOpeningCard::CardAnimator() {
    if (animator_.IsEmpty()) {
        if (auto* found = Object().GetComponent<engine::Animator>()) animator_ = *found;
    }
    return animator_.Get();
}

void PackOpeningCard::OnEnabled() { ResetTrigger(); }

void PackOpeningCard::ResetTrigger() {
    if (engine::Animator* animator = CardAnimator()) animator->Rebind();
    triggered_ = false;
}

bool PackOpeningCard::OnClick() {
    if (triggered_) return false;
    // Without an event manager the card still flips; only the announcement is skipped.
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        events->OnPackOpeningCardFlipped.Trigger();
    }
    triggered_ = true;
    if (engine::Animator* animator = CardAnimator()) animator->SetTrigger(animationTrigger);
    return true;
}

void PackOpeningPlayerCard::OnEnabled() {
    finishedFade_ = false;
    ResetTrigger();
}

bool PackOpeningPlayerCard::OnClick() {
    if (!finishedFade_) {
        if (toolkit::animation::VKDFade* fade = cardFront.Get()) fade->Run();
        return false;
    }
    return PackOpeningCard::OnClick();
}

}  // namespace game::views::packs
