// The push handlers called with decoded pushes over caches holding stored
// records: each kind's cache effect, its event and its log line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/club/transfer_manager.h"
#include "client_data/inbox/inbox_manager.h"
#include "network/config/platform/inbox_document.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/push/client/game_currency_change_data_container.h"
#include "live_match/push_handlers/push_callbacks.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/shop/cache/shop_data.h"
#include "client_data/social/groups/social_league_manager.h"
#include "client_data/social/manager/social_manager.h"
#include "client_data/transfer/loans/player_loan_data.h"
#include "client_data/user/data/user_manager.h"
#include "common/logging/logger.h"
#include "live_match/match/live_match.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/push/push_request.h"
#include "network/core/push/push_types.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "testing/cache/bounded_wait.h"
#include "testing/cache/pool_drain.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/push/push_of.h"
#include "testing/player_data/service_texts.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/reward_data/reward_service.h"
#include "testing/social/social_makers.h"

namespace client_data::push {
namespace {

using ::live_match::push_handlers::PushCallbacks;

namespace GA = ::Message::Services::GameAccount;
namespace Enums = ::Enum::Services;
using network::core::push::PushRequest;
using network::core::push::PushType;
using network::core::time::ServerTime;
using platform::async::Task;
using platform::time::TimeSpan;
using test_kit::logging::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every event the handlers raise, as one line each, in delivery order.
std::vector<std::string> theEvents;
void OnCurrency(const events::GameCurrencyChange& c) {
    theEvents.push_back("currency " + std::to_string(static_cast<int>(c->ChangeType)) + " " +
                        std::to_string(c->ChangeAmount) + " " + std::to_string(c->FinalCoins) + " " +
                        std::to_string(c->FinalCash));
}
void OnMatchFound(const std::string& id) { theEvents.push_back("match found " + id); }
void OnMatchStarting(const std::string& id) { theEvents.push_back("match starting " + id); }
void OnCup() { theEvents.push_back("cup"); }
void OnShop() { theEvents.push_back("shop"); }
void OnSocial() { theEvents.push_back("social"); }
void OnChat() { theEvents.push_back("chat"); }
void OnAuctions(const events::AuctionIdList& ids) {
    std::string joined = "auctions";
    for (const auto& id : *ids) joined += " " + id;
    theEvents.push_back(joined);
}
void OnMissionCompleted(const std::string& id) { theEvents.push_back("completed " + id); }
void OnMissionProgress(const std::string& id) { theEvents.push_back("progress " + id); }
void OnInbox(const events::InboxMessageList& messages) {
    std::string joined = "inbox";
    for (const auto& message : *messages) joined += " " + message.GUID().value_or("-");
    theEvents.push_back(joined);
}

// Clears every cache, as a logout does, when the armed text is logged: a
// handler whose log line it is then runs across the logout.
std::mutex theLogoutMutex;
std::string theLogoutLine;
void LogoutOnLine(std::string_view text) {
    {
        std::lock_guard lock(theLogoutMutex);
        if (theLogoutLine.empty() || text.find(theLogoutLine) == std::string_view::npos) return;
        theLogoutLine.clear();
    }
    network::cache::registry::CacheManager::ClearAllCaches();
}
void ArmLogout(std::string line) {
    static const bool added = [] {
        common::logging::Logger::AddOutput([](std::string_view text, common::logging::LogLevel) { LogoutOnLine(text); });
        return true;
    }();
    (void)added;
    std::lock_guard lock(theLogoutMutex);
    theLogoutLine = std::move(line);
}

using test_kit::push::PushOf;

class PushCallbacksTest : public test_kit::player_data::CachedDataTest {
protected:
    using EM = events::SubscribableEventManager;

    void SetUp() override {
        CachedDataTest::SetUp();
        theEvents.clear();
        EM::OnGameCurrencyChanged().Subscribe(&OnCurrency);
        EM::OnChallengeMatchFound().Subscribe(&OnMatchFound);
        EM::OnMatchStarting().Subscribe(&OnMatchStarting);
        EM::OnCupLobbyUpdated().Subscribe(&OnCup);
        EM::OnShopChanged().Subscribe(&OnShop);
        EM::OnSocialLeagueGroupChanged().Subscribe(&OnSocial);
        EM::OnChatChanged().Subscribe(&OnChat);
        EM::OnPlayerTransferAuctionChange().Subscribe(&OnAuctions);
        EM::OnNewInboxMessage().Subscribe(&OnInbox);
        EM::OnMissionCompleted().Subscribe(&OnMissionCompleted);
        EM::OnMissionProgress().Subscribe(&OnMissionProgress);
        callbacks::MyIdentifier::Set(me);
        LogCapture::Instance().Clear();
    }
    void TearDown() override {
        EM::OnGameCurrencyChanged().Desubscribe(&OnCurrency);
        EM::OnChallengeMatchFound().Desubscribe(&OnMatchFound);
        EM::OnMatchStarting().Desubscribe(&OnMatchStarting);
        EM::OnCupLobbyUpdated().Desubscribe(&OnCup);
        EM::OnShopChanged().Desubscribe(&OnShop);
        EM::OnSocialLeagueGroupChanged().Desubscribe(&OnSocial);
        EM::OnChatChanged().Desubscribe(&OnChat);
        EM::OnPlayerTransferAuctionChange().Desubscribe(&OnAuctions);
        EM::OnNewInboxMessage().Desubscribe(&OnInbox);
        EM::OnMissionCompleted().Desubscribe(&OnMissionCompleted);
        EM::OnMissionProgress().Desubscribe(&OnMissionProgress);
        ::Config::RewardTrackConfig::Clear();
        test_kit::player_data::EmptyMap(rewards::cache::RewardManager::OwnedRewardTracks());
        test_kit::player_data::EmptyMap(rewards::cache::RewardManager::RewardTracks());
        shop::ShopData::MyShop(nullptr);
        inbox::InboxManager::SetMyInbox(nullptr);
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
    }

