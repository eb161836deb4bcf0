#pragma once
// MatchCardDataController: the live match screen's match cards. It builds
// the hand from the user's selected cards (one draggable card per unplayed
// card, the timer place for a played one), plays a card dropped on the drop
// area through MatchService, and runs one countdown per effect in force: the
// user's in the fixed timer places of the hand, the opponent's as small
// timers that fly to the opponent's side. Countdowns follow the match
// manager's match-clock tick.
//
// A selected card past the scene's slot or timer lists, or an opponent card
// past its side's targets, is skipped with a warning; the rest is built.
//
// Every listener is registered by LoadContent and stays until the live match
// layer's ClearCallbacks; a listener of an earlier load does nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_data/inventory/records/match_card_records.h"
#include "client_data/match/live/live_match_card_records.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine
namespace game::views::cards {
class MatchInventoryCard;
}
namespace game::views::match::cards {
class DraggableMatchCard;
class MatchCardPowerUpTimer;
class MatchCardSlot;
}  // namespace game::views::match::cards
namespace game::views::match::header {
class MatchMenu;
}
namespace game::views::match::reactions {
class OpponentPlayedPopup;
}
namespace game::views::match::statistics {
class MatchStatsMenu;
}
namespace client_data::rewards::progress {
class ManagerLevelUnlockDataContainer;
}

namespace game::screens::match::cards {

class MatchCardDataController final : public framework::core::controllers::DataController {
public:
    using LiveMatchCardDataContainer = client_data::match::live::LiveMatchCardDataContainer;
    using LiveMatchCardPlayedDataContainer =
        client_data::match::live::LiveMatchCardPlayedDataContainer;
    using MatchCardEffectDataContainer = client_data::inventory::MatchCardEffectDataContainer;
    using PlayerIds = LiveMatchCardPlayedDataContainer::PlayerIds;
    using DraggableMatchCard = views::match::cards::DraggableMatchCard;
    using MatchCardPowerUpTimer = views::match::cards::MatchCardPowerUpTimer;
    using Objects = std::vector<engine::Handle<engine::SceneObject>>;

    static constexpr float ALMOST_ZERO = 0.01F;
    static constexpr float BEAUTY_VALUE = 10.0F;
    static constexpr float CARD_MAX_DURATION = 1.0F;
    static constexpr double CARD_DISPLAY_INFO_DURATION = 1.0;
    // Drop hint alpha: the dragged card's height over the drop area, as a
    // share of the area's height, from invisible to opaque.
    static constexpr float HINT_HIDDEN_BELOW = 0.05F;
    static constexpr float HINT_OPAQUE_ABOVE = 0.35F;
    static constexpr float HINT_CLICK_ALPHA = 0.5F;

    // Scene data.
    std::vector<engine::Handle<views::match::cards::MatchCardSlot>> emptyCardSlots;
    std::vector<engine::Handle<MatchCardPowerUpTimer>> usersTeamPowerUpTimers;
    Objects homeTeamCardTargets;
    Objects awayTeamCardTargets;
    engine::Handle<engine::SceneObject> cardSlotParent;
    engine::Handle<engine::SceneObject> dropCardParent;
    engine::Handle<engine::Image> dropCardImage;
    engine::Handle<engine::TextLabel> dropCardText;
    engine::Handle<engine::SceneObject> playedPowerUpParent;
    engine::Handle<views::cards::MatchInventoryCard> playedPowerUp;
    engine::Handle<views::match::reactions::OpponentPlayedPopup> opponentPlayedPopup;
    engine::Handle<engine::SceneObject> cardEffectParent;
    engine::Handle<engine::SceneObject> starParent;
    engine::Handle<views::match::header::MatchMenu> matchMenu;
    engine::Handle<views::match::statistics::MatchStatsMenu> matchStatsMenu;
    // Templates: a hand slot (with a booster slot), a draggable card, a card
    // face and a timer.
    engine::Handle<engine::SceneObject> cardSlotTemplate;
    engine::Handle<engine::SceneObject> draggableCardTemplate;
    engine::Handle<engine::SceneObject> cardTemplate;
    engine::Handle<engine::SceneObject> timerTemplate;

