/*
 * Keeps the user's hand of match cards on the pitch and shows the effects of the cards that both
 * teams play. LoadContent registers callbacks on the live match: a change of the selected cards
 * rebuilds the hand, and a played card sets up a timer and marks the affected players. A drop only
 * sends the card to the match service; its effect starts with the card-played callback. Clock
 * ticks go to the timers, whose end callback removes the marks. One index ties together a selected
 * card, its empty hand position and its user timer.
 */
#include "game/screens/match/cards/match_card_data_controller.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "client_data/rewards/progress/manager_level_records.h"
#include "common/logging/logger.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/components/gu_object.h"
#include "game/shell/game_requests/game_requests.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/sound/sound_manager.h"
#include "game/toolkit/drag/drag_root.h"
#include "game/toolkit/drag/draggable_slot.h"
#include "game/views/cards/player_match_cards.h"
#include "game/views/match/cards/draggable_match_card.h"
#include "game/views/match/cards/match_card_timer.h"
#include "game/views/match/header/match_header.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/pitch/match_player.h"
#include "game/views/match/reactions/opponent_played_popup.h"
#include "game/views/match/state/match_manager.h"
#include "game/views/match/statistics/match_statistics.h"
#include "live_match/match/live_match.h"
#include "live_match/service/match_service.h"
#include "live_match/team/live_team.h"
#include "network/core/enums/enum_extensions.h"
#include "platform/text/format.h"

namespace game::screens::match::cards {

namespace {

using common::logging::Logger;
using engine::SceneObject;
using framework::core::app_events::EventManager;
using framework::core::identifiers::AnalyticsIdentifiers;
using live_match::match::LiveMatch;
using live_match::service::MatchService;
using network::core::enums::EnumExtensions;
using views::match::MatchManager;
using views::match::pitch::MatchPlayer;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using Clip = shell::sound::AvailableAudioClips;
using Effect = MatchCardDataController::MatchCardEffectDataContainer;

constexpr const char* PREFIX = "Match Card - ";

template <class... A>
void Info(std::string_view format, const A&... args) {
    Logger::LogInfo(std::string(PREFIX) + platform::text::Format(format, args...));
}

std::string TypeName(const Effect& effect) {
    return EnumExtensions::MemberName(effect.MatchCardType());
}
std::string RarityName(const Effect& effect) {
    return EnumExtensions::MemberName(effect.CardRarity());
}

// Energy boosts mark the players without a value.
std::int32_t BonusOf(const Effect& effect) {
    // Adding and removing a mark both take the amount from here, so a change affects the two
    // alike.
    return effect.MatchCardType() == MatchCardType::ENERGY_BOOST ? 0 : effect.DisplayValue();
}

// Callers rely on this before they dereference affectedPlayers. An empty list that is not null
// passes, and the loops over it then do nothing.
bool Touches(const Effect& effect, const MatchCardDataController::PlayerIds& affectedPlayers) {
    return effect.Duration() > 0 && affectedPlayers != nullptr;
}

// Calls `action` for each live player view of the side whose GUID is among `guids`.
template <class Action>
void ForEachAffected(bool forHomeTeam, const std::vector<std::string>& guids, Action&& action) {
    const auto manager = MatchManager::Instance();
    if (!manager)
        return;
    // The side is picked by home or away, not by user or opponent; callers translate through
    // IsUserHomeTeam.
    const MatchManager::Dots& dots =
        forHomeTeam ? manager->HomeTeamPlayers() : manager->AwayTeamPlayers();
    for (const std::string& guid : guids) {
        // Checks each dot against each GUID, so a GUID listed twice would call the action twice.
        // Dots whose object is gone, or which have no MatchPlayer or no identity, are passed over.
        for (const auto& handle : dots) {
            SceneObject* object = handle.Get();
            MatchPlayer* view = object != nullptr ? object->GetComponent<MatchPlayer>() : nullptr;
            const auto* identity = view != nullptr ? view->GUObject() : nullptr;
            if (identity != nullptr && identity->GUID == guid)
                action(*view);
        }
    }
}

// Does nothing for a handle whose object is gone, so callers need no check of their own.
void Show(const engine::Handle<SceneObject>& object, bool show) {
    if (SceneObject* o = object.Get())
        o->SetActive(show);
}

template <class C>
void Show(const engine::Handle<C>& component, bool show) {
    if (C* c = component.Get())
        c->Object().SetActive(show);
}

// Searches depth first, starting with the object itself, and returns the first match or null. A
// component on the object therefore wins over one on its children.
template <class T>
T* FindBelow(const SceneObject& object) {
    if (T* found = object.GetComponent<T>())
        return found;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (T* found = FindBelow<T>(object.Child(i)))
            return found;
    }
    return nullptr;
}

// A copy can carry its template's offset; this puts it at its anchor in the new parent.
void ZeroLocalPosition(SceneObject& object) {
    if (auto* rect = object.GetComponent<engine::LayoutRect>())
        rect->SetAnchoredPosition({0.0F, 0.0F});
}

}  // namespace

