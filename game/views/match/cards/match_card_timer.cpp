/*
 * Counts a card effect down on the match clock and sets the icon of a feed entry. Initialize turns
 * minutes and share into ticks, and OnMatchClockTick takes off one tick per call, redraws the fill
 * and finally runs the expiry action.
 */
#include "game/views/match/cards/match_card_timer.h"

#include <utility>

#include "game/framework/core/debug/debug_wrapper.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/progress/image_fill.h"
#include "platform/text/format.h"

namespace game::views::match::cards {

using framework::core::debug::DebugWrapper;

void MatchCardPowerUpTimer::Initialize(MatchCardType type, const MatchCardEffectDataContainer& effect,
                                       std::function<void()> onExpire, std::function<void()> onClick,
                                       float remainingPercent) {
    SetupTiny(type);
    onExpire_ = std::move(onExpire);
    if (engine::Button* clickable = button.Get()) {
        engine::UiEvent<>::Listener listener;
        // An empty onClick leaves the listener empty, and the refresh still runs.
        if (onClick) listener = std::move(onClick);
        toolkit::basics::UiEventExtensions::RefreshListener(clickable->OnClick(), std::move(listener));
    }
    if (remainingPercent > 0.0F) {
        // An effect of 2 minutes gives 120 ticks; with a share of 0.25, 30 of them remain.
        duration_ = effect.Duration() * TICKS_PER_MATCH_MINUTE;
        remainingDuration_ = duration_ * remainingPercent;
        DebugWrapper::Log(platform::text::Format("Card remaining duration {0} - {1}%", duration_, remainingPercent));
        SetFill(remainingPercent);
        DebugWrapper::Log(platform::text::Format("Card duration Match Minutes: {0}", effect.Duration()));
        active_ = true;
    } else {
        duration_ = remainingDuration_ = 0.0F;
        SetFill(0.0F);
        active_ = false;
    }
}

void MatchCardPowerUpTimer::OnMatchClockTick() {
    if (!active_) return;
    remainingDuration_ -= 1.0F;
    // Zero still counts as running: with 60 ticks left, the 60th empties the fill and the 61st
    // expires the timer.
    if (remainingDuration_ >= 0.0F) {
        // A zero duration never gets here: its first tick goes below 0.
        SetFill(remainingDuration_ / duration_);
        return;
    }
    // Cleared first: the expiry action may initialise the timer again.
    active_ = false;
    SetFill(0.0F);
    // Run from a local copy, because the action may call Initialize, which replaces onExpire_
    // while it is still executing.
    if (const std::function<void()> expire = onExpire_) expire();
}

float MatchCardPowerUpTimer::Fill() const { return toolkit::progress::ImageFill::Get(countdownImage.Get()); }

void MatchCardPowerUpTimer::SetFill(float share) const {
    toolkit::progress::ImageFill::Set(countdownImage.Get(), share);
}

void MatchEventCard::Setup(MatchCardType matchCardType) {
    engine::Image* picture = icon.Get();
    if (picture == nullptr) return;
    const auto images = shell::references::ImageReferenceManager::Instance();
    // Without an image manager the sprite name is emptied, so no earlier icon name remains.
    picture->SetSpriteName(images.IsEmpty() ? std::string() : images.Get()->GetImage(matchCardType));
}

}  // namespace game::views::match::cards