    MatchCardDataController();
    ~MatchCardDataController() override;

    // The draggable card of the last hand slot; null for none.
    DraggableMatchCard* GetFirstCardInHand() const;
    void RefreshMatchCards(const std::vector<LiveMatchCardDataContainer>& selectedCards);
    void SetupUserPowerupTimer(MatchCardPowerUpTimer& timer,
                               const MatchCardEffectDataContainer& effect,
                               const PlayerIds& affectedPlayers, bool forHomeTeam,
                               float remainingDuration);
    // The same on the first timer place.
    void SetupFakeUserPowerupTimer(const MatchCardEffectDataContainer& effect,
                                   const PlayerIds& affectedPlayers, bool forHomeTeam,
                                   float remainingDuration);
    void AddOpponentPowerupTimer(const MatchCardEffectDataContainer& effect,
                                 const PlayerIds& affectedPlayers, bool forHomeTeam,
                                 float remainingDuration);
    void ShowYouPlayedPowerUp(const MatchCardEffectDataContainer& effect);
    void ShowOpponentPowerUp(const MatchCardEffectDataContainer& effect);

    const Objects& Slots() const noexcept { return slots_; }
    const Objects& OpponentsTeamPowerUpTimers() const noexcept {
        return opponentsTeamPowerUpTimers_;
    }
    bool DraggingCard() const noexcept { return draggingCard_; }
    bool DisplayingDragMatchCardInfo() const noexcept { return displayDragMatchCardInfo_; }

protected:
    void OnWake() override;
    void OnDestroyed() override;
    void OnUpdate() override;
    void LoadContent() override;
    void SceneDisabled() override;

private:
    void RegisterListeners();
    void ApplySlotLocks(
        const std::vector<client_data::rewards::progress::ManagerLevelUnlockDataContainer>& locks);
    void AddHandCard(engine::SceneObject& slotObject, const LiveMatchCardDataContainer& card);
    void BeginDragCard(DraggableMatchCard& card);
    void EndDragCard();
    void DisplayDragMatchCardInfo(bool display);
    void DropCard(engine::SceneObject& cardObject, const LiveMatchCardDataContainer& cardData);
    void UserPlayedCard(const LiveMatchCardPlayedDataContainer& played);
    void OpponentPlayedCard(const LiveMatchCardPlayedDataContainer& played);
    // Steps 1 to 3 of a timer's set-up: the sound and the marks on the players.
    void ApplyEffect(const MatchCardEffectDataContainer& effect, const PlayerIds& affectedPlayers,
                     bool forHomeTeam, float remainingDuration) const;
    void InitializeTimer(MatchCardPowerUpTimer& timer, const MatchCardEffectDataContainer& effect,
                         const PlayerIds& affectedPlayers, bool forHomeTeam,
                         float remainingDuration);
    void CloseMenus() const;
    void ShowDropArea(bool show) const;
    bool DropAreaShown() const;
    void ResetPositions();
    void ResetPowerupTimers();
    void OnMatchClockTick();
    void UpdateDropHint();
    static engine::Routine MoveCardToSide(engine::Handle<engine::SceneObject> card,
                                          engine::Handle<engine::SceneObject> target);
    static void PlaceCardOnSide(engine::SceneObject& card, engine::SceneObject& target);

    Objects slots_;
    Objects opponentsTeamPowerUpTimers_;
    bool draggingCard_ = false;
    engine::Handle<engine::SceneObject> draggedCard_;
    bool displayDragMatchCardInfo_ = false;
    // Counts the loads; a listener of an earlier one does nothing.
    std::uint64_t load_ = 0;
    bool subscribed_ = false;
};

}  // namespace game::screens::match::cards