MatchCardDataController::MatchCardDataController() = default;
MatchCardDataController::~MatchCardDataController() = default;

void MatchCardDataController::OnWake() {
    if (const auto manager = MatchManager::Instance()) {
        manager->OnMatchClockTick.Subscribe(framework::core::events::Handler<>::Of(
            *this, &MatchCardDataController::OnMatchClockTick));
        // Remembered because OnDestroyed must unsubscribe only if a manager was there at wake.
        subscribed_ = true;
    }
}

// The handler is built again from the same object and method as in OnWake, so the two places must
// change together. The manager may already be gone, and then there is nothing to leave.
void MatchCardDataController::OnDestroyed() {
    if (!subscribed_)
        return;
    if (const auto manager = MatchManager::Instance()) {
        manager->OnMatchClockTick.Unsubscribe(framework::core::events::Handler<>::Of(
            *this, &MatchCardDataController::OnMatchClockTick));
    }
}

void MatchCardDataController::LoadContent() {
    // Raised before RegisterListeners, which stores the new number. Callbacks from an earlier load
    // then no longer match and stay silent.
    ++load_;
    if (const auto overlay = views::match::overlay::MatchOverlayManager::Instance()) {
        if (SceneObject* parent = cardEffectParent.Get())
            overlay->SetCardEffectParent(*parent);
        if (SceneObject* parent = starParent.Get())
            overlay->SetStarParent(*parent);
    }
    RegisterListeners();
    const engine::Handle<MatchCardDataController> self(*this);
    UnhandledDataRequest(
        shell::game_requests::GameRequests::Current()->RequestGetUnlockedMatchCardSlots,
        [self](network::core::status::RequestStatus,
               shell::game_requests::GameRequests::MatchCardSlots locks) {
            // Whatever came back is applied by position.
            if (self && locks)
                self->ApplySlotLocks(*locks);
        });
}

// Lock i belongs to hand position i. With five locks and three positions, 0 to 2 are applied, a
// warning names position 3 and the loop ends, since no later index could fit. With fewer locks
// than positions, the remaining positions keep their state.
void MatchCardDataController::ApplySlotLocks(
    const std::vector<client_data::rewards::progress::ManagerLevelUnlockDataContainer>& locks) {
    for (std::size_t i = 0; i < locks.size(); ++i) {
        if (i >= emptyCardSlots.size()) {
            Logger::LogWarning(std::string(PREFIX) +
                               platform::text::Format("No hand position {0} for its lock", i));
            break;
        }
        auto* slot = emptyCardSlots[i].Get();
        // One missing slot costs only its own lock; the positions after it are still set.
        if (slot == nullptr)
            continue;
        if (locks[i].Unlocked()) {
            slot->SetUnlocked();
        } else {
            slot->SetLocked(locks[i].UnlockManagerLevel());
        }
    }
}

void MatchCardDataController::RegisterListeners() {
    const engine::Handle<MatchCardDataController> self(*this);
    const std::uint64_t load = load_;
    // Gives the controller only while it lives and no newer load has begun. A callback registered
    // at load 1 gets null once load_ is 2, so after a second LoadContent a played card is handled
    // by the new callback alone and not twice.
    const auto current = [self, load]() -> MatchCardDataController* {
        return self && self->load_ == load ? self.Get() : nullptr;
    };
    // The end of the match clears the hand and the opponent's timers; the outcome itself is not
    // used here.
    MatchService::RegisterMatchEndCallback([current](MatchOutcome) {
        if (auto* me = current()) {
            me->ResetPositions();
            me->ResetPowerupTimers();
        }
    });
    // The callback delivers the full list and not a change, so the hand is rebuilt from nothing
    // each time.
    LiveMatch::UsersTeam().RegisterTeamSelectedCardsChangeCallback(
        [current](std::vector<LiveMatchCardDataContainer> cards) {
            auto* me = current();
            if (me == nullptr)
                return;
            Logger::LogInfo("Match Card - Refreshing match cards");
            me->RefreshMatchCards(cards);
        });
    LiveMatch::UsersTeam().RegisterTeamCardPlayedCallback(
        [current](LiveMatchCardPlayedDataContainer played) {
            if (auto* me = current())
                me->UserPlayedCard(played);
        });
    LiveMatch::OpponentsTeam().RegisterTeamCardPlayedCallback(
        [current](LiveMatchCardPlayedDataContainer played) {
            if (auto* me = current())
                me->OpponentPlayedCard(played);
        });
}

