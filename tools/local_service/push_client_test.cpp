// The local service's pushes reach the client: its push client connects to
// the service's push server at sign-in, and what the service does on its own
// (the clock's work, the bots) reaches the installed push handlers and their
// events.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/push/client/push_service.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/social/league_requests/social_league_requests.h"
#include "client_data/social/requests/social_requests.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "live_match/push_handlers/push_callbacks.h"
#include "network/messages/club/transfer.h"
#include "network/messages/player/player_response.h"
#include "network/messages/shop/shop.h"
#include "platform/time/clock.h"
#include "testing/fs/temporary_folder.h"
#include "testing/local_service/changed_samples.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/stored_records.h"

namespace tools::local_service {
namespace {

using client_data::events::SubscribableEventManager;
using network::core::status::RequestStatus;
using platform::time::DateTime;
using test_kit::local_service::LocalWorld;
using test_kit::local_service::Stored;
using Auction = ::Message::Services::Club::PlayerTransferAuctionResponse;
using BidCode = ::Enum::Services::Club::TransferBidAuctionResponseCode;
using CreateCode = ::Enum::Services::Club::TransferCreateAuctionResponseCode;
using AuctionType = ::Enum::Services::Club::TransferAuctionType;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using FacilityType = ::Enum::Services::Club::FacilityType;
using client_data::social::league_requests::SocialLeagueRequests;
using client_data::social::requests::SocialRequests;
using client_data::transfer::TransferRequests;
using ::Message::Services::Player::PlayerResponse;

// What reached the client: the handlers called and the events raised.
class Seen {
public:
    // A set keeps neither order nor count: a handler called twice leaves one entry, so the tests
    // can ask whether something came, but not how often or in what order.
    void Add(const std::string& what) {
        std::lock_guard lock(mutex_);
        seen_.insert(what);
    }
    bool Has(const std::string& what) const {
        std::lock_guard lock(mutex_);
        return seen_.contains(what);
    }
    // Returns a copy made under the lock, so the caller can print it while further notes are
    // added.
    std::set<std::string> All() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        seen_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::set<std::string> seen_;
};
// Shared by the whole file because the event functions below are plain functions with no object to
// write to. It outlives each test, so it must be cleared before a test relies on it.
Seen theSeen;

// The landed handlers, each noted before it runs.
class NotedCallbacks : public live_match::push_handlers::PushCallbacks {
public:
    void OnPushGameCurrencyChange(GameCurrencyChange message) override {
        // Each override notes its name before calling the base handler, so a failed row's printout
        // can tell a push that arrived without its event from one that never arrived. The base
        // call must stay, or the handler under test would not run.
        theSeen.Add("OnPushGameCurrencyChange");
        PushCallbacks::OnPushGameCurrencyChange(std::move(message));
    }
    void OnPlayerTransferAuctionChange(AuctionResponses auctions) override {
        theSeen.Add("OnPlayerTransferAuctionChange");
        PushCallbacks::OnPlayerTransferAuctionChange(std::move(auctions));
    }
    void OnShopChange(ShopResponses shops) override {
        theSeen.Add("OnShopChange");
        PushCallbacks::OnShopChange(std::move(shops));
    }
    void OnPushPlayerLoanSign(LoanSignResponse message) override {
        theSeen.Add("OnPushPlayerLoanSign");
        PushCallbacks::OnPushPlayerLoanSign(std::move(message));
    }
    void OnPushPlayerLoanEnd(LoanEndResponse message) override {
        theSeen.Add("OnPushPlayerLoanEnd");
        PushCallbacks::OnPushPlayerLoanEnd(std::move(message));
    }
    void OnPushRewardTrackProgress(RewardTrackResponses tracks) override {
        theSeen.Add("OnPushRewardTrackProgress");
        PushCallbacks::OnPushRewardTrackProgress(std::move(tracks));
    }
    void OnPushNewInboxMessage(InboxMessages messages) override {
        theSeen.Add("OnPushNewInboxMessage");
        PushCallbacks::OnPushNewInboxMessage(std::move(messages));
    }
    void OnPushChatChange(ChatChange message) override {
        theSeen.Add("OnPushChatChange");
        PushCallbacks::OnPushChatChange(std::move(message));
    }
    void OnPushFriendRequestCreated(FriendRequest request) override {
        theSeen.Add("OnPushFriendRequestCreated");
        PushCallbacks::OnPushFriendRequestCreated(std::move(request));
    }
    void OnPushFriendRequestRespond(FriendRequest request) override {
        theSeen.Add("OnPushFriendRequestRespond");
        PushCallbacks::OnPushFriendRequestRespond(std::move(request));
    }
    void OnPushFriendMatchRequestRespond(FriendMatchRequest request) override {
        theSeen.Add("OnPushFriendMatchRequestRespond");
        PushCallbacks::OnPushFriendMatchRequestRespond(std::move(request));
    }
    void OnPushSocialGroupChange(SocialGroup group) override {
        theSeen.Add("OnPushSocialGroupChange");
        PushCallbacks::OnPushSocialGroupChange(std::move(group));
    }
    void OnPushSocialGroupInviteRespond(SocialGroupInvite invite) override {
        theSeen.Add("OnPushSocialGroupInviteRespond");
        PushCallbacks::OnPushSocialGroupInviteRespond(std::move(invite));
    }
};

// Named functions give the fixture the same address for Subscribe and for Desubscribe. They ignore
// their arguments: the tests check that an event was raised, not what it carried.
void OnCurrency(const client_data::events::GameCurrencyChange&) { theSeen.Add("currency event"); }
void OnAuctions(const client_data::events::AuctionIdList&) { theSeen.Add("auction event"); }
void OnShop() { theSeen.Add("shop event"); }
void OnChat() { theSeen.Add("chat event"); }
void OnInbox(const client_data::events::InboxMessageList&) { theSeen.Add("inbox event"); }
void OnGroup() { theSeen.Add("group event"); }

class PushClientTest : public ::testing::Test {
public:
    // The receiver and the subscriptions are set before the world is made, so a push that arrives
    // while the world starts already finds them in place.
    PushClientTest() {
        theSeen.Clear();
        client_data::push::PushService::SetReceiver(std::make_shared<NotedCallbacks>());
        SubscribableEventManager::OnGameCurrencyChanged().Subscribe(&OnCurrency);
        SubscribableEventManager::OnPlayerTransferAuctionChange().Subscribe(&OnAuctions);
        SubscribableEventManager::OnShopChanged().Subscribe(&OnShop);
        SubscribableEventManager::OnChatChanged().Subscribe(&OnChat);
        SubscribableEventManager::OnNewInboxMessage().Subscribe(&OnInbox);
        SubscribableEventManager::OnSocialLeagueGroupChanged().Subscribe(&OnGroup);
        world = std::make_unique<LocalWorld>();
    }
    // Undoes the constructor with the world first, so the receiver and the subscriptions are there
    // for as long as the world is. The events are reached through static functions and not through
    // the world, so a subscription left behind could carry over into the next test.
    ~PushClientTest() override {
        world.reset();
        SubscribableEventManager::OnGameCurrencyChanged().Desubscribe(&OnCurrency);
        SubscribableEventManager::OnPlayerTransferAuctionChange().Desubscribe(&OnAuctions);
        SubscribableEventManager::OnShopChanged().Desubscribe(&OnShop);
        SubscribableEventManager::OnChatChanged().Desubscribe(&OnChat);
        SubscribableEventManager::OnNewInboxMessage().Desubscribe(&OnInbox);
        SubscribableEventManager::OnSocialLeagueGroupChanged().Desubscribe(&OnGroup);
        client_data::push::PushService::SetReceiver(nullptr);
    }

