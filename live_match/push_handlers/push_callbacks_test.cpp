// The push handlers called with decoded pushes over caches holding stored
// records: each kind's cache effect, its event and its log line. The reward
// tracks, every push type and the pushes of an ended session are in
// reward_track_push_test.cpp.

#include <gtest/gtest.h>

#include "live_match/push_handlers/push_callbacks_fixture.h"

namespace client_data::push::test {
namespace {

// ---- currency ----

TEST_F(PushCallbacksTest, CurrencyChangeStoresANewerAccountAndRaisesTheChangeWithTheFinalBalances) {
    // Against a cached account one minute old with 100 coins, a push of age zero is newer and
    // brings 1200 coins, while one two minutes old is refused and leaves the 100.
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
        // A new user per row, so that the account stored in one row cannot decide whether the next
        // row's push counts as newer. The identifier is set before MyUser is asked for the entry.
        me = Id(row.name);
        callbacks::MyIdentifier::Set(me);
        const auto user = user::UserManager::MyUser();
        ASSERT_TRUE(user->TrySetCache(Account(100, 5, TimeSpan::FromMinutes(1))));
        auto message = std::make_shared<::Message::Services::Push::GameCurrencyChangeRequest>();
        message->ChangeType = Enums::GameAccount::GameCurrencyType::COIN;
        message->ChangeAmount = 500;
        message->UpdatedAccount = Account(1200, 30, row.pushedAge);
        Push(PushType::PushGameCurrencyChange, message);
        // The same line is expected in both rows: the event carries the balances of the pushed
        // account even when the cache refuses to store it. The 0 is the coin type as a number.
        EXPECT_THAT(theEvents, ElementsAre("currency 0 500 1200 30"));
        std::shared_ptr<GA::GameAccountResponse> cached;
        ASSERT_TRUE(user->TryGetCachedResponse(cached));
        EXPECT_EQ(cached->Coins, row.coinsAfter);
        EXPECT_TRUE(Logged("OnPushGameCurrencyChange"));
    }
}

// Takes the two preconditions in turn: first the user is signed in but the push has no account,
// then the account is there but nobody is signed in. Either way the error leaves HandleMessage as
// an exception, not as a false return.
TEST_F(PushCallbacksTest, CurrencyChangeWithoutAccountOrSignedOutFailsWithoutEvent) {
    auto message = std::make_shared<::Message::Services::Push::GameCurrencyChangeRequest>();
    message->ChangeAmount = 5;
    EXPECT_THROW(callbacks.HandleMessage(PushOf(PushType::PushGameCurrencyChange, message)),
                 platform::errors::InvalidOperationError);
    // The account is filled in now, so that the missing sign-in is the only cause left for the
    // second error.
    message->UpdatedAccount = Account(1, 2, TimeSpan::Zero());
    callbacks::MyIdentifier::Clear();
    EXPECT_THROW(callbacks.HandleMessage(PushOf(PushType::PushGameCurrencyChange, message)),
                 platform::errors::InvalidOperationError);
    // Events wait in a queue until they are delivered, so without this call the list would be
    // empty whatever the handler had queued.
    Deliver();
    EXPECT_THAT(theEvents, IsEmpty());
}

// ---- shop ----

TEST_F(PushCallbacksTest, ShopChangeStoresOnlyTheSameShopWhenTheCacheTakesIt) {
    using ShopPtr = std::shared_ptr<::Message::Services::Shop::ShopResponse>;
    // In pushedIds "shop" stands for the id of the row's own shop, and other names for shops of
    // that name.
    struct Row {
        const char* name;
        std::vector<std::string> pushedIds;
        TimeSpan pushedAge;
        bool stored;
    };
    // The first two rows hold the same pair in a different order, and only the one with the own
    // shop in front is stored: the first element decides, and a match further back does not count.
    // The last row has the right id but is two minutes old against a cached shop of one minute.
    const std::vector<Row> rows = {
        {"same id", {"shop", "other"}, TimeSpan::Zero(), true},
        {"another id", {"other", "shop"}, TimeSpan::Zero(), false},
        {"empty array", {}, TimeSpan::Zero(), false},
        {"older shop", {"shop"}, TimeSpan::FromMinutes(2), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        theEvents.clear();
        // The row's name is part of the id, so each row has a shop entry of its own and starts
        // from its own cached record.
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
            // Turns the table's short name into the real id, which is not known until the row
            // runs.
            response->Identifier = id == "shop" ? shopId : Id(id);
            response->Timestamp = ServerTime::UtcNow() - row.pushedAge;
            pushed->push_back(response);
        }
        Push(PushType::ShopChange, pushed);
        ShopPtr now;
        ASSERT_TRUE(shop->TryGetCachedResponse(now));
        // Compares pointers, not contents: a refused push leaves the very object that was cached,
        // and a stored one puts another in its place.
        EXPECT_EQ(now != cached, row.stored);
        // The shop event is tied to the store, unlike the currency event, which comes even when
        // the account is refused.
        EXPECT_EQ(theEvents, row.stored ? std::vector<std::string>{"shop"} : std::vector<std::string>{});
        // The line is expected in all rows, so the handler logs even for an empty array or a shop
        // it does not store.
        EXPECT_TRUE(Logged("OnShopChange"));
    }
}

// ---- matches and challenges ----

TEST_F(PushCallbacksTest, MatchStartingCupLobbyAndQueueAbortedRaiseTheirEventOrOnlyLog) {
    // This push carries nothing but an identifier, and the event hands that on to its listeners.
    auto record = std::make_shared<network::core::message::NetworkDatabaseResponse>();
    record->Identifier = Id("starting");
    Push(PushType::PushMatchStarting, record);
    EXPECT_THAT(theEvents, ElementsAre("match starting " + Id("starting")));
    EXPECT_TRUE(Logged("OnPushMatchStarting"));

    // Cleared between the three pushes, so that each ElementsAre sees the events of one push only.
    theEvents.clear();
    auto tracker = std::make_shared<::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse>();
    tracker->Identifier = Id("tracker");
    tracker->Timestamp = ServerTime::UtcNow();
    Push(PushType::PushCupLobbyUpdated, tracker);
    std::shared_ptr<challenge::trackers::ChallengeDataBase> stored;
    // The tracker was not in the map before this push, so finding it shows that the handler stored
    // it as well as raising the event, which carries no id.
    EXPECT_TRUE(challenge::trackers::ChallengeManager::Challenges()->TryGet(Id("tracker"), stored));
    EXPECT_THAT(theEvents, ElementsAre("cup"));
    EXPECT_TRUE(Logged("OnPushCupLobbyUpdated"));

    theEvents.clear();
    // An empty request is enough, as this push is expected only to be logged. The words in
    // brackets are part of the logged name, since Logged looks for the colon straight after them.
    Push(PushType::PushChallengeQueueAborted, std::make_shared<::Message::Services::Push::ChallengeRequest>());
    EXPECT_THAT(theEvents, IsEmpty());
    EXPECT_TRUE(Logged("OnPushChallengeQueueAborted (kicked from queue)"));
}

TEST_F(PushCallbacksTest, ChallengeMatchFoundPreparesTheLiveMatchOnlyForABlitzChallengeThenStoresTheMatch) {
    // Both rows push a match of the same match type; they differ only in the type of the challenge
    // inside, which alone decides whether the live match is prepared.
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
        // Two levels have to be created, the match's challenge data and the challenge within it,
        // because the type sits on the inner one and both are pointers.
        message->Match->Challenge = std::make_shared<::Message::Services::Match::ChallengeData>();
        message->Match->Challenge->Challenge = std::make_shared<::Message::Services::Match::Challenge>();
        message->Match->Challenge->Challenge->Type = row.type;
        Push(PushType::PushChallengeMatchFound, message);
        // LiveMatch is static and may still hold a match from elsewhere, so its id is compared
        // with the row's own rather than checked for being empty.
        EXPECT_EQ(live_match::match::LiveMatch::MatchId() == id, row.prepared);
        std::shared_ptr<match::cache::MatchData> stored;
        // Storing the match and raising the event do not depend on the challenge type, so these
        // checks hold for cup and blitz alike.
        EXPECT_TRUE(match::cache::MatchManager::Matches()->TryGet(id, stored));
        EXPECT_THAT(theEvents, ElementsAre("match found " + id));
        EXPECT_TRUE(Logged("OnPushChallengeMatchFound"));
    }
}

