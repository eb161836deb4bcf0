/*
 * Fetches the group chat and rebuilds its pooled rows on each delivery, keeping or moving the
 * scroll position to suit the reader. RefreshChat measures the scroll state and sends the request;
 * ShowChat then resets the pools, feeds the messages one by one to InstantiateChatMessage, resizes
 * the content and decides whether to scroll. The grouping fields (last sender, current row time,
 * last named time) carry over from one message to the next, so messages must arrive in display
 * order. Subscriptions last from ChatEnabled to ChatDisabled. Callbacks that may come late hold an
 * engine handle and check it before use.
 */
#include "game/screens/social/social_chat_data_controller.h"

#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "client_data/account/config_requests/config_requests.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/social/requests/social_requests.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/utilities/scene_objects/scene_object_utilities.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/keyboard/keyboard_input_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/basics/date_time_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/info/player_info_views.h"
#include "game/views/chat/chat_message_views.h"
#include "network/core/status/request_status_code.h"

namespace game::screens::social {
namespace {

using client_data::account::ConfigRequests;
using client_data::social::chats::ChatMessage;
using client_data::social::chats::ChatMessageType;
using client_data::social::requests::SocialRequests;
using client_data::transfer::TransferRequests;
using framework::core::app_events::EventManager;
using framework::core::events::Handler;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::utilities::scene_objects::SceneObjectUtilities;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using services::preferences::PreferenceUtilities;
using views::chat::ChatMessageComponent;

// Stands for "no time yet". Real message times are later, so the first message of a rebuild opens
// a timestamp row and counts as a new day.
DateTime Earliest() { return DateTime::MinValue(); }

}  // namespace

void SocialChatDataController::ChatChangedListener::ChatChanged() const {
    if (SocialChatDataController* live = controller.Get()) live->RefreshChat();
}

SocialChatDataController::SocialChatDataController() : currentDateTime_(Earliest()), latestNameTime_(Earliest()) {}

// Without a chat root no listener is set, so showing the chat starts neither a refresh nor a
// subscription. The callbacks are stored in the root's events and therefore hold a handle instead
// of a bare pointer to this controller.
void SocialChatDataController::OnWake() {
    views::chat::ChatRoot* root = chatRoot.Get();
    if (root == nullptr) return;
    const engine::Handle<SocialChatDataController> self(*this);
    toolkit::basics::UiEventExtensions::RefreshListener(root->OnChatEnabled, [self] {
        if (SocialChatDataController* live = self.Get()) live->ChatEnabled();
    });
    toolkit::basics::UiEventExtensions::RefreshListener(root->OnChatDisabled, [self] {
        if (SocialChatDataController* live = self.Get()) live->ChatDisabled();
    });
}

void SocialChatDataController::OnDestroyed() {
    // Covers destruction while the chat is still shown; after an earlier ChatDisabled it returns
    // at once.
    ChatDisabled();
    DataController::OnDestroyed();
}

// The refresh runs on every call, without animation, while the subscribed_ flag keeps a repeated
// call from subscribing twice.
void SocialChatDataController::ChatEnabled() {
    RefreshChat(false);
    if (subscribed_) return;
    subscribed_ = true;
    // This member is what keeps the listener alive: the event holds it weakly, so a local pointer
    // would end the subscription on return.
    chatListener_ = std::make_shared<ChatChangedListener>(ChatChangedListener{engine::Handle(*this)});
    client_data::events::SubscribableEventManager::OnChatChanged().Subscribe(chatListener_,
                                                                             &ChatChangedListener::ChatChanged);
    if (const auto events = EventManager::Instance()) {
        events->OnGifSelected.Subscribe(Handler<>::Of(*this, &SocialChatDataController::RefreshAnimated));
    }
}

void SocialChatDataController::ChatDisabled() {
    if (!subscribed_) return;
    subscribed_ = false;
    // Must come before the reset below, since the listener object itself identifies the
    // subscription.
    client_data::events::SubscribableEventManager::OnChatChanged().Desubscribe(chatListener_,
                                                                               &ChatChangedListener::ChatChanged);
    chatListener_.reset();
    if (const auto events = EventManager::Instance()) {
        // The handler is built anew from the same object and method as in ChatEnabled; change the
        // two together.
        events->OnGifSelected.Unsubscribe(Handler<>::Of(*this, &SocialChatDataController::RefreshAnimated));
    }
}

engine::LayoutRect* SocialChatDataController::ContentRect() const {
    views::chat::ChatRoot* root = chatRoot.Get();
    return root != nullptr ? root->Object().GetComponent<engine::LayoutRect>() : nullptr;
}

float SocialChatDataController::ScrollContainerHeight() const {
    toolkit::scroll::VKDTargetScroll* scroll = chatTargetScroll.Get();
    const auto* rect = scroll != nullptr ? scroll->Object().GetComponent<engine::LayoutRect>() : nullptr;
    return rect != nullptr ? rect->Height() : 0.0F;
}

float SocialChatDataController::ScrollContentHeight() const {
    const engine::LayoutRect* rect = ContentRect();
    return rect != nullptr ? rect->Height() : 0.0F;
}

// The absolute value gives the distance scrolled whichever sign the anchored position has.
float SocialChatDataController::ScrollContentOffset() const {
    const engine::LayoutRect* rect = ContentRect();
    return rect != nullptr ? std::abs(rect->AnchoredPosition().y) : 0.0F;
}

// ShowChat resets the rows through this list and GetRemovedHeight measures them through the const
// one below. A new row pool belongs in both, or its old rows would survive a rebuild or be missed
// in the height.
std::vector<toolkit::pools::ObjectPool*> SocialChatDataController::CombinedObjectPools() {
    return {&timeStampObjectPool,         &leftTextMessageObjectPool,  &rightTextMessageObjectPool,
            &leftImageMessageObjectPool,  &rightImageMessageObjectPool, &playerLoanMessageObjectPool};
}

std::vector<const toolkit::pools::ObjectPool*> SocialChatDataController::CombinedObjectPools() const {
    return {&timeStampObjectPool,         &leftTextMessageObjectPool,  &rightTextMessageObjectPool,
            &leftImageMessageObjectPool,  &rightImageMessageObjectPool, &playerLoanMessageObjectPool};
}

ChatMessageComponent* SocialChatDataController::LatestMessage() const { return latestMessage_.Get(); }
views::chat::Timestamp* SocialChatDataController::LatestTimestamp() const { return latestTimestamp_.Get(); }

// The scroll state has to be measured now, before the reply replaces the rows, and travels to
// ShowChat in the capture.
void SocialChatDataController::RefreshChat(bool animate) {
    currentDateTime_ = Earliest();
    latestNameTime_ = Earliest();
    const float container = ScrollContainerHeight();
    const float content = ScrollContentHeight();
    const bool contentWasHigherThanContainer = content > container;
    // With a container of 500 and content of 900, an offset of 400 is the bottom (900 <= 900),
    // while 300 is not (900 > 800). Content that fits the container also counts as at the bottom.
    const bool contentWasAtBottom = content <= ScrollContentOffset() + container;
    DataRequest(
        &SocialRequests::RequestGetSocialLeagueChat,
        [this, animate, contentWasHigherThanContainer, contentWasAtBottom](Messages messages) {
            ShowChat(messages, animate, contentWasHigherThanContainer, contentWasAtBottom);
        },
        {RequestStatusCode::NotFound});
}

void SocialChatDataController::ShowChat(const Messages& messages, bool animate, bool contentWasHigherThanContainer,
                                        bool contentWasAtBottom) {
    // A null list leaves the present rows alone; an empty one goes on and clears them.
    if (!messages) return;
    lastSenderGUID_.clear();
    currentDateTime_ = Earliest();
    latestNameTime_ = Earliest();
    // Must run before the pools are reset, because it reads the GUIDs and heights of the rows now
    // shown.
    const float removedHeight = GetRemovedHeight(*messages);
    for (toolkit::pools::ObjectPool* pool : CombinedObjectPools()) pool->ResetPooledObjects();

    const auto& key = PreferenceIdentifiers::LAST_SEEN_CHAT_MESSAGE_TIME();
    // Starting from the stored value means the time can only move forward, even if the delivered
    // list is empty or older.
    DateTime lastSeen = PreferenceUtilities::GetPreference(key, Earliest());
    // Walks from the back, so the front element is instantiated last and ends up as
    // latestMessage_, the row to scroll to. The seen time compares server dates, while the rows
    // are grouped by local ones.
    for (auto it = messages->rbegin(); it != messages->rend(); ++it) {
        const ChatMessage& message = *it;
        if (message && message->DateServer() > lastSeen) lastSeen = message->DateServer();
        InstantiateChatMessage(message);
    }
    PreferenceUtilities::SetPreference(key, lastSeen);
    // Comes after the preference is stored, so that a badge computed from it sees the new time.
    if (const auto notifications = guided_content::badges::NotificationManager::Instance()) {
        notifications->RefreshSocialNotifications();
    }

    if (engine::LayoutRect* rect = ContentRect()) {
        const engine::Vector2 position = rect->AnchoredPosition();
        // Takes the height of the vanished rows off the position: at y 400 with 60 removed, the
        // content moves to 340.
        rect->SetAnchoredPosition({position.x, position.y - removedHeight});
    }
    FitContent();

    ChatMessageComponent* latest = latestMessage_.Get();
    if (latest == nullptr) return;
    // The new row needs its layout before the heights are compared and before it serves as a
    // scroll target.
    SceneObjectUtilities::RefreshLayoutGroupHierarchy(&latest->Object());
    const bool contentIsHigherThanContainer = ScrollContentHeight() > ScrollContainerHeight();
    // With a container of 500: content growing from 450 to 520 follows, since it has just outgrown
    // the view; 450 to 480 does not, as everything still fits; content that was 900 follows only
    // if the reader was at its bottom.
    const bool follow = (contentWasHigherThanContainer && contentWasAtBottom) ||
                        (!contentWasHigherThanContainer && contentIsHigherThanContainer);
    toolkit::scroll::VKDTargetScroll* scroll = chatTargetScroll.Get();
    if (follow && scroll != nullptr) {
        scroll->GoToTarget(latest->Object().GetComponent<engine::LayoutRect>(),
                           toolkit::scroll::VKDTargetScroll::TargetType::TOP, animate);
    }
}

// The content is as tall as its stacked rows, so the scroll range follows the chat.
void SocialChatDataController::FitContent() {
    engine::LayoutRect* rect = ContentRect();
    if (rect == nullptr) return;
    const auto* stack = rect->Object().GetComponent<engine::VerticalStack>();
    if (stack == nullptr) return;
    // Measured from the rows now in the stack, so this must run after they are built. Only the
    // vertical size changes; the width is kept.
    const float height = stack->NaturalSizes(engine::LayoutAxis::VERTICAL, *rect).preferred;
    rect->SetSizeDelta({rect->SizeDelta().x, height});
    SceneObjectUtilities::RefreshLayoutGroupHierarchy(&rect->Object());
}

// Compares each pooled row with the GUIDs of the new list. A timestamp row can carry several GUIDs
// and counts as staying while one of them is still delivered. With an empty list every row counts
// as removed.
float SocialChatDataController::GetRemovedHeight(const std::vector<ChatMessage>& newMessages) const {
    std::set<std::string> guids;
    for (const ChatMessage& message : newMessages) {
        if (message) guids.insert(message->GUID());
    }
    const engine::LayoutRect* content = ContentRect();
    const auto* stack = content != nullptr ? content->Object().GetComponent<engine::VerticalStack>() : nullptr;
    const float spacing = stack != nullptr ? stack->Spacing() : 0.0F;
    float removed = 0.0F;
    for (const toolkit::pools::ObjectPool* pool : CombinedObjectPools()) {
        for (ChatMessageComponent* view : pool->PooledObjectsAsComponents<ChatMessageComponent>()) {
            if (view == nullptr) continue;
            bool showsOne = false;
            for (const std::string& guid : guids) {
                if (view->HasGUID(guid)) {
                    showsOne = true;
                    break;
                }
            }
            if (showsOne) continue;
            const auto* rect = view->Object().GetComponent<engine::LayoutRect>();
            // Each row takes its gap along: rows of 40 and 60 with a spacing of 10 add up to 120.
            removed += (rect != nullptr ? rect->Height() : 0.0F) + spacing;
        }
    }
    return removed;
}

// Places one message: first the timestamp rules, then a row of the matching kind. It relies on the
// state left by the message before it, so calling it out of order changes the grouping.
void SocialChatDataController::InstantiateChatMessage(const ChatMessage& message) {
    if (!message) return;
    static const std::string NO_SENDER;
    const auto& sender = message->Sender();
    const std::string& senderGUID = sender ? sender->GUID() : NO_SENDER;
    const bool mine = sender && sender->IsMyMessage();

    const DateTime local = message->DateLocal().ToLocalTime();
    const DateTime rounded = toolkit::basics::DateTimeExtensions::RoundUp(local, platform::time::TimeSpan::FromMinutes(1));
    // These three values compare with the previous row and must be read before the branch below
    // overwrites that state.
    const bool senderChanged = lastSenderGUID_ != senderGUID;
    const double hoursSinceName = (rounded - latestNameTime_).TotalHours();
    const bool newDay = currentDateTime_.Date() < rounded.Date();

    // A row opened at 10:00:20 has the time 10:01, so the same sender's 10:00:50 joins it and
    // 10:01:10 opens another. The time test also covers the first message of a rebuild, even one
    // without a sender, whose empty GUID equals the cleared lastSenderGUID_.
    if (senderChanged || latestTimestamp_.Get() == nullptr || local > currentDateTime_) {
        lastSenderGUID_ = senderGUID;
        currentDateTime_ = rounded;
        auto* timestamp = timeStampObjectPool.IsDefined() ? timeStampObjectPool.GetPooledObject<views::chat::Timestamp>()
                                                          : nullptr;
        latestTimestamp_ = engine::Handle<views::chat::Timestamp>(timestamp);
        if (timestamp != nullptr) {
            timestamp->SetMessage(*message);
            // Both times are whole minutes: 10:01 to 11:00 is 0.983 hours and shows no name, 10:01
            // to 11:01 is 1.0 and does. latestNameTime_ moves only when a name is shown, so
            // unnamed rows do not postpone the next one.
            const bool showName = (senderChanged || hoursSinceName > NAME_AGAIN_HOURS) && !mine;
            timestamp->EnableName(showName);
            if (showName) latestNameTime_ = rounded;
            timestamp->EnableDate(newDay);
        }
    } else if (views::chat::Timestamp* timestamp = latestTimestamp_.Get()) {
        // The shared row has to know every message it stands for, since GetRemovedHeight asks it
        // by GUID.
        timestamp->AddGUID(message->GUID());
    }

    const auto from = [](toolkit::pools::ObjectPool& pool) -> ChatMessageComponent* {
        return pool.IsDefined() ? pool.GetPooledObject<ChatMessageComponent>() : nullptr;
    };
    ChatMessageComponent* view = nullptr;
    switch (message->Type()) {
        case ChatMessageType::TEXT:
            view = from(mine ? rightTextMessageObjectPool : leftTextMessageObjectPool);
            break;
        case ChatMessageType::IMAGE:
            view = from(mine ? rightImageMessageObjectPool : leftImageMessageObjectPool);
            break;
        case ChatMessageType::PLAYER_LOAN_OFFER: {
            view = from(playerLoanMessageObjectPool);
            auto group = ActiveRequestGroup();
            // The order of the two requests matches the callback's parameters: current first, then
            // maximum. With 2 of 3 loans the button is enabled, with 3 of 3 it is not.
            group->AddRequest(&TransferRequests::RequestGetCurrentIncomingLoans, {});
            group->AddRequest(&TransferRequests::RequestGetMaxIncomingLoans, {});
            group->StartHandledRequests(
                [row = engine::Handle<ChatMessageComponent>(view)](std::int32_t current, std::int32_t maximum) {
                    // The counts may arrive after the row is gone. The cast of a null pointer
                    // gives null, so one test covers both a missing row and a row of another type.
                    if (auto* loan = dynamic_cast<views::chat::ChatPlayerLoanMessage*>(row.Get())) {
                        loan->EnableSignLoanButton(current < maximum);
                    }
                });
            break;
        }
        default:
            // No view of this kind here: the rows shown so far stay as they are.
            return;
    }
    if (view == nullptr) return;
    // The last message with a view wins; ShowChat scrolls to it.
    latestMessage_ = engine::Handle<ChatMessageComponent>(view);
    view->SetMessage(*message);
}

// Runs in three steps, each started by the callback of the one before: keyboard, trim, send. The
// controller may go away between them, so the handle is checked again in each callback.
void SocialChatDataController::CreateChatMessage() {
    const auto keyboard = shell::keyboard::KeyboardInputManager::Instance();
    if (!keyboard) return;
    const engine::Handle<SocialChatDataController> self(*this);
    keyboard->Open(
        "", shell::localization::LocalizationManager::Term(CHAT_MESSAGE_TERM),
        [self](const std::string& text) {
            SocialChatDataController* live = self.Get();
            if (live == nullptr) return;
            // The trim's status is not read: only an empty text stops the send.
            live->UnhandledDataRequest(
                &ConfigRequests::RequestRegexTrimChatString,
                [self](RequestStatus, std::string trimmed) {
                    SocialChatDataController* again = self.Get();
                    if (again != nullptr && !trimmed.empty()) again->SendChatMessage(trimmed);
                },
                std::optional<std::string>(text));
        },
        shell::keyboard::KeyboardType::DEFAULT, true, true, MESSAGE_CHARACTER_LIMIT);
}

// Sends the text as given: trimming and the character limit are applied on the way through
// CreateChatMessage, not here. The new message gets its row from the refresh that follows, not
// from the local text.
void SocialChatDataController::SendChatMessage(const std::string& message) {
    DataRequest(&SocialRequests::RequestSendSocialLeagueChatTextMessage, [this] { RefreshChat(); }, {}, message);
}

}  // namespace game::screens::social
