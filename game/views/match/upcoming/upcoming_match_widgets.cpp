/*
 * Presents estimated team strengths, selected match cards, pre-match chat bubbles and the colour
 * of a league rank. The card panel and the chat menu work in two steps: they first clear what they
 * show, then send a request and fill in the rest from its answer. Since the component may be gone
 * or refreshed by then, callbacks hold a handle and compare a counter or key with the one they
 * started from. The chat bubbles use the same counter scheme for the timers that hide them.
 */
#include "game/views/match/upcoming/upcoming_match_widgets.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/records/match_card_records.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/match/requests/match_selection_requests.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/social/chats/chat_message_records.h"
#include "client_data/social/requests/social_requests.h"
#include "client_data/team/containers/estimated_team_strength_data_container.h"
#include "common/logging/logger.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/custom_identifier.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/sliders/slider_extensions.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::match::upcoming {

using game::toolkit::basics::SetText;

namespace {

using common::logging::Logger;
using engine::SceneObject;
using framework::core::identifiers::CustomIdentifier;
using network::core::status::RequestStatus;
using services::preferences::PreferenceUtilities;
using shell::localization::LocalizationManager;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;

// The position in this table is the message's number in the chat: ButtonPressed sends it, and the
// opponent's emote type is looked up by it. Changing the order would make a received number show a
// different text.
constexpr const char* PRE_GAME_MESSAGES[UpcomingMatchChatMenu::MESSAGE_COUNT] = {
    "match/emotes/pregame/boast",           "match/emotes/pregame/good_luck",
    "match/emotes/pregame/criticize_attack", "match/emotes/pregame/criticize_defense",
    "match/emotes/pregame/close_one",       "match/emotes/pregame/impressive"};

}  // namespace

// ---- values ----------------------------------------------------------------------

std::string UpcomingMatchTeamValuesWidget::ValueText(float value) {
    char formatted[32];
    // Pads with zeros to four characters including the point: 7.26 becomes 07.3, 12 becomes 12.0,
    // and 100 becomes 100.0, as longer values are not cut to four. Adding 0.0 removes the sign of
    // a negative zero.
    std::snprintf(formatted, sizeof formatted, "%04.1f", double(value) + 0.0);
    return formatted;
}

void UpcomingMatchTeamValuesWidget::SetValues(
    const client_data::team::containers::EstimatedTeamStrengthDataContainer& teamValues, bool animate) {
    SetText(attackValueText, ValueText(teamValues.AttackersValue()));
    SetText(defenceValueText, ValueText(teamValues.DefendersValue()));
    const auto fill = [animate](const engine::Handle<engine::Slider>& bar, float value) {
        engine::Slider* slider = bar.Get();
        if (slider == nullptr) return;
        if (animate) {
            // Emptied first so that the animation starts from zero and not from the previous
            // team's value. The animated call takes a whole number, so 57.8 is passed as 57, while
            // the direct branch keeps the fraction.
            slider->SetValue(0.0F);
            toolkit::sliders::SliderExtensions::SetProgressBarData(*slider, int(value), true);
        } else {
            slider->SetValue(value);
        }
    };
    fill(attBar, teamValues.AttackersValue());
    fill(defBar, teamValues.DefendersValue());
}

void UpcomingMatchTeamValuesWidget::SetMode(const engine::Color& color, const char* term) {
    if (auto* image = background.Get()) image->SetColor(color);
    // A null term clears the header instead of being looked up.
    SetText(headerText, term != nullptr ? LocalizationManager::Term(term) : std::string());
}

void UpcomingMatchTeamValuesWidget::SetUnknownValuesMode() {
    SetDefaultMode();
    // The question marks replace both numbers, and the bars are emptied below so that no earlier
    // team's strength remains visible.
    SetText(attackValueText, "?");
    SetText(defenceValueText, "?");
    if (auto* bar = attBar.Get()) bar->SetValue(0.0F);
    if (auto* bar = defBar.Get()) bar->SetValue(0.0F);
}