// ---- loans ----

TEST_F(PushCallbacksTest, LoanPushesStoreTheLoanAndThePlayerAndTheEndRefreshesTheLoanTeamsPlayers) {
    // The name serves three ends: the trace, the suffix that keeps the row's ids apart, and the
    // handler name expected in the log.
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
        // Signing and ending a loan arrive with the same message type, so one set-up serves both
        // rows and only the push type differs.
        auto message = std::make_shared<::Message::Services::Club::PlayerTransferLoanEndResponse>();
        message->Player = Player(std::string("p-") + row.name, Id("owner"));
        message->Loan = std::make_shared<::Message::Services::Club::PlayerTransferLoanResponse>();
        message->Loan->Identifier = Id(std::string("loan-") + row.name);
        message->Loan->Timestamp = ServerTime::UtcNow();
        // This id is what the test looks for in the request paths. It differs per row, so a
        // request made for one row cannot be taken for the other's.
        message->Loan->LoanUserId = Id(std::string("team-") + row.name);
        Push(row.type, message);
        std::shared_ptr<transfer::loans::PlayerLoanData> loan;
        EXPECT_TRUE(club::TransferManager::PlayerLoans()->TryGet(*message->Loan->Identifier, loan));
        std::shared_ptr<player::data::PlayerData> player;
        EXPECT_TRUE(player::data::PlayerManager::Players()->TryGet(*message->Player->Identifier, player));
        // The end of a loan waits for the refresh, which is fetched in the background. The signing
        // looks just once, as waiting for a request that should not come would only cost time.
        if (row.endsLoan)
            EXPECT_TRUE(Fetched(*message->Loan->LoanUserId)) << Targets();
        else
            EXPECT_FALSE(AlreadyFetched(*message->Loan->LoanUserId)) << Targets();
        // Loans have no event of their own here: both pushes are expected to raise the chat event,
        // and only once.
        EXPECT_THAT(theEvents, ElementsAre("chat"));
        EXPECT_TRUE(Logged(row.name));
    }
}

