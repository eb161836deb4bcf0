/*
 * Shows the card of an effect, counts match-clock ticks down and, once they run out, hides itself
 * and runs the caller's callback.
 */
#include "game/views/match/reactions/opponent_played_popup.h"

#include <utility>

namespace game::views::match::reactions {

void OpponentPlayedPopup::ShowOpponentPowerUp(const MatchCardEffectDataContainer& effect,
                                              std::function<void()> expireCallback) {
    Object().SetActive(true);
    if (auto* face = card.Get())
        face->Setup(effect);
    expire_ = std::move(expireCallback);
    duration_ = ONSCREEN_POWERUP_DURATION;
    remainingDuration_ = ONSCREEN_POWERUP_DURATION;
}

void OpponentPlayedPopup::OnMatchClockTick() {
    // From 60, the sixtieth tick leaves 0 and the popup stays; the sixty-first gives -1 and closes
    // it.
    if (--remainingDuration_ >= 0)
        return;
    Object().SetActive(false);
    // Taken first, so the expiry runs once.
    if (auto expire = std::exchange(expire_, nullptr))
        expire();
}

}  // namespace game::views::match::reactions
