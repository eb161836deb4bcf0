// The opponent analysis and a refused forced start end to end, on the
// headless loop against the loopback services.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/match/requests/upcoming_match_requests_fixture.h"

namespace client_data::match::requests::test {
namespace {

// ---------------------------------------------------------------------------
// The opponent analysis.

TEST_F(UpcomingMatchRequestsTest, OpponentAnalysisStoresTheAnsweredRecord) {
    // Each row ties a route to the request that posts to it, so all three requests go through the
    // same sequence: signed out, failed, answered, then the sent body.
    struct Row {
        const char* name;
        std::string path;
        std::function<void(R::Id, R::StatusCallback)> request;
    };
    const std::vector<Row> rows{
        {"start", START_ANALYSIS_PATH, R::RequestStartOpponentAnalysis},
        {"finish", FINISH_ANALYSIS_PATH, R::RequestFinishOpponentAnalysis},
        {"claim", CLAIM_ANALYSIS_PATH, R::RequestClaimOpponentAnalysis},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The map is process-wide and the previous row leaves its answered record for "m" in it,
        // stamped a second ahead of the clock. Emptying it gives each row the same start.
        test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
        const auto before = Match("m", MatchType::LEAGUE, TimeSpan::FromHours(1));
        before->Timestamp = ServerTime::UtcNow();
        cache::MatchManager::Matches()->AddOrRefreshData(before);

        // Signed out: 401 at once, nothing sent.
        callbacks::MyIdentifier::Clear();
        // Compared with a count taken just before the call and not with zero, because earlier rows
        // have already sent requests to the same service.
        const std::size_t sentBefore = service.RequestCount();
        const auto [out] = AnswerOf<RequestStatus>(loop, [&](R::StatusCallback cb) { row.request(Id("m"), cb); });
        EXPECT_EQ(Code(out), 401);
        EXPECT_EQ(service.RequestCount(), sentBefore);
        // The failure and success steps below need a signed-in user again, or they would stop at
        // the 401 as well.
        callbacks::MyIdentifier::Set(Me());

        // A failure leaves the cached record.
        service.Route(row.path, Reply{.status = 503});
        const auto [failed] = AnswerOf<RequestStatus>(loop, [&](R::StatusCallback cb) { row.request(Id("m"), cb); });
        EXPECT_EQ(Code(failed), 503);
        // Compares pointers, not contents: after the 503 the map must still hold the very object
        // stored above.
        EXPECT_EQ(Cached("m"), before);

        // A success replaces it with the answered one.
        auto after = Match("m", MatchType::LEAGUE, TimeSpan::FromHours(1));
        // The end time two hours ahead is the mark by which the stored record is recognised as the
        // answered one further down.
        after->TeamHome->OpponentAnalysisProgress = Progress(ServerNow(), ServerNow(TimeSpan::FromHours(2)), false);
        // Both records are stamped from the server clock. The extra second makes the answer the
        // newer one even if the clock has not moved since the cached record was stamped.
        after->Timestamp = ServerTime::UtcNow() + TimeSpan::FromSeconds(1);
        service.Route(row.path, md::MatchesAnswer({after}));
        const auto [status] = AnswerOf<RequestStatus>(loop, [&](R::StatusCallback cb) { row.request(Id("m"), cb); });
        EXPECT_EQ(Code(status), 200);
        const auto stored = Cached("m");
        ASSERT_NE(stored, nullptr);
        ASSERT_NE(stored->TeamHome->OpponentAnalysisProgress, nullptr);
        EXPECT_EQ(stored->TeamHome->OpponentAnalysisProgress->EndTime, ServerNow(TimeSpan::FromHours(2)));

        // The request answered with 503 went to the same path, so the last body is the one that
        // belongs to the successful call.
        const auto bodies = Bodies(row.path);
        ASSERT_FALSE(bodies.empty());
        EXPECT_THAT(bodies.back(), HasSubstr("\"myteamid\":\"" + Me() + "\""));
        EXPECT_THAT(bodies.back(), HasSubstr("\"matchid\":\"" + Id("m") + "\""));
    }
}

TEST_F(UpcomingMatchRequestsTest, AnalysisAnswerAfterALogoutIsNotStored) {
    auto answer = Match("m", MatchType::LEAGUE, TimeSpan::FromHours(1));
    answer->Timestamp = ServerTime::UtcNow();
    Reply held = md::MatchesAnswer({answer});
    // The service keeps this reply back until Release, which lets the logout fall between the
    // request and its answer.
    held.hold = true;
    service.Route(START_ANALYSIS_PATH, held);
    test_kit::client_data::CallbackRecorder<RequestStatus> recorder;
    R::RequestStartOpponentAnalysis(Id("m"), recorder.Callback());
    // The request has to be on its way before the caches are cleared. Otherwise the logout could
    // come first and no late answer would be tested.
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 1; }));
    CacheManager::ClearAllCaches();
    // Counted after the clearing, so the last checks catch an entry added under any id, not just
    // "m".
    const auto entriesAfterLogout = cache::MatchManager::Matches()->GetAll().size();
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    // The caller still gets the service's 200. Only the storing is dropped, so success here does
    // not mean that the record is in the cache.
    EXPECT_EQ(Code(std::get<0>(recorder.Calls().front().arguments)), 200);
    EXPECT_EQ(cache::MatchManager::Matches()->GetAll().size(), entriesAfterLogout);
    EXPECT_EQ(Cached("m"), nullptr);
}

// ---------------------------------------------------------------------------
// The forced start.

TEST_F(UpcomingMatchRequestsTest, RefusedForcedStartLogsAndRefreshesTheUser) {
    for (const bool cachedUser : {true, false}) {
        SCOPED_TRACE(cachedUser ? "cached user" : "no cached user");
        test_kit::player_data::EmptyMap(user::UserManager::Users());
        if (cachedUser) StoreUser(user::test::Progress::Neither);
        service.Route(user::test::kGetAccount + Me(),
                      test_kit::player_data::Answer(std::vector{user::test::Account(Me())}));
        service.Route(md::ForceStartMatchPath(Id("m")), Reply{.status = 409});
        // The first pass has already read this account, so the wait below looks for one more read
        // than this count.
        const std::size_t userReads = Calls(user::test::kGetAccount + Me());
        LogCapture::Instance().Clear();

        const auto [status, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
            loop, [this](R::UpcomingCallback cb) { R::RequestForceStartMatch(Id("m"), cb); });
        EXPECT_EQ(Code(status), 409);
        EXPECT_FALSE(record.GUID().has_value());
        // The 409 alone does not show that a refresh was started, so the test waits for the
        // account read itself.
        ASSERT_TRUE(loop.WaitUntil([&] { return Calls(user::test::kGetAccount + Me()) > userReads; }));

        std::vector<std::string> lines;
        // ElementsAre checks the exact lines and their order, so unrelated log output has to be
        // filtered out first.
        for (const std::string& line : LogCapture::Instance().All()) {
            if (line.find("force start") != std::string::npos || line.find("LM ") == 0 ||
                line.find("My user has no cache") != std::string::npos) {
                lines.push_back(line);
            }
        }
        const std::string first = "DEBUG: Couldn't force start match " + Id("m") + ", refreshing user cache";
        if (cachedUser) {
            EXPECT_THAT(lines, ElementsAre(HasSubstr(first), HasSubstr("LM 1 has match match-bot1")));
        } else {
            EXPECT_THAT(lines, ElementsAre(HasSubstr(first), HasSubstr("My user has no cache")));
        }
    }
}

}  // namespace
}  // namespace client_data::match::requests::test