    // Handles the push and delivers the events it queued.
    template <class M>
    void Push(PushType type, const M& message) {
        ASSERT_TRUE(callbacks.HandleMessage(PushOf(type, message)));
        Deliver();
    }
    static void Deliver() {
        test_kit::cache::DrainDefaultPool();
        EM::TriggerQueuedEvents();
    }
    // Delivers the events queued until `count` came (the background steps'
    // events come from a worker); false when they never come.
    static bool DeliverUntil(std::size_t count) {
        return DeliverUntil([count] { return theEvents.size() >= count; });
    }
    static bool DeliverUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            Deliver();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    static bool Seen(const std::string& event) {
        return std::find(theEvents.begin(), theEvents.end(), event) != theEvents.end();
    }
    std::shared_ptr<std::vector<std::shared_ptr<::Message::Services::Club::PlayerTransferAuctionResponse>>> Auctions(
        const std::vector<std::string>& names) {
        auto auctions = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Club::PlayerTransferAuctionResponse>>>();
        for (const auto& name : names) {
            auto snapshot = test_kit::player_data::Snapshot(Id("p-" + name), "t1");
            snapshot->FirstName = "John";
            snapshot->LastName = "Smith";
            auto auction = test_kit::player_data::Auction(Id(name), std::move(snapshot), 100);
            auction->Timestamp = ServerTime::UtcNow();
            auction->EndTime = ServerTime::UtcNow() + TimeSpan::FromHours(1);
            auctions->push_back(auction);
        }
        return auctions;
    }
    // The ids the inbox holds.
    static std::vector<std::string> Members(const std::shared_ptr<inbox::InboxMessageUserData>& inbox) {
        Task<inbox::InboxMessageUserData::ItemsResult> reading = inbox->GetItemsAsync(false, false);
        std::vector<std::string> ids;
        if (!test_kit::cache::WaitFor(reading) || !reading.Get().first.IsSuccess()) return {"(no read)"};
        if (reading.Get().second)
            for (const auto& entry : *reading.Get().second) ids.push_back(entry->Key());
        return ids;
    }
    static bool Logged(const std::string& handler) {
        return LogCapture::Instance().AnyContains("Received push " + handler + ": ");
    }
    // Whether some request went to a path containing `part`, waiting for
    // the refreshes' detached fetches to come.
    bool Fetched(const std::string& part) const {
        for (int i = 0; i < 20; ++i) {
            // Counted before looking, so a request that comes in between ends the wait at once.
            const std::size_t seen = service.RequestCount();
            if (AlreadyFetched(part)) return true;
            if (!service.WaitForRequests(seen + 1)) break;
        }
        return AlreadyFetched(part);
    }

    // Whether a request to a path containing `part` came already.
    bool AlreadyFetched(const std::string& part) const {
        for (const auto& request : service.Requests())
            if (request.target.find(part) != std::string::npos) return true;
        return false;
    }
    std::string Targets() const {
        std::string all;
        for (const auto& request : service.Requests()) all += request.target + " ";
        return all;
    }
    static std::shared_ptr<network::core::message::NetworkDatabaseResponse> record() {
        auto made = std::make_shared<network::core::message::NetworkDatabaseResponse>();
        made->Identifier = "x";
        return made;
    }

    std::shared_ptr<GA::GameAccountResponse> Account(std::int64_t coins, std::int64_t cash, TimeSpan age) {
        auto account = std::make_shared<GA::GameAccountResponse>();
        account->Identifier = me;
        account->Coins = coins;
        account->Cash = cash;
        account->Timestamp = ServerTime::UtcNow() - age;
        return account;
    }

