#pragma once
// The data layer's global events and the automatic trigger.
//
// The global events are made together on first use of the manager and live
// to the end of the process. OnRequestTriggered, OnRequestFinished and
// OnRequestTimeout queue but are not auto-triggered: the network manager
// delivers them after each frame. Every other global event queues and is
// delivered by TriggerQueuedEvents, one event after another in the order of
// the accessors below; auto-triggered events made later follow them.

#include <memory>
#include <string>
#include <vector>

#include "client_data/events/subscribable_event.h"
#include "network/core/status/request_status.h"

// Defined by the sign-in and account data layer under exactly these names.
namespace client_data::push {
class GameCurrencyChangeDataContainer;
}
namespace client_data::inbox {
class InboxMessageDataContainer;
}

namespace client_data::events {

using AuctionIdList = std::shared_ptr<const std::vector<std::string>>;
using InboxMessageList = std::shared_ptr<const std::vector<client_data::inbox::InboxMessageDataContainer>>;
using GameCurrencyChange = std::shared_ptr<const client_data::push::GameCurrencyChangeDataContainer>;

class SubscribableEventManager {
public:
    SubscribableEventManager() = delete;

    // Request name, is-discrete.
    static SubscribableEvent<std::string, bool>& OnRequestTriggered();
    // Is-discrete.
    static SubscribableEvent<bool>& OnRequestFinished();
    static SubscribableEvent<>& OnRequestTimeout();
    // Status, forced.
    static SubscribableEvent<network::core::status::RequestStatus, bool>& OnLogout();
    static SubscribableEvent<>& OnUserUpdated();
    static SubscribableEvent<>& OnCheckTeamSkillUp();
    static SubscribableEvent<>& OnShopRefresh();
    static SubscribableEvent<>& OnTutorialRefresh();
    // Mission definition id.
    static SubscribableEvent<std::string>& OnMissionCompleted();
    static SubscribableEvent<std::string>& OnMissionProgress();
    // The found match's identifier.
    static SubscribableEvent<std::string>& OnChallengeMatchFound();
    static SubscribableEvent<>& OnCupLobbyUpdated();
    // The pushed record's identifier.
    static SubscribableEvent<std::string>& OnMatchStarting();
    static SubscribableEvent<AuctionIdList>& OnPlayerTransferAuctionChange();
    static SubscribableEvent<InboxMessageList>& OnNewInboxMessage();
    static SubscribableEvent<GameCurrencyChange>& OnGameCurrencyChanged();
    static SubscribableEvent<>& OnShopChanged();
    static SubscribableEvent<>& OnSocialLeagueGroupChanged();
    static SubscribableEvent<>& OnChatChanged();

    // Neither queues nor is auto-triggered; its subscribers are the delivery
    // steps of the auto-triggered events.
    static SubscribableEvent<>& AutomaticEventTrigger();
    // Raises AutomaticEventTrigger now (the pump, main thread).
    static void TriggerQueuedEvents();

private:
    struct Events;
    static Events& Get();
    static void Attach(SubscribableEventBase& event, SubscribableEvent<>& trigger);
};

}  // namespace client_data::events
