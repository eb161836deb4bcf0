#pragma once
// The push channel of a signed-in user: one binary TCP connection to the push
// server, kept by a connection loop that connects, identifies with the
// game-account id and sends a control message every tick (a keep-alive
// check, or the message-queue refresh marker when one is due). Each body the
// server sends is decoded as a push and handed to the receiver, whose
// handlers update caches and raise the data layer's events through the
// raisers below.
//
// StartClient and StopClient may come from any thread (the session's worker,
// the main thread). One small lock guards the static state; it is never held
// while connecting, sending or waiting. Each loop holds its own client and
// token: a loop that was cancelled never connects or sends again.

#include <functional>
#include <memory>
#include <string>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/push/client/game_currency_change_data_container.h"
#include "network/link/client/binary_client.h"
#include "network/core/message/network_response.h"
#include "network/messages/message_push.h"

namespace Message::Services::Match {
class MatchResponse;
}

namespace client_data::push {

class PushService {
public:
    using Receiver = std::shared_ptr<network::messages::MessagePush>;

    PushService() = delete;

    // (Re)starts the connection loop for the user; returns at once. A client
    // that exists is reused: the new loop stops it before it connects.
    static void StartClient(std::string userId);
    // Cancels the loop and drops the client; returns at once. The client is
    // stopped and its threads joined on the push service's stopper thread
    // (a stop may wait for a connect), and the next loop waits for that.
    static void StopClient();
    // Until every client StopClient dropped is stopped: before what the stops
    // use (the clock, the logger) goes, at the program's end.
    static void WaitForStops();
    // A socket client set up for the push channel: UDP off, the "Push Client"
    // log lines, the shared message and event handlers.
    static std::shared_ptr<network::link::client::BinaryClient> CreateClient();
    // The message handler every client shares: reads the body, decodes it as
    // a push (a body that is none is dropped) and hands it to the receiver.
    static void HandlePushBody(network::link::serialization::StreamReader& reader, std::uint32_t size);

    // The receiver every decoded push goes to (the landed receiver, whose
    // handlers do nothing, until one is set). Null restores that one.
    static void SetReceiver(Receiver receiver);

    // The event raisers: each raises one global event of the data layer.
    static void SendGameCurrencyChange(std::shared_ptr<const GameCurrencyChangeDataContainer> change);
    static void SendPushChallengeMatchFound(const std::shared_ptr<Message::Services::Match::MatchResponse>& match);
    static void SendPushCupLobbyUpdated();
    static void SendPushMatchStarting(const std::shared_ptr<network::core::message::NetworkDatabaseResponse>& record);
    static void SendMissionCompleted(std::string rewardTrackIdentifier);
    static void SendMissionProgress(std::string rewardTrackIdentifier);
    static void SendPlayerTransferAuctionChange(events::AuctionIdList auctionIdentifiers);
    static void SendPushNewInboxMessage(events::InboxMessageList messages);
    static void SendShopChange();
    static void SendSocialLeagueGroupChange();
    static void SendChatChange();

    // Test seam: called by a loop's tick after its cancellation check and
    // before it connects (on the loop's worker). Null removes it.
    static void SetBeforeConnectForTesting(std::function<void()> step);
};

}  // namespace client_data::push
