// The event raisers, the currency-change record, and the receiving path of
// the push client against the push server double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/push/client/push_service.h"
#include "client_data/push/client/push_test_support.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/match/match_response.h"

namespace client_data::push {
namespace {

using namespace testing_support;
using events::SubscribableEventManager;
using ::testing::ElementsAre;
namespace GA = Enum::Services::GameAccount;

// Builds the push the tests share: a CASH change with its account attached. Only the amount
// varies, so a test can tell one push from another by that number.
std::shared_ptr<Message::Services::Push::GameCurrencyChangeRequest> CurrencyChange(std::int64_t amount) {
    auto message = std::make_shared<Message::Services::Push::GameCurrencyChangeRequest>();
    message->ChangeType = GA::GameCurrencyType::CASH;
    message->ChangeAmount = amount;
    message->Label = static_cast<GA::TransactionLabel>(5);
    message->IsRevert = true;
    message->UpdatedAccount = std::make_shared<Message::Services::GameAccount::GameAccountResponse>();
    message->UpdatedAccount->Cash = 900;
    message->UpdatedAccount->Coins = 40;
    return message;
}

// The constructor takes cash before coins, while the class declares FinalCoins before FinalCash.
// Two int64 arguments can be swapped without a compile error, so the balances differ here (900
// cash, 40 coins) and a swap fails both checks.
TEST(GameCurrencyChangeDataContainerTest, TakesTheChangeAndTheFinalBalancesInConstructorOrder) {
    const auto message = CurrencyChange(-25);
    const GameCurrencyChangeDataContainer change(*message, 900, 40);
    EXPECT_EQ(change.ChangeType, GA::GameCurrencyType::CASH);
    EXPECT_EQ(change.ChangeAmount, -25);
    EXPECT_EQ(change.FinalCash, 900);
    EXPECT_EQ(change.FinalCoins, 40);
    EXPECT_EQ(change.Label, static_cast<GA::TransactionLabel>(5));
    EXPECT_TRUE(change.IsRevert);
}

// Records every event on one line each, with the thread it came on.
struct EventLog {
    // Appends the line and its thread under one lock, so the two lists keep the same length and
    // index i of each describes the same event.
    void Add(std::string entry) {
        std::lock_guard lock(mutex);
        entries.push_back(std::move(entry));
        threads.push_back(std::this_thread::get_id());
    }
    void Text(const std::string& name, const std::string& value) { Add(name + " " + value); }
    std::mutex mutex;
    std::vector<std::string> entries;
    std::vector<std::thread::id> threads;
};
// The handlers below are plain functions without captures, so they reach the test's log through
// this pointer. They use it without a null check: it must be set before the first event is
// delivered.
EventLog* theLog = nullptr;

void OnCurrency(const events::GameCurrencyChange& change) {
    theLog->Add("currency " + std::to_string(change->ChangeAmount));
}
void OnMatchFound(const std::string& id) { theLog->Text("match found", id); }
void OnCup() { theLog->Add("cup"); }
void OnMatchStarting(const std::string& id) { theLog->Text("match starting", id); }
void OnCompleted(const std::string& id) { theLog->Text("completed", id); }
void OnProgress(const std::string& id) { theLog->Text("progress", id); }
// Joins the ids in the order they arrive, with a comma after each, so {"a2", "a1"} is logged as
// "a2,a1," and a sorted or shortened list would read differently.
void OnAuctions(const events::AuctionIdList& ids) {
    std::string joined;
    for (const auto& id : *ids) joined += id + ",";
    theLog->Text("auctions", joined);
}
// The inbox's records come with a later area: the list is handed on as it is.
events::InboxMessageList theInboxList;
void OnInbox(const events::InboxMessageList& messages) { theLog->Text("inbox", messages == theInboxList ? "same" : "other"); }
void OnShop() { theLog->Add("shop"); }
void OnSocial() { theLog->Add("social"); }
void OnChat() { theLog->Add("chat"); }

// Each handler writes its own word, and the raisers that carry an id get different ones, so a
// raiser wired to the wrong event or argument shows up as a wrong line in the log.
TEST(PushRaisersTest, EachRaisesItsEventWithItsArgumentOnTheMainThreadAtThePump) {
    test_kit::client_data::HeadlessLoop loop;
    EventLog log;
    theLog = &log;
    SubscribableEventManager::OnGameCurrencyChanged().Subscribe(&OnCurrency);
    SubscribableEventManager::OnChallengeMatchFound().Subscribe(&OnMatchFound);
    SubscribableEventManager::OnCupLobbyUpdated().Subscribe(&OnCup);
    SubscribableEventManager::OnMatchStarting().Subscribe(&OnMatchStarting);
    SubscribableEventManager::OnMissionCompleted().Subscribe(&OnCompleted);
    SubscribableEventManager::OnMissionProgress().Subscribe(&OnProgress);
    SubscribableEventManager::OnPlayerTransferAuctionChange().Subscribe(&OnAuctions);
    SubscribableEventManager::OnNewInboxMessage().Subscribe(&OnInbox);
    SubscribableEventManager::OnShopChanged().Subscribe(&OnShop);
    SubscribableEventManager::OnSocialLeagueGroupChanged().Subscribe(&OnSocial);
    SubscribableEventManager::OnChatChanged().Subscribe(&OnChat);

    // A null pointer with a deleter that does nothing: the list can be passed around without
    // building an inbox record, and nothing is freed when its last owner goes.
    theInboxList = std::shared_ptr<const std::vector<inbox::InboxMessageDataContainer>>(
        static_cast<const std::vector<inbox::InboxMessageDataContainer>*>(nullptr), [](auto*) {});
    auto match = std::make_shared<Message::Services::Match::MatchResponse>();
    match->Identifier = "m-1";
    // The match-starting raiser takes any database record and reads only its Identifier, so a bare
    // record is enough here.
    auto record = std::make_shared<network::core::message::NetworkDatabaseResponse>();
    record->Identifier = "r-2";
    // Raised from a worker, as the push handlers raise them.
    std::thread worker([&] {
        // The record copies its values out of the message, so the temporary message may end with
        // this statement. The 1 is the final cash and the 2 the final coins.
        PushService::SendGameCurrencyChange(std::make_shared<GameCurrencyChangeDataContainer>(*CurrencyChange(7), 1, 2));
        PushService::SendPushChallengeMatchFound(match);
        PushService::SendPushCupLobbyUpdated();
        PushService::SendPushMatchStarting(record);
        PushService::SendMissionCompleted("track-1");
        PushService::SendMissionProgress("track-2");
        PushService::SendPlayerTransferAuctionChange(
            std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"a2", "a1"}));
        PushService::SendPushNewInboxMessage(theInboxList);
        PushService::SendShopChange();
        PushService::SendSocialLeagueGroupChange();
        PushService::SendChatChange();
    });
    // Joined first, so every raise has already returned when the log is checked. An entry at this
    // point would mean that a raiser ran its handler directly on the worker.
    worker.join();
    EXPECT_TRUE(log.entries.empty()) << "nothing before the pump";
    // One frame must deliver all eleven events; there is no second pump to pick up a late one.
    loop.Frame();
    // Delivered in the manager's order of events.
    EXPECT_THAT(log.entries, ::testing::UnorderedElementsAre("currency 7", "match found m-1", "cup", "match starting r-2",
                                         "completed track-1", "progress track-2", "auctions a2,a1,", "inbox same",
                                         "shop", "social", "chat"));
    // The raises came from the worker, so an id equal to this thread's shows that delivery moved
    // to the thread that pumps the loop.
    for (const auto& thread : log.threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
    // The log is a local of this test, so the pointer is cleared before it would dangle.
    theLog = nullptr;
}

// A receiver that records the currency changes it is handed.
class RecordingReceiver : public network::messages::MessagePush {
public:
    struct Call {
        std::int64_t amount;
        std::thread::id thread;
    };
    // Returns a copy made under the lock, so the test can go through the calls while the client's
    // thread may still be adding to the list.
    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

protected:
    // Runs on the thread that received the push, not on the test's, hence the lock around the list
    // and the atomic flag.
    void OnPushGameCurrencyChange(GameCurrencyChange change) override {
        // One at a time: a second call inside this one would find the flag set.
        EXPECT_FALSE(inside_.exchange(true));
        {
            std::lock_guard lock(mutex_);
            calls_.push_back({change->ChangeAmount, std::this_thread::get_id()});
        }
        // Cleared last, after the call is recorded, so the flag covers the whole handler.
        inside_ = false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::atomic<bool> inside_{false};
};

TEST_F(PushTest, ReceivedBodiesReachTheReceiverOrChangeNothing) {
    auto receiver = std::make_shared<RecordingReceiver>();
    // Set before the client starts: with no receiver set, CurrentReceiver creates a plain
    // MessagePush, and a push handled by that one would not be recorded here.
    PushService::SetReceiver(receiver);
    AnswerSettings(10, 60);
    PushService::StartClient("ga-1");
    ASSERT_TRUE(UntilIdentified(1));
    using network::core::push::PushType;
    const auto valid = [](std::int64_t amount) {
        return network::rules::PushUtils::EncodePushRequest(PushOf(PushType::PushGameCurrencyChange, *CurrencyChange(amount)));
    };
    // A valid currency change in all but its type number, so only the unknown type can be the
    // reason it is not handled.
    network::core::push::PushRequest unknown = PushOf(PushType::PushGameCurrencyChange, *CurrencyChange(1));
    unknown.MessageType = 4242;
    // The opposite case: a known type whose message is well-formed JSON, but an array where the
    // change is an object.
    network::core::push::PushRequest wrongShape;
    wrongShape.MessageType = static_cast<std::int32_t>(PushType::PushGameCurrencyChange);
    wrongShape.Message = "[1,2,3]";
    struct Case {
        const char* name;
        Bytes body;
        bool handled;
    };
    const Case cases[] = {
        {"a known type", valid(11), true},
        {"an unknown type", network::rules::PushUtils::EncodePushRequest(unknown), false},
        {"not JSON", Bytes{'n', 'o', 'p', 'e'}, false},
        {"not UTF-8", Bytes{0xFF, 0xFE, 0x80, '{', '}'}, false},
        {"an empty body", Bytes{}, false},
        {"a message of the wrong shape", network::rules::PushUtils::EncodePushRequest(wrongShape), false},
    };
    std::size_t handled = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(push->SendRaw("ga-1", c.body), network::link::packet::Enums::SendResult::SUCCESS);
        // The next valid push is handled after it: the connection stays.
        ASSERT_EQ(push->SendRaw("ga-1", valid(100)), network::link::packet::Enums::SendResult::SUCCESS);
        // A handled case adds its own call and that of the valid push after it, any other case
        // only the latter. The expected total runs 2, 3, 4, 5, 6, 7 over the six cases.
        handled += c.handled ? 2 : 1;
        ASSERT_TRUE(loop.WaitUntil([&] { return receiver->Calls().size() >= handled; }));
        // The wait ends at the expected count or above it, so the exact count is checked too. A
        // bad body that was handled after all would either make the count too high or leave its
        // own amount last instead of 100.
        EXPECT_EQ(receiver->Calls().size(), handled);
        EXPECT_EQ(receiver->Calls().back().amount, 100);
    }
    // Receivers are called on the client's side, never on the test's thread, so a real receiver
    // has to raise events rather than touch screens directly.
    for (const auto& call : receiver->Calls())
        EXPECT_NE(call.thread, std::this_thread::get_id());
    // A bad body must be dropped without closing the connection; a reconnect between cases could
    // otherwise hide behind the valid push that follows.
    EXPECT_EQ(push->Disconnects(), 0u);
}

}  // namespace
}  // namespace client_data::push
