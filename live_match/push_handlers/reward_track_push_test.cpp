// The reward-track pushes, every push type reaching its handler, and the
// handlers and background steps that run across a logout.

#include <gtest/gtest.h>

#include "live_match/push_handlers/push_callbacks_fixture.h"

namespace client_data::push::test {
namespace {

// ---- reward tracks ----

namespace kit = test_kit::reward_data;
using SetType = Enums::RewardTrack::RewardTrackActivationSetType;

// Every level needs 10. Tracks "m1" and the season pass "pass" notice a
// progress above 2 within the level, "quiet" never.
std::shared_ptr<::Config::RewardTrackConfig> RewardDocument() {
    // A count runs through the levels in steps of 10: 13 fills level 0 and leaves a progress of 3
    // in level 1.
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

// The defaults describe a track that announces progress once the onboarding is done: 13 leaves 3
// within level 1 of "m1", above its threshold of 2. Test rows name just the values that differ.
struct PushedTrack {
    std::string name;
    std::string set = "daily";
    std::uint32_t count = 13;
    std::string definition = "m1";
    bool rewardReady = false;
};

class RewardTrackPushTest : public PushCallbacksTest {
protected:
    // The track's name goes through Id, while the definition and the set are passed on unchanged,
    // because they must match the names in RewardDocument. Pushed tracks are built without an
    // owner, the user's own with one.
    std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse> Track(const PushedTrack& pushed,
                                                                                std::optional<std::string> owner) {
        std::vector<kit::TrackedLevelValues> levels(1);
        // A ready reward is level 0 unlocked now with its reward 0 still unclaimed. Otherwise the
        // single level entry keeps its default values.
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
        // With the onboarding done the answer is an empty list, not an error, so the absence of an
        // onboarding track is what marks it as finished.
        std::vector<std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>> mine;
        if (!onboardingDone) mine.push_back(Track({.name = "mine-" + me, .set = "onboarding", .count = 0}, me));
        // The path is built from me at the time of the call, so me must be set to the intended
        // user first.
        service.Route(kit::GetRewardTrackByOwnerPath(me), test_kit::player_data::Answer(mine));
    }
    // The document as the config service sends it.
    static test_kit::http::Reply RewardDocumentReply() {
        // Kept apart from ServeRewardDocument so that a test can change the reply before it is
        // installed, as the logout test does to hold it back.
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
    // The rows vary one condition at a time. "quiet" at 19 has a progress of 9 and still stays
    // silent, and the season pass is silent in both phases although its 3 is above its threshold.
    // In the last row completions and progress are each listed in array order; how the two kinds
    // interleave is not checked.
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
        // The events and the log are emptied for each row, since the comparisons below cover the
        // whole record and an entry of the previous row would make them fail or pass wrongly.
        theEvents.clear();
        LogCapture::Instance().Clear();
        // A new user for each row, "user0", "user1" and so on, gives the row its own path for the
        // owner's tracks, so an answer served for an earlier row's phase is not the one asked for.
        me = Id("user" + std::to_string(index++));
        callbacks::MyIdentifier::Set(me);
        ::Config::RewardTrackConfig::Clear();
        ServeRewardDocument();
        ServeMyTracks(row.onboardingDone);
        // Last in the array, a shown track with progress: once its event came
        // the step has announced everything.
        std::vector<PushedTrack> pushed = row.tracks;
        // The sentinel has to be shown in both phases, so its set follows the row's phase. Its
        // count of 5 stays in level 0 with a progress of 5, above the threshold of 2, and so
        // produces an event even where the row itself expects none.
        pushed.push_back({.name = "sentinel-" + me, .set = row.onboardingDone ? "daily" : "onboarding", .count = 5});
        auto tracks = std::make_shared<std::vector<std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>>>();
        for (const auto& track : pushed) tracks->push_back(Track(track, std::nullopt));
        ASSERT_TRUE(callbacks.HandleMessage(PushOf(PushType::PushRewardTrackProgress, tracks)));
        // Storing does not depend on announcing: tracks with an unknown definition or set must be
        // in the cache too. The check comes before the first delivery, so the handler has to store
        // them before it returns.
        for (const auto& track : pushed)
            EXPECT_TRUE(rewards::cache::RewardManager::RewardTracks()->Contains(Id(track.name))) << track.name;
        const std::string last = "progress " + Id(pushed.back().name);
        // Waiting for the sentinel's event gives rows that expect silence a definite end, in place
        // of a fixed delay.
        ASSERT_TRUE(DeliverUntil([&] { return Seen(last); })) << ::testing::PrintToString(theEvents);
        // One more delivery lets a surplus event arrive before the lists are compared.
        Deliver();
        std::vector<std::string> completed;
        for (const auto& name : row.completed) completed.push_back("completed " + Id(name));
        std::vector<std::string> progressed;
        for (const auto& name : row.progressed) progressed.push_back("progress " + Id(name));
        // The sentinel stands last in the pushed array, so its event also closes the expected
        // progress list.
        progressed.push_back(last);
        // Both comparisons are exact in content and order, so an extra, missing or swapped event
        // fails the row.
        EXPECT_EQ(EventsOf("completed"), completed);
        EXPECT_EQ(EventsOf("progress"), progressed);
        EXPECT_TRUE(Logged("OnPushRewardTrackProgress"));
    }
}

TEST_F(RewardTrackPushTest, AFailingConfigurationStoresTheTracksAndAnnouncesNothing) {
    // The user's tracks are served with the onboarding done, so the configuration is the only
    // answer that fails.
    ServeMyTracks(true);
    config.Reply<::Config::RewardTrackConfig>(test_kit::http::Reply{.status = 503});
    auto tracks = std::make_shared<std::vector<std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>>>();
    // The same track as in the row "13: progress 3 in level 1", which announces progress when the
    // document can be read. Silence here therefore comes from the failed read.
    tracks->push_back(Track({.name = "c13"}, std::nullopt));
    ASSERT_TRUE(callbacks.HandleMessage(PushOf(PushType::PushRewardTrackProgress, tracks)));
    EXPECT_TRUE(rewards::cache::RewardManager::RewardTracks()->Contains(Id("c13")));
    // The step shares the configuration read; once it failed here the step ends.
    Task<::Config::RewardTrackConfig::Result> reading = ::Config::RewardTrackConfig::Get();
    ASSERT_TRUE(test_kit::cache::WaitFor(reading));
    // Confirms that the read did fail. Without this, an empty event list could also mean that the
    // configuration had not been answered yet.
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
    // This request, like the match request and the invite below, serves both its created and its
    // respond push.
    const auto request = test_kit::social::FriendRequest(Id("request"), Id("other"), me);
    auto matchRequest = std::make_shared<::Message::Services::Social::FriendMatchRequestResponse>();
    matchRequest->Identifier = Id("match request");
    const auto group = test_kit::social::Group(Id("group"));
    auto invite = std::make_shared<::Message::Services::SocialLeague::SocialGroupInviteResponse>();
    invite->SocialGroupId = Id("group");
    // The default count of 13 in the "daily" set, together with the finished onboarding served
    // below, makes this track announce progress, which the wait at the end relies on.
    auto tracks = std::make_shared<std::vector<std::shared_ptr<RT>>>(std::vector{Track({.name = "track"}, std::nullopt)});
    UseAliases(me);
    // The reward-track step needs both the document and the user's own tracks, and the inbox step
    // needs its configuration. Without these answers the events awaited at the end would not come.
    ServeRewardDocument();
    ServeMyTracks(true);
    config.Answer<::Config::InboxConfig>(std::make_shared<::Config::InboxConfigResponse>());

    // The order must be that of kPushTypes, because the loop pairs the two lists by index. A new
    // push type needs its entry here at the same position.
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
    // Stops the test before the loop if the lists differ in length, since the loop indexes
    // kPushTypes with positions of pushes.
    ASSERT_EQ(pushes.size(), network::core::push::kPushTypes.size());
    for (std::size_t i = 0; i < pushes.size(); ++i) {
        const auto& entry = network::core::push::kPushTypes[i];
        SCOPED_TRACE(std::string(entry.handler));
        // Catches an entry in the wrong position before its log line is compared with another
        // type's handler.
        ASSERT_EQ(pushes[i].MessageType, static_cast<std::int32_t>(entry.type));
        // Cleared before each push so that a line found afterwards belongs to this one. The chat
        // push depends on it most: a "Received push" line left by the push before it would fail
        // the check for silence.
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
        // The three events may come in any order, so the condition looks for each of them in the
        // whole record and holds once the last has arrived.
        return Seen("auctions " + Id("auction")) && Seen("inbox " + Id("message")) && Seen("progress " + Id("track"));
    })) << ::testing::PrintToString(theEvents);
}

// ---- pushes of an ended session ----

TEST_F(RewardTrackPushTest, AHandlerOrABackgroundStepThatRunsAcrossALogoutStoresAndAnnouncesNothing) {
    using Registry = network::cache::registry::CacheManager;
    using Tracks = std::vector<std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>>;
    using Inbox = std::vector<std::shared_ptr<::Message::Services::Inbox::InboxMessageResponse>>;
    // The user and shop entries are fetched once and held through the logouts of all rows. The
    // loop fills them again before each run, and the stored checks read the same objects.
    const auto user = user::UserManager::MyUser();
    const auto shop = network::cache::entry::MakeEntry<shop::ShopData>(std::optional<std::string>(Id("shop")));
    shop::ShopData::MyShop(shop);

    auto currency = std::make_shared<::Message::Services::Push::GameCurrencyChangeRequest>();
    currency->UpdatedAccount = Account(1200, 30, TimeSpan::Zero());
    auto shops = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Shop::ShopResponse>>>();
    shops->push_back(std::make_shared<::Message::Services::Shop::ShopResponse>());
    // Has the identifier of the entry set as MyShop above, so the push is meant for a shop that is
    // really held and is not dropped for lack of a match.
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
            // The text must match the start of the handler's log line, for example "Received push
            // OnShopChange: ", because that line is what sets off the logout in the middle of
            // HandleMessage.
            ArmLogout("Received push " + handler + ": ");
            ASSERT_TRUE(callbacks.HandleMessage(push));
            // The generation has to rise by exactly one. Without this check a changed log text
            // would mean that no logout came, and a row whose stored check is constantly false
            // could pass without testing anything. An ASSERT here leaves only the lambda, so the
            // loop goes on with the row's other checks.
            ASSERT_EQ(Registry::ClearAllGeneration(), before + 1) << "the logout came";
        };
    };
    // The step's answer is held until the logout has cleared the caches.
    const auto afterStep = [this](PushRequest push, std::function<void()> hold,
                                  test_kit::http::ServiceDouble& holding) {
        // The service is captured by reference and must outlive the rows; both rows pass the one
        // that belongs to the fixture's config.
        return [this, push, hold, &holding] {
            hold();
            ASSERT_TRUE(callbacks.HandleMessage(push));
            // One request in flight shows that the background step has started and is waiting for
            // its answer, so the logout below falls between its question and its reply.
            ASSERT_TRUE(holding.WaitForInFlight(1));
            // The handler has already returned, so the caches are cleared directly and not through
            // a log line. What the handler stored goes with them, and only the step is left to run
            // on.
            Registry::ClearAllCaches();
            holding.Release();
            // The released answer has to leave the service before the row goes on to deliver and
            // check events.
            ASSERT_TRUE(holding.WaitForInFlight(0));
        };
    };
    struct Row {
        const char* name;
        std::function<void()> run;
        // Tells whether something of the push is still held after the logout. Rows with nothing to
        // look up return false and rest on the event check, and on the request check where it
        // applies.
        std::function<bool()> stored;
        // Where this is true, the push must not send a request to the service after the logout.
        // The two step rows turn it off.
        bool fetchesNothing = true;
    };
    const std::vector<Row> rows = {
        {"currency", during("OnPushGameCurrencyChange", PushOf(PushType::PushGameCurrencyChange, currency)),
         [&] {
             // An account is put in the cache before the run, so a false answer needs both: the
             // logout emptied the entry and the handler did not fill it again.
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
             // This push carries a loan and a player, which go to separate caches, so finding
             // either of them counts as stored.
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
                                     // The answer itself is a valid configuration and is only held
                                     // back, so the step can go on after the release. Its silence
                                     // must then come from the logout and not from a failed read.
                                     answer.hold = true;
                                     config.Reply<::Config::InboxConfig>(answer);
                                 },
                                 config.Service()),
         [] { return false; }, false},
        {"reward-track step", afterStep(PushOf(PushType::PushRewardTrackProgress, tracks),
                                        [this] {
                                            // The user's own tracks show a finished onboarding and
                                            // the pushed track has a progress of 3, so without the
                                            // logout the step would have an event to announce.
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
        // Resets the request count along with the service's answers, so the check for zero
        // requests covers this row alone. The configurations are cleared next, so that a step has
        // to ask for them again and its request can be held.
        service.Reset();
        ::Config::InboxConfig::Clear();
        ::Config::RewardTrackConfig::Clear();
        // Each logout empties the entries, so the older account and shop are put back before every
        // row. The asserts make sure that the row starts from a filled cache.
        ASSERT_TRUE(user->TrySetCache(Account(100, 5, TimeSpan::FromMinutes(1))));
        auto cachedShop = std::make_shared<::Message::Services::Shop::ShopResponse>();
        cachedShop->Identifier = Id("shop");
        // A minute older than the pushed shop, so the push brings newer data and would have a
        // reason to replace this one.
        cachedShop->Timestamp = ServerTime::UtcNow() - TimeSpan::FromMinutes(1);
        ASSERT_TRUE(shop->TrySetCache(cachedShop));
        row.run();
        // Two deliveries, so that an event which the first one only sets in motion can still
        // arrive before the record is checked for emptiness.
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
}  // namespace client_data::push::test