void UpcomingMatchTeamValuesWidget::SetAnalysingMode(AnalysisState analysisState) {
    // The two backgrounds exclude each other; in the NOT_STARTED and CLAIMED states both are off.
    toolkit::basics::Show(currentlyAnalysingBackground, analysisState == AnalysisState::IN_PROGRESS);
    toolkit::basics::Show(finishedAnalysingBackground, analysisState == AnalysisState::CLAIMABLE);
}

// ---- card slots --------------------------------------------------------------------

void SelectedMatchCardSlot::SetModeHidden(bool enable, AnalysisState analysisState) {
    // At most one of the three covers is on, chosen by the state. With enable false all three go
    // off whatever the state, and CLAIMED has no cover even with enable true.
    toolkit::basics::Show(hiddenSlot, enable && analysisState == AnalysisState::NOT_STARTED);
    toolkit::basics::Show(currentlyAnalyzingHiddenSlot, enable && analysisState == AnalysisState::IN_PROGRESS);
    toolkit::basics::Show(finishedAnalyzingHiddenSlot, enable && analysisState == AnalysisState::CLAIMABLE);
}

void SelectedMatchCardSlot::SetModeLocked(std::int32_t unlockLevel) {
    // The locked and empty looks are switched as a pair here and in SetModeEmpty, so a slot moving
    // from one to the other never shows both.
    toolkit::basics::Show(lockedSlot, true);
    toolkit::basics::Show(emptySlot, false);
    SetText(unlockLevelText, LEVEL_PREFIX + std::to_string(unlockLevel));
}

void SelectedMatchCardSlot::SetModeEmpty() {
    toolkit::basics::Show(lockedSlot, false);
    toolkit::basics::Show(emptySlot, true);
}

SceneObject* SelectedMatchCardsPanel::FirstSlot() const {
    // The result is the parent object of the first slot, not the slot itself. It is null when
    // there are no slots or the first one no longer exists.
    if (slots.empty()) return nullptr;
    SelectedMatchCardSlot* slot = slots.front().Get();
    return slot != nullptr ? slot->Object().Parent() : nullptr;
}

void SelectedMatchCardsPanel::DisableCards() {
    for (const auto& card : cards) {
        if (auto* alive = card.Get()) alive->Object().SetActive(false);
    }
}

void SelectedMatchCardsPanel::Hide(AnalysisState analysisState) {
    // Only the covers on the slots change; the card objects keep their active state, so Show can
    // uncover them without a new request.
    for (const auto& slot : slots) {
        if (auto* alive = slot.Get()) alive->SetModeHidden(true, analysisState);
    }
}

void SelectedMatchCardsPanel::Show() {
    for (const auto& slot : slots) {
        // The state has no effect when covers are switched off; CLAIMED merely fills the argument.
        if (auto* alive = slot.Get()) alive->SetModeHidden(false, AnalysisState::CLAIMED);
    }
}

void SelectedMatchCardsPanel::ShowCard(std::size_t index,
                                       const client_data::inventory::MatchCardSelectionDataContainer& entry) {
    // A selection can hold more entries than there are card widgets; those beyond the end are
    // skipped.
    cards::InventoryCardBase* card = index < cards.size() ? cards[index].Get() : nullptr;
    if (card == nullptr) return;
    card->Object().SetActive(true);
    // The card gets a newly made record that takes just the rarity and the type from the entry, so
    // it does not depend on how long the selection lives.
    card->Setup(std::make_shared<const client_data::inventory::MatchCardDataContainer>("", entry.CardRarity(),
                                                                                       entry.MatchCardType()),
                1);
}

