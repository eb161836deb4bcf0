// The league requests end to end, on the league request fixture.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/cache/league_cache_fixture.h"
#include "client_data/league/requests/league_requests_fixture.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/match/match_document.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/held_answers.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "testing/match_data/match_service.h"
#include "testing/player_data/translation_map.h"

namespace client_data::league::test {
namespace {

namespace md = test_kit::match_data;
using ::Enum::Services::Match::ChallengeType;
using ::Enum::Services::Match::MatchOutcome;
using test_kit::client_data::FrameEventRecorder;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using R = LeagueRequests;

// ---------------------------------------------------------------------------
// The shape.

template <class V>
std::function<void(RequestStatus, V)> StatusOnly(std::function<void(RequestStatus)> sink) {
    // Drops the answered value and passes on only the status, so requests with different result
    // types can share one recorder type. The sink is captured by value because the answer arrives
    // after the row's lambda has returned.
    return [sink](RequestStatus status, V) { sink(status); };
}

// Each row holds back one answer its request depends on, so the request is caught while still
// running. The trigger event is checked then, and the status only after the held answer is let go.
TEST_F(LeagueRequestsTest, EachRequestIsTrackedUnderItsTagWithItsDiscreteFlag) {
    // The documents of every row but the league document, fetched once.
    ASSERT_EQ(Code(std::get<0>(League([](auto callback) { R::RequestGetLeague("G1", callback); }))), 200);
    // Selects the service double that holds the answer: the configuration's for LeagueDocument,
    // the game service's for Tracker.
    enum class Hold { LeagueDocument, Tracker };
    using Sink = std::function<void(RequestStatus)>;
    struct Row {
        const char* tag;
        bool discrete;
        Hold hold;
        std::function<void(Sink)> request;
    };
    const std::vector<Row> rows{
        {"RequestGetLeague", false, Hold::LeagueDocument,
         [](Sink sink) { R::RequestGetLeague("G2", StatusOnly<LeagueDataContainer>(sink)); }},
        {"RequestGetIsInQualification", false, Hold::LeagueDocument,
         [](Sink sink) { R::RequestGetIsInQualification(StatusOnly<bool>(sink)); }},
        {"RequestGetIsInQualification", true, Hold::LeagueDocument,
         [](Sink sink) { R::RequestGetIsInQualificationAsync(StatusOnly<bool>(sink)); }},
        {"RequestGetConfigMaxSeasonPoints", false, Hold::LeagueDocument,
         [](Sink sink) { R::RequestGetConfigMaxSeasonPoints(StatusOnly<std::int32_t>(sink)); }},
        {"RequestGetMyNextLeague", false, Hold::LeagueDocument,
         [this](Sink sink) {
             // The body reads the league table once the document arrives, so a table has to be
             // served before the request starts. Without it the final success check could not
             // pass.
             ServeTable("G3", true, 5);
             R::RequestGetMyNextLeague(StatusOnly<LeagueDataContainer>(sink));
         }},
        {"RequestGetCurrentSeasonNumber", false, Hold::Tracker,
         [](Sink sink) { R::RequestGetCurrentSeasonNumber(StatusOnly<std::int32_t>(sink)); }},
        {"RequestGetCurrentSeasonNumber", true, Hold::Tracker,
         [](Sink sink) { R::RequestGetCurrentSeasonNumberAsync(StatusOnly<std::int32_t>(sink)); }},
        {"RequestGetSeasonGameNumberOfMatch", false, Hold::Tracker,
         [this](Sink sink) {
             // Held at the match record instead.
             Reply match = md::MatchesAnswer({md::MatchRecord(Id("m"), md::MatchState::PLANNED, kit::kSeasonStart)});
             // This row stops at its match record, so the loop below leaves the tracker route
             // alone. A second held answer would matter, because the wait accepts exactly one read
             // in flight.
             match.hold = true;
             service.Route(md::GetMatchPath({Id("m")}), match);
             R::RequestGetSeasonGameNumberOfMatch(Id("m"), StatusOnly<std::int32_t>(sink));
         }},
    };
    FrameEventRecorder events;
    // The rows run in order on one fixture and one event recorder, so cached documents and routes
    // carry over from row to row. What a row needs held must be dropped and served again before
    // its request.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.tag) + (row.discrete ? " (discrete)" : ""));
        const std::string flag = row.discrete ? "true" : "false";
        test_kit::http::ServiceDouble& held = row.hold == Hold::LeagueDocument ? config.Service() : service;
        if (row.hold == Hold::LeagueDocument) {
            ::Config::LeagueConfig::Clear();
            // The cached document was cleared just above. With it still cached the request would
            // find it at once, nothing would be in flight and the wait below could not end well.
            config.Reply<::Config::LeagueConfig>(Reply{
                .body = config.EnvelopeOf(std::vector{::Config::LeagueConfig::GetResponseFromValue(documents.league)}),
                .hold = true});
        } else if (std::string(row.tag) != "RequestGetSeasonGameNumberOfMatch") {
            // Passing false keeps the tracker out of its cache entry, so the request has to fetch
            // it. The held route is set afterwards because UseTracker serves a tracker of its own.
            UseTracker(DefaultGroups(), false);
            Reply tracker = test_kit::player_data::Answer(std::vector{kit::LeagueTracker("t", SEASON, 3, false, DefaultGroups())});
            tracker.hold = true;
            service.Route(TRACKER_PATH, tracker);
        }
        CallbackRecorder<RequestStatus> recorder;
        std::vector<std::string> lines;
        // Events are handed out in portions as frames pass, so they are gathered here across the
        // calls for the whole row.
        const auto deliver = [&] {
            for (const std::string& line : events.Deliver()) lines.push_back(line);
        };
        row.request(recorder.Callback());
        // A background read of the held document may come first.
        ASSERT_TRUE(loop.WaitUntil([&] {
            deliver();
            return held.InFlight() == 1 && !lines.empty();
        }));
        // Collects what arrived since the last check of the wait. The match that follows is exact:
        // one trigger line with the right tag and flag, so a second tracked request would fail the
        // row.
        deliver();
        EXPECT_THAT(lines, ElementsAre("triggered " + std::string(row.tag) + " " + flag));
        const auto answer = test_kit::client_data::FinishHeld(loop, events, held, recorder, row.discrete);
        ASSERT_TRUE(answer);
        // Both forms of a request report the same tag. For example,
        // RequestGetIsInQualificationAsync answers as RequestGetIsInQualification and differs only
        // in the flag of its event.
        EXPECT_EQ(CallerOf(std::get<0>(*answer)), row.tag);
        EXPECT_TRUE(std::get<0>(*answer).IsSuccess()) << Code(std::get<0>(*answer));
    }
}

// The request runs in two stages: the team record gives the league id, then RequestGetLeague looks
// that id up in the tracker's ladder. Holding both reads lets the test look at each stage on its
// own.
TEST_F(LeagueRequestsTest, TheLeagueOfMyTeamIsDiscreteOnlyInItsFirstStage) {
    const std::string me = Me();
    struct Row {
        const char* name;
        bool discrete;
        std::function<void(R::LeagueCallback)> request;
    };
    const std::vector<Row> rows{
        {"RequestGetLeagueInMyTeam", false, [](R::LeagueCallback callback) { R::RequestGetLeagueInMyTeam(callback); }},
        {"RequestGetLeagueInMyTeamAsync", true,
         [](R::LeagueCallback callback) { R::RequestGetLeagueInMyTeamAsync(callback); }},
    };
    FrameEventRecorder events;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first stage waits for the team record, the chained one for the tracker.
        test_kit::player_data::EmptyMap(team::data::TeamManager::Teams());
        // The team map was just emptied, so the second row must read this record again instead of
        // finding the first row's copy. Its league id, G2, is what the chained request should ask
        // for.
        auto team = test_kit::player_data::Team(me, "mine");
        team->League = std::make_shared<Team::TeamLeagueData>();
        team->League->CurrentId = "G2";
        team->Timestamp = ServerTime::UtcNow();
        Reply teamReply = test_kit::player_data::Answer(std::vector{team});
        teamReply.hold = true;
        service.Route(test_kit::player_data::GetTeamPath({me}), teamReply);
        UseTracker(DefaultGroups(), false);
        Reply tracker = test_kit::player_data::Answer(std::vector{kit::LeagueTracker("t", SEASON, 3, false, DefaultGroups())});
        tracker.hold = true;
        service.Route(TRACKER_PATH, tracker);

        CallbackRecorder<RequestStatus, LeagueDataContainer> recorder;
        std::vector<std::string> lines;
        const auto deliver = [&] {
            for (const std::string& line : events.Deliver()) lines.push_back(line);
        };
        // The call counts run on across both rows, so each row compares against the counts taken
        // just before its own request.
        const std::size_t teamReads = Calls(test_kit::player_data::GetTeamPath({me}));
        const std::size_t trackerReads = Calls(TRACKER_PATH);
        row.request(recorder.Callback());
        ASSERT_TRUE(loop.WaitUntil([&] {
            deliver();
            // One read in flight means the team record alone is pending. If the tracker were asked
            // for at the same time, the count would be two and the wait would fail.
            return Calls(test_kit::player_data::GetTeamPath({me})) == teamReads + 1 && service.InFlight() == 1;
        }));
        deliver();
        // The event carries the tag of the team form for both rows, since the signed-in forms pass
        // through it. Only the flag tells them apart.
        EXPECT_THAT(lines, ElementsAre(std::string("triggered RequestGetLeagueInTeam ") + (row.discrete ? "true" : "false")));
        lines.clear();
        // Lets the team record through. The tracker read starts only after that and is held in
        // turn, which the next wait confirms by one more tracker call and one read in flight.
        service.Release();
        ASSERT_TRUE(loop.WaitUntil([&] {
            deliver();
            return Calls(TRACKER_PATH) == trackerReads + 1 && service.InFlight() == 1;
        }));
        deliver();
        // The chained request is the one left running.
        ASSERT_FALSE(lines.empty());
        // The space at the end of the prefix matters: without it, "triggered
        // RequestGetLeagueInTeam" would match as well. Only the last line is checked because
        // events of the first stage may come before it.
        EXPECT_THAT(lines.back(), ::testing::StartsWith("triggered RequestGetLeague "));
        // The chained request finishes shown.
        const auto answer = test_kit::client_data::FinishHeld(loop, events, service, recorder, false);
        ASSERT_TRUE(answer);
        EXPECT_EQ(CallerOf(std::get<0>(*answer)), "RequestGetLeague");
        // G2 is the second of the group leagues G1 to G3, hence index 1 counting from zero. This
        // request expects a cash value of 0.
        EXPECT_EQ(Text(std::get<1>(*answer)), "G2 1 0");
    }
}

