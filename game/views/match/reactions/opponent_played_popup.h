#pragma once
// OpponentPlayedPopup: the match card the opponent just played, shown for
// ONSCREEN_POWERUP_DURATION match seconds and one more; the match-cards
// controller counts the seconds while it is shown. Main thread only.

#include <functional>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/views/cards/player_match_cards.h"

namespace game::views::match::reactions {

class OpponentPlayedPopup final : public engine::CopyableComponent<OpponentPlayedPopup> {
public:
    using MatchCardEffectDataContainer = ::client_data::inventory::MatchCardEffectDataContainer;

    static constexpr int ONSCREEN_POWERUP_DURATION = 60;

    engine::Handle<cards::MatchInventoryCard> card;

    int Duration() const noexcept { return duration_; }
    int RemainingDuration() const noexcept { return remainingDuration_; }

    void ShowOpponentPowerUp(const MatchCardEffectDataContainer& effect,
                             std::function<void()> expireCallback);
    // Once per match second while shown.
    void OnMatchClockTick();

private:
    std::function<void()> expire_;
    int duration_ = 0;
    int remainingDuration_ = 0;
};

}  // namespace game::views::match::reactions