// ---- chats, friends, social groups: refreshes seen as fetches ----

TEST_F(PushCallbacksTest, ChatChangeRefreshesTheChatAndRaisesWithoutLogLine) {
    auto message = std::make_shared<::Message::Services::Push::ChatChangedPushRequest>();
    message->Identifier = Id("chat");
    Push(PushType::PushChatChange, message);
    // The refresh is recognised by its request path, as the test gives the service no chat history
    // to answer with.
    EXPECT_TRUE(Fetched("chathistory")) << Targets();
    EXPECT_THAT(theEvents, ElementsAre("chat"));
    // Unlike the other pushes in these tests, a chat change is handled without a log line, so a
    // line appearing here counts as a failure.
    EXPECT_FALSE(Logged("OnPushChatChange"));
}

// Each row is handled twice with the same push, first signed out and then signed in, so that the
// identifier is the only difference between no request and the expected ones.
TEST_F(PushCallbacksTest, FriendPushesRefreshTheSignedInUsersListsAndChangeNothingSignedOut) {
    using Social = ::Message::Services::Social::FriendMatchRequestResponse;
    auto record = std::make_shared<network::core::message::NetworkDatabaseResponse>();
    record->Identifier = Id("other");
    // A removed friend is pushed as a list of records, whereas the deletions take a single one.
    auto records = std::make_shared<std::vector<std::shared_ptr<network::core::message::NetworkDatabaseResponse>>>(
        std::vector{record});
    auto request = test_kit::social::FriendRequest(Id("request"), Id("other"), me);
    // The two answers differ only in their state: the accepted one is also expected to fetch the
    // unfinished matches, and the declined one must not.
    auto declined = std::make_shared<Social>();
    declined->State = Enums::Social::FriendRequestState::DECLINED;
    auto accepted = std::make_shared<Social>();
    accepted->State = Enums::Social::FriendRequestState::ACCEPTED;
    // The push is held as a function so that each handling gets a newly built request. The lambdas
    // refer to the locals above, which outlive the table.
    struct Row {
        const char* name;
        std::function<PushRequest()> push;
        std::vector<std::string> fetched;
        std::vector<std::string> notFetched;
    };
    // No path part listed here is contained in another, so searching by substring keeps them
    // apart: "getfriendbyuser" does not occur in "getfriendrequestbyuser". A response to a friend
    // request is expected to refresh two lists, the friends and the requests.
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
        // Signed out comes first, with the service reset, so the request count must stay at zero
        // and any request seen later belongs to the signed-in handling.
        callbacks::MyIdentifier::Clear();
        service.Reset();
        // Needed per row because the last two rows have the same handler name; without it the line
        // of the one would pass for the other's.
        LogCapture::Instance().Clear();
        // Returns true although nobody is signed in: friend pushes are simply passed over then,
        // whereas invite and currency pushes throw.
        ASSERT_TRUE(callbacks.HandleMessage(row.push()));
        Deliver();
        EXPECT_EQ(service.RequestCount(), 0u) << "signed out: " << Targets();
        EXPECT_TRUE(Logged(row.name));

        callbacks::MyIdentifier::Set(me);
        ASSERT_TRUE(callbacks.HandleMessage(row.push()));
        Deliver();
        // The expected requests are waited for first, so the single look for the unwanted ones
        // comes after the refreshes have had time to arrive.
        for (const auto& part : row.fetched) EXPECT_TRUE(Fetched(part)) << part << ": " << Targets();
        for (const auto& part : row.notFetched) EXPECT_FALSE(AlreadyFetched(part)) << part << ": " << Targets();
        EXPECT_THAT(theEvents, IsEmpty());
    }
}