    PushCallbacks callbacks;
    std::string me = Id("me");
};

// ---- currency ----

TEST_F(PushCallbacksTest, CurrencyChangeStoresANewerAccountAndRaisesTheChangeWithTheFinalBalances) {
    struct Row {
        const char* name;
        TimeSpan pushedAge;  // the cached account is one minute old
        std::int64_t coinsAfter;
    };
    const std::vector<Row> rows = {
        {"newer account is stored", TimeSpan::Zero(), 1200},
        {"older account is refused", TimeSpan::FromMinutes(2), 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        theEvents.clear();
        me = Id(row.name);
        callbacks::MyIdentifier::Set(me);
        const auto user = user::UserManager::MyUser();
        ASSERT_TRUE(user->TrySetCache(Account(100, 5, TimeSpan::FromMinutes(1))));
        auto message = std::make_shared<::Message::Services::Push::GameCurrencyChangeRequest>();
        message->ChangeType = Enums::GameAccount::GameCurrencyType::COIN;
        message->ChangeAmount = 500;
        message->UpdatedAccount = Account(1200, 30, row.pushedAge);
        Push(PushType::PushGameCurrencyChange, message);
        EXPECT_THAT(theEvents, ElementsAre("currency 0 500 1200 30"));
        std::shared_ptr<GA::GameAccountResponse> cached;
        ASSERT_TRUE(user->TryGetCachedResponse(cached));
        EXPECT_EQ(cached->Coins, row.coinsAfter);
        EXPECT_TRUE(Logged("OnPushGameCurrencyChange"));
    }
}

TEST_F(PushCallbacksTest, CurrencyChangeWithoutAccountOrSignedOutFailsWithoutEvent) {
    auto message = std::make_shared<::Message::Services::Push::GameCurrencyChangeRequest>();
    message->ChangeAmount = 5;
    EXPECT_THROW(callbacks.HandleMessage(PushOf(PushType::PushGameCurrencyChange, message)),
                 platform::errors::InvalidOperationError);
    message->UpdatedAccount = Account(1, 2, TimeSpan::Zero());
    callbacks::MyIdentifier::Clear();
    EXPECT_THROW(callbacks.HandleMessage(PushOf(PushType::PushGameCurrencyChange, message)),
                 platform::errors::InvalidOperationError);
    Deliver();
    EXPECT_THAT(theEvents, IsEmpty());
}

// ---- shop ----

TEST_F(PushCallbacksTest, ShopChangeStoresOnlyTheSameShopWhenTheCacheTakesIt) {
    using ShopPtr = std::shared_ptr<::Message::Services::Shop::ShopResponse>;
    struct Row {
        const char* name;
        std::vector<std::string> pushedIds;
        TimeSpan pushedAge;
        bool stored;
    };
    const std::vector<Row> rows = {
        {"same id", {"shop", "other"}, TimeSpan::Zero(), true},
        {"another id", {"other", "shop"}, TimeSpan::Zero(), false},
        {"empty array", {}, TimeSpan::Zero(), false},
        {"older shop", {"shop"}, TimeSpan::FromMinutes(2), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        theEvents.clear();
        const std::string shopId = Id("shop") + row.name;
        const auto shop = network::cache::entry::MakeEntry<shop::ShopData>(std::optional<std::string>(shopId));
        shop::ShopData::MyShop(shop);
        auto cached = std::make_shared<::Message::Services::Shop::ShopResponse>();
        cached->Identifier = shopId;
        cached->Timestamp = ServerTime::UtcNow() - TimeSpan::FromMinutes(1);
        ASSERT_TRUE(shop->TrySetCache(cached));
        auto pushed = std::make_shared<std::vector<ShopPtr>>();
        for (const auto& id : row.pushedIds) {
            auto response = std::make_shared<::Message::Services::Shop::ShopResponse>();
            response->Identifier = id == "shop" ? shopId : Id(id);
            response->Timestamp = ServerTime::UtcNow() - row.pushedAge;
            pushed->push_back(response);
        }
        Push(PushType::ShopChange, pushed);
        ShopPtr now;
        ASSERT_TRUE(shop->TryGetCachedResponse(now));
        EXPECT_EQ(now != cached, row.stored);
        EXPECT_EQ(theEvents, row.stored ? std::vector<std::string>{"shop"} : std::vector<std::string>{});
        EXPECT_TRUE(Logged("OnShopChange"));
    }
}

// ---- matches and challenges ----

TEST_F(PushCallbacksTest, MatchStartingCupLobbyAndQueueAbortedRaiseTheirEventOrOnlyLog) {
    auto record = std::make_shared<network::core::message::NetworkDatabaseResponse>();
    record->Identifier = Id("starting");
    Push(PushType::PushMatchStarting, record);
    EXPECT_THAT(theEvents, ElementsAre("match starting " + Id("starting")));
    EXPECT_TRUE(Logged("OnPushMatchStarting"));

    theEvents.clear();
    auto tracker = std::make_shared<::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse>();
    tracker->Identifier = Id("tracker");
    tracker->Timestamp = ServerTime::UtcNow();
    Push(PushType::PushCupLobbyUpdated, tracker);
    std::shared_ptr<challenge::trackers::ChallengeDataBase> stored;
    EXPECT_TRUE(challenge::trackers::ChallengeManager::Challenges()->TryGet(Id("tracker"), stored));
    EXPECT_THAT(theEvents, ElementsAre("cup"));
    EXPECT_TRUE(Logged("OnPushCupLobbyUpdated"));

    theEvents.clear();
    Push(PushType::PushChallengeQueueAborted, std::make_shared<::Message::Services::Push::ChallengeRequest>());
    EXPECT_THAT(theEvents, IsEmpty());
    EXPECT_TRUE(Logged("OnPushChallengeQueueAborted (kicked from queue)"));
}

TEST_F(PushCallbacksTest, ChallengeMatchFoundPreparesTheLiveMatchOnlyForABlitzChallengeThenStoresTheMatch) {
    struct Row {
        const char* name;
        Enums::Match::ChallengeType type;
        bool prepared;
    };
    const std::vector<Row> rows = {
        {"cup", Enums::Match::ChallengeType::CUP, false},
        {"blitz", Enums::Match::ChallengeType::BLITZ, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        theEvents.clear();
        const std::string id = Id(row.name);
        auto message = std::make_shared<::Message::Services::Push::ChallengeMatchFoundRequest>();
        message->Match = std::make_shared<::Message::Services::Match::MatchResponse>();
        message->Match->Identifier = id;
        message->Match->Type = Enums::Match::MatchType::CHALLENGE;
        message->Match->Timestamp = ServerTime::UtcNow();
        message->Match->Challenge = std::make_shared<::Message::Services::Match::ChallengeData>();
        message->Match->Challenge->Challenge = std::make_shared<::Message::Services::Match::Challenge>();
        message->Match->Challenge->Challenge->Type = row.type;
        Push(PushType::PushChallengeMatchFound, message);
        EXPECT_EQ(live_match::match::LiveMatch::MatchId() == id, row.prepared);
        std::shared_ptr<match::cache::MatchData> stored;
        EXPECT_TRUE(match::cache::MatchManager::Matches()->TryGet(id, stored));
        EXPECT_THAT(theEvents, ElementsAre("match found " + id));
        EXPECT_TRUE(Logged("OnPushChallengeMatchFound"));
    }
}

// ---- loans ----

TEST_F(PushCallbacksTest, LoanPushesStoreTheLoanAndThePlayerAndTheEndRefreshesTheLoanTeamsPlayers) {
    struct Row {
        const char* name;
        PushType type;
        bool endsLoan;
    };
    const std::vector<Row> rows = {
        {"OnPushPlayerLoanSign", PushType::PushPlayerLoanSign, false},
        {"OnPushPlayerLoanEnd", PushType::PushPlayerLoanEnd, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        theEvents.clear();
        auto message = std::make_shared<::Message::Services::Club::PlayerTransferLoanEndResponse>();
        message->Player = Player(std::string("p-") + row.name, Id("owner"));
        message->Loan = std::make_shared<::Message::Services::Club::PlayerTransferLoanResponse>();
        message->Loan->Identifier = Id(std::string("loan-") + row.name);
        message->Loan->Timestamp = ServerTime::UtcNow();
        message->Loan->LoanUserId = Id(std::string("team-") + row.name);
        Push(row.type, message);
        std::shared_ptr<transfer::loans::PlayerLoanData> loan;
        EXPECT_TRUE(club::TransferManager::PlayerLoans()->TryGet(*message->Loan->Identifier, loan));
        std::shared_ptr<player::data::PlayerData> player;
        EXPECT_TRUE(player::data::PlayerManager::Players()->TryGet(*message->Player->Identifier, player));
        if (row.endsLoan)
            EXPECT_TRUE(Fetched(*message->Loan->LoanUserId)) << Targets();
        else
            EXPECT_FALSE(AlreadyFetched(*message->Loan->LoanUserId)) << Targets();
        EXPECT_THAT(theEvents, ElementsAre("chat"));
        EXPECT_TRUE(Logged(row.name));
    }
}

// ---- chats, friends, social groups: refreshes seen as fetches ----

TEST_F(PushCallbacksTest, ChatChangeRefreshesTheChatAndRaisesWithoutLogLine) {
    auto message = std::make_shared<::Message::Services::Push::ChatChangedPushRequest>();
    message->Identifier = Id("chat");
    Push(PushType::PushChatChange, message);
    EXPECT_TRUE(Fetched("chathistory")) << Targets();
    EXPECT_THAT(theEvents, ElementsAre("chat"));
    EXPECT_FALSE(Logged("OnPushChatChange"));
}

TEST_F(PushCallbacksTest, FriendPushesRefreshTheSignedInUsersListsAndChangeNothingSignedOut) {
    using Social = ::Message::Services::Social::FriendMatchRequestResponse;
    auto record = std::make_shared<network::core::message::NetworkDatabaseResponse>();
    record->Identifier = Id("other");
    auto records = std::make_shared<std::vector<std::shared_ptr<network::core::message::NetworkDatabaseResponse>>>(
        std::vector{record});
    auto request = test_kit::social::FriendRequest(Id("request"), Id("other"), me);
    auto declined = std::make_shared<Social>();
    declined->State = Enums::Social::FriendRequestState::DECLINED;
    auto accepted = std::make_shared<Social>();
    accepted->State = Enums::Social::FriendRequestState::ACCEPTED;
    struct Row {
        const char* name;
        std::function<PushRequest()> push;
        std::vector<std::string> fetched;
        std::vector<std::string> notFetched;
    };
    const std::vector<Row> rows = {
        {"OnPushFriendRemoved", [&] { return PushOf(PushType::PushFriendRemoved, records); }, {"getfriendbyuser"}, {}},
        {"OnPushFriendRequestCreated", [&] { return PushOf(PushType::PushFriendRequestCreated, request); },
         {"getfriendrequestbyuser"}, {}},
        {"OnPushFriendRequestDeleted", [&] { return PushOf(PushType::PushFriendRequestDeleted, record); },
         {"getfriendrequestbyuser"}, {}},
        {"OnPushFriendRequestRespond", [&] { return PushOf(PushType::PushFriendRequestRespond, request); },
         {"getfriendbyuser", "getfriendrequestbyuser"}, {}},
        {"OnPushFriendMatchRequestCreated", [&] { return PushOf(PushType::PushFriendMatchRequestCreated, declined); },
         {"getfriendmatchrequestbyuser"}, {}},
        {"OnPushFriendMatchRequestDeleted", [&] { return PushOf(PushType::PushFriendMatchRequestDeleted, record); },
         {"getfriendmatchrequestbyuser"}, {}},
        {"OnPushFriendMatchRequestRespond", [&] { return PushOf(PushType::PushFriendMatchRequestRespond, declined); },
         {"getfriendmatchrequestbyuser"}, {"getunfinishedmatches"}},
        {"OnPushFriendMatchRequestRespond", [&] { return PushOf(PushType::PushFriendMatchRequestRespond, accepted); },
         {"getfriendmatchrequestbyuser", "getunfinishedmatches"}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        callbacks::MyIdentifier::Clear();
        service.Reset();
        LogCapture::Instance().Clear();
        ASSERT_TRUE(callbacks.HandleMessage(row.push()));
        Deliver();
        EXPECT_EQ(service.RequestCount(), 0u) << "signed out: " << Targets();
        EXPECT_TRUE(Logged(row.name));

        callbacks::MyIdentifier::Set(me);
        ASSERT_TRUE(callbacks.HandleMessage(row.push()));
        Deliver();
        for (const auto& part : row.fetched) EXPECT_TRUE(Fetched(part)) << part << ": " << Targets();
        for (const auto& part : row.notFetched) EXPECT_FALSE(AlreadyFetched(part)) << part << ": " << Targets();
        EXPECT_THAT(theEvents, IsEmpty());
    }
}

TEST_F(PushCallbacksTest, SocialGroupPushesStoreTheGroupAndRefreshTheUsersRecordAndInvites) {
    const auto group = test_kit::social::Group(Id("group"));
    group->Timestamp = ServerTime::UtcNow();
    Push(PushType::PushSocialGroupChange, group);
    std::shared_ptr<social::groups::SocialGroupData> stored;
    EXPECT_TRUE(social::groups::SocialLeagueManager::Groups()->TryGet(Id("group"), stored));
    EXPECT_TRUE(Fetched(me)) << Targets();
    EXPECT_THAT(theEvents, ElementsAre("social"));
    EXPECT_TRUE(Logged("OnPushSocialGroupChange"));

    theEvents.clear();
    struct Row {
        const char* name;
        std::string groupId;
        bool groupRefreshed;
    };
    const std::vector<Row> rows = {
        {"cached group", Id("group"), true},
        {"group not cached", Id("unknown"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        service.Reset();
        auto invite = std::make_shared<::Message::Services::SocialLeague::SocialGroupInviteResponse>();
        invite->SocialGroupId = row.groupId;
        Push(PushType::PushSocialGroupInviteRespond, invite);
        EXPECT_TRUE(Fetched("invite")) << Targets();
        // The group's refresh is a request of its own, which may come after the invites'.
        if (row.groupRefreshed)
            EXPECT_TRUE(Fetched(row.groupId)) << Targets();
        else
            EXPECT_FALSE(AlreadyFetched(row.groupId)) << Targets();
        EXPECT_TRUE(Logged("OnPushSocialGroupInviteRespond"));
    }
    service.Reset();
    Push(PushType::PushSocialGroupInviteCreated, std::make_shared<::Message::Services::SocialLeague::SocialGroupInviteResponse>());
    EXPECT_TRUE(Fetched("invite")) << Targets();
    service.Reset();
    Push(PushType::PushSocialGroupInviteDeleted, record());
    EXPECT_TRUE(Fetched("invite")) << Targets();
    EXPECT_THAT(theEvents, IsEmpty());

    // Signed out, an invite push is missing its user.
    callbacks::MyIdentifier::Clear();
    EXPECT_THROW(callbacks.HandleMessage(PushOf(PushType::PushSocialGroupInviteDeleted, record())),
                 platform::errors::InvalidOperationError);
}

// ---- background steps ----

TEST_F(PushCallbacksTest, AuctionChangeAppliesTheAliasesBeforeStoringAndListsTheIdsInArrayOrder) {
    UseAliases(me);
    const auto auctions = Auctions({"a2", "a1"});
    ASSERT_TRUE(callbacks.HandleMessage(PushOf(PushType::PlayerTransferAuctionChange, auctions)));
    ASSERT_TRUE(DeliverUntil(1));
    EXPECT_THAT(theEvents, ElementsAre("auctions " + Id("a2") + " " + Id("a1")));
    std::shared_ptr<club::PlayerTransferAuctionData> stored;
    ASSERT_TRUE(club::TransferManager::Auctions()->TryGet(Id("a2"), stored));
    std::shared_ptr<::Message::Services::Club::PlayerTransferAuctionResponse> held;
    ASSERT_TRUE(stored->TryGetCachedResponse(held));
    EXPECT_EQ(held->Player->FirstName.value_or("-"), "Jean") << "aliased before the store";
    EXPECT_TRUE(Logged("OnPlayerTransferAuctionChange"));
}

TEST_F(PushCallbacksTest, AnAuctionStepThatEndsAfterALogoutStoresAndRaisesNothing) {
    UseAliases(me);
    auto held = test_kit::player_data::NameAliasAnswer({"Jean"});
    held.hold = true;
    // Only the first is held: a release left over would let a repeated run's
    // hold go at once.
    service.Route(test_kit::player_data::GET_PLAYER_NAME_ALIAS_PATH,
                  std::vector<test_kit::http::Reply>{held, test_kit::player_data::NameAliasAnswer({"Dupont"})});
    ASSERT_TRUE(callbacks.HandleMessage(PushOf(PushType::PlayerTransferAuctionChange, Auctions({"late"}))));
    ASSERT_TRUE(service.WaitForInFlight(1));
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Release();
    ASSERT_TRUE(service.WaitForInFlight(0));
    Deliver();
    Deliver();
    EXPECT_FALSE(club::TransferManager::Auctions()->Contains(Id("late")));
    EXPECT_THAT(theEvents, IsEmpty());
}

TEST_F(PushCallbacksTest, NewInboxMessagesAreStoredAndAnnouncedInOrderUnlessTheConfigurationFails) {
    struct Row {
        const char* name;
        bool configured;
    };
    const std::vector<Row> rows = {{"configured", true}, {"configuration fails", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        theEvents.clear();
        ::Config::InboxConfig::Clear();
        config.Service().Reset();
        if (row.configured) config.Answer<::Config::InboxConfig>(std::make_shared<::Config::InboxConfigResponse>());
        // The user's inbox, read once before the push.
        me = Id(row.configured ? "reader" : "unconfigured-reader");
        callbacks::MyIdentifier::Set(me);
        service.Route("/api/inbox/getinboxmessagebyuser/" + me, test_kit::player_data::Answer(
                                                                    std::vector<std::shared_ptr<::Message::Services::Inbox::InboxMessageResponse>>{}));
        const auto inbox = network::cache::entry::MakeEntry<inbox::InboxMessageUserData>(me);
        inbox::InboxManager::SetMyInbox(inbox);
        ASSERT_THAT(Members(inbox), IsEmpty());
        auto messages = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Inbox::InboxMessageResponse>>>();
        for (const char* name : {"m2", "m1", "elsewhere"}) {
            auto message = std::make_shared<::Message::Services::Inbox::InboxMessageResponse>();
            message->Identifier = Id(std::string(name) + row.name);
            message->TargetId = std::string(name) == "elsewhere" ? Id("someone else") : me;
            message->Timestamp = ServerTime::UtcNow();
            messages->push_back(message);
        }
        ASSERT_TRUE(callbacks.HandleMessage(PushOf(PushType::PushNewInboxMessage, messages)));
        for (const auto& message : *messages)
            EXPECT_TRUE(inbox::InboxManager::InboxMessages()->Contains(*message->Identifier));
        EXPECT_THAT(Members(inbox), ::testing::UnorderedElementsAre(*(*messages)[0]->Identifier, *(*messages)[1]->Identifier))
            << "joined without a fetch, by TargetId";
        if (row.configured) {
            ASSERT_TRUE(DeliverUntil(1));
            EXPECT_THAT(theEvents, ElementsAre("inbox " + *(*messages)[0]->Identifier + " " + *(*messages)[1]->Identifier +
                                               " " + *(*messages)[2]->Identifier));
        } else {
            // The step shares the configuration read; once it failed here the step ends.
            Task<::Config::InboxConfig::Result> reading = ::Config::InboxConfig::Get();
            ASSERT_TRUE(test_kit::cache::WaitFor(reading));
            EXPECT_FALSE(reading.Get().first.IsSuccess());
            Deliver();
            EXPECT_THAT(theEvents, IsEmpty());
        }
        EXPECT_TRUE(Logged("OnPushNewInboxMessage"));
        EXPECT_EQ(Calls("/api/inbox/getinboxmessagebyuser/" + me), 1u);
    }
    inbox::InboxManager::SetMyInbox(nullptr);
    ::Config::InboxConfig::Clear();
}


// ---- reward tracks ----

namespace kit = test_kit::reward_data;
using SetType = Enums::RewardTrack::RewardTrackActivationSetType;

// Every level needs 10. Tracks "m1" and the season pass "pass" notice a
// progress above 2 within the level, "quiet" never.
std::shared_ptr<::Config::RewardTrackConfig> RewardDocument() {
    const std::vector<kit::LevelValues> levels(3, kit::LevelValues{.need = 10});
    auto m1 = kit::TrackDefinition("m1", levels);
    m1->ClientDropdownCountThreshold = 2;
    auto quiet = kit::TrackDefinition("quiet", levels);
    quiet->ClientDropdownCountThreshold = -1;
    auto pass = kit::SeasonPassDefinition("pass", levels);
    pass->ClientDropdownCountThreshold = 2;
    return kit::RewardTrackDocument(
        kit::ManagerLevelTrack({{.need = 10}}), {m1, quiet}, {pass},
        {kit::ActivationSet("daily"), kit::ActivationSet("onboarding", SetType::ONBOARDING),
         kit::ActivationSet("passes", SetType::SEASON_PASS)});
}

struct PushedTrack {
    std::string name;
    std::string set = "daily";
    std::uint32_t count = 13;
    std::string definition = "m1";
    bool rewardReady = false;
};

class RewardTrackPushTest : public PushCallbacksTest {
protected:
    std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse> Track(const PushedTrack& pushed,
                                                                                std::optional<std::string> owner) {
        std::vector<kit::TrackedLevelValues> levels(1);
        if (pushed.rewardReady) levels[0] = {.unlockedAt = ServerTime::UtcNow(), .unclaimed = {0}};
        auto track = kit::TrackRecord({.identifier = Id(pushed.name),
                                       .definitionId = pushed.definition,
                                       .count = pushed.count,
                                       .expirationTime = ServerTime::UtcNow() + TimeSpan::FromHours(1),
                                       .levels = levels,
                                       .owner = std::move(owner),
                                       .activationSetId = pushed.set});
        track->Timestamp = ServerTime::UtcNow();
        return track;
    }
    // The user's own tracks: one unfinished onboarding track unless the
    // onboarding is done.
    void ServeMyTracks(bool onboardingDone) {
        std::vector<std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>> mine;
        if (!onboardingDone) mine.push_back(Track({.name = "mine-" + me, .set = "onboarding", .count = 0}, me));
        service.Route(kit::GetRewardTrackByOwnerPath(me), test_kit::player_data::Answer(mine));
    }
    // The document as the config service sends it.
    static test_kit::http::Reply RewardDocumentReply() {
        auto answer = std::make_shared<::Config::RewardTrackConfigResponse>();
        answer->Definitions = RewardDocument()->Definitions;
        return test_kit::http::Reply{.body = test_kit::config::ConfigServiceDouble::EnvelopeOf(std::vector{answer})};
    }
    void ServeRewardDocument() { config.Reply<::Config::RewardTrackConfig>(RewardDocumentReply()); }
    // The events of one kind, in delivery order.
    static std::vector<std::string> EventsOf(const std::string& kind) {
        std::vector<std::string> of;
        for (const auto& event : theEvents)
            if (event.rfind(kind + " ", 0) == 0) of.push_back(event);
        return of;
    }
};

TEST_F(RewardTrackPushTest, ShownTracksAnnounceARewardReadyOrAProgressAboveTheThreshold) {
    struct Row {
        const char* name;
        std::vector<PushedTrack> tracks;
        std::vector<std::string> completed;
        std::vector<std::string> progressed;
        bool onboardingDone = true;
    };
    const std::vector<Row> rows = {
        {"a reward ready, progress 3 above the threshold", {{.name = "ready", .rewardReady = true}}, {"ready"}, {}},
        {"13: progress 3 in level 1", {{.name = "c13", .count = 13}}, {}, {"c13"}},
        {"12: progress 2, not above 2", {{.name = "c12", .count = 12}}, {}, {}},
        {"a negative threshold", {{.name = "quiet", .count = 19, .definition = "quiet"}}, {}, {}},
        {"everyday set after the onboarding", {{.name = "d"}}, {}, {"d"}, true},
        {"everyday set during the onboarding", {{.name = "d"}}, {}, {}, false},
        {"onboarding set during the onboarding", {{.name = "o", .set = "onboarding"}}, {}, {"o"}, false},
        {"onboarding set after the onboarding", {{.name = "o", .set = "onboarding"}}, {}, {}, true},
        {"season pass after the onboarding", {{.name = "p", .set = "passes", .definition = "pass"}}, {}, {}, true},
        {"season pass during the onboarding", {{.name = "p", .set = "passes", .definition = "pass"}}, {}, {}, false},
        {"an unknown definition", {{.name = "nodef", .definition = "unknown"}}, {}, {}},
        {"an unknown set", {{.name = "noset", .set = "unknown"}}, {}, {}},
        {"several in array order", {{.name = "b"}, {.name = "r2", .rewardReady = true}, {.name = "a"},
                                    {.name = "r1", .rewardReady = true}},
         {"r2", "r1"}, {"b", "a"}},
    };
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        theEvents.clear();
        LogCapture::Instance().Clear();
        me = Id("user" + std::to_string(index++));
        callbacks::MyIdentifier::Set(me);
        ::Config::RewardTrackConfig::Clear();
        ServeRewardDocument();
        ServeMyTracks(row.onboardingDone);
        // Last in the array, a shown track with progress: once its event came
        // the step has announced everything.
        std::vector<PushedTrack> pushed = row.tracks;
        pushed.push_back({.name = "sentinel-" + me, .set = row.onboardingDone ? "daily" : "onboarding", .count = 5});
        auto tracks = std::make_shared<std::vector<std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>>>();
        for (const auto& track : pushed) tracks->push_back(Track(track, std::nullopt));
        ASSERT_TRUE(callbacks.HandleMessage(PushOf(PushType::PushRewardTrackProgress, tracks)));
        for (const auto& track : pushed)
            EXPECT_TRUE(rewards::cache::RewardManager::RewardTracks()->Contains(Id(track.name))) << track.name;
        const std::string last = "progress " + Id(pushed.back().name);
        ASSERT_TRUE(DeliverUntil([&] { return Seen(last); })) << ::testing::PrintToString(theEvents);
        Deliver();
        std::vector<std::string> completed;
        for (const auto& name : row.completed) completed.push_back("completed " + Id(name));
        std::vector<std::string> progressed;
        for (const auto& name : row.progressed) progressed.push_back("progress " + Id(name));
        progressed.push_back(last);
        EXPECT_EQ(EventsOf("completed"), completed);
        EXPECT_EQ(EventsOf("progress"), progressed);
        EXPECT_TRUE(Logged("OnPushRewardTrackProgress"));
    }
}

TEST_F(RewardTrackPushTest, AFailingConfigurationStoresTheTracksAndAnnouncesNothing) {
    ServeMyTracks(true);
    config.Reply<::Config::RewardTrackConfig>(test_kit::http::Reply{.status = 503});
    auto tracks = std::make_shared<std::vector<std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>>>();
    tracks->push_back(Track({.name = "c13"}, std::nullopt));
    ASSERT_TRUE(callbacks.HandleMessage(PushOf(PushType::PushRewardTrackProgress, tracks)));
    EXPECT_TRUE(rewards::cache::RewardManager::RewardTracks()->Contains(Id("c13")));
    // The step shares the configuration read; once it failed here the step ends.
    Task<::Config::RewardTrackConfig::Result> reading = ::Config::RewardTrackConfig::Get();
    ASSERT_TRUE(test_kit::cache::WaitFor(reading));
    EXPECT_FALSE(reading.Get().first.IsSuccess());
    Deliver();
    EXPECT_THAT(theEvents, IsEmpty());
}


// ---- every type ----

TEST_F(RewardTrackPushTest, EveryPushTypeReachesItsHandlerWhichLogsIt) {
    using RT = ::Message::Services::RewardTrack::RewardTrackResponse;
    auto currency = std::make_shared<::Message::Services::Push::GameCurrencyChangeRequest>();
    currency->UpdatedAccount = Account(10, 1, TimeSpan::Zero());
    auto sign = std::make_shared<::Message::Services::Club::PlayerTransferLoanSignResponse>();
    sign->Player = Player("signed", Id("owner"));
    auto end = std::make_shared<::Message::Services::Club::PlayerTransferLoanEndResponse>();
    end->Player = Player("ended", Id("owner"));
    auto shops = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Shop::ShopResponse>>>();
    shops->push_back(std::make_shared<::Message::Services::Shop::ShopResponse>());
    shops->front()->Identifier = Id("shop");
    auto messages = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Inbox::InboxMessageResponse>>>();
    messages->push_back(std::make_shared<::Message::Services::Inbox::InboxMessageResponse>());
    messages->front()->Identifier = Id("message");
    messages->front()->TargetId = me;
    auto found = std::make_shared<::Message::Services::Push::ChallengeMatchFoundRequest>();
    found->Match = std::make_shared<::Message::Services::Match::MatchResponse>();
    found->Match->Identifier = Id("found");
    auto tracker = std::make_shared<::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse>();
    tracker->Identifier = Id("tracker");
    auto chat = std::make_shared<::Message::Services::Push::ChatChangedPushRequest>();
    chat->Identifier = Id("chat");
    auto records = std::make_shared<std::vector<std::shared_ptr<network::core::message::NetworkDatabaseResponse>>>(
        std::vector{record()});
    const auto request = test_kit::social::FriendRequest(Id("request"), Id("other"), me);
    auto matchRequest = std::make_shared<::Message::Services::Social::FriendMatchRequestResponse>();
    matchRequest->Identifier = Id("match request");
    const auto group = test_kit::social::Group(Id("group"));
    auto invite = std::make_shared<::Message::Services::SocialLeague::SocialGroupInviteResponse>();
    invite->SocialGroupId = Id("group");
    auto tracks = std::make_shared<std::vector<std::shared_ptr<RT>>>(std::vector{Track({.name = "track"}, std::nullopt)});
    UseAliases(me);
    ServeRewardDocument();
    ServeMyTracks(true);
    config.Answer<::Config::InboxConfig>(std::make_shared<::Config::InboxConfigResponse>());

    const std::vector<PushRequest> pushes = {
        PushOf(PushType::PushGameCurrencyChange, currency),
        PushOf(PushType::PlayerTransferAuctionChange, Auctions({"auction"})),
        PushOf(PushType::PushPlayerLoanSign, sign),
        PushOf(PushType::PushPlayerLoanEnd, end),
        PushOf(PushType::ShopChange, shops),
        PushOf(PushType::PushNewInboxMessage, messages),
        PushOf(PushType::PushMatchStarting, record()),
        PushOf(PushType::PushChallengeMatchFound, found),
        PushOf(PushType::PushCupLobbyUpdated, tracker),
        PushOf(PushType::PushChallengeQueueAborted, std::make_shared<::Message::Services::Push::ChallengeRequest>()),
        PushOf(PushType::PushRewardTrackProgress, tracks),
        PushOf(PushType::PushChatChange, chat),
        PushOf(PushType::PushFriendRemoved, records),
        PushOf(PushType::PushFriendRequestCreated, request),
        PushOf(PushType::PushFriendRequestDeleted, record()),
        PushOf(PushType::PushFriendRequestRespond, request),
        PushOf(PushType::PushFriendMatchRequestCreated, matchRequest),
        PushOf(PushType::PushFriendMatchRequestDeleted, record()),
        PushOf(PushType::PushFriendMatchRequestRespond, matchRequest),
        PushOf(PushType::PushSocialGroupChange, group),
        PushOf(PushType::PushSocialGroupInviteCreated, invite),
        PushOf(PushType::PushSocialGroupInviteDeleted, record()),
        PushOf(PushType::PushSocialGroupInviteRespond, invite),
    };
    ASSERT_EQ(pushes.size(), network::core::push::kPushTypes.size());
    for (std::size_t i = 0; i < pushes.size(); ++i) {
        const auto& entry = network::core::push::kPushTypes[i];
        SCOPED_TRACE(std::string(entry.handler));
        ASSERT_EQ(pushes[i].MessageType, static_cast<std::int32_t>(entry.type));
        LogCapture::Instance().Clear();
        ASSERT_TRUE(callbacks.HandleMessage(pushes[i]));
        const std::string handler(entry.handler);
        if (entry.type == PushType::PushChatChange)
            EXPECT_FALSE(LogCapture::Instance().AnyContains("Received push")) << "the chat push writes no line";
        else if (entry.type == PushType::PushChallengeQueueAborted)
            EXPECT_TRUE(Logged("OnPushChallengeQueueAborted (kicked from queue)"));
        else
            EXPECT_TRUE(Logged(handler));
    }
    // The three background steps announce theirs.
    EXPECT_TRUE(DeliverUntil([&] {
        return Seen("auctions " + Id("auction")) && Seen("inbox " + Id("message")) && Seen("progress " + Id("track"));
    })) << ::testing::PrintToString(theEvents);
}

// ---- pushes of an ended session ----

TEST_F(RewardTrackPushTest, AHandlerOrABackgroundStepThatRunsAcrossALogoutStoresAndAnnouncesNothing) {
    using Registry = network::cache::registry::CacheManager;
    using Tracks = std::vector<std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>>;
    using Inbox = std::vector<std::shared_ptr<::Message::Services::Inbox::InboxMessageResponse>>;
    const auto user = user::UserManager::MyUser();
    const auto shop = network::cache::entry::MakeEntry<shop::ShopData>(std::optional<std::string>(Id("shop")));
    shop::ShopData::MyShop(shop);

    auto currency = std::make_shared<::Message::Services::Push::GameCurrencyChangeRequest>();
    currency->UpdatedAccount = Account(1200, 30, TimeSpan::Zero());
    auto shops = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Shop::ShopResponse>>>();
    shops->push_back(std::make_shared<::Message::Services::Shop::ShopResponse>());
    shops->front()->Identifier = Id("shop");
    shops->front()->Timestamp = ServerTime::UtcNow();
    auto loan = std::make_shared<::Message::Services::Club::PlayerTransferLoanEndResponse>();
    loan->Player = Player("loaned", Id("owner"));
    loan->Loan = std::make_shared<::Message::Services::Club::PlayerTransferLoanResponse>();
    loan->Loan->Identifier = Id("loan");
    loan->Loan->Timestamp = ServerTime::UtcNow();
    loan->Loan->LoanUserId = Id("loan team");
    auto found = std::make_shared<::Message::Services::Push::ChallengeMatchFoundRequest>();
    found->Match = std::make_shared<::Message::Services::Match::MatchResponse>();
    found->Match->Identifier = Id("found");
    found->Match->Timestamp = ServerTime::UtcNow();
    auto tracker = std::make_shared<::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse>();
    tracker->Identifier = Id("tracker");
    tracker->Timestamp = ServerTime::UtcNow();
    const auto group = test_kit::social::Group(Id("group"));
    group->Timestamp = ServerTime::UtcNow();
    auto invite = std::make_shared<::Message::Services::SocialLeague::SocialGroupInviteResponse>();
    invite->SocialGroupId = Id("group");
    const auto request = test_kit::social::FriendRequest(Id("request"), Id("other"), me);
    auto messages = std::make_shared<Inbox>();
    messages->push_back(std::make_shared<::Message::Services::Inbox::InboxMessageResponse>());
    messages->front()->Identifier = Id("message");
    messages->front()->TargetId = me;
    messages->front()->Timestamp = ServerTime::UtcNow();
    auto tracks = std::make_shared<Tracks>(Tracks{Track({.name = "late"}, std::nullopt)});

    // The handler's own log line comes while it runs: the logout clears the
    // caches there.
    const auto during = [this](const std::string& handler, PushRequest push) {
        return [this, handler, push] {
            const auto before = Registry::ClearAllGeneration();
            ArmLogout("Received push " + handler + ": ");
            ASSERT_TRUE(callbacks.HandleMessage(push));
            ASSERT_EQ(Registry::ClearAllGeneration(), before + 1) << "the logout came";
        };
    };
    // The step's answer is held until the logout has cleared the caches.
    const auto afterStep = [this](PushRequest push, std::function<void()> hold,
                                  test_kit::http::ServiceDouble& holding) {
        return [this, push, hold, &holding] {
            hold();
            ASSERT_TRUE(callbacks.HandleMessage(push));
            ASSERT_TRUE(holding.WaitForInFlight(1));
            Registry::ClearAllCaches();
            holding.Release();
            ASSERT_TRUE(holding.WaitForInFlight(0));
        };
    };
    struct Row {
        const char* name;
        std::function<void()> run;
        std::function<bool()> stored;
        bool fetchesNothing = true;
    };
    const std::vector<Row> rows = {
        {"currency", during("OnPushGameCurrencyChange", PushOf(PushType::PushGameCurrencyChange, currency)),
         [&] {
             std::shared_ptr<GA::GameAccountResponse> held;
             return user->TryGetCachedResponse(held);
         }},
        {"shop", during("OnShopChange", PushOf(PushType::ShopChange, shops)),
         [&] {
             std::shared_ptr<::Message::Services::Shop::ShopResponse> held;
             return shop->TryGetCachedResponse(held);
         }},
        {"loan end", during("OnPushPlayerLoanEnd", PushOf(PushType::PushPlayerLoanEnd, loan)),
         [&] {
             return club::TransferManager::PlayerLoans()->Contains(Id("loan")) ||
                    player::data::PlayerManager::Players()->Contains(*loan->Player->Identifier);
         }},
        {"challenge match found", during("OnPushChallengeMatchFound", PushOf(PushType::PushChallengeMatchFound, found)),
         [&] { return match::cache::MatchManager::Matches()->Contains(Id("found")); }},
        {"cup lobby", during("OnPushCupLobbyUpdated", PushOf(PushType::PushCupLobbyUpdated, tracker)),
         [&] { return challenge::trackers::ChallengeManager::Challenges()->Contains(Id("tracker")); }},
        {"social group", during("OnPushSocialGroupChange", PushOf(PushType::PushSocialGroupChange, group)),
         [&] { return social::groups::SocialLeagueManager::Groups()->Contains(Id("group")); }},
        {"invite answer", during("OnPushSocialGroupInviteRespond", PushOf(PushType::PushSocialGroupInviteRespond, invite)),
         [] { return false; }},
        {"friend answer", during("OnPushFriendRequestRespond", PushOf(PushType::PushFriendRequestRespond, request)),
         [] { return false; }},
        {"inbox", during("OnPushNewInboxMessage", PushOf(PushType::PushNewInboxMessage, messages)),
         [&] { return inbox::InboxManager::InboxMessages()->Contains(Id("message")); }},
        {"reward tracks", during("OnPushRewardTrackProgress", PushOf(PushType::PushRewardTrackProgress, tracks)),
         [&] { return rewards::cache::RewardManager::RewardTracks()->Contains(Id("late")); }},
        {"inbox step", afterStep(PushOf(PushType::PushNewInboxMessage, messages),
                                 [this] {
                                     auto answer = test_kit::http::Reply{
                                         .body = test_kit::config::ConfigServiceDouble::EnvelopeOf(
                                             std::vector{std::make_shared<::Config::InboxConfigResponse>()})};
                                     answer.hold = true;
                                     config.Reply<::Config::InboxConfig>(answer);
                                 },
                                 config.Service()),
         [] { return false; }, false},
        {"reward-track step", afterStep(PushOf(PushType::PushRewardTrackProgress, tracks),
                                        [this] {
                                            ServeMyTracks(true);
                                            auto answer = RewardDocumentReply();
                                            answer.hold = true;
                                            config.Reply<::Config::RewardTrackConfig>(answer);
                                        },
                                        config.Service()),
         [] { return false; }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        theEvents.clear();
        service.Reset();
        ::Config::InboxConfig::Clear();
        ::Config::RewardTrackConfig::Clear();
        ASSERT_TRUE(user->TrySetCache(Account(100, 5, TimeSpan::FromMinutes(1))));
        auto cachedShop = std::make_shared<::Message::Services::Shop::ShopResponse>();
        cachedShop->Identifier = Id("shop");
        cachedShop->Timestamp = ServerTime::UtcNow() - TimeSpan::FromMinutes(1);
        ASSERT_TRUE(shop->TrySetCache(cachedShop));
        row.run();
        Deliver();
        Deliver();
        EXPECT_FALSE(row.stored());
        if (row.fetchesNothing) {
            EXPECT_EQ(service.RequestCount(), 0u) << Targets();
        }
        EXPECT_THAT(theEvents, IsEmpty());
    }
    ArmLogout("");
}

}  // namespace
}  // namespace client_data::push
