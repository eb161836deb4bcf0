// The session start end to end on the headless loop: its steps in order, the
// four forms, the account check, the five-value fetch and a start over
// another signed-in account.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/account/cache/account_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/token/token_data.h"
#include "network/config/player/player_document.h"
#include "client_data/session/manager/session_test_fixture.h"
#include "platform/errors/errors.h"

namespace client_data::session::test {
namespace {

using network::cache::token::TokenData;
using test_kit::session::GameAccountAnswer;
using test_kit::session::kGetGameAccount;
using test_kit::session::kPing;
using test_kit::session::kTokens;
using test_kit::session::RefreshToken;
using test_kit::session::RefreshTokenText;
using test_kit::session::TokenOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Whether the entry of `id` in `map` serves a stored response.
template <class Map>
bool Cached(Map& map, const std::string& id) {
    typename Map::EntryPtr entry;
    // An id the map has no entry for gives the same false as an entry that holds no response.
    if (!map.TryGet(id, entry)) return false;
    typename Map::ResponsePtr held;
    // The response itself is dropped; only the result of the lookup counts.
    return entry->TryGetCachedResponse(held);
}

// The requests of the config double for the document of accessor D so far.
template <class D>
std::size_t Fetches(test_kit::session::SignInServices& services) {
    // The count is cumulative, so reading it inside two different steps shows between which of
    // them the fetch was made.
    return services.Config().RequestsFor<D>().size();
}

// The order is shown in three ways: the recorded step calls, a gate that holds one step open, and
// counters read at the moment a step is entered. The counters place the push identify and the
// config fetches, which are no step slots and so don't appear in the call list.
TEST_F(SessionTest, AStartRunsItsStepsInOrderEachAwaitedBeforeTheNext) {
    services.AnswerAccount(GameAccountAnswer("A"));
    FakeSessionSteps::Gate userData;
    // The group stays unfinished until the gate opens. Without it the step would end at once, and
    // a start that didn't wait for it would look the same.
    steps.Returns(Slot::ReloadUserData, [userData] { return FakeSessionSteps::WaitingGroup(userData); });
    // These stay empty if their step never runs, so the comparisons with 0 and 1 below fail then
    // instead of passing on a default value.
    std::optional<std::size_t> identifiesAtDiagnostics;
    std::optional<std::size_t> playerFetchesAtUserData;
    std::optional<std::size_t> playerFetchesAtLeague;
    steps.OnCall(Slot::SetupDiagnostics, [&] { identifiesAtDiagnostics = services.Push().Identified().size(); });
    steps.OnCall(Slot::ReloadUserData, [&] { playerFetchesAtUserData = Fetches<Config::PlayerConfig>(services); });
    steps.OnCall(Slot::ReloadLeagueAndUpcomingMatch,
                 [&] { playerFetchesAtLeague = Fetches<Config::PlayerConfig>(services); });

    Task<RequestStatus> start = Begin([] {
        return SessionManager::StartSession("A", RefreshToken("A"), BuildEnvironment::OTHER, true);
    });
    // The user-data group is held: the push client has identified meanwhile,
    // and the five values are not fetched before it ends.
    ASSERT_TRUE(loop.WaitUntil([&] { return services.Push().Identified().size() == 1; }));
    // Still running although the push client is done, so the start is waiting for the held group.
    EXPECT_FALSE(start.IsCompleted());
    userData.Open();
    EXPECT_EQ(Await(start), RequestStatus::SUCCESS);

    EXPECT_EQ(Signedin(), "A");
    EXPECT_THAT(steps.Calls(), ElementsAre("ReloadSettings", "SetupDiagnostics A", "ReplaceAliases A",
                                           "ReloadUserData A true", "ReloadLeagueAndUpcomingMatch A",
                                           "ResetTutorialObjects"));
    // Nothing had identified when diagnostics were set up, yet one identify was seen while the
    // user data was held, so the push client starts after the diagnostics step.
    EXPECT_EQ(identifiesAtDiagnostics, 0u);
    EXPECT_THAT(services.Push().Identified(), ElementsAre("A"));
    EXPECT_EQ(playerFetchesAtUserData, 0u);
    // No fetch on entering the user-data step and one on entering the league step put the fetch
    // between the two.
    EXPECT_EQ(playerFetchesAtLeague, 1u);

    // A warm-up ping and five more, then the account fetch (with its token).
    const std::vector<std::string> paths = services.Paths();
    // Stops the test here if the list is too short, because the iterators up to begin() + 8 below
    // would run past its end.
    ASSERT_GE(paths.size(), 8u);
    EXPECT_TRUE(std::all_of(paths.begin(), paths.begin() + 6, [](const std::string& p) { return p == kPing; }));
    // Together with the check above, six in total means that no ping follows the first six
    // requests.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), std::string(kPing)), 6);
    // The range is half open: it takes the entries at index 6 and 7, the token exchange and then
    // the account fetch.
    EXPECT_THAT(std::vector<std::string>(paths.begin() + 6, paths.begin() + 8),
                ElementsAre(std::string(kTokens), std::string(kGetGameAccount) + "A"));

    // The five values reach the league reload and the tutorial reset.
    const auto league = steps.LeagueSettingsSeen();
    // An empty optional must end the test before it is dereferenced.
    ASSERT_TRUE(league.has_value());
    EXPECT_NE(league->Value1(), nullptr);
    const auto tutorial = steps.TutorialSettingsSeen();
    ASSERT_TRUE(tutorial.has_value());
    EXPECT_NE(tutorial->Value1(), nullptr);
    EXPECT_NE(tutorial->Value2(), nullptr);
    EXPECT_NE(tutorial->Value3(), nullptr);
    EXPECT_NE(tutorial->Value4(), nullptr);
    // This compares pointers: both steps get the same league object, so it was fetched once and
    // shared rather than loaded for each of them.
    EXPECT_EQ(tutorial->Value5(), league->Value1());

    std::vector<std::string> debug;
    // Other debug lines may be logged in between, so only these four are kept. The exact match
    // afterwards checks their order and that each appears once.
    for (const std::string& line : Lines(LogLevel::DEBUG)) {
        if (line == "Starting session..." || line == "Checking login info" || line == "Reloading config" ||
            line == "Starting push client") {
            debug.push_back(line);
        }
    }
    EXPECT_THAT(debug, ElementsAre("Starting session...", "Checking login info", "Reloading config",
                                   "Starting push client"));
}

// No account id is passed to the start here. The \"A\" that ends up signed in can come only from
// the token.
TEST_F(SessionTest, TheInitialTokenFormReadsTheIdFromTheRefreshTokensSub) {
    services.AnswerAccount(GameAccountAnswer("A"));
    const std::string token = RefreshTokenText("A");
    EXPECT_EQ(Await(Begin([token] {
                  return SessionManager::StartSession(TokenOf(token), BuildEnvironment::IOS, true);
              })),
              RequestStatus::SUCCESS);

    EXPECT_EQ(Signedin(), "A");
    EXPECT_TRUE(Logged(LogLevel::INFORMATION, "Resuming session with gameaccount A"));
    // The token it came with is the refresh token the session uses.
    EXPECT_EQ(TokenData::MyToken()->RefreshToken->CachedToken(), token);
    const auto exchanges = services.RequestsAt(kTokens);
    ASSERT_FALSE(exchanges.empty());
    bool carried = false;
    // The token is searched for inside each header value, so the check depends neither on the
    // header's name nor on text around the token.
    for (const auto& header : exchanges.front().headers) carried = carried || header.value.find(token) != std::string::npos;
    EXPECT_TRUE(carried);
}

TEST_F(SessionTest, ARefreshTokenWithoutAUsableSubAnswers400AndChangesNothing) {
    const struct {
        const char* name;
        // An empty optional makes a token entry without text, which is a different case from a
        // text that can't be parsed.
        std::optional<std::string> token;
    } cases[] = {
        {"no sub claim", RefreshTokenText(std::nullopt)},
        {"an empty sub", test_kit::session::JwtWithSignature(R"({"sub":""})")},
        {"a blank sub", test_kit::session::JwtWithSignature(R"({"sub":" \t"})")},
        {"a sub that is no text", test_kit::session::JwtWithSignature(R"({"sub":null})")},
        {"two parts only", "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJBIn0"},
        {"not a token", "not a token"},
        {"no token text", std::nullopt},
    };
    // With an id set beforehand, a start that cleared or replaced it would show. Starting from no
    // id, a wrongly cleared one would go unnoticed.
    callbacks::MyIdentifier::Set("Z");
    for (const auto& c : cases) {
        // All cases expect the same log line, so a line left from the case before would satisfy
        // the check without this.
        LogCapture::Instance().Clear();
        const auto token = c.token;
        EXPECT_EQ(Await(Begin([token] {
                      return SessionManager::StartSession(TokenOf(token), BuildEnvironment::OTHER, true);
                  })).Code(),
                  RequestStatusCode::HttpBadRequest)
            << c.name;
        EXPECT_TRUE(Logged(LogLevel::INFORMATION, "Couldn't extract gameaccount id from refresh token")) << c.name;
        EXPECT_EQ(Signedin(), "Z") << c.name;
    }
    // Checked once for all the cases: not even a warm-up ping was sent, so the token is judged
    // before any network work.
    EXPECT_EQ(services.Cluster().RequestCount(), 0u);
    EXPECT_THAT(steps.Calls(), IsEmpty());
    // The rejected texts weren't kept as the session's refresh token either.
    EXPECT_EQ(TokenData::MyToken()->RefreshToken->CachedToken(), std::nullopt);
}

TEST_F(SessionTest, TheAccountFormsStoreTheirRecordBeforeTheStartAndUseTheirRefreshToken) {
    const std::string gameToken = RefreshTokenText("A", "game-signature");
    const std::string makerToken = RefreshTokenText("B", "maker-signature");
    services.AnswerAccount(GameAccountAnswer("A"));
    services.AnswerAccount(GameAccountAnswer("B"));
    const auto created = test_kit::session::CreatedAccountAnswer("A", gameToken, "access");
    const auto maker = test_kit::session::MakerAccountAnswer("m1", "B", makerToken);

    // What the maps hold when the id is set (step 5 of the start).
    std::vector<std::string> seen;
    // The watch looks into the maps while the id is being changed, so a record stored only
    // afterwards would be missing from the text. Looking after the start would not tell the two
    // orders apart.
    IdentifierWatch watch([&](const std::optional<std::string>& id) {
        if (!id) return;
        user::UserManager::UserMap::EntryPtr user;
        account::AccountDataMap::EntryPtr account;
        // The id gets a suffix only if the map holds the very answer the start was given. For A
        // the user map holds it, giving \"A user\"; for B only the account map does, giving \"B
        // maker account\". A record stored too late would leave the bare id.
        seen.push_back(*id + (user::UserManager::Users()->TryGet(*id, user) && user->Response() == created ? " user" : "") +
                       (account::AccountManager::Accounts()->TryGet(*id, account) && account->Response() == maker
                            ? " maker account"
                            : ""));
    });

    EXPECT_EQ(Await(Begin([created] {
                  return SessionManager::StartSession(created, BuildEnvironment::ANDROID, false);
              })),
              RequestStatus::SUCCESS);
    // Has to be read before the second start, which puts its own token in this place.
    EXPECT_EQ(TokenData::MyToken()->RefreshToken->CachedToken(), gameToken);

    EXPECT_EQ(Await(Begin([maker] { return SessionManager::StartSession(maker, BuildEnvironment::IOS, true); })),
              RequestStatus::SUCCESS);
    EXPECT_EQ(TokenData::MyToken()->RefreshToken->CachedToken(), makerToken);
    EXPECT_EQ(Signedin(), "B");

    EXPECT_THAT(seen, ElementsAre("A user", "B maker account"));
    // The recorder holds the calls of both starts, so each is looked up rather than the whole list
    // compared. The flag at the end is the last argument of that start, passed on unchanged.
    EXPECT_THAT(steps.Calls(), ::testing::Contains("ReloadUserData A false"));
    EXPECT_THAT(steps.Calls(), ::testing::Contains("ReloadUserData B true"));
}

// Unlike an unusable refresh token, which ends in a status of 400, a missing link ends the task
// with an exception.
TEST_F(SessionTest, AMakerAccountWithoutThisGamesLinkSignsNobodyIn) {
    const auto maker = test_kit::session::MakerAccountAnswer("m1", "B", RefreshTokenText("B"), "OTHER");
    Task<RequestStatus> start =
        Begin([maker] { return SessionManager::StartSession(maker, BuildEnvironment::OTHER, true); });
    // The fixture's Await would call Get itself and throw outside the EXPECT_THROW, so the wait
    // and the Get are separate here.
    EXPECT_TRUE(loop.WaitUntil([&] { return start.IsCompleted(); }));
    EXPECT_THROW(start.Get(), platform::errors::InvalidOperationError);
    EXPECT_EQ(Signedin(), std::nullopt);
    EXPECT_EQ(services.Cluster().RequestCount(), 0u);
}

TEST_F(SessionTest, AFailedAccountCheckEndsTheStartOnlyForASetUpAccount) {
    const struct {
        const char* name;
        bool accountIsSetup;
        RequestStatusCode code;
        std::optional<std::string> signedIn;
        // The complete call list, in order. For the new account it ends with the league reload and
        // has no ResetTutorialObjects, which the full start of a set-up account runs last.
        std::vector<std::string> calls;
    } cases[] = {
        // Its own logout forgets the remembered training.
        {"set up", true, RequestStatusCode::HttpUnauthorized, std::nullopt, {"ClearLatestPerformedTraining"}},
        {"new",
         false,
         RequestStatusCode::HttpOK,
         "A",
         {"ReloadSettings", "SetupDiagnostics A", "ReplaceAliases A", "ReloadUserData A false",
          "ReloadLeagueAndUpcomingMatch A"}},
    };
    for (const auto& c : cases) {
        services.AnswerAccount("A", Reply{.status = 404});
        LogCapture::Instance().Clear();
        // A fresh recorder for each case takes over from the fixture's steps, so the calls of one
        // case don't show up in the next.
        test_kit::session::FakeSessionSteps recorded;
        EXPECT_EQ(StartCore("A", c.accountIsSetup).Code(), c.code) << c.name;
        EXPECT_EQ(Logged(LogLevel::ERROR, "Could not find account with given ID"), c.accountIsSetup) << c.name;
        EXPECT_EQ(Signedin(), c.signedIn) << c.name;
        EXPECT_EQ(recorded.Calls(), c.calls) << c.name;
        if (c.accountIsSetup) {
            // The push double is shared by the cases and keeps its list, so this holds only while
            // the set-up case runs before the new one.
            EXPECT_THAT(services.Push().Identified(), IsEmpty()) << c.name;
        } else {
            EXPECT_TRUE(Identified(1)) << c.name;
        }
        // The new account stays signed in after its case; a case added behind it would otherwise
        // start over a signed-in account.
        SessionManager::Logout();
    }
}

TEST_F(SessionTest, AFailedFetchOfTheFiveValuesEndsWithSuccessBeforeTheLeagueAndTutorialSteps) {
    services.AnswerAccount(GameAccountAnswer("A"));
    // One failing value out of the five is enough to end the start early.
    services.Config().Reply<Config::PlayerConfig>(Reply{.status = 500});
    EXPECT_EQ(StartCore("A"), RequestStatus::SUCCESS);
    EXPECT_EQ(Signedin(), "A");
    EXPECT_THAT(steps.Calls(),
                ElementsAre("ReloadSettings", "SetupDiagnostics A", "ReplaceAliases A", "ReloadUserData A true"));
}

TEST_F(SessionTest, TheGroupsStatusesAreNotRead) {
    services.AnswerAccount(GameAccountAnswer("A"));
    // Both groups end with Fail, yet the start succeeds and makes all six step calls, so their end
    // is awaited but their result isn't used.
    const auto failing = [] { return FakeSessionSteps::FailingGroup(RequestStatus::FromCode(RequestStatusCode::Fail)); };
    steps.Returns(Slot::ReloadSettings, failing);
    steps.Returns(Slot::ReloadUserData, failing);
    EXPECT_EQ(StartCore("A"), RequestStatus::SUCCESS);
    EXPECT_EQ(steps.Calls().size(), 6u);
}

TEST_F(SessionTest, AStartOverAnotherAccountLogsItOutBeforeTheNewIdIsSet) {
    SignIn("A");
    // The first session must have reached the push server, or there would be no connection whose
    // closing could be seen later.
    ASSERT_TRUE(Identified(1));
    services.AnswerAccount(GameAccountAnswer("B"));

    // Left empty if B is never set, and an empty optional equals neither true nor false, so the
    // checks below can't pass by accident.
    std::optional<bool> pushClosedAtB;
    std::optional<bool> accountCachedAtB;
    std::vector<std::optional<std::string>> ids;
    IdentifierWatch watch([&](const std::optional<std::string>& id) {
        ids.push_back(id);
        // The logout's change to no id is recorded too, but the state is examined only when B
        // arrives.
        if (id != "B") return;
        // This waits inside the listener, holding up the change to B until the push server has
        // seen the disconnect or the wait fails.
        pushClosedAtB = PushDisconnected();
        accountCachedAtB = Cached(*user::UserManager::Users(), "A");
    });
    EXPECT_EQ(StartCore("B"), RequestStatus::SUCCESS);

    EXPECT_THAT(ids, ElementsAre(std::nullopt, "B"));
    EXPECT_EQ(pushClosedAtB, true);
    EXPECT_EQ(accountCachedAtB, false);
    EXPECT_TRUE(Logged(LogLevel::ERROR, "Already logged in, logging out from A"));
    EXPECT_EQ(Signedin(), "B");
    // The identify may arrive after the start has ended, so it is awaited before the list is
    // compared.
    EXPECT_TRUE(Identified(2));
    EXPECT_THAT(services.Push().Identified(), ElementsAre("A", "B"));
}

}  // namespace
}  // namespace client_data::session::test
