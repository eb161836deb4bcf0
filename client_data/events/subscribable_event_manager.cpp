/*
 * Builds every global event in one object on the first call and hands out references into it. The
 * auto-triggered events subscribe their own delivery step to a shared trigger, so raising that
 * trigger empties their queues one after another. Subscription order is delivery order, and it
 * comes from the declaration order in Events. Events made elsewhere join the same trigger through
 * AttachToAutomaticTrigger and take their place behind the global ones.
 */
#include "client_data/events/subscribable_event_manager.h"

namespace client_data::events {

// Members in creation order: the trigger, the three frame events, then the
// auto-triggered events in delivery order.
struct SubscribableEventManager::Events {
    // An auto-triggered event, attached to `trigger` in member order.
    template <class... Ts>
    std::shared_ptr<SubscribableEvent<Ts...>> Global() {
        // Created unattached and then attached by hand: AttachToAutomaticTrigger would go through
        // Get(), whose static is still being initialised while these members are built.
        auto event = SubscribableEvent<Ts...>::Create(false, true);
        Attach(*event, *trigger);
        return event;
    }

    // Must stay the first member. Initialisers run in declaration order, and each Global() call
    // below dereferences it. It does not queue, so raising it runs its subscribers before the
    // raise returns.
    std::shared_ptr<SubscribableEvent<>> trigger = SubscribableEvent<>::Create(false, false);
    // This and the next two are created directly rather than through Global(), so raising the
    // trigger leaves their queues untouched.
    std::shared_ptr<SubscribableEvent<std::string, bool>> onRequestTriggered =
        SubscribableEvent<std::string, bool>::Create(false, true);
    std::shared_ptr<SubscribableEvent<bool>> onRequestFinished = SubscribableEvent<bool>::Create(false, true);
    std::shared_ptr<SubscribableEvent<>> onRequestTimeout = SubscribableEvent<>::Create(false, true);
    // From here down, the position of a line decides when its event is delivered. Moving one
    // changes the order subscribers see across events.
    std::shared_ptr<SubscribableEvent<network::core::status::RequestStatus, bool>> onLogout =
        Global<network::core::status::RequestStatus, bool>();
    std::shared_ptr<SubscribableEvent<>> onUserUpdated = Global<>();
    std::shared_ptr<SubscribableEvent<>> onCheckTeamSkillUp = Global<>();
    std::shared_ptr<SubscribableEvent<>> onShopRefresh = Global<>();
    std::shared_ptr<SubscribableEvent<>> onTutorialRefresh = Global<>();
    std::shared_ptr<SubscribableEvent<std::string>> onMissionCompleted = Global<std::string>();
    std::shared_ptr<SubscribableEvent<std::string>> onMissionProgress = Global<std::string>();
    std::shared_ptr<SubscribableEvent<std::string>> onChallengeMatchFound = Global<std::string>();
    std::shared_ptr<SubscribableEvent<>> onCupLobbyUpdated = Global<>();
    std::shared_ptr<SubscribableEvent<std::string>> onMatchStarting = Global<std::string>();
    // The payload is a shared pointer to const data, so passing it along copies a pointer and not
    // the list. It can be null.
    std::shared_ptr<SubscribableEvent<AuctionIdList>> onPlayerTransferAuctionChange = Global<AuctionIdList>();
    std::shared_ptr<SubscribableEvent<InboxMessageList>> onNewInboxMessage = Global<InboxMessageList>();
    std::shared_ptr<SubscribableEvent<GameCurrencyChange>> onGameCurrencyChanged =
        Global<GameCurrencyChange>();
    std::shared_ptr<SubscribableEvent<>> onShopChanged = Global<>();
    std::shared_ptr<SubscribableEvent<>> onSocialLeagueGroupChanged = Global<>();
    std::shared_ptr<SubscribableEvent<>> onChatChanged = Global<>();
};

// The first call from any thread builds the set while other callers wait for it. Later calls
// return the same object, so references from the accessors stay valid.
SubscribableEventManager::Events& SubscribableEventManager::Get() {
    // Never destroyed: events may be raised until the process ends.
    static Events* const events = new Events();
    return *events;
}

// Takes the trigger as an argument so that it also works while Get() has not yet returned.
void SubscribableEventManager::Attach(SubscribableEventBase& event, SubscribableEvent<>& trigger) {
    event.AttachTo(trigger);
}

// Asking for the trigger builds the global events first if they do not exist, which puts this
// event after them.
void SubscribableEventBase::AttachToAutomaticTrigger() { AttachTo(SubscribableEventManager::AutomaticEventTrigger()); }

// shared_from_this needs the event to be owned by a shared_ptr already, so this cannot run from a
// constructor. The subscription does not keep the event alive: once its last owner lets go, the
// trigger skips it.
void SubscribableEventBase::AttachTo(SubscribableEvent<>& trigger) {
    trigger.Subscribe(shared_from_this(), &SubscribableEventBase::TriggerQueuedEvents);
}

SubscribableEvent<std::string, bool>& SubscribableEventManager::OnRequestTriggered() { return *Get().onRequestTriggered; }
SubscribableEvent<bool>& SubscribableEventManager::OnRequestFinished() { return *Get().onRequestFinished; }
SubscribableEvent<>& SubscribableEventManager::OnRequestTimeout() { return *Get().onRequestTimeout; }
SubscribableEvent<network::core::status::RequestStatus, bool>& SubscribableEventManager::OnLogout() {
    return *Get().onLogout;
}
SubscribableEvent<>& SubscribableEventManager::OnUserUpdated() { return *Get().onUserUpdated; }
SubscribableEvent<>& SubscribableEventManager::OnCheckTeamSkillUp() { return *Get().onCheckTeamSkillUp; }
SubscribableEvent<>& SubscribableEventManager::OnShopRefresh() { return *Get().onShopRefresh; }
SubscribableEvent<>& SubscribableEventManager::OnTutorialRefresh() { return *Get().onTutorialRefresh; }
SubscribableEvent<std::string>& SubscribableEventManager::OnMissionCompleted() { return *Get().onMissionCompleted; }
SubscribableEvent<std::string>& SubscribableEventManager::OnMissionProgress() { return *Get().onMissionProgress; }
SubscribableEvent<std::string>& SubscribableEventManager::OnChallengeMatchFound() {
    return *Get().onChallengeMatchFound;
}
SubscribableEvent<>& SubscribableEventManager::OnCupLobbyUpdated() { return *Get().onCupLobbyUpdated; }
SubscribableEvent<std::string>& SubscribableEventManager::OnMatchStarting() { return *Get().onMatchStarting; }
SubscribableEvent<AuctionIdList>& SubscribableEventManager::OnPlayerTransferAuctionChange() {
    return *Get().onPlayerTransferAuctionChange;
}
SubscribableEvent<InboxMessageList>& SubscribableEventManager::OnNewInboxMessage() { return *Get().onNewInboxMessage; }
SubscribableEvent<GameCurrencyChange>& SubscribableEventManager::OnGameCurrencyChanged() {
    return *Get().onGameCurrencyChanged;
}
SubscribableEvent<>& SubscribableEventManager::OnShopChanged() { return *Get().onShopChanged; }
SubscribableEvent<>& SubscribableEventManager::OnSocialLeagueGroupChanged() {
    return *Get().onSocialLeagueGroupChanged;
}
SubscribableEvent<>& SubscribableEventManager::OnChatChanged() { return *Get().onChatChanged; }

SubscribableEvent<>& SubscribableEventManager::AutomaticEventTrigger() { return *Get().trigger; }

// Runs the whole pass on the calling thread. An event raised by a subscriber during the pass is
// still delivered in it if its turn has not come: a raise of OnChatChanged from an OnLogout
// subscriber goes out in the same call.
void SubscribableEventManager::TriggerQueuedEvents() { AutomaticEventTrigger().TriggerEvent(); }

}  // namespace client_data::events