// The hand and the opponent's timers go first, then the drag root forgets its draggables. The
// user's timers are hidden but not destroyed, as they belong to the scene and not to a load.
void MatchCardDataController::SceneDisabled() {
    ResetPositions();
    ResetPowerupTimers();
    if (auto* root = toolkit::drag::DragRoot::Of(Object()))
        root->ClearDraggables();
}

MatchCardDataController::DraggableMatchCard* MatchCardDataController::GetFirstCardInHand() const {
    if (slots_.empty())
        return nullptr;
    SceneObject* slot = slots_.back().Get();
    if (slot == nullptr)
        return nullptr;
    // Searches the slot added last to slots_ and nowhere else. A slot made for a played card holds
    // no draggable, so the result can be null while other slots still have cards.
    return FindBelow<DraggableMatchCard>(*slot);
}

// Puts the hand back to its empty state; destroying a slot takes the card inside with it. The
// opponent's timers are left alone, because RefreshMatchCards calls this during a match and must
// not cut off effects that are still running.
void MatchCardDataController::ResetPositions() {
    Show(playedPowerUpParent, false);
    Show(opponentPlayedPopup, false);
    ShowDropArea(false);
    for (const auto& slot : emptyCardSlots) Show(slot, true);
    // Hidden, still counting.
    for (const auto& timer : usersTeamPowerUpTimers) Show(timer, false);
    for (const auto& slot : slots_) {
        if (SceneObject* object = slot.Get())
            engine::Destroy(*object);
    }
    slots_.clear();
}

void MatchCardDataController::ResetPowerupTimers() {
    for (const auto& timer : opponentsTeamPowerUpTimers_) {
        if (SceneObject* object = timer.Get())
            engine::Destroy(*object);
    }
    // The size of this list chooses the next target, so after clearing the opponent's next card
    // starts at target 0 again.
    opponentsTeamPowerUpTimers_.clear();
}

// Rebuilds the hand by position. An unplayed card gets a slot with a draggable in it, with its
// empty place shown and its timer hidden. A played card gets a slot without a draggable, and the
// other way round its place is hidden and its timer shown.
void MatchCardDataController::RefreshMatchCards(
    const std::vector<LiveMatchCardDataContainer>& selectedCards) {
    ResetPositions();
    Info("{0} cards selected", selectedCards.size());
    Info("{0} cards played",
         std::count_if(selectedCards.begin(), selectedCards.end(),
                       [](const LiveMatchCardDataContainer& card) { return card.Played(); }));
    SceneObject* parent = cardSlotParent.Get();
    SceneObject* slotTemplate = cardSlotTemplate.Get();
    // Tested after the reset, so without a parent or a template the hand stays empty rather than
    // showing old cards.
    if (parent == nullptr || slotTemplate == nullptr)
        return;
    for (std::size_t i = 0; i < selectedCards.size(); ++i) {
        const LiveMatchCardDataContainer& card = selectedCards[i];
        // A card needs both an empty place and a timer at its index. Later cards are still
        // visited, so each one without a position gets its own warning.
        if (i >= emptyCardSlots.size() || i >= usersTeamPowerUpTimers.size()) {
            Logger::LogWarning(
                std::string(PREFIX) +
                platform::text::Format("No hand position {0} for card {1}", i, card.GUID()));
            continue;
        }
        SceneObject* slotObject = engine::Instantiate(*slotTemplate, *parent);
        if (slotObject == nullptr)
            continue;
        slotObject->SetActive(true);
        ZeroLocalPosition(*slotObject);
        // Recorded for played cards too, so that ResetPositions destroys every slot made here.
        slots_.emplace_back(*slotObject);
        Show(emptyCardSlots[i], !card.Played());
        Show(usersTeamPowerUpTimers[i], card.Played());
        if (!card.Played())
            AddHandCard(*slotObject, card);
    }
}

