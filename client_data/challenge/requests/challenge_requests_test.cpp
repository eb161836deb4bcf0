/*
 * Runs the challenge requests one at a time against scripted trackers and checks the status code,
 * the values and, where it matters, which service calls were made. A test first serves the
 * configuration documents, then describes the user's trackers, then asks through AnswerOf, which
 * waits for the answer. Many tests ask twice, changing one script field or route in between, so
 * that the second answer shows the effect of that field alone. The join tests add a counter behind
 * the match queue hook and a listener on the challenge map, to see side effects that the status
 * does not tell.
 */
#include "client_data/challenge/requests/challenge_requests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/challenge/requests/challenge_requests_fixture.h"
#include "client_data/social/groups/social_league_manager.h"
#include "testing/social/social_makers.h"
#include "testing/social/social_texts.h"

namespace client_data::challenge::requests::test {
namespace {

// ---- the user's list ----

TEST_F(ChallengeRequestTest, AUserWithoutTrackers) {
    ServeDocuments();
    OwnNothing();
    const auto [listed, records] = AnswerOf<R::InfoArray>("RequestGetChallenges", [](auto c) { R::RequestGetChallenges(c); });
    // An empty list is a success with an empty, non-null array, whereas the search for one
    // rewarded challenge below answers 704 when nothing qualifies.
    EXPECT_EQ(Code(listed), 200);
    ASSERT_NE(records, nullptr);
    EXPECT_TRUE(records->empty());
    const auto [setUp] = AnswerOf<>("RequestSetupChallengesForViewing", [](auto c) { R::RequestSetupChallengesForViewing(c); });
    EXPECT_EQ(Code(setUp), 200);
    const auto [last, record] = AnswerOf<Info>("RequestGetLastFinishedRewardedChallenge",
                                               [](auto c) { R::RequestGetLastFinishedRewardedChallenge(c); });
    EXPECT_EQ(Code(last), 704);
}

// The ends are 3, 2, 2 and 1 hours from now, which gives late, tie-a, tie-b, early. The two equal
// ends keep the order in which the service lists them, so the sort has to be stable.
TEST_F(ChallengeRequestTest, ChallengesAreSortedByEndLatestFirstAndOneFailedRecordFailsThem) {
    ServeDocuments();
    Owned("early", Type::BLITZ, State::JOINABLE, now + TimeSpan::FromHours(1));
    Owned("tie-a", Type::BLITZ, State::JOINABLE, now + TimeSpan::FromHours(2));
    Owned("late", Type::CUP, State::JOINABLE, now + TimeSpan::FromHours(3));
    auto tieB = Owned("tie-b", Type::BLITZ, State::JOINABLE, now + TimeSpan::FromHours(2));
    const auto [status, records] = AnswerOf<R::InfoArray>("RequestGetChallenges", [](auto c) { R::RequestGetChallenges(c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_THAT(TrackerIds(records), ::testing::ElementsAre(Id("late"), Id("tie-a"), Id("tie-b"), Id("early")));

    // The map's entry shares this script, so the next request sees the failure without a new
    // route. The three records that would succeed are dropped with the failed one.
    tieB->infoStatus = RequestStatus(RequestStatusCode::HttpForbidden);
    const auto [failed, none] = AnswerOf<R::InfoArray>("RequestGetChallenges", [](auto c) { R::RequestGetChallenges(c); });
    EXPECT_EQ(Code(failed), 403);
    EXPECT_TRUE(Listed(none).empty());
}

// "first" and "tie" end at the same moment with the same reward, and the expected answer is "tie":
// on equal ends the tracker listed later wins. "without" ends latest of all but has an amount of
// 0, so it does not count, and "running" is not finished.
TEST_F(ChallengeRequestTest, TheLastRewardedChallenge) {
    ServeDocuments();
    const DateTime at = now - TimeSpan::FromHours(1);
    EndedCup("first", at, 100);
    EndedCup("without", now, 0);  // later, but without a reward
    Owned("running", Type::BLITZ, State::JOINABLE);
    auto tie = EndedCup("tie", at, 100);
    const auto [status, record] = AnswerOf<Info>("RequestGetLastFinishedRewardedChallenge",
                                                 [](auto c) { R::RequestGetLastFinishedRewardedChallenge(c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(record.TrackerId(), Id("tie"));

    // A failing check of a later tracker ends the search, although one qualified.
    tie->endStatus = RequestStatus(RequestStatusCode::HttpServiceUnavailable);
    const auto [failed, none] = AnswerOf<Info>("RequestGetLastFinishedRewardedChallenge",
                                               [](auto c) { R::RequestGetLastFinishedRewardedChallenge(c); });
    EXPECT_EQ(Code(failed), 503);
    // A failure hands back an empty record, not the candidate found before it.
    EXPECT_EQ(none.TrackerId(), std::nullopt);
}

TEST_F(ChallengeRequestTest, TheSignedInRequestsAnswer401WithoutATask) {
    ServeDocuments();
    OwnNothing();
    // Cleared after the routes are set, so the requests would find everything they need except a
    // signed-in user.
    callbacks::MyIdentifier::Clear();
    const auto [last, none] = AnswerOf<Info>("RequestGetLastFinishedRewardedChallenge",
                                             [](auto c) { R::RequestGetLastFinishedRewardedChallenge(c); });
    EXPECT_EQ(Code(last), 401);
    const auto [placed, placement, type, amount] =
        AnswerOf<std::int32_t, rewards::ChallengeRewardType, std::int32_t>(
            "RequestGetMyChallengeBracketPlacementAndReward",
            [](auto c) { R::RequestGetMyChallengeBracketPlacementAndReward("any", c); });
    // The sign-in check comes before the tracker lookup: "any" belongs to no tracker of the user,
    // yet the answer is 401 and not 704.
    EXPECT_EQ(Code(placed), 401);
    // The user's list was not fetched, so neither request got as far as its body.
    EXPECT_EQ(Calls(BY_USER_PATH + Me()), 0u);
}

TEST_F(ChallengeRequestTest, TheAsyncFormIsDiscrete) {
    ServeDocuments();
    auto held = test_kit::player_data::Answer(std::vector<TrackerPtr>{});
    // Holding the reply keeps the request open, which lets the test look at the event sent at the
    // start before any answer exists.
    held.hold = true;
    service.Route(BY_USER_PATH + Me(), held);
    test_kit::client_data::FrameEventRecorder events;
    CallbackRecorder<RequestStatus, Info> recorder;
    R::RequestGetLastFinishedRewardedChallengeAsync(recorder.Callback());
    // The events are delivered only once the call has reached the service; by then the request is
    // under way and has to have announced itself.
    ASSERT_TRUE(loop->WaitUntil([&] { return service.InFlight() == 1; }));
    EXPECT_THAT(events.Deliver(), ::testing::ElementsAre("triggered RequestGetLastFinishedRewardedChallengeAsync true"));
    const auto answer = test_kit::client_data::FinishHeld(*loop, events, service, recorder, true);
    ASSERT_TRUE(answer);
    EXPECT_EQ(Code(std::get<0>(*answer)), 704);
    // The status names the async form as its caller, not the plain request of the same purpose.
    EXPECT_EQ(test_kit::client_data::CallerOf(std::get<0>(*answer)), "RequestGetLastFinishedRewardedChallengeAsync");
}

TEST_F(ChallengeRequestTest, LeaderboardsKeepTheRecordWhenTheBoardFails) {
    ServeDocuments();
    // The tracker has a record but no board, so the two halves of the answer part ways: the status
    // is that of the board, 800, and the record is still filled in.
    Owned("blitz", Type::BLITZ, State::JOINABLE, now);
    // No board: the rows fail, the record stays.
    const auto [status, record, rows] = AnswerOf<Info, R::Rows>(
        "RequestGetChallengeLeaderboards", [this](auto c) { R::RequestGetChallengeLeaderboards(Id("blitz"), c); });
    EXPECT_EQ(Code(status), 800);
    EXPECT_EQ(record.TrackerId(), Id("blitz"));
    EXPECT_TRUE(Listed(rows).empty());

    const auto [unknown, empty, noRows] = AnswerOf<Info, R::Rows>(
        "RequestGetChallengeLeaderboards", [](auto c) { R::RequestGetChallengeLeaderboards("unknown", c); });
    // An id the user has no tracker for ends the request earlier, with 704 in place of the board's
    // 800.
    EXPECT_EQ(Code(unknown), 704);
}

TEST_F(ChallengeRequestTest, SettingUpForViewingVisitsEveryTrackerAndAnswersTheFirstFailure) {
    ServeDocuments();
    auto first = Owned("first", Type::BLITZ, State::JOINABLE);
    auto second = Owned("second", Type::BLITZ, State::JOINABLE);
    auto third = Owned("third", Type::BLITZ, State::JOINABLE);
    // Two different failures tell "first" from "last": 403 comes from the first tracker in list
    // order and 503 from the second. The third tracker succeeds and is there to show that the
    // visits go on after a failure.
    first->setupStatus = RequestStatus(RequestStatusCode::HttpForbidden);
    second->setupStatus = RequestStatus(RequestStatusCode::HttpServiceUnavailable);
    const auto [status] = AnswerOf<>("RequestSetupChallengesForViewing", [](auto c) { R::RequestSetupChallengesForViewing(c); });
    EXPECT_EQ(Code(status), 403);
    EXPECT_EQ(first->setups.load(), 1);
    EXPECT_EQ(second->setups.load(), 1);
    EXPECT_EQ(third->setups.load(), 1);
}

TEST_F(ChallengeRequestTest, TheAbsentUserListFailsAndConfigurationFailuresSkipTheBody) {
    ServeDocuments();
    // With no list object at all the request fails with 800, unlike a list that exists and is
    // empty, which succeeds.
    ChallengeManager::SetMyChallenges(nullptr);
    const auto [status, none] = AnswerOf<R::InfoArray>("RequestGetChallenges", [](auto c) { R::RequestGetChallenges(c); });
    EXPECT_EQ(Code(status), 800);

    ChallengeManager::SetMyChallenges(mine);
    OwnNothing();
    ::Config::ChallengeConfig::Clear();
    // The cached document was cleared just before, so the request has to ask for it again and
    // meets the 503.
    config.Reply<::Config::ChallengeConfig>(test_kit::routing::StatusEnvelope(503));
    const auto [refused] = AnswerOf<>("RequestSetupChallengesForViewing", [](auto c) { R::RequestSetupChallengesForViewing(c); });
    EXPECT_EQ(Code(refused), 503);
    // OwnNothing gave this path a good answer, so a body that ran would have left a call here. The
    // count covers the first half of the test as well: an absent list asks the service nothing.
    EXPECT_EQ(Calls(BY_USER_PATH + Me()), 0u);
}

// ---- one challenge, titles and the social-league display ----

TEST_F(ChallengeRequestTest, TitlesPreferTheBlitzAndAnUnknownIdIsNotFound) {
    ServeDocuments();
    const auto [status, title] = AnswerOf<records::ChallengeTitleDataContainer>(
        "RequestGetChallengeTitle", [](auto c) { R::RequestGetChallengeTitle("cup", c); });
    // "cup" is no blitz, so the title is found among the cups after the blitz lookup fails.
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(title.GUID(), "cup");
    const auto [unknown, none] = AnswerOf<records::ChallengeTitleDataContainer>(
        "RequestGetChallengeTitle", [](auto c) { R::RequestGetChallengeTitle("nothing", c); });
    EXPECT_EQ(Code(unknown), 704);
    // The message names a cup because that is the last kind tried for an unknown id.
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("Couldn't find cup with id nothing, returning null"));
}

TEST_F(ChallengeRequestTest, AnIdOfBothKindsIsTitledAsTheBlitzWithoutEntryValues) {
    ServeDocuments();
    // Replaces the document from ServeDocuments with one where a single id is both a blitz and a
    // cup. Each has its own title key, and the translations below give each key its own text, so
    // the title shows which kind was chosen.
    auto document = std::make_shared<::Config::ChallengeConfigResponse>();
    auto blitz = test_kit::config::challenge::MakeValid<::Config::BlitzChallenge>();
    blitz->Identifier = "both";
    blitz->Display->Title->Key = "title.blitz";
    document->BlitzChallenges->push_back(blitz);
    auto cup = test_kit::config::challenge::MakeValid<::Config::CupChallenge>();
    cup->Identifier = "both";
    cup->Display->Title->Key = "title.cup";
    document->CupChallenges->push_back(cup);
    ::Config::ChallengeConfig::Clear();
    config.Answer<::Config::ChallengeConfig>(document);
    service.Route(network::routing::CallPath<network::routing::ConfigRouting>("GetTranslation"),
                  test_kit::routing::Envelope(
                      R"([{"content":{"link":{"key":"title.blitz"},"text":[{"language":2,)"
                      R"("text":"Blitz [{your_team_name}|{your_team_placement}|{hot_team_name}|{hot_team_wins}]"}]}},)"
                      R"({"content":{"link":{"key":"title.cup"},"text":[{"language":2,"text":"Cup"}]}}])"));
    // The language is a static setting. Resetting it in a destructor restores it however the test
    // body ends, so a later test does not start in English.
    struct English {
        English() { translation::TranslationSettings::SetCurrentLanguage(::Enum::Shared::TranslationLanguage::ENGLISH); }
        ~English() { translation::TranslationSettings::SetCurrentLanguage(::Enum::Shared::TranslationLanguage::NONE); }
    } english;

    const auto [status, title] = AnswerOf<records::ChallengeTitleDataContainer>(
        "RequestGetChallengeTitle", [](auto c) { R::RequestGetChallengeTitle("both", c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(title.GUID(), "both");
    // Each name placeholder becomes empty text and each number becomes 0, so
    // "[{name}|{placement}|{name}|{wins}]" turns into "[|0||0]".
    EXPECT_EQ(title.Title(), "Blitz [|0||0]") << "no own or hot team without entries";
}

TEST_F(ChallengeRequestTest, TheSocialDisplayFailsWithoutTheSocialLeagueBlitz) {
    // Passing false makes the league point at "gone", the id the log line below has to name.
    ServeDocuments(false);
    const auto [status, display] = AnswerOf<records::ChallengeDisplayDataContainer>(
        "RequestGetSocialChallengeDisplay", [](auto c) { R::RequestGetSocialChallengeDisplay(c); });
    EXPECT_EQ(Code(status), 800);
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("Couldn't find blitz with id gone, returning null"));
}

// ---- brackets and the pass-on requests ----

TEST_F(ChallengeRequestTest, TheBracketPlacementAndReward) {
    ServeDocuments();
    auto cup = Owned("cup", Type::CUP, State::CUP_IN_PROGRESS);
    // The bracket holds one quarter-final with the user in it, and the expected placement is 4.
    // Its reward is 70 while the other places are worth 50, so the amount confirms the place.
    cup->bracket = BracketWith(70);
    const auto [status, placement, type, amount] = AnswerOf<std::int32_t, rewards::ChallengeRewardType, std::int32_t>(
        "RequestGetMyChallengeBracketPlacementAndReward",
        [this](auto c) { R::RequestGetMyChallengeBracketPlacementAndReward(Id("cup"), c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(placement, 4);
    EXPECT_EQ(type, rewards::ChallengeRewardType::COINS);
    EXPECT_EQ(amount, 70);

    // Only the bracket's status changes; the bracket itself is still in the script. The placement
    // of 0 shows that a failed status keeps the stored result from being used.
    cup->bracketStatus = RequestStatus(RequestStatusCode::HttpForbidden);
    const auto [failed, p, t, a] = AnswerOf<std::int32_t, rewards::ChallengeRewardType, std::int32_t>(
        "RequestGetMyChallengeBracketPlacementAndReward",
        [this](auto c) { R::RequestGetMyChallengeBracketPlacementAndReward(Id("cup"), c); });
    EXPECT_EQ(Code(failed), 403);
    EXPECT_EQ(p, 0);
}

TEST_F(ChallengeRequestTest, PassOnRequestsAnswerTheTrackersStatusAndResult) {
    ServeDocuments();
    auto cup = Owned("cup", Type::CUP, State::CUP_IN_PROGRESS);
    cup->bracket = BracketWith(70);
    const auto [status, bracket] = AnswerOf<records::ChallengeBracketDataContainer>(
        "RequestGetChallengeBracket", [this](auto c) { R::RequestGetChallengeBracket(Id("cup"), c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(bracket.QuarterFinalBracket().front().FirstTeamGUID(), Me());

    // A cup has no board: the operations' own FAIL comes through.
    const auto [entry, none] = AnswerOf<leaderboards::LeaderboardEntryDataContainer>(
        "RequestGetMyChallengeLeaderboardEntry", [this](auto c) { R::RequestGetMyChallengeLeaderboardEntry(Id("cup"), c); });
    EXPECT_EQ(Code(entry), 800);
    const auto [rows, noRows] = AnswerOf<R::GroupRows>(
        "RequestGetSocialChallengeGroupLeaderboard",
        [this](auto c) { R::RequestGetSocialChallengeGroupLeaderboard(Id("cup"), c); });
    // The two group requests answer a cup with 400, while the plain entry request above gets as
    // far as the board and answers 800.
    EXPECT_EQ(Code(rows), 400);
    EXPECT_EQ(noRows, nullptr);
    const auto [info, noInfo] = AnswerOf<social_league::SocialChallengeInfoDataContainer>(
        "RequestGetSocialChallengeInfo", [this](auto c) { R::RequestGetSocialChallengeInfo(Id("cup"), c); });
    EXPECT_EQ(Code(info), 400);
    const auto [unknown, empty] = AnswerOf<records::ChallengeBracketDataContainer>(
        "RequestGetChallengeBracket", [](auto c) { R::RequestGetChallengeBracket("unknown", c); });
    // An id without a tracker of the user gives 704, so the three codes in this test tell three
    // different causes apart.
    EXPECT_EQ(Code(unknown), 704);
}

TEST_F(ChallengeRequestTest, TheGroupRequestsPassOnTheGroupBoardsRowsAndPlacement) {
    namespace social_kit = test_kit::social;
    ServeDocuments();
    // The map's entry of the user's social tracker, given its blitz board before the list is read.
    const auto entry = std::static_pointer_cast<ScriptedTracker>(ChallengeManager::Challenges()->GetOrCreate(Id("social")));
    entry->SetLeaderboardData(Board("blitz", "board"));
    Owned("social", Type::BLITZ, State::JOINABLE);
    // The tracker plays "blitz", which the served league names as its social challenge, so the
    // group board is read. Its one row is for the group "g1", and the 5 given here comes back as
    // the second value of the info below.
    service.Route(leaderboards::GET_LEADERBOARD_PATH,
                  test_kit::player_data::Answer(std::vector{test_kit::records::TopListOf(
                      Id("board") + "-social", 0, ::Enum::Services::Leaderboard::LeaderboardType::CHALLENGE,
                      {test_kit::records::Row(Id("g1"), "", 3)}, 5)}));
    // A separate entry lookup would answer 704, so the placement of 1 expected below has to come
    // from the row in the top list.
    service.Route(leaderboards::GET_LEADERBOARD_ENTRY_PATH, test_kit::routing::StatusEnvelope(704));
    service.Route(test_kit::player_data::IdsPath(social_kit::GET_SOCIAL_GROUP_PATH, {Id("g1")}),
                  test_kit::player_data::Answer(std::vector{social_kit::Group(Id("g1"), {social_kit::Member("m")})}));
    // This membership links the user to "g1"; without it there would be no own group to place.
    service.Route(social_kit::GET_SOCIAL_GROUP_USER_PATH + Me(),
                  test_kit::player_data::Answer(std::vector{social_kit::Membership(Me(), Id("g1"))}));

    const auto [status, rows] = AnswerOf<R::GroupRows>(
        "RequestGetSocialChallengeGroupLeaderboard",
        [this](auto c) { R::RequestGetSocialChallengeGroupLeaderboard(Id("social"), c); });
    EXPECT_EQ(Code(status), 200);
    ASSERT_EQ(Listed(rows).size(), 1u);
    // In a group board the row's user field carries the id of the group. The member count of 1
    // comes from the group document, which lists only "m".
    EXPECT_EQ(Listed(rows)[0].ChallengeEntry().UserGUID(), Id("g1"));
    EXPECT_EQ(Listed(rows)[0].CurrentMembers(), 1);
    const auto [placed, info] = AnswerOf<social_league::SocialChallengeInfoDataContainer>(
        "RequestGetSocialChallengeInfo", [this](auto c) { R::RequestGetSocialChallengeInfo(Id("social"), c); });
    EXPECT_EQ(Code(placed), 200);
    EXPECT_EQ(info, social_league::SocialChallengeInfoDataContainer(1, 5));

    // The fixture's TearDown empties the challenge map but not the group and user maps this test
    // filled, so they are emptied here before the next test can read them.
    CacheManager::ClearAllCaches();
    test_kit::player_data::EmptyMap(social::groups::SocialLeagueManager::Groups());
    test_kit::player_data::EmptyMap(social::groups::SocialLeagueManager::Users());
}

// ---- joining and leaving ----

class JoinTest : public ChallengeRequestTest {
protected:
    // The base set-up has to come first, as it clears the documents and creates the loop. "held"
    // gives the user a blitz tracker, which the blitz joins in these tests need to get past the
    // lookup.
    void SetUp() override {
        ChallengeRequestTest::SetUp();
        ServeDocuments();
        Owned("held", Type::BLITZ, State::JOINABLE);
        ChallengeMatchQueueHook::Set([this] { ++told; });
        ChallengeManager::Challenges()->AddListener(listener, false);
    }
    void TearDown() override {
        // The listener goes before the base class empties the map, so it is not told of the
        // clean-up. The hook needs no step of its own here, since the base class takes it away.
        ChallengeManager::Challenges()->RemoveListener(listener);
        ChallengeRequestTest::TearDown();
    }
    // Without a tracker the answer is still a success, only with nothing to store. A held reply
    // stays open until the test calls service.Release().
    void AnswerJoin(bool withTracker, bool hold = false) {
        auto answer = std::make_shared<::Message::Services::ChallengeMatchMaker::ChallengeQueueResponse>();
        if (withTracker) answer->Tracker = Tracker(Id("joined"), "blitz", Type::BLITZ, State::JOINABLE);
        auto reply = test_kit::player_data::Answer(std::vector{answer});
        reply.hold = hold;
        service.Route(JOIN_PATH, reply);
    }
    RequestStatus Join(std::optional<std::string> id, Type type) {
        return std::get<0>(AnswerOf<>("RequestJoinChallenge", [id, type](auto c) { R::RequestJoinChallenge(id, type, c); }));
    }
    // Looks the entry up without creating one, unlike GetOrCreate, so asking does not change what
    // a later check sees.
    bool Mapped(const std::string& name) const {
        std::shared_ptr<ChallengeDataBase> entry;
        return ChallengeManager::Challenges()->TryGet(Id(name), entry);
    }

    // Whether the map's listeners were told of tracker `name`.
    bool Heard(const std::string& name) const {
        for (const auto& report : listener->Reports()) {
            for (const auto& [entry, response] : report.addedData) {
                // Only added entries count, and a report may hold a null entry, which is skipped.
                if (entry && entry->Key() == Id(name)) return true;
            }
        }
        return false;
    }

    int told = 0;
    const std::shared_ptr<test_kit::cache::RecordingMapListener<ChallengeManager::ChallengeMap::Listener>> listener =
        test_kit::cache::RecordingMapListener<ChallengeManager::ChallengeMap::Listener>::Make();
};

TEST_F(JoinTest, AnAbsentOrEmptyIdIsRefusedBeforeAnythingIsSent) {
    // Both forms of a missing id use the blitz type on purpose: a valid blitz join would have
    // moved the counter, so the 0 below shows that the check comes before the hook.
    for (const std::optional<std::string>& id : {std::optional<std::string>(), std::optional<std::string>("")}) {
        EXPECT_EQ(Code(Join(id, Type::BLITZ)), 400);
        EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("RequestJoinChallenge received invalid argument challengeID:"));
    }
    EXPECT_EQ(told, 0);
    EXPECT_EQ(Calls(JOIN_PATH), 0u);
}

TEST_F(JoinTest, TheLiveMatchHearsOfBlitzJoinsOnly) {
    // The route would answer 200, so a 704 can only come from the lookup done before anything is
    // posted.
    AnswerJoin(false);
    // The document knows "cup", but the user holds just a blitz tracker here. The next test adds a
    // cup tracker, and the same join then succeeds.
    EXPECT_EQ(Code(Join("cup", Type::CUP)), 704);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(Code(Join("unknown", Type::BLITZ)), 704);
    // The hook is told although the join is refused, so it hears of an attempt at a blitz, not of
    // a success.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Calls(JOIN_PATH), 0u);
}

TEST_F(JoinTest, TheJoinIsPostedAndItsTrackerEntersTheMap) {
    // This tracker of the cup lets the join pass the lookup.
    Owned("held-cup", Type::CUP, State::JOINABLE);
    AnswerJoin(true);
    // A cup join, whose type is no default and so travels.
    EXPECT_EQ(Code(Join("cup", Type::CUP)), 200);
    EXPECT_EQ(told, 0);
    const auto sent = RequestsTo(JOIN_PATH);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    for (const std::string& part : {std::string("\"userid\":\"") + Me() + "\"", std::string("\"challenge\":"),
                                    std::string("\"identifier\":\"cup\""), std::string("\"type\":")}) {
        EXPECT_NE(sent[0].body.find(part), std::string::npos) << part << " in " << sent[0].body;
    }
    EXPECT_TRUE(Mapped("joined"));
    // The map and its listeners are checked apart, since an entry could be stored without being
    // announced.
    EXPECT_TRUE(Heard("joined"));
}

TEST_F(JoinTest, AnAnswerWithoutTrackerOrAFailureLeavesTheMap) {
    AnswerJoin(false);
    // The join itself succeeds; with no tracker in the answer there is nothing to put in the map.
    EXPECT_EQ(Code(Join("blitz", Type::BLITZ)), 200);
    EXPECT_FALSE(Mapped("joined"));
    service.Route(JOIN_PATH, test_kit::routing::StatusEnvelope(403));
    EXPECT_EQ(Code(Join("blitz", Type::BLITZ)), 403);
    EXPECT_FALSE(Mapped("joined"));
    EXPECT_FALSE(Heard("joined"));
}

TEST_F(JoinTest, AnAnswerAfterALogoutLeavesTheMap) {
    AnswerJoin(true, true);
    CallbackRecorder<RequestStatus> recorder;
    R::RequestJoinChallenge("blitz", Type::BLITZ, recorder.Callback());
    // A join may make other calls first, so one open call is not enough: the count on the join
    // path makes sure that the held call is the join itself.
    ASSERT_TRUE(loop->WaitUntil([&] { return service.InFlight() == 1 && Calls(JOIN_PATH) == 1; }));
    // Stands for the logout, and has to happen between the post and the release. The caller still
    // gets the 200, but the tracker that comes with it belongs to the earlier session and is
    // dropped.
    CacheManager::ClearAllCaches();
    service.Release();
    ASSERT_TRUE(loop->WaitUntil([&] { return recorder.Count() == 1; }));
    EXPECT_EQ(Code(std::get<0>(recorder.Calls()[0].arguments)), 200);
    EXPECT_FALSE(Mapped("joined"));
}

TEST_F(JoinTest, LeavingAsksNoConfiguration) {
    ::Config::ChallengeConfig::Clear();
    config.Reply<::Config::ChallengeConfig>(test_kit::routing::StatusEnvelope(503));
    // Counted beforehand because earlier steps may have asked for the document; the test compares
    // with this number rather than with zero.
    const std::size_t asked = config.RequestsFor<::Config::ChallengeConfig>().size();
    service.Route(LEAVE_PATH + Me(), test_kit::routing::StatusEnvelope(403));
    const auto [status] = AnswerOf<>("RequestLeaveChallengeBracket", [](auto c) { R::RequestLeaveChallengeBracket(c); });
    // 403 is the leave call's own code. Had the request waited for the configuration, the answer
    // would have been 503.
    EXPECT_EQ(Code(status), 403);
    EXPECT_EQ(Calls(LEAVE_PATH + Me()), 1u);
    EXPECT_EQ(config.RequestsFor<::Config::ChallengeConfig>().size(), asked);
}

}  // namespace
}  // namespace client_data::challenge::requests::test