TEST_F(PushCallbacksTest, SocialGroupPushesStoreTheGroupAndRefreshTheUsersRecordAndInvites) {
    // The group stored here is used again further down, as the cached group of the invite table.
    const auto group = test_kit::social::Group(Id("group"));
    group->Timestamp = ServerTime::UtcNow();
    Push(PushType::PushSocialGroupChange, group);
    std::shared_ptr<social::groups::SocialGroupData> stored;
    EXPECT_TRUE(social::groups::SocialLeagueManager::Groups()->TryGet(Id("group"), stored));
    // The user's own record is recognised by the user id in the request path.
    EXPECT_TRUE(Fetched(me)) << Targets();
    EXPECT_THAT(theEvents, ElementsAre("social"));
    EXPECT_TRUE(Logged("OnPushSocialGroupChange"));

    theEvents.clear();
    struct Row {
        const char* name;
        std::string groupId;
        bool groupRefreshed;
    };
    // The first row depends on the push above having stored its group. The second names a group
    // that was never stored, so only the invites are refreshed and the group is not fetched.
    const std::vector<Row> rows = {
        {"cached group", Id("group"), true},
        {"group not cached", Id("unknown"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Drops the requests of the previous step, since the same "invite" part is looked for
        // after each push.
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
    // The created and deleted pushes need no content: an empty invite and a bare record are
    // enough, because the refresh goes by the signed-in user.
    service.Reset();
    Push(PushType::PushSocialGroupInviteCreated, std::make_shared<::Message::Services::SocialLeague::SocialGroupInviteResponse>());
    EXPECT_TRUE(Fetched("invite")) << Targets();
    service.Reset();
    Push(PushType::PushSocialGroupInviteDeleted, record());
    EXPECT_TRUE(Fetched("invite")) << Targets();
    // The list was last cleared before the table, so this covers all four invite pushes: two
    // responses, one creation and one deletion.
    EXPECT_THAT(theEvents, IsEmpty());

    // Signed out, an invite push is missing its user.
    callbacks::MyIdentifier::Clear();
    EXPECT_THROW(callbacks.HandleMessage(PushOf(PushType::PushSocialGroupInviteDeleted, record())),
                 platform::errors::InvalidOperationError);
}

// ---- background steps ----

TEST_F(PushCallbacksTest, AuctionChangeAppliesTheAliasesBeforeStoringAndListsTheIdsInArrayOrder) {
    // Set before the push, because the names are replaced in a background step that runs ahead of
    // the store.
    UseAliases(me);
    // The ids are deliberately not in sorted order, so a list that had been sorted, or read back
    // from an ordered map, would fail the comparison below.
    const auto auctions = Auctions({"a2", "a1"});
    ASSERT_TRUE(callbacks.HandleMessage(PushOf(PushType::PlayerTransferAuctionChange, auctions)));
    // The event is raised by the background step and not by HandleMessage, so the test polls for
    // it. Once it is there the store has been done too, and the checks below need no further wait.
    ASSERT_TRUE(DeliverUntil(1));
    EXPECT_THAT(theEvents, ElementsAre("auctions " + Id("a2") + " " + Id("a1")));
    std::shared_ptr<club::PlayerTransferAuctionData> stored;
    ASSERT_TRUE(club::TransferManager::Auctions()->TryGet(Id("a2"), stored));
    std::shared_ptr<::Message::Services::Club::PlayerTransferAuctionResponse> held;
    ASSERT_TRUE(stored->TryGetCachedResponse(held));
    // The pushed player was called John; finding Jean in the cache shows that the stored record is
    // the aliased one.
    EXPECT_EQ(held->Player->FirstName.value_or("-"), "Jean") << "aliased before the store";
    EXPECT_TRUE(Logged("OnPlayerTransferAuctionChange"));
}

TEST_F(PushCallbacksTest, AnAuctionStepThatEndsAfterALogoutStoresAndRaisesNothing) {
    UseAliases(me);
    auto held = test_kit::player_data::NameAliasAnswer({"Jean"});
    // Holding the reply keeps the step waiting for its aliases, which opens the gap into which the
    // logout is placed.
    held.hold = true;
    // Only the first is held: a release left over would let a repeated run's
    // hold go at once.
    service.Route(test_kit::player_data::GET_PLAYER_NAME_ALIAS_PATH,
                  std::vector<test_kit::http::Reply>{held, test_kit::player_data::NameAliasAnswer({"Dupont"})});
    ASSERT_TRUE(callbacks.HandleMessage(PushOf(PushType::PlayerTransferAuctionChange, Auctions({"late"}))));
    // Makes sure the step has sent its alias request before the caches are cleared. Otherwise the
    // logout could come before the step was under way, and the test would not cover a step that
    // spans it.
    ASSERT_TRUE(service.WaitForInFlight(1));
    network::cache::registry::CacheManager::ClearAllCaches();
    // Released only after the clear, so the step gets its answer in a session that has already
    // ended and has to drop its result.
    service.Release();
    ASSERT_TRUE(service.WaitForInFlight(0));
    // Done twice, so that anything the first round sets going on the pool, and any event it
    // queues, is also dealt with before the checks that nothing happened.
    Deliver();
    Deliver();
    EXPECT_FALSE(club::TransferManager::Auctions()->Contains(Id("late")));
    EXPECT_THAT(theEvents, IsEmpty());
}

TEST_F(PushCallbacksTest, NewInboxMessagesAreStoredAndAnnouncedInOrderUnlessTheConfigurationFails) {
    // The flag decides whether the configuration service has an answer for the step that announces
    // the messages; the storing is expected to succeed in both rows.
    struct Row {
        const char* name;
        bool configured;
    };
    const std::vector<Row> rows = {{"configured", true}, {"configuration fails", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        theEvents.clear();
        ::Config::InboxConfig::Clear();
        // Takes away the first row's answer. Together with the cleared configuration it makes the
        // second row read afresh and fail, instead of using what the first row had loaded.
        config.Service().Reset();
        if (row.configured) config.Answer<::Config::InboxConfig>(std::make_shared<::Config::InboxConfigResponse>());
        // The user's inbox, read once before the push.
        me = Id(row.configured ? "reader" : "unconfigured-reader");
        callbacks::MyIdentifier::Set(me);
        // The service answers with an empty inbox, so the ids found after the push can only have
        // come from the push.
        service.Route("/api/inbox/getinboxmessagebyuser/" + me, test_kit::player_data::Answer(
                                                                    std::vector<std::shared_ptr<::Message::Services::Inbox::InboxMessageResponse>>{}));
        const auto inbox = network::cache::entry::MakeEntry<inbox::InboxMessageUserData>(me);
        inbox::InboxManager::SetMyInbox(inbox);
        // Loads the inbox before the push. This is the one fetch that the call count at the end of
        // the row allows.
        ASSERT_THAT(Members(inbox), IsEmpty());
        auto messages = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Inbox::InboxMessageResponse>>>();
        // m2 comes before m1 so that a sorted announcement would be noticed. The third message is
        // meant for another user: it is stored and announced like the others but must not join
        // this user's inbox.
        for (const char* name : {"m2", "m1", "elsewhere"}) {
            auto message = std::make_shared<::Message::Services::Inbox::InboxMessageResponse>();
            // With the row's name in it the id is new in each row, so a message stored by the
            // first row cannot satisfy the second.
            message->Identifier = Id(std::string(name) + row.name);
            message->TargetId = std::string(name) == "elsewhere" ? Id("someone else") : me;
            message->Timestamp = ServerTime::UtcNow();
            messages->push_back(message);
        }
        ASSERT_TRUE(callbacks.HandleMessage(PushOf(PushType::PushNewInboxMessage, messages)));
        // Checked straight after HandleMessage, without delivering or draining: the messages are
        // stored by the handler itself and do not wait for the configuration.
        for (const auto& message : *messages)
            EXPECT_TRUE(inbox::InboxManager::InboxMessages()->Contains(*message->Identifier));
        // Compared without regard to order, as only the announcement promises the order of the
        // array. The third id is left out, so its presence would fail the check.
        EXPECT_THAT(Members(inbox), ::testing::UnorderedElementsAre(*(*messages)[0]->Identifier, *(*messages)[1]->Identifier))
            << "joined without a fetch, by TargetId";
        if (row.configured) {
            // The announcement waits for the configuration to be read, so it has to be polled for,
            // unlike the store.
            ASSERT_TRUE(DeliverUntil(1));
            EXPECT_THAT(theEvents, ElementsAre("inbox " + *(*messages)[0]->Identifier + " " + *(*messages)[1]->Identifier +
                                               " " + *(*messages)[2]->Identifier));
        } else {
            // The step shares the configuration read; once it failed here the step ends.
            Task<::Config::InboxConfig::Result> reading = ::Config::InboxConfig::Get();
            // Waiting for the failed read first gives the check for no events its meaning: before
            // that, the list could be empty simply because the step was still waiting.
            ASSERT_TRUE(test_kit::cache::WaitFor(reading));
            EXPECT_FALSE(reading.Get().first.IsSuccess());
            Deliver();
            EXPECT_THAT(theEvents, IsEmpty());
        }
        EXPECT_TRUE(Logged("OnPushNewInboxMessage"));
        // One call in total, the read made before the push, shows that the new messages were
        // joined to the loaded inbox without fetching it again.
        EXPECT_EQ(Calls("/api/inbox/getinboxmessagebyuser/" + me), 1u);
    }
    // TearDown resets the inbox but not the inbox configuration, so the test clears that itself
    // and does not leave its state to the next one.
    inbox::InboxManager::SetMyInbox(nullptr);
    ::Config::InboxConfig::Clear();
}

}  // namespace
}  // namespace client_data::push::test