// Makes the draggable, gives it its data, connects its events, puts the visible face on it and
// finally runs one begin and end of a drag. The callbacks have to be connected before that last
// step, which works through them.
void MatchCardDataController::AddHandCard(SceneObject& slotObject,
                                          const LiveMatchCardDataContainer& card) {
    SceneObject* cardTemplateObject = draggableCardTemplate.Get();
    if (cardTemplateObject == nullptr)
        return;
    auto* slot = slotObject.GetComponent<toolkit::drag::DraggableSlot>();
    // Without a DraggableSlot component the slot object itself serves as the parent.
    SceneObject& root = slot != nullptr ? slot->DraggableRoot() : slotObject;
    SceneObject* cardObject = engine::Instantiate(*cardTemplateObject, root);
    if (cardObject == nullptr)
        return;
    cardObject->SetActive(true);
    ZeroLocalPosition(*cardObject);
    auto* draggable = cardObject->GetComponent<DraggableMatchCard>();
    if (draggable == nullptr)
        return;
    // Set before the face and the events, since the drop callback receives the card's data from
    // the draggable.
    draggable->SetMatchCardData(card);
    const engine::Handle<MatchCardDataController> self(*this);
    const engine::Handle<DraggableMatchCard> handle(*draggable);
    // Both handles are checked, as either the controller or this card can be gone when the event
    // is raised.
    draggable->OnStartDrag.Add(*this, [self, handle] {
        if (self && handle)
            self->BeginDragCard(*handle.Get());
    });
    draggable->OnReturnedToSlot.Add(*this, [self] {
        if (self)
            self->EndDragCard();
    });
    draggable->OnClicked.Add(*this, [self] {
        if (self)
            self->DisplayDragMatchCardInfo(true);
    });
    draggable->OnDropCallback = [self](SceneObject& object, toolkit::drag::DraggableSlot*,
                                       const LiveMatchCardDataContainer& data,
                                       const std::function<void(bool)>&) {
        if (self)
            self->DropCard(object, data);
    };
    if (SceneObject* faceTemplate = cardTemplate.Get()) {
        if (SceneObject* face = engine::Instantiate(*faceTemplate, *cardObject)) {
            face->SetActive(true);
            if (auto* rect = face->GetComponent<engine::LayoutRect>()) {
                // Pivot and anchors all at the centre keep the face in the middle of the
                // draggable, whatever the size of either.
                rect->SetPivot({0.5F, 0.5F});
                rect->SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
                rect->SetAnchoredPosition({0.0F, 0.0F});
            }
            if (auto* view = face->GetComponent<views::cards::MatchInventoryCard>())
                view->Setup(card.Effect());
        }
    }
    Info("{0} {1} with ID {2} is loaded", TypeName(card.Effect()), RarityName(card.Effect()),
         card.GUID());
    // As a drag that began and ended: the menus close, the drag is announced
    // and the drop area ends hidden.
    draggable->OnStartDrag.Raise();
    draggable->OnReturnedToSlot.Raise();
}

// Called when a drag begins and when a card is clicked, in both cases before the drop area
// appears. Each menu is optional.
void MatchCardDataController::CloseMenus() const {
    if (auto* menu = matchMenu.Get()) {
        menu->OnCloseLineup();
        menu->CloseTactics();
    }
    if (auto* stats = matchStatsMenu.Get())
        stats->CloseStatsMenu();
}

void MatchCardDataController::ShowDropArea(bool show) const {
    Show(dropCardParent, show);
}

// Reads the state from the object itself, so there is no separate flag to keep in step with
// ShowDropArea. False when the area is gone.
bool MatchCardDataController::DropAreaShown() const {
    const SceneObject* area = dropCardParent.Get();
    return area != nullptr && area->IsActiveSelf();
}

void MatchCardDataController::BeginDragCard(DraggableMatchCard& card) {
    CloseMenus();
    if (const auto manager = MatchManager::Instance();
        manager && manager->OnMatchCardDrag.Count() > 0) {
        manager->OnMatchCardDrag.Trigger();
    }
    ShowDropArea(true);
    draggingCard_ = true;
    // Kept so that UpdateDropHint can follow the height of the card from frame to frame.
    draggedCard_ = card.Object();
}

// Leaves draggedCard_ set; with the drop area hidden, UpdateDropHint does not look at it.
void MatchCardDataController::EndDragCard() {
    draggingCard_ = false;
    ShowDropArea(false);
}