TEST_F(LeagueRequestsTest, AFailedDocumentAnswersUnderTheTagAndReadsNothing) {
    // The tracker is left out of its entry on purpose: a body that ran in spite of the failed
    // document would have to call the tracker path, and the zero count at the end would show it.
    UseTracker(DefaultGroups(), false);
    ::Config::LeagueConfig::Clear();
    config.Reply<::Config::LeagueConfig>(Reply{.status = 503});
    struct Row {
        const char* tag;
        std::function<RequestStatus()> ask;
    };
    const std::vector<Row> rows{
        {"RequestGetLeague", [&] { return std::get<0>(League([](auto c) { R::RequestGetLeague("G1", c); })); }},
        {"RequestGetAllMyLeagues",
         [&] { return std::get<0>(Ask<R::Leagues>([](auto c) { R::RequestGetAllMyLeagues(c); })); }},
        {"RequestGetMyNextLeague", [&] { return std::get<0>(League([](auto c) { R::RequestGetMyNextLeague(c); })); }},
        {"RequestGetLastLeaguePromotionState",
         [&] {
             return std::get<0>(Ask<LeaguePromotionDataContainer>([](auto c) { R::RequestGetLastLeaguePromotionState(c); }));
         }},
        {"RequestGetIsInQualification",
         [&] { return std::get<0>(Ask<bool>([](auto c) { R::RequestGetIsInQualification(c); })); }},
        {"RequestGetConfigMinSeasonPoints",
         [&] { return std::get<0>(Ask<std::int32_t>([](auto c) { R::RequestGetConfigMinSeasonPoints(c); })); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        const RequestStatus status = row.ask();
        EXPECT_EQ(Code(status), 503);
        // The failure belongs to the document fetch, yet the status must name the request that was
        // asked, so a caller can tell which of its requests failed.
        EXPECT_EQ(CallerOf(status), row.tag);
    }
    // Checked once after the loop, so the zero covers the rows together. It also relies on the
    // fixture's setup making no tracker call.
    EXPECT_EQ(Calls(TRACKER_PATH), 0u);
    EXPECT_EQ(TableReads(), 0u);
}

TEST_F(LeagueRequestsTest, SignedOutTheSignedInFormsAnswerMyAndTheCheckingOnesTheirTag) {
    callbacks::MyIdentifier::Clear();
    FrameEventRecorder events;
    for (const auto& request : std::vector<std::function<void(R::LeagueCallback)>>{
             [](auto c) { R::RequestGetLeagueInMyTeam(c); },
             [](auto c) { R::RequestGetLeagueInMyTeamAsync(c); },
             [](auto c) { R::RequestGetHigherLeagueInMyTeam(c); },
         }) {
        // The text reads as code, caller, then the empty league: "-" for no id, index 0, cash 0.
        // The caller is "My" because these forms stop at the missing user, before a tracked
        // request exists.
        EXPECT_EQ(LeagueText(request), "401 My - 0 0");
    }
    // Runs one more frame so that a late trigger event would still surface before the recorder is
    // expected to be empty.
    loop.Frame();
    EXPECT_THAT(events.Deliver(), ::testing::IsEmpty()) << "no tracked request";

    // Unlike the forms above, these requests start as tracked requests and find the missing user
    // inside, so the 401 carries their own tag.
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetMyNextLeague(c); }), "401 RequestGetMyNextLeague - 0 0");
    const auto [allStatus, all] = Ask<R::Leagues>([](auto c) { R::RequestGetAllMyLeagues(c); });
    EXPECT_EQ(Code(allStatus), 401);
    EXPECT_EQ(CallerOf(allStatus), "RequestGetAllMyLeagues");
    // The default result is a null pointer, not an empty list, so a caller must check the status
    // or the pointer before reading it.
    EXPECT_EQ(all, nullptr);
    for (const auto& request : std::vector<std::function<void(R::BoolCallback)>>{
             [](auto c) { R::RequestGetIsInQualification(c); },
             [](auto c) { R::RequestGetIsInQualificationAsync(c); },
         }) {
        const auto [status, inQualification] = Ask<bool>(request);
        EXPECT_EQ(Code(status), 401);
        EXPECT_EQ(CallerOf(status), "RequestGetIsInQualification");
        EXPECT_FALSE(inQualification);
    }
}

