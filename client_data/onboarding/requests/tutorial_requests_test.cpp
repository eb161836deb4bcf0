// The tutorial requests on records stored in the signed-in user's caches,
// through the real routing against the loopback services: the loop reads,
// the finishing writes, the reset and the two match-card questions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/club/club_data.h"
#include "client_data/club/club_manager.h"
#include "client_data/onboarding/requests/tutorial_requests.h"
#include "client_data/onboarding/tutorial/tutorial_loop_lists.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/config/platform/account.h"
#include "network/config/platform/account_document.h"
#include "network/messages/game_account/tutorial.h"
#include "testing/client_data/request_answers.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/session/request_test.h"

namespace client_data::onboarding::test {
namespace {

using T = TutorialLoopType;
using S = TutorialLoopState;
using Record = TutorialLoopDataContainer;
using test_kit::client_data::Code;
using test_kit::client_data::Listed;
using test_kit::client_data::TaggedAnswerOf;
using test_kit::http::Reply;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace GA = ::Message::Services::GameAccount;
using RequestStatus = network::core::status::RequestStatus;

// One id keys the account, team and club entries, so what a helper stores is what the signed-in
// user's requests read.
const std::string MY_USER_ID = "me";
const std::string SET_LOOPS_PATH = test_kit::session::kSetTutorialLoop;

// Starts each test with a signed-in user whose team is in the qualification league and whose
// match-card loop lacks the override flag. Tests change one of these conditions through the
// helpers and then send requests through the wrappers below, which return the status and result as
// a tuple.
class TutorialRequestsTest : public test_kit::session::RequestTest {
protected:
    void SetUp() override {
        // "onboarding" is the qualification league the match-card loop needs.
        auto league = std::make_shared<::Config::LeagueConfigResponse>();
        league->Seasons->StartTime = test_kit::session::kStart;
        league->Seasons->RoundLengthMinutes = 60;
        league->Seasons->SeasonLengthRounds = 23;
        // Must equal the league given to ServeTeamIn below; with another name an active match-card
        // loop would read as inactive.
        league->OnboardingLeague = "onboarding";
        services.Config().Answer<::Config::LeagueConfig>(league);
        // The flag starts off. A test that expects a true answer for a merely ACTIVE loop has to
        // switch it on first.
        ConfigureMatchCardLoop(false);
        SignIn(MY_USER_ID);
        ServeTeamIn("onboarding");
    }

    // The tutorial section configures the match-card loop with this flag.
    void ConfigureMatchCardLoop(bool canOverride) {
        using Loops = std::vector<std::shared_ptr<::Config::TutorialLoopValues>>;
        auto loop = std::make_shared<::Config::TutorialLoopValues>();
        loop->Type = T::SELECT_MATCH_CARD;
        loop->CanOverrideCurrentLoop = canOverride;
        auto tutorial = std::make_shared<::Config::TutorialValues>();
        tutorial->AlwaysInactiveLoops = std::make_shared<Loops>();
        tutorial->AlwaysActiveLoops = std::make_shared<Loops>();
        // The match-card loop is the one configured loop, so the other types carry no override
        // flag. The remaining lists are made but left empty, not null.
        tutorial->DynamicLoops = std::make_shared<Loops>(1, loop);
        tutorial->GroupLoops = std::make_shared<std::vector<std::shared_ptr<::Config::TutorialLoopGroupValues>>>();
        auto account = std::make_shared<::Config::AccountConfigResponse>();
        account->Onboarding = std::make_shared<::Config::OnboardingValues>();
        account->Onboarding->Tutorial = tutorial;
        ::Config::AccountConfig::Clear();
        // Set after the clear, so that a second call within one test, as in the table of states,
        // brings in the new flag.
        services.Config().Answer<::Config::AccountConfig>(account);
    }
    // Answers the team request for this user with a team whose current league is `league`. Calling
    // it again puts the user in another league.
    void ServeTeamIn(const std::string& league) {
        auto team = test_kit::player_data::Team(MY_USER_ID, "Team");
        team->League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
        team->League->CurrentId = league;
        services.Cluster().Route(test_kit::player_data::GetTeamPath({MY_USER_ID}), test_kit::player_data::Answer(std::vector{team}));
    }
    // The user's account, stored straight into its entry, holds these loops.
    static void StoreLoops(const LoopPairs& pairs) {
        // Takes the usual sign-in account and replaces just its loops, so the rest of the record
        // stays as the session expects it.
        auto account = test_kit::session::GameAccountAnswer(MY_USER_ID);
        account->Onboarding->Tutorial->Loops = LoopsOf<GA::TutorialLoop>(pairs);
        // A failed ASSERT leaves this helper but not the test that called it; the test then runs
        // on with the failure recorded.
        ASSERT_TRUE(user::UserManager::MyUser()->TrySetCache(account));
    }
    // The next read of the account fails with `code`.
    void FailAccount(int code) {
        // The stored account has to go first, or the read would be served from the cache and the
        // error code would not be met.
        user::UserManager::MyUser()->ClearCache();
        services.AnswerAccount(MY_USER_ID, Reply{.status = code});
    }