void SelectedMatchCardsPanel::Refresh(const MatchCardSelection& matchCardSelection,
                                      const std::function<void()>& setupCallback) {
    Logger::LogInfo("Card Selection Panel - {0} cards selected", matchCardSelection.size());
    // The cards must be off before the callback runs, because the team block rebuilds the layout
    // in it and hidden cards should take no room. The callback does not wait for the slot answer.
    DisableCards();
    if (setupCallback) setupCallback();
    const std::size_t maxCardCount = matchCardSelection.size();
    std::size_t selectedCardCount = 0;
    // The comparison adds 1 for an entry that holds a card and 0 for a DEFAULT one. Two cards
    // followed by two DEFAULT entries give a maximum of 4 and a selected count of 2.
    for (const auto& entry : matchCardSelection) selectedCardCount += entry.MatchCardType() != MatchCardType::DEFAULT;
    Logger::LogInfo("maxCardCount {0} selectedCardCount {1}", maxCardCount, selectedCardCount);

    const engine::Handle<SelectedMatchCardsPanel> self(*this);
    // Only the newest refresh may fill the slots: if a second one starts before the first is
    // answered, the first answer finds a higher count and stops.
    const std::uint64_t refresh = ++refreshes_;
    using Requests = client_data::match::requests::MatchSelectionRequests;
    // The selection is copied into the callback, as the caller's reference may no longer be valid
    // when the answer comes.
    Requests::RequestGetUnlockedMatchCardSlots(
        [self, refresh, selection = matchCardSelection, maxCardCount, selectedCardCount](RequestStatus status,
                                                                                       Requests::Slots unlocks) {
            SelectedMatchCardsPanel* me = self.Get();
            if (me == nullptr || me->refreshes_ != refresh) return;
            // A successful answer without a list is treated like a failure.
            const bool listed = status.IsSuccess() && unlocks;
            if (!listed) {
                Logger::LogWarning("Card Selection - No slot unlock list ({0}): the unlocked slots are shown empty",
                                   status.ToString());
            }
            for (std::size_t i = 0; i < me->slots.size(); ++i) {
                SelectedMatchCardSlot* slot = me->slots[i].Get();
                if (slot != nullptr) slot->SetModeHidden(false, AnalysisState::CLAIMED);
                cards::InventoryCardBase* card = i < me->cards.size() ? me->cards[i].Get() : nullptr;
                // The selected count serves as an end index and never exceeds the selection's
                // size, so the entry is in range. With two cards and then two DEFAULT entries,
                // slots 0 and 1 get cards and slots 2 and 3 turn empty.
                if (i < selectedCardCount && selection[i].MatchCardType() != MatchCardType::DEFAULT) {
                    me->ShowCard(i, selection[i]);
                    continue;
                }
                if (card != nullptr) card->Object().SetActive(false);
                if (slot == nullptr) continue;
                // Positions beyond the selection are the locked ones: with three entries and five
                // slots, slots 3 and 4 are locked once the list is known.
                if (i >= maxCardCount && listed) {
                    Logger::LogInfo("Card Selection - slot {0} not unlocked", i);
                    // The list may be shorter than the row of slots, so the index is checked
                    // before the level is read.
                    if (i < unlocks->size()) slot->SetModeLocked((*unlocks)[i].UnlockManagerLevel());
                } else {
                    // Without the list nothing is known locked: the rest show empty.
                    slot->SetModeEmpty();
                }
            }
        });
}

// ---- pre-match chat ------------------------------------------------------------------

void UpcomingMatchChatMenu::OnWake() {
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        events->OnLogOut.Subscribe(
            framework::core::events::Handler<>::Of(*this, &UpcomingMatchChatMenu::OnLogOut));
        // Remembers that there is a subscription to take back, since waking without an event
        // manager makes none.
        subscribed_ = true;
    }
}

void UpcomingMatchChatMenu::OnDestroyed() {
    if (!subscribed_) return;
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        // The handler must name the same object and method as in OnWake, so that it matches the
        // one subscribed there.
        events->OnLogOut.Unsubscribe(
            framework::core::events::Handler<>::Of(*this, &UpcomingMatchChatMenu::OnLogOut));
    }
}

void UpcomingMatchChatMenu::OnLogOut() {
    // Both the copy in memory and the stored one are dropped, so the index does not carry over
    // into the next login.
    savedGhostMessageGroupIndex_ = 0;
    PreferenceUtilities::RemovePreference(CustomIdentifier<>(preferenceKey_));
}