TEST_F(LeagueRequestsTest, WithoutATrackerTheLadderAndTrackerReadsAnswer401) {
    // Removes only the current tracker; the user stays signed in. The 401 answers here therefore
    // come from the ladder lookup and not from the check for a user.
    LeagueTrackerCurrentData::CurrentLeague(nullptr);
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetLeague("G1", c); }), "401 RequestGetLeague - 0 0");
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetOnboardingLeague(c); }), "401 RequestGetOnboardingLeague - 0 0");
    // With a user present, the signed-in form gets as far as the team form, so the caller is
    // RequestGetHigherLeagueInTeam. Signed out, the same request answers as "My".
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetHigherLeagueInMyTeam(c); }), "401 RequestGetHigherLeagueInTeam - 0 0");
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetMyNextLeague(c); }), "401 RequestGetMyNextLeague - 0 0");
    const auto [allStatus, all] = Ask<R::Leagues>([](auto c) { R::RequestGetAllMyLeagues(c); });
    EXPECT_EQ(Code(allStatus), 401);
    EXPECT_EQ(all, nullptr);
    const auto [promotionStatus, promotion] =
        Ask<LeaguePromotionDataContainer>([](auto c) { R::RequestGetLastLeaguePromotionState(c); });
    EXPECT_EQ(Code(promotionStatus), 401);
    EXPECT_EQ(promotion, LeaguePromotionDataContainer());
    for (const auto& request : std::vector<std::function<void(R::IntCallback)>>{
             [](auto c) { R::RequestGetCurrentSeasonNumber(c); },
             [](auto c) { R::RequestGetCurrentSeasonGameNumber(c); },
         }) {
        const auto [status, number] = Ask<std::int32_t>(request);
        EXPECT_EQ(Code(status), 401);
        EXPECT_EQ(number, 0);
    }
}