    // The text is the name the request answers under, so it must match the constant the request
    // uses.
    std::tuple<RequestStatus, bool> Immediate() {
        return TaggedAnswerOf<bool>(loop, "RequestGetFirstOnboardingLeagueMatchIsImmediate", [](TutorialRequests::BoolCallback callback) {
            TutorialRequests::RequestGetFirstOnboardingLeagueMatchIsImmediate(callback);
        });
    }
    std::tuple<RequestStatus, bool> FirstQualification() {
        return TaggedAnswerOf<bool>(loop, "RequestGetIsFirstQualificationMatch", [](TutorialRequests::BoolCallback callback) {
            TutorialRequests::RequestGetIsFirstQualificationMatch(callback);
        });
    }
    std::tuple<RequestStatus, TutorialRequests::Loops> AllLoops() {
        // The lambda also picks the overload: RequestGetTutorialLoops has two, and its bare name
        // could not be passed on.
        return TaggedAnswerOf<TutorialRequests::Loops>(loop, "RequestGetTutorialLoops",
                                        [](TutorialRequests::LoopsCallback callback) { TutorialRequests::RequestGetTutorialLoops(callback); });
    }
    std::tuple<RequestStatus, TutorialRequests::Loops> SomeLoops(std::vector<T> types) {
        // The same name as for all loops, since both overloads answer under it.
        return TaggedAnswerOf<TutorialRequests::Loops>(loop, "RequestGetTutorialLoops", [types](TutorialRequests::LoopsCallback callback) {
            TutorialRequests::RequestGetTutorialLoops(types, callback);
        });
    }
    std::tuple<RequestStatus, Record> OneLoop(T type) {
        return TaggedAnswerOf<Record>(loop, "RequestGetTutorialLoop",
                                      [type](TutorialRequests::LoopCallback callback) { TutorialRequests::RequestGetTutorialLoop(type, callback); });
    }
    std::tuple<RequestStatus> Finish(std::vector<T> types) {
        // The types are captured by value and copied again into the request, so the caller's list
        // is not shared with the task.
        return TaggedAnswerOf<>(loop, "RequestFinishTutorialLoops", [types](TutorialRequests::StatusCallback callback) {
            TutorialRequests::RequestFinishTutorialLoops(types, callback);
        });
    }
    // The request-tracking lines of one request's run until it answers.
    template <class... Args>
    std::vector<std::string> TrackedLines(const std::function<void(std::function<void(Args...)>)>& request) {
        // Filled while the request runs. The answer itself is dropped, so a test that also wants
        // the status has to send the request a second time.
        std::vector<std::string> lines;
        (void)test_kit::client_data::AnswerWithEvents<Args...>(loop, request, lines);
        return lines;
    }
};

// ---------------------------------------------------------------------------
// The two questions about the match-card loop.

TEST_F(TutorialRequestsTest, TheTwoMatchCardQuestionsFollowTheirOwnRules) {
    // All four states with the flag off and on. The two questions differ in one row: FORCED_ACTIVE
    // without the flag is not immediate but is a first qualification match. INACTIVE and FINISHED
    // give false whatever the flag says.
    const struct {
        S state;
        bool canOverride;
        bool immediate;
        bool firstQualification;
    } rows[] = {
        {S::INACTIVE, false, false, false},      {S::INACTIVE, true, false, false},
        {S::ACTIVE, false, false, false},        {S::ACTIVE, true, true, true},
        {S::FORCED_ACTIVE, false, false, true},  {S::FORCED_ACTIVE, true, true, true},
        {S::FINISHED, false, false, false},      {S::FINISHED, true, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(row.state) << ", flag " << row.canOverride);
        // Both the flag and the stored state are set anew in each row, so no row depends on the
        // one before it.
        ConfigureMatchCardLoop(row.canOverride);
        StoreLoops({{T::SELECT_MATCH_CARD, row.state}});
        const auto [immediateStatus, immediate] = Immediate();
        // A "no" is still a successful answer; false with another code would mean that the read
        // had failed.
        EXPECT_EQ(Code(immediateStatus), 200);
        EXPECT_EQ(immediate, row.immediate);
        const auto [qualificationStatus, firstQualification] = FirstQualification();
        EXPECT_EQ(Code(qualificationStatus), 200);
        EXPECT_EQ(firstQualification, row.firstQualification);
    }
}

// With the flag on and the loop FORCED_ACTIVE, both questions would answer true in the league
// "onboarding". The league is the one thing changed here, so the two false answers come from
// resolving the stored state against its requirement.
TEST_F(TutorialRequestsTest, AnActiveMatchCardLoopOutsideTheQualificationLeagueReadsInactive) {
    ConfigureMatchCardLoop(true);
    ServeTeamIn("bronze");
    StoreLoops({{T::SELECT_MATCH_CARD, S::FORCED_ACTIVE}});
    EXPECT_FALSE(std::get<1>(Immediate()));
    EXPECT_FALSE(std::get<1>(FirstQualification()));
}

TEST_F(TutorialRequestsTest, AFailedLoopReadAnswersItsCodeAndFalse) {
    // With the flag on, it is the failed read and not the configuration that makes the answers
    // false.
    ConfigureMatchCardLoop(true);
    FailAccount(503);
    const auto [immediateStatus, immediate] = Immediate();
    EXPECT_EQ(Code(immediateStatus), 503);
    EXPECT_FALSE(immediate);
    // A different code from the first, so a status left over from the earlier request would be
    // noticed.
    FailAccount(502);
    const auto [qualificationStatus, firstQualification] = FirstQualification();
    EXPECT_EQ(Code(qualificationStatus), 502);
    EXPECT_FALSE(firstQualification);
}

// ---------------------------------------------------------------------------
// The reads.

TEST_F(TutorialRequestsTest, TheReadsPassTheLoopRecordsOn) {
    ConfigureMatchCardLoop(true);
    // Stored with the finished loop first. The read of all loops must keep this order, which puts
    // these two at positions 0 and 1.
    StoreLoops({{T::EXPLAIN_INVENTORY, S::FINISHED}, {T::SELECT_MATCH_CARD, S::ACTIVE}});

    const auto [allStatus, all] = AllLoops();
    EXPECT_EQ(Code(allStatus), 200);
    const std::vector<Record> records = Listed(all);
    // One record per known type, stored or not. This is an ASSERT because the lines below index
    // into the list.
    ASSERT_EQ(records.size(), ::Enum::Services::GameAccount::TutorialLoopTypeExtensions::Values.size());
    EXPECT_EQ(records[0], Record(T::EXPLAIN_INVENTORY, S::FINISHED, false));
    // The one record with the flag set, since the configuration names no other loop.
    EXPECT_EQ(records[1], Record(T::SELECT_MATCH_CARD, S::ACTIVE, true));
    // CLAIM_PACK has no stored record, so it follows the stored ones and reads as INACTIVE.
    EXPECT_EQ(records[2], Record(T::CLAIM_PACK, S::INACTIVE, false));

    // Asked in an order that differs from the stored one and with an unstored type in the middle,
    // which shows that the result follows the question and leaves no gap.
    const auto [someStatus, some] = SomeLoops({T::SELECT_MATCH_CARD, T::CLAIM_PACK, T::EXPLAIN_INVENTORY});
    EXPECT_EQ(Code(someStatus), 200);
    EXPECT_THAT(Listed(some), ElementsAre(Record(T::SELECT_MATCH_CARD, S::ACTIVE, true),
                                          Record(T::CLAIM_PACK, S::INACTIVE, false),
                                          Record(T::EXPLAIN_INVENTORY, S::FINISHED, false)));

    // The single read gives the same record as the two list reads did.
    const auto [oneStatus, one] = OneLoop(T::SELECT_MATCH_CARD);
    EXPECT_EQ(Code(oneStatus), 200);
    EXPECT_EQ(one, Record(T::SELECT_MATCH_CARD, S::ACTIVE, true));
}

// The three read bodies enqueue what they get without a check, so the code arrives together with
// the read's own result. Each request gets its own code to keep the answers apart.
TEST_F(TutorialRequestsTest, AFailedLoopReadIsPassedOnWithWhatTheReadGave) {
    FailAccount(503);
    const auto [allStatus, all] = AllLoops();
    EXPECT_EQ(Code(allStatus), 503);
    // Null and not an empty list: a callback has to look at the status before it uses the pointer.
    EXPECT_EQ(all, nullptr);
    FailAccount(502);
    const auto [someStatus, some] = SomeLoops({T::CLAIM_PACK});
    EXPECT_EQ(Code(someStatus), 502);
    EXPECT_EQ(some, nullptr);
    FailAccount(504);
    const auto [oneStatus, one] = OneLoop(T::CLAIM_PACK);
    EXPECT_EQ(Code(oneStatus), 504);
    // A single record cannot be null, so a failure shows as a default-constructed one.
    EXPECT_EQ(one, Record());
}

// ---------------------------------------------------------------------------
// Finishing loops.

TEST_F(TutorialRequestsTest, FinishingSendsOneFinishedEditPerTypeInOrder) {
    // No loops are stored, so the edits seen at the end come from the calls below alone.
    StoreLoops({});
    // The write is answered with a game account, as the service does on success.
    services.Cluster().Route(SET_LOOPS_PATH, test_kit::session::SignInServices::Envelope(
                                                 test_kit::session::GameAccountAnswer(MY_USER_ID)));
    // OPEN_PACK is named twice on purpose: the duplicate must be sent and not merged.
    EXPECT_EQ(Code(std::get<0>(Finish({T::OPEN_PACK, T::CLAIM_PACK, T::OPEN_PACK}))), 200);
    // An empty list is still sent, as a write without edits; it appears as the empty entry in the
    // middle of the expected writes.
    EXPECT_EQ(Code(std::get<0>(Finish({}))), 200);
    // The request for one type is awaited under the plural name, because it forwards to the list
    // version.
    const auto [single] = TaggedAnswerOf<>(loop, "RequestFinishTutorialLoops", [](TutorialRequests::StatusCallback callback) {
        TutorialRequests::RequestFinishTutorialLoop(T::UPGRADE_ARENA, callback);
    });
    EXPECT_EQ(Code(single), 200);
    // Three requests give three writes, in the order they were made, and the edits inside a write
    // keep the order of the types.
    EXPECT_THAT(services.LoopWrites(),
                ElementsAre(LoopPairs{{T::OPEN_PACK, S::FINISHED}, {T::CLAIM_PACK, S::FINISHED}, {T::OPEN_PACK, S::FINISHED}},
                            LoopPairs{}, LoopPairs{{T::UPGRADE_ARENA, S::FINISHED}}));
}

// The status of the write goes to the callback as it is, so a refusal shows as 409 and not as a
// general failure.
TEST_F(TutorialRequestsTest, ARefusedWriteAnswersItsStatus) {
    services.Cluster().Route(SET_LOOPS_PATH, Reply{.status = 409});
    EXPECT_EQ(Code(std::get<0>(Finish({T::OPEN_PACK}))), 409);
}

// ---------------------------------------------------------------------------
// The reset.

TEST_F(TutorialRequestsTest, TheResetMakesTheMissingEntriesAndResetsAnActiveArena) {
    // An active arena loop gives the reset something to do; the request checked below is sent for
    // it.
    StoreLoops({{T::UPGRADE_ARENA, S::ACTIVE}});
    // Both entries are removed first, so that finding them at the end shows that the request made
    // them.
    club::ClubManager::Clubs()->TryRemove(std::vector<std::string>{MY_USER_ID});
    team::data::TeamManager::Teams()->TryRemove(std::vector<std::string>{MY_USER_ID});
    services.Cluster().Route(test_kit::player_data::RESET_FACILITY_PATH,
                             test_kit::player_data::Answer(std::vector{test_kit::player_data::Club(MY_USER_ID)}));

    const auto [status] = TaggedAnswerOf<>(loop, "RequestResetTutorialObjects",
                                           [](TutorialRequests::StatusCallback callback) { TutorialRequests::RequestResetTutorialObjects(callback); });
    EXPECT_EQ(Code(status), 200);
    const auto resets = services.RequestsAt(test_kit::player_data::RESET_FACILITY_PATH);
    // Exactly one reset is expected, and the body checks below need it to exist.
    ASSERT_EQ(resets.size(), 1u);
    // The body is matched by two parts of its text, so the order of its fields does not matter.
    EXPECT_THAT(resets[0].body, HasSubstr("\"facility\":1"));
    EXPECT_THAT(resets[0].body, HasSubstr("\"" + MY_USER_ID + "\""));
    // Receives the entry from TryGet; the test looks only at whether one was found.
    std::shared_ptr<club::ClubData> club;
    EXPECT_TRUE(club::ClubManager::Clubs()->TryGet(MY_USER_ID, club)) << "made by the reset";
    std::shared_ptr<team::data::TeamData> team;
    EXPECT_TRUE(team::data::TeamManager::Teams()->TryGet(MY_USER_ID, team)) << "made by the reset";
}

// ---------------------------------------------------------------------------
// Signed out.

TEST_F(TutorialRequestsTest, SignedOutTheBodiesAnswer704AndTheResetAnswers401BeforeAnyTask) {
    // Everything below relies on being signed out, so a failed logout ends the test here.
    ASSERT_EQ(session::SessionManager::Logout(), RequestStatus::SUCCESS);
    using Run = std::function<std::vector<std::string>()>;
    // One row for each request that runs a body, with both overloads of the loop read and both
    // finishing requests. Tags repeat because those pairs share a name. The lambdas are wrapped in
    // std::function by hand, since TrackedLines cannot deduce its argument types from a lambda.
    const struct {
        const char* tag;
        Run run;
    } rows[] = {
        {"RequestGetTutorialLoops",
         [this] { return TrackedLines(std::function<void(TutorialRequests::LoopsCallback)>([](TutorialRequests::LoopsCallback c) { TutorialRequests::RequestGetTutorialLoops(c); })); }},
        {"RequestGetTutorialLoops",
         [this] {
             return TrackedLines(std::function<void(TutorialRequests::LoopsCallback)>(
                 [](TutorialRequests::LoopsCallback c) { TutorialRequests::RequestGetTutorialLoops({T::CLAIM_PACK}, c); }));
         }},
        {"RequestGetTutorialLoop",
         [this] {
             return TrackedLines(
                 std::function<void(TutorialRequests::LoopCallback)>([](TutorialRequests::LoopCallback c) { TutorialRequests::RequestGetTutorialLoop(T::CLAIM_PACK, c); }));
         }},
        {"RequestFinishTutorialLoops",
         [this] {
             // The request for one type, expected under the plural tag.
             return TrackedLines(std::function<void(TutorialRequests::StatusCallback)>(
                 [](TutorialRequests::StatusCallback c) { TutorialRequests::RequestFinishTutorialLoop(T::CLAIM_PACK, c); }));
         }},
        {"RequestFinishTutorialLoops",
         [this] {
             return TrackedLines(std::function<void(TutorialRequests::StatusCallback)>(
                 [](TutorialRequests::StatusCallback c) { TutorialRequests::RequestFinishTutorialLoops({T::CLAIM_PACK}, c); }));
         }},
        {"RequestGetFirstOnboardingLeagueMatchIsImmediate",
         [this] {
             return TrackedLines(std::function<void(TutorialRequests::BoolCallback)>(
                 [](TutorialRequests::BoolCallback c) { TutorialRequests::RequestGetFirstOnboardingLeagueMatchIsImmediate(c); }));
         }},
        {"RequestGetIsFirstQualificationMatch",
         [this] {
             return TrackedLines(std::function<void(TutorialRequests::BoolCallback)>(
                 [](TutorialRequests::BoolCallback c) { TutorialRequests::RequestGetIsFirstQualificationMatch(c); }));
         }},
    };
    for (const auto& row : rows) {
        // Names the request in a failure message, as the expectation is the same for all rows.
        SCOPED_TRACE(row.tag);
        // A run between two deliveries leaves only the finish notice.
        EXPECT_THAT(row.run(), Contains("finished false")) << "answered from a tracked body";
    }
    // The same requests are sent again for their statuses, which the tracked runs dropped. The 704
    // comes from the user lookup at the start of each body.
    EXPECT_EQ(Code(std::get<0>(AllLoops())), 704);
    EXPECT_EQ(Code(std::get<0>(SomeLoops({T::CLAIM_PACK}))), 704);
    EXPECT_EQ(Code(std::get<0>(OneLoop(T::CLAIM_PACK))), 704);
    EXPECT_EQ(Code(std::get<0>(Finish({T::CLAIM_PACK}))), 704);
    EXPECT_EQ(Code(std::get<0>(Immediate())), 704);
    EXPECT_EQ(Code(std::get<0>(FirstQualification())), 704);
    // The finishing body ends before it builds any edit, so none of the finishing requests above
    // reached the service.
    EXPECT_TRUE(services.RequestsAt(SET_LOOPS_PATH).empty());

    // The reset checks the sign-in in the caller and returns before RunRequest, so there is no run
    // to track.
    const std::vector<std::string> lines = TrackedLines(std::function<void(TutorialRequests::StatusCallback)>(
        [](TutorialRequests::StatusCallback c) { TutorialRequests::RequestResetTutorialObjects(c); }));
    EXPECT_THAT(lines, IsEmpty()) << "no task is tracked";
    const auto [reset] = TaggedAnswerOf<>(loop, "RequestResetTutorialObjects",
                                          [](TutorialRequests::StatusCallback callback) { TutorialRequests::RequestResetTutorialObjects(callback); });
    // 401 and not 704: the answer comes from the sign-in check and not from a body's user lookup.
    EXPECT_EQ(Code(reset), 401);
}

}  // namespace
}  // namespace client_data::onboarding::test