void UpcomingMatchChatMenu::Show(bool shown) { Object().SetActive(shown); }

void UpcomingMatchChatMenu::Refresh(const home::UpcomingMatchDataContainer& match) {
    // The key contains the opponent's team, so a new opponent means a new key and the old entry is
    // removed. Refreshing for the same opponent keeps the stored index.
    const std::string key = GHOST_MESSAGES_PREFIX + match.OpponentTeamGUID().value_or("");
    if (key != preferenceKey_) {
        PreferenceUtilities::RemovePreference(CustomIdentifier<>(preferenceKey_));
        preferenceKey_ = key;
    }
    matchGUID_ = match.GUID().value_or("");
    menuOpen_ = false;
    toolkit::basics::Show(menuParent, false);
    toolkit::basics::Show(userMessage, false);
    toolkit::basics::Show(opponentMessage, false);
    // Hiding the bubbles does not cancel their timers. Raising both counts makes those timers do
    // nothing, so they can't cut short a bubble shown after this refresh.
    ++userShown_;
    ++opponentShown_;
    messages_.clear();
    for (std::size_t i = 0; i < MESSAGE_COUNT; ++i) {
        // Every text is kept even when there are fewer buttons, because an opponent's message can
        // use a number that has no button here.
        messages_.push_back(LocalizationManager::Term(PRE_GAME_MESSAGES[i]));
        if (i < buttonTexts.size()) SetText(buttonTexts[i], messages_.back());
    }
    savedGhostMessageGroupIndex_ = PreferenceUtilities::GetPreference(CustomIdentifier<std::int32_t>(preferenceKey_));
    Logger::LogInfo("Pre Match Chat - Requesting chat history for MatchGUID: " + matchGUID_);
    const engine::Handle<UpcomingMatchChatMenu> self(*this);
    // A copy of the key travels with the request, since the member changes with the opponent. Two
    // refreshes for the same opponent share a key, so both answers are accepted.
    const std::string requestedKey = preferenceKey_;
    client_data::social::requests::SocialRequests::RequestGetPreMatchChat(
        matchGUID_, savedGhostMessageGroupIndex_,
        [self, requestedKey](RequestStatus status, client_data::social::chats::ChatMessage message,
                             std::int32_t latestIndex, bool display) {
            Logger::LogInfo("Pre Match Chat - Chat history response recieved: {0}", int(status.Code()));
            UpcomingMatchChatMenu* me = self.Get();
            // An answer for an earlier opponent changes nothing.
            if (me == nullptr || me->preferenceKey_ != requestedKey) return;
            if (status.IsSuccess()) {
                // The index is saved before the display and mute checks, so a message that isn't
                // shown still moves it forward.
                PreferenceUtilities::SetPreference(CustomIdentifier<std::int32_t>(me->preferenceKey_), latestIndex);
                me->savedGhostMessageGroupIndex_ = latestIndex;
            }
            if (!display || me->muteOpponent_) return;
            Logger::LogInfo("Pre Match Chat - Message from opponent");
            // The cast gives null both for a missing message and for one of another kind, so the
            // single test below covers both.
            const auto* emote = dynamic_cast<const client_data::social::chats::ChatMessageTextEmoteContainer*>(
                message.get());
            if (emote == nullptr) {
                Logger::LogWarning("Pre Match Chat - The latest message is not a text emote; no bubble");
                return;
            }
            me->OpponentMessage(emote->TextEmoteType());
        });
}