// With true it shows the drop area and schedules a call to itself with false after
// CARD_DISPLAY_INFO_DURATION. With false it ends the display.
void MatchCardDataController::DisplayDragMatchCardInfo(bool display) {
    if (!display) {
        displayDragMatchCardInfo_ = false;
        // A drag may have started since the click and still needs the area, so it is hidden only
        // when no card is being dragged.
        if (!draggingCard_)
            ShowDropArea(false);
        return;
    }
    displayDragMatchCardInfo_ = true;
    CloseMenus();
    ShowDropArea(true);
    const engine::Handle<MatchCardDataController> self(*this);
    // Without an event manager nothing schedules the end, and the display flag stays set.
    if (const auto events = EventManager::Instance()) {
        events->InvokeLocalAction(
            [self] {
                if (self)
                    self->DisplayDragMatchCardInfo(false);
            },
            CARD_DISPLAY_INFO_DURATION);
    }
}

void MatchCardDataController::OnUpdate() {
    UpdateDropHint();
}

// Sets the opacity of the hint's image and text each frame. After a click it is the fixed
// HINT_CLICK_ALPHA, during a drag it follows the card's height, and with the area hidden the
// colours are left as they are.
void MatchCardDataController::UpdateDropHint() {
    float alpha = 0.0F;
    if (displayDragMatchCardInfo_) {
        alpha = HINT_CLICK_ALPHA;
    } else if (DropAreaShown()) {
        const SceneObject* card = draggedCard_.Get();
        const auto* cardRect = card != nullptr ? card->GetComponent<engine::LayoutRect>() : nullptr;
        // dropCardParent can be dereferenced here because DropAreaShown() returned true, which it
        // does only for a live object.
        const auto* areaRect = dropCardParent->GetComponent<engine::LayoutRect>();
        // A height of zero would make the division below meaningless, so the frame is skipped and
        // the last opacity stays.
        if (cardRect == nullptr || areaRect == nullptr || areaRect->WorldRect().height <= 0.0F)
            return;
        const float r = cardRect->PivotWorldPosition().y / areaRect->WorldRect().height;
        // A straight ramp between the two bounds: a ratio at HINT_HIDDEN_BELOW gives 0, one
        // halfway to HINT_OPAQUE_ABOVE gives 0.5, and beyond that bound it stays at 1.
        alpha = r > HINT_OPAQUE_ABOVE ? 1.0F
                : r < HINT_HIDDEN_BELOW
                    ? 0.0F
                    : (r - HINT_HIDDEN_BELOW) / (HINT_OPAQUE_ABOVE - HINT_HIDDEN_BELOW);
    } else {
        return;
    }
    const engine::Color color{1.0F, 1.0F, 1.0F, alpha};
    if (auto* image = dropCardImage.Get())
        image->SetColor(color);
    if (auto* text = dropCardText.Get())
        text->SetColor(color);
}

// Removes the card from the hand at once, without waiting for the service. No mark, timer or sound
// starts here; those follow from UserPlayedCard when the match reports the card.
void MatchCardDataController::DropCard(SceneObject& cardObject,
                                       const LiveMatchCardDataContainer& cardData) {
    Info("Playing card {0} {1} with ID {2}", TypeName(cardData.Effect()),
         RarityName(cardData.Effect()), cardData.GUID());
    draggingCard_ = false;
    // Cleared with the drag, as the object it points to is destroyed just below.
    draggedCard_ = {};
    ShowDropArea(false);
    engine::Destroy(cardObject);
    // Copied for the callback, which runs later, when the reference to cardData may no longer be
    // valid. The callback does not hold the controller, so it also works after the screen is gone.
    const Effect effect = cardData.Effect();
    MatchService::UseMatchCard(
        cardData.GUID(), [effect](network::core::status::RequestStatus status) {
            Info("Got response {0}", status.ToString());
            // A failure opens the popup but does not return: the analytics event below is logged
            // for either result.
            if (status.IsFail()) {
                if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
                    popups->OpenErrorPopup("error/header/card_failed",
                                           "error/content/unable_to_play_card");
                }
            }
            const auto manager = MatchManager::Instance();
            const std::int32_t minutes = manager ? manager->MinutesPlayed() : 0;
            // Seen from the user's side: at 1 to 3 against the user the value is -2, whether the
            // user plays at home or away.
            const std::int32_t score =
                LiveMatch::UsersTeam().Score() - LiveMatch::OpponentsTeam().Score();
            using Parameters = AnalyticsIdentifiers::Match::Parameters;
            services::analytics::AnalyticsManager::LogEvent(
                AnalyticsIdentifiers::Match::USE_CARD(),
                Parameters::CARD_ID().Parameter(static_cast<std::int32_t>(effect.MatchCardType())),
                Parameters::CARD_RARITY().Parameter(static_cast<std::int32_t>(effect.CardRarity())),
                Parameters::MATCH_TIME().Parameter(minutes),
                Parameters::CURRENT_SCORE().Parameter(score));
        });
}