TEST_F(LeagueRequestsTest, AFanOutWhoseSecondReadFailsAnswersThatFailure) {
    UseTracker(DefaultGroups(), false);
    // Set after UseTracker, which serves a working tracker. The configuration still answers, so
    // the requests get past their documents and fail in the body at the tracker read.
    service.Route(TRACKER_PATH, Reply{.status = 503});
    const auto [allStatus, all] = Ask<R::Leagues>([](auto c) { R::RequestGetAllMyLeagues(c); });
    EXPECT_EQ(Code(allStatus), 503);
    EXPECT_EQ(CallerOf(allStatus), "RequestGetAllMyLeagues");
    // One failed read is enough to discard the whole result: no partial list is handed out, even
    // though the configuration was available.
    EXPECT_EQ(all, nullptr);
    EXPECT_EQ(LeagueText([](auto c) { R::RequestGetMyNextLeague(c); }), "503 RequestGetMyNextLeague - 0 0");
    const auto [promotionStatus, promotion] =
        Ask<LeaguePromotionDataContainer>([](auto c) { R::RequestGetLastLeaguePromotionState(c); });
    EXPECT_EQ(Code(promotionStatus), 503);
    EXPECT_EQ(CallerOf(promotionStatus), "RequestGetLastLeaguePromotionState");
}

}  // namespace
}  // namespace client_data::league::test