void UpcomingMatchChatMenu::ShowBubble(const engine::Handle<SceneObject>& bubble,
                                       const engine::Handle<engine::TextLabel>& text, int index) {
    // The number can come from the opponent's message, so it is checked here. Before the first
    // Refresh the list is empty and no number passes.
    if (index < 0 || std::size_t(index) >= messages_.size()) return;
    SetText(text, messages_[std::size_t(index)]);
    toolkit::basics::Show(bubble, true);
    // The side is recognised by the address of the handle, so callers must pass the members
    // themselves; a copy of the user's handle would count as the opponent's.
    const bool user = &bubble == &userMessage;
    // Each bubble gets its own number, which its timer must find unchanged. If bubble 3 is
    // followed by bubble 4 on the same side, the timer of 3 sees 4 and leaves it alone, so the
    // newer one stays for its full duration.
    const std::uint64_t shown = user ? ++userShown_ : ++opponentShown_;
    const engine::Handle<UpcomingMatchChatMenu> self(*this);
    // Without an event manager no timer is set, and the bubble stays until a refresh or, for the
    // opponent's, muting hides it.
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        events->InvokeGlobalAction(
            [self, user, shown] {
                UpcomingMatchChatMenu* me = self.Get();
                if (me == nullptr || (user ? me->userShown_ : me->opponentShown_) != shown) return;
                toolkit::basics::Show(user ? me->userMessage : me->opponentMessage, false);
            },
            MESSAGE_DURATION);
    }
}

void UpcomingMatchChatMenu::UserMessage(int index) { ShowBubble(userMessage, userMessageText, index); }

void UpcomingMatchChatMenu::OpponentMessage(int index) { ShowBubble(opponentMessage, opponentMessageText, index); }

void UpcomingMatchChatMenu::ButtonPressed(int index) {
    Logger::LogInfo("Pre Match Chat - Button {0} pressed", index);
    // Checked before the menu is touched, so a wrong number neither toggles it nor sends anything.
    if (index < 0 || std::size_t(index) >= messages_.size()) return;
    ToggleMenu();
    Logger::LogInfo("Pre Match Chat - Sending MatchGUID: {0} Enum: {1}", matchGUID_, index);
    const engine::Handle<UpcomingMatchChatMenu> self(*this);
    // The user's own bubble waits for a successful answer; after a failure the menu stays toggled
    // and no bubble appears.
    client_data::social::requests::SocialRequests::RequestSendPreMatchChatTextEmoteMessage(
        matchGUID_, index, [self, index](RequestStatus status) {
            Logger::LogInfo("Pre Match Chat - Message response recieved: {0}", int(status.Code()));
            if (!status.IsSuccess()) return;
            Logger::LogInfo("Pre Match Chat - Message sent successfully");
            if (UpcomingMatchChatMenu* me = self.Get()) me->UserMessage(index);
        });
}

void UpcomingMatchChatMenu::ToggleMenu() {
    menuOpen_ = !menuOpen_;
    toolkit::basics::Show(menuParent, menuOpen_);
}

void UpcomingMatchChatMenu::ToggleMuteOpponent() {
    muteOpponent_ = !muteOpponent_;
    // Muting also removes the bubble now showing and outdates its timer. Unmuting brings nothing
    // back; it only lets later messages through.
    if (muteOpponent_) {
        toolkit::basics::Show(opponentMessage, false);
        ++opponentShown_;
    }
}

// ---- rank band -------------------------------------------------------------------------

engine::Color RankBand::ColorOf(const client_data::league::LeagueGroupedDataContainer& league,
                                std::int32_t rank) const {
    return ColorOf(league.PromotionAmount(), league.RelegationAmount(), league.GroupSize(), rank);
}

engine::Color RankBand::ColorOf(std::int32_t promotionAmount, std::int32_t relegationAmount, std::int32_t groupSize,
                                std::int32_t rank) const {
    Logger::LogInfo("Upcoming Match - Promotion amount {0}", promotionAmount);
    Logger::LogInfo("Upcoming Match - Demotion amount {0}", relegationAmount);
    Logger::LogInfo("Upcoming Match - League Rank {0}", rank);
    // The bands are tested from the top. In a group of 20 with 3 promoted and 4 relegated, ranks 1
    // to 3 get the promotion colour, 4 to 16 the default and 17 onwards the demotion colour. Where
    // the bands overlap in a small group, promotion wins: with 5 teams and 3 of each, rank 3 is
    // promotion and rank 4 demotion.
    if (rank <= promotionAmount) return promotionColor;
    if (rank <= groupSize - relegationAmount) return defaultColor;
    return demotionColor;
}

}  // namespace game::views::match::upcoming
