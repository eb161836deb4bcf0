#pragma once
// MatchCardPowerUpTimer, the small card that counts down a match-card effect
// in force, and MatchEventCard, the card icon of an events-feed entry.
//
// The timer counts match-clock ticks (one per simulated second): an effect
// lasts its Duration in match minutes, Duration x 60 ticks. Initialize with
// the share still to run (1 for a fresh play, less when joined late); the
// countdown picture's fill falls from that share to 0, and the expiry action
// runs once, on the tick after the fill reached 0. A share of 0 or less
// leaves the timer inactive with an empty fill.
//
// Main thread only.

#include <functional>

#include "client_data/inventory/records/match_card_records.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "game/views/cards/player_match_cards.h"

namespace game::views::match::cards {

using MatchCardType = client_data::inventory::MatchCardType;
using MatchCardEffectDataContainer = client_data::inventory::MatchCardEffectDataContainer;

class MatchCardPowerUpTimer final
    : public engine::CopyableComponent<MatchCardPowerUpTimer, views::cards::MatchInventoryCard> {
public:
    static constexpr float TICKS_PER_MATCH_MINUTE = 60.0F;

    // Scene data: the countdown, filled to a share of 0 to 1.
    engine::Handle<engine::Image> countdownImage;

    // The tiny card of `type`; a click on the card's button runs `onClick`
    // (replacing the listener of an earlier Initialize).
    void Initialize(MatchCardType type, const MatchCardEffectDataContainer& effect, std::function<void()> onExpire,
                    std::function<void()> onClick, float remainingPercent);
    void Begin() noexcept { active_ = true; }
    void OnMatchClockTick();

    bool IsActive() const noexcept { return active_; }
    // In ticks.
    float Duration() const noexcept { return duration_; }
    float RemainingDuration() const noexcept { return remainingDuration_; }
    // The countdown's fill; 0 without the picture.
    float Fill() const;

private:
    void SetFill(float share) const;

    bool active_ = false;
    float duration_ = 0.0F;
    float remainingDuration_ = 0.0F;
    std::function<void()> onExpire_;
};

class MatchEventCard final : public engine::CopyableComponent<MatchEventCard> {
public:
    // Scene data.
    engine::Handle<engine::Image> icon;

    // The icon of the card type.
    void Setup(MatchCardType matchCardType);
};

}  // namespace game::views::match::cards