// Looks up the card's position in the user's selected cards, since the timers are kept by that
// position. If the second card was played, i is 1 and usersTeamPowerUpTimers[1] is set up.
void MatchCardDataController::UserPlayedCard(const LiveMatchCardPlayedDataContainer& played) {
    const Effect& effect = played.Card().Effect();
    Info("User played {0} {1}", TypeName(effect), RarityName(effect));
    const auto cards = LiveMatch::UsersTeam().SelectedCards();
    const auto found =
        std::find_if(cards.begin(), cards.end(), [&played](const LiveMatchCardDataContainer& card) {
            // The list must already show the card as played. If it does not, the function returns
            // below without a timer, a sound or marks.
            return card.Played() && card.GUID() == played.Card().GUID();
        });
    if (found == cards.end())
        return;
    const auto i = static_cast<std::size_t>(found - cards.begin());
    MatchCardPowerUpTimer* timer =
        i < usersTeamPowerUpTimers.size() ? usersTeamPowerUpTimers[i].Get() : nullptr;
    // Left before ApplyEffect runs, so no player is marked without a timer to take the mark away.
    if (timer == nullptr) {
        Logger::LogWarning(
            std::string(PREFIX) +
            platform::text::Format("No timer place {0} for card {1}", i, played.Card().GUID()));
        return;
    }
    SetupUserPowerupTimer(*timer, effect, played.AffectedPlayers(), LiveMatch::IsUserHomeTeam(),
                          played.RemainingDuration());
}

// The effect goes to the opponent's own side: with the user at home, forHomeTeam is false and the
// away players are marked.
void MatchCardDataController::OpponentPlayedCard(const LiveMatchCardPlayedDataContainer& played) {
    const Effect& effect = played.Card().Effect();
    Info("Opponent played {0} {1}", TypeName(effect), RarityName(effect));
    AddOpponentPowerupTimer(effect, played.AffectedPlayers(), !LiveMatch::IsUserHomeTeam(),
                            played.RemainingDuration());
    // Independent of the timer: the popup is shown even when AddOpponentPowerupTimer found no
    // target.
    ShowOpponentPowerUp(effect);
}

// Plays the sound and marks the players. A remaining time of at least CARD_MAX_DURATION means the
// card has just been played; an effect joined partway marks its players silently.
void MatchCardDataController::ApplyEffect(const Effect& effect, const PlayerIds& affectedPlayers,
                                          bool forHomeTeam, float remainingDuration) const {
    // Comes before the Touches test, so a new card that marks nobody is still heard.
    if (remainingDuration >= CARD_MAX_DURATION) {
        if (const auto sound = shell::sound::SoundManager::Instance()) {
            const MatchCardType type = effect.MatchCardType();
            sound->PlaySound(type == MatchCardType::BRICK_WALL     ? Clip::FXBrickWall
                             : type == MatchCardType::ENERGY_BOOST ? Clip::FXEnergyBoost
                                                                   : Clip::FXGeneralApply);
        }
    }
    // Also protects the dereference of affectedPlayers below.
    if (remainingDuration <= 0 || !Touches(effect, affectedPlayers))
        return;
    Info("{0} players are affected by the card {1}", affectedPlayers->size(), TypeName(effect));
    const std::int32_t bonus = BonusOf(effect);
    ForEachAffected(forHomeTeam, *affectedPlayers, [&effect, bonus](MatchPlayer& view) {
        Info("{0} was affected by the card {1}", view.LastName, TypeName(effect));
        view.AddCardEffect(bonus);
    });
}