    bool Connected() {
        // Waits on the world's loop instead of asking once, because the connection is made in the
        // background and may not be there when the world has just been built.
        return world->Loop().WaitUntil([this] { return world->PushConnected(); });
    }
    // The service clock a second past `time`, and the account's work due by then done.
    void RunTo(DateTime time) {
        // The clock moves first because RunDue is given the time read after the move. For work due
        // at 12:00:00 the clock then stands at 12:00:01, so that work counts as due.
        test_kit::local_service::AdvancePast(*world, time);
        world->Service().Clock().RunDue(world->Account(), platform::time::CurrentClock().UtcNow());
    }
    BidCode Bid(const std::string& auction, std::uint32_t index, std::int64_t amount) {
        auto [sent, code] = world->Answer<RequestStatus, BidCode>([&](auto callback) {
            client_data::transfer::TransferRequests::RequestPlaceAuctionBid(auction, index, amount, std::move(callback));
        });
        // Only notes a failed request and still returns the code, since an ASSERT cannot be used
        // in a function that returns a value. The caller decides whether the code ends its row.
        EXPECT_TRUE(sent.IsSuccess()) << sent.ToString();
        return code;
    }

    // The time of the account's first waiting work whose identifier starts with `prefix`.
    std::optional<DateTime> PendingStarting(const std::string& prefix) {
        const auto pending = world->Service().Clock().Pending(world->Account());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "loan-sign/" finds "loan-sign/x" but not "old-loan-sign/x". Events that are null
        // or have no identifier are skipped. The first match in list order is returned, with no
        // search for the earliest time.
        for (const auto& event : *pending.Events)
            if (event && event->Identifier && event->Identifier->rfind(prefix, 0) == 0) return event->Time;
        return std::nullopt;
    }
    // Runs the waiting work `prefix` names (a test failure when there is none).
    void RunPending(const std::string& prefix) {
        const auto at = PendingStarting(prefix);
        // Leaves only this function, not the test that called it. The row triggers therefore call
        // RunPending as their last step, and the row loop checks for a fatal failure afterwards.
        ASSERT_TRUE(at) << "no " << prefix << " waiting";
        RunTo(*at);
    }
    template <class Request>
    void Succeeds(Request request) {
        // For requests that answer with a status alone; those that also answer with a code or data
        // call Answer themselves. A failure here ends this helper, and the calling trigger goes on
        // to its next step.
        const auto [status] = world->Answer<RequestStatus>(std::move(request));
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    }
    // A player of the account the shared rules let go: a paid contract, no injury.
    std::string Free() {
        for (auto& record : world->Service().Store().Begin(world->Account())->OwnedBy(PlayerResponse::Desc(), world->Account())) {
            const auto& candidate = static_cast<const PlayerResponse&>(*record);
            // A missing list of status effects counts the same as an empty one. The value must be
            // above 0 because the auction row works out its starting price from it.
            if (candidate.Contract && candidate.Contract->ContractType == ContractType::PAID &&
                (!candidate.StatusEffects || candidate.StatusEffects->empty()) && candidate.PlayerValue > 0)
                return *candidate.Identifier;
        }
        ADD_FAILURE() << "no free player";
        return {};
    }