// Gives the timer two callbacks with their own copies of the effect, as the caller's references
// end long before the timer does. The first ends the effect, the second shows the card to the
// user.
void MatchCardDataController::InitializeTimer(MatchCardPowerUpTimer& timer, const Effect& effect,
                                              const PlayerIds& affectedPlayers, bool forHomeTeam,
                                              float remainingDuration) {
    const engine::Handle<MatchCardDataController> self(*this);
    timer.Initialize(
        effect.MatchCardType(), effect,
        [effect, affectedPlayers, forHomeTeam] {
            // The counterpart of ApplyEffect, with the same Touches and BonusOf, so marks are
            // removed by the amount they were added with. It needs no controller, so the effect
            // can end even after the controller is gone.
            if (!Touches(effect, affectedPlayers))
                return;
            Info("Ending match card {0} for {1} players on the {2} team", TypeName(effect),
                 affectedPlayers->size(), forHomeTeam ? "home" : "away");
            // The service is told first, then the views lose their marks; the views are looked up
            // again, as they may have changed since the effect began.
            MatchService::EndMatchCardEffect(forHomeTeam, effect, *affectedPlayers);
            const std::int32_t bonus = BonusOf(effect);
            ForEachAffected(forHomeTeam, *affectedPlayers,
                            [bonus](MatchPlayer& view) { view.RemoveCardEffect(bonus); });
        },
        [self, effect] {
            if (self)
                self->ShowYouPlayedPowerUp(effect);
        },
        remainingDuration);
}

void MatchCardDataController::SetupUserPowerupTimer(MatchCardPowerUpTimer& timer,
                                                    const Effect& effect,
                                                    const PlayerIds& affectedPlayers,
                                                    bool forHomeTeam, float remainingDuration) {
    // The marks come before the timer starts, so the end callback cannot run ahead of them.
    ApplyEffect(effect, affectedPlayers, forHomeTeam, remainingDuration);
    InitializeTimer(timer, effect, affectedPlayers, forHomeTeam, remainingDuration);
}

// Skips the lookup by card that UserPlayedCard does and takes the first timer place. Without one
// it does nothing.
void MatchCardDataController::SetupFakeUserPowerupTimer(const Effect& effect,
                                                        const PlayerIds& affectedPlayers,
                                                        bool forHomeTeam, float remainingDuration) {
    MatchCardPowerUpTimer* timer =
        usersTeamPowerUpTimers.empty() ? nullptr : usersTeamPowerUpTimers.front().Get();
    if (timer != nullptr)
        SetupUserPowerupTimer(*timer, effect, affectedPlayers, forHomeTeam, remainingDuration);
}

void MatchCardDataController::AddOpponentPowerupTimer(const Effect& effect,
                                                      const PlayerIds& affectedPlayers,
                                                      bool forHomeTeam, float remainingDuration) {
    // The number of timers already made is the index of the next target: with two in the list, the
    // third card goes to targets[2] of its side.
    const Objects& targets = forHomeTeam ? homeTeamCardTargets : awayTeamCardTargets;
    const std::size_t n = opponentsTeamPowerUpTimers_.size();
    SceneObject* target = n < targets.size() ? targets[n].Get() : nullptr;
    SceneObject* area = dropCardParent.Get();
    SceneObject* templateObject = timerTemplate.Get();
    // All three are needed, and nothing has been created or marked yet, so leaving here needs no
    // cleanup.
    if (target == nullptr || area == nullptr || templateObject == nullptr) {
        Logger::LogWarning(std::string(PREFIX) +
                           platform::text::Format("No target {0} for the opponent's card {1}", n,
                                                  TypeName(effect)));
        return;
    }
    // Created under the drop area, so a new card starts its move from there.
    SceneObject* object = engine::Instantiate(*templateObject, *area);
    if (object == nullptr)
        return;
    // After the checks: a skipped card marks no player that no timer would clear.
    ApplyEffect(effect, affectedPlayers, forHomeTeam, remainingDuration);
    object->SetActive(true);
    auto* rect = object->GetComponent<engine::LayoutRect>();
    if (rect != nullptr) {
        rect->SetAnchoredPosition({0.0F, 0.0F});
        rect->SetLocalScale({1.0F, 1.0F});
    }
    // Under the target, where it was on the screen.
    const engine::Vector2 at = rect != nullptr ? rect->PivotWorldPosition() : engine::Vector2{};
    object->SetParent(target);
    if (rect != nullptr)
        rect->SetPivotWorldPosition(at);
    // The same limit as for the sound: a card just played moves to its side over several frames,
    // while one joined partway is put there directly.
    if (remainingDuration >= CARD_MAX_DURATION) {
        StartRoutine(MoveCardToSide(engine::Handle<SceneObject>(*object),
                                    engine::Handle<SceneObject>(*target)));
    } else {
        PlaceCardOnSide(*object, *target);
    }
    if (auto* timer = object->GetComponent<MatchCardPowerUpTimer>()) {
        InitializeTimer(*timer, effect, affectedPlayers, forHomeTeam, remainingDuration);
    }
    // Added last, after its index was used; the longer list sends the next card to the next
    // target.
    opponentsTeamPowerUpTimers_.emplace_back(*object);
}

// Moves the card a little each frame until it is within ALMOST_ZERO of its target. The parameters
// are handles taken by value, because the routine outlives the call and either object can be
// destroyed between two frames.
engine::Routine MatchCardDataController::MoveCardToSide(engine::Handle<SceneObject> card,
                                                        engine::Handle<SceneObject> target) {
    co_await engine::NextFrame{};
    // Tested anew after each wait, since ResetPowerupTimers may have destroyed the card meanwhile.
    while (card && target) {
        auto* rect = card->GetComponent<engine::LayoutRect>();
        const auto* goal = target->GetComponent<engine::LayoutRect>();
        if (rect == nullptr || goal == nullptr)
            break;
        const engine::Vector2 from = rect->PivotWorldPosition();
        const engine::Vector2 to = goal->PivotWorldPosition();
        const engine::Vector2 delta = to - from;
        const float distance = std::hypot(delta.x, delta.y);
        if (distance <= ALMOST_ZERO)
            break;
        const float seconds = static_cast<float>(rect->Loop().FrameTime().TotalSeconds());
        // The step grows with the distance, so the card slows down as it nears the target, and
        // BEAUTY_VALUE keeps the last steps from shrinking towards nothing. A frame of 0.05
        // seconds covers a fifth of distance plus BEAUTY_VALUE. The minimum keeps a long frame
        // from carrying the card past its goal.
        const float step = std::min(distance, (distance + BEAUTY_VALUE) * seconds * 4.0F);
        // Scales delta to the length of the step. The division is possible because distances up to
        // ALMOST_ZERO have already left the loop.
        rect->SetPivotWorldPosition(from + delta * (step / distance));
        co_await engine::NextFrame{};
    }
    // Closes the small gap that the loop leaves, and also covers leaving it early, provided both
    // objects still exist.
    if (card && target)
        PlaceCardOnSide(*card.Get(), *target.Get());
}

// The parent is set before the position, so the world position is written for the final parent.
// Without a rectangle on either side only the parent changes.
void MatchCardDataController::PlaceCardOnSide(SceneObject& card, SceneObject& target) {
    card.SetParent(&target);
    auto* rect = card.GetComponent<engine::LayoutRect>();
    const auto* goal = target.GetComponent<engine::LayoutRect>();
    if (rect != nullptr && goal != nullptr)
        rect->SetPivotWorldPosition(goal->PivotWorldPosition());
}

// Skipped while the drop area is up, during a drag or after a click on a card. Hiding the
// opponent's popup first keeps the two from showing together.
void MatchCardDataController::ShowYouPlayedPowerUp(const Effect& effect) {
    if (DropAreaShown())
        return;
    Show(opponentPlayedPopup, false);
    Show(playedPowerUpParent, true);
    if (auto* card = playedPowerUp.Get())
        card->Setup(effect);
}

// The mirror of ShowYouPlayedPowerUp: the same test of the drop area, and the user's popup is
// hidden even if the opponent's is missing.
void MatchCardDataController::ShowOpponentPowerUp(const Effect& effect) {
    if (DropAreaShown())
        return;
    Show(playedPowerUpParent, false);
    if (auto* popup = opponentPlayedPopup.Get())
        popup->ShowOpponentPowerUp(effect, nullptr);
}

// Passes the match clock on to the timers of both teams. The user's timers are ticked whether
// shown or not, so an effect keeps running after ResetPositions has hidden its timer.
void MatchCardDataController::OnMatchClockTick() {
    for (const auto& timer : usersTeamPowerUpTimers) {
        if (MatchCardPowerUpTimer* t = timer.Get())
            t->OnMatchClockTick();
    }
    // Copied: an expiry may change the list.
    const Objects opponents = opponentsTeamPowerUpTimers_;
    for (const auto& object : opponents) {
        SceneObject* o = object.Get();
        // The list holds objects and not timers, so the component is looked up here; an object
        // that is gone or has no timer is passed over.
        if (auto* t = o != nullptr ? o->GetComponent<MatchCardPowerUpTimer>() : nullptr)
            t->OnMatchClockTick();
    }
    // The opponent's popup gets ticks only while it is shown.
    if (auto* popup = opponentPlayedPopup.Get();
        popup != nullptr && popup->Object().IsActiveSelf()) {
        popup->OnMatchClockTick();
    }
}

}  // namespace game::screens::match::cards