    // Public because the row triggers reach it through a PushClientTest reference, which protected
    // access from the derived test class would not allow. It is a pointer so that a row can end
    // one world before it makes the next.
    std::unique_ptr<LocalWorld> world;
};

// Makes no request of its own: building the fixture's world has to be enough for the push client
// to connect and identify itself.
TEST_F(PushClientTest, AfterSignInThePushClientIdentifiesWithTheAccount) {
    EXPECT_TRUE(Connected());
}

// Each push the service raises on its own, by its trigger.
TEST_F(PushClientTest, EachPushReachesItsHandlerAndItsEvent) {
    // The trigger gets the fixture as an argument, so it always works on the world made for its
    // row. The names in `reached` must match the texts given to theSeen exactly; other names seen
    // along the way do not fail the row.
    struct Row {
        std::string name;
        std::function<void(PushClientTest&)> trigger;
        std::vector<std::string> reached;
        // The world's samples changed (in the folder given); none: the committed ones.
        std::function<Options(const std::filesystem::path&)> samples = nullptr;
    };
    const std::vector<Row> rows = {
        {"the shop rotates",
         [](PushClientTest& test) {
             const auto shop = Stored<::Message::Services::Shop::ShopResponse>(*test.world, test.world->Account());
             ASSERT_TRUE(shop);
             // The time comes from the stored shop, so the row holds whatever rotation time the
             // samples lead to.
             test.RunTo(shop->NextChange);
         },
         {"OnShopChange", "shop event"}},
        {"a bot outbids the user, whose reserve comes back",
         [](PushClientTest& test) {
             const auto auction = Stored<Auction>(*test.world, "auction-03");
             ASSERT_TRUE(auction);
             ASSERT_EQ(test.Bid("auction-03", 0, auction->StartingPrice), BidCode::SUCCESS);
             // Asked for by its full identifier and only after the user's bid has succeeded, so
             // the time is that of the work as the bid left it.
             const auto botTime = test_kit::local_service::PendingAt(*test.world, "auction-bid/auction-03/1");
             ASSERT_TRUE(botTime);
             test.RunTo(*botTime);
         },
         {"OnPlayerTransferAuctionChange", "auction event", "OnPushGameCurrencyChange", "currency event"}},
        {"the user's listed player is sold at the auction's end",
         [](PushClientTest& test) {
             const std::string player = test.Free();
             const auto value = Stored<PlayerResponse>(*test.world, player)->PlayerValue;
             // Half the player's value, rounded up to a whole amount: a value of 1001 gives 500.5
             // and so 501. As Free returns only players worth more than 0, the price is at least
             // 1.
             const auto price = static_cast<std::uint32_t>(std::ceil(value * 0.5));
             const auto [status, code, listed] =
                 test.world->Answer<RequestStatus, CreateCode, client_data::transfer::TransferPlayerDataContainer>(
                     [&](auto callback) {
                         TransferRequests::RequestCreatePlayerAuction(player, AuctionType::BID, price, 24, std::move(callback));
                     });
             ASSERT_EQ(code, CreateCode::SUCCESS) << status.ToString();
             // The new auction's full identifier is not spelled out here, so the prefix stops
             // before its last part. The account's id in it keeps out the end of a sample auction
             // such as auction-03.
             test.RunPending("auction-end/" + test.world->Account() + "-auction-");
         },
         {"OnPlayerTransferAuctionChange", "auction event", "OnPushGameCurrencyChange", "currency event",
          "OnPushNewInboxMessage", "inbox event"}},
        {"a bot signs the user's loan offer",
         [](PushClientTest& test) {
             const std::string player = test.Free();
             const auto [status, code] = test.world->Answer<RequestStatus, CreateCode>(
                 [&](auto callback) { TransferRequests::RequestOfferPlayerLoan(player, std::move(callback)); });
             ASSERT_EQ(code, CreateCode::SUCCESS) << status.ToString();
             // This row asks for a chat event but not for OnPushChatChange. Handlers and events
             // are noted separately, so a row can require one without the other.
             test.RunPending("loan-sign/");
         },
         {"OnPushPlayerLoanSign", "OnPushGameCurrencyChange", "currency event", "chat event"}},
        {"a loan ends",
         [](PushClientTest& test) {
             const auto [status, state] = test.world->Answer<RequestStatus, ::Enum::Services::Club::TransferLoanState>(
                 [](auto callback) { TransferRequests::RequestSignPlayerLoan("loan-01", std::move(callback)); });
             ASSERT_TRUE(status.IsSuccess()) << status.ToString();
             // Names the signed loan in full, so the end of a loan with another number is not run
             // in its place.
             test.RunPending("loan-end/loan-01");
         },
         {"OnPushPlayerLoanEnd", "chat event", "OnPushNewInboxMessage", "inbox event"}},
        {"a bot answers the user's friend request",
         [](PushClientTest& test) {
             test.Succeeds([](auto callback) { SocialRequests::RequestSendFriendRequest("bot-team-06", std::move(callback)); });
             test.RunPending("friend-answer/");
         },
         {"OnPushFriendRequestRespond"}},
        {"a bot asks the user to be friends",
         [](PushClientTest& test) {
             // The request to answer is part of the world's samples, and its identifier is built
             // from the account's id: for an account "u" it is "u-friend-request-1". It is
             // answered before the bot's own request is run.
             const std::string seeded = test.world->Account() + "-friend-request-1";
             test.Succeeds([&](auto callback) { SocialRequests::RequestRespondToFriendRequest(seeded, false, std::move(callback)); });
             test.RunPending("friend-ask/");
         },
         {"OnPushFriendRequestCreated"}},
        {"a bot answers the user's friend-match request, giving back a declined stake",
         [](PushClientTest& test) {
             test.Succeeds([](auto callback) {
                 SocialRequests::RequestSendFriendMatchRequest("bot-team-02", false, 5, std::move(callback));
             });
             test.RunPending("friend-match-answer/");
         },
         {"OnPushFriendMatchRequestRespond"}},
        {"a bot answers the user's group invite and joins",
         [](PushClientTest& test) {
             test.Succeeds([](auto callback) { SocialLeagueRequests::RequestSendGroupInvite("bot-team-05", std::move(callback)); });
             // One piece of work has to bring two different pushes here, the answer to the invite
             // and the change of the group, and the row passes only when both have arrived.
             test.RunPending("group-invite-answer/");
         },
         {"OnPushSocialGroupInviteRespond", "OnPushSocialGroupChange", "group event"}},
        {"a mission advances as an upgrade ends on the clock",
         [](PushClientTest& test) {
             auto [status, upgrade] = test.world->Answer<RequestStatus, client_data::facilities::FacilityUpgradeDataContainer>(
                 [](auto callback) {
                     client_data::facilities::FacilityRequests::RequestGetFacilityUpgrade(FacilityType::TRANSFER,
                                                                                        std::move(callback));
                 });
             ASSERT_TRUE(status.IsSuccess()) << status.ToString();
             // The container from the first request is handed back to start the upgrade, so the
             // two requests must run in this order. The lambda keeps its own copy of it.
             test.Succeeds([upgrade](auto callback) {
                 client_data::facilities::FacilityRequests::RequestStartFacilityUpgrade(upgrade, std::move(callback));
             });
             test.RunPending("facility-upgrade/");
         },
         {"OnPushRewardTrackProgress"},
         // The first mission counts the transfer facility's upgrades in place of league wins.
         [](const std::filesystem::path& folder) {
             // With the committed samples the first mission would go on counting league wins,
             // which this trigger does not bring about.
             return test_kit::local_service::ChangedSamples(
                 folder, {{"config/RewardTrackConfig.json", "\"type\": 38,", "\"type\": 37,"}});
         }},
        {"a bot replies in the user's chat",
         [](PushClientTest& test) {
             test.Succeeds([](auto callback) {
                 SocialRequests::RequestSendSocialLeagueChatTextMessage("Anyone for a friendly?", std::move(callback));
             });
             // The user's own message has to be sent first; the chat event this row waits for is
             // then the one for the reply.
             test.RunPending("chat-reply/");
         },
         {"OnPushChatChange", "chat event"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A world of its own: one world of a process at a time.
        world.reset();
        test_kit::fs::TemporaryFolder folder;
        // The new world is built before the assignment lets go of the old one, so without the
        // reset above two worlds would exist at once. A row without a samples function gets the
        // default Options.
        world = std::make_unique<LocalWorld>(row.samples ? row.samples(folder.Path() / "samples") : Options{});
        // A push sent before the client has connected is dropped and not sent again, so the
        // trigger must wait for the connection. A failure here ends the whole test, not just the
        // row.
        ASSERT_TRUE(Connected());
        // Cleared after the connection and just before the trigger, so that pushes from the
        // world's start cannot satisfy the row.
        theSeen.Clear();
        row.trigger(*this);
        // An ASSERT inside a trigger leaves only the trigger, so it has to be checked here. The
        // check covers the test so far: after one fatal failure, later rows still run their
        // triggers but skip the wait.
        if (HasFatalFailure()) continue;
        // Pushes travel over a socket and arrive some time after the trigger returns, so the loop
        // runs until every name has been seen, in whatever order they come.
        const bool reached = world->Loop().WaitUntil([&] {
            return std::all_of(row.reached.begin(), row.reached.end(), [](const auto& what) { return theSeen.Has(what); });
        });
        EXPECT_TRUE(reached) << ::testing::PrintToString(theSeen.All());
    }
}

// A push for an account without a connection goes nowhere, and the work that raised it is done.
TEST_F(PushClientTest, APushForAUserNotConnectedIsDropped) {
    // Without this, "not connected" below could be true merely because the client had not
    // connected yet, and it might still do so later.
    ASSERT_TRUE(Connected());
    client_data::push::PushService::StopClient();
    // The server learns of the closed connection a little later than the client. Moving the clock
    // before that could still send the shop's push to the old connection.
    ASSERT_TRUE(world->Loop().WaitUntil([this] { return !world->PushConnected(); }));
    const auto shop = Stored<::Message::Services::Shop::ShopResponse>(*world, world->Account());
    ASSERT_TRUE(shop);
    const DateTime change = shop->NextChange;
    RunTo(change);
    // Shows that the rotation was carried out although its push had nowhere to go: if the shop was
    // to change at 12:00, the stored record must now name a later time.
    EXPECT_GT(Stored<::Message::Services::Shop::ShopResponse>(*world, world->Account())->NextChange, change);
    EXPECT_FALSE(theSeen.Has("OnShopChange"));
    network::core::push::PushRequest request;
    // Asks the publisher directly as well, since the clock's work does not report whether its push
    // was sent. The empty request is enough, as the missing connection is found before anything is
    // encoded.
    EXPECT_FALSE(world->Service().Push()->Publisher().Publish(world->Account(), request));
}

}  // namespace
}  // namespace tools::local_service
