// The next-match requests end to end: on the headless loop, through the
// request frame, against the loopback match, game-account, maker-account,
// team and league services and the configuration double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/match/requests/upcoming_match_requests_fixture.h"

namespace client_data::match::requests::test {
namespace {

// ---------------------------------------------------------------------------
// The next match.

TEST_F(UpcomingMatchRequestsTest, NextMatchByOnboardingKindsOfUnfinishedMatchesAndLeagueOnly) {
    using user::test::Progress;
    // Each row ties one set of unfinished matches and one sign-in state to the answers of three
    // requests. A match is named by its place in `kinds`: "m0" is kinds[0] and "m1" is kinds[1].
    struct Row {
        const char* name;
        bool signedIn;
        Progress progress;
        std::vector<std::string> kinds;  // "L" league, "C" challenge, earliest first
        bool leagueOnly;
        int code;                     // of GetUpcomingMatch
        std::optional<std::string> match;
        int leagueCode;               // of RequestGetUpcomingLeagueMatchGUID
        std::optional<std::string> leagueMatch;
    };
    // With {"C", "L"}, m0 is a challenge in one hour and m1 a league match in two, so a look-up of
    // any kind gives m0 and a league-only one gives m1.
    const std::vector<Row> rows{
        {"any kind, challenge first", true, Progress::Completed, {"C", "L"}, false, 200, "m0", 200, "m1"},
        {"league only", true, Progress::Completed, {"C", "L"}, true, 200, "m1", 200, "m1"},
        {"no match", true, Progress::Completed, {}, false, 704, std::nullopt, 704, std::nullopt},
        {"only challenges, league only", true, Progress::Completed, {"C"}, true, 704, std::nullopt, 704,
         std::nullopt},
        {"onboarding takes the first league match", true, Progress::Neither, {"C", "L"}, false, 708, "m1", 200, "m1"},
        {"onboarding without league match", true, Progress::Neither, {"C"}, false, 708, std::nullopt, 704,
         std::nullopt},
        {"signed out", false, Progress::Completed, {"L"}, false, 400, std::nullopt, 401, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share these caches, so both are emptied first; otherwise a row could be
        // answered from the lists the previous one left behind.
        test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedMatches());
        test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedLeagueMatches());
        md::MatchList matches;
        // Match i lies 1 + i hours ahead, which makes list order the same as time order.
        for (std::size_t i = 0; i < row.kinds.size(); ++i) {
            matches.push_back(Match("m" + std::to_string(i), row.kinds[i] == "L" ? MatchType::LEAGUE : MatchType::CHALLENGE,
                                    TimeSpan::FromHours(1.0 + static_cast<double>(i))));
        }
        md::ServeUnfinished(service, Me(), {matches, matches, matches, matches});
        StoreUser(row.progress);
        // The signed-out row still has its match served and its user stored, so the missing
        // identifier alone accounts for its 400 and 401.
        if (!row.signedIn) callbacks::MyIdentifier::Clear();
        // The table holds short names; they go through Id before being compared with the answered
        // identifiers.
        const std::optional<std::string> expected = row.match ? std::optional(Id(*row.match)) : std::nullopt;
        const std::optional<std::string> expectedLeague =
            row.leagueMatch ? std::optional(Id(*row.leagueMatch)) : std::nullopt;

        // The task form is asked first, and the callback form below has to give the same code and
        // the same id.
        auto looking = R::GetUpcomingMatch(row.leagueOnly);
        ASSERT_TRUE(loop.WaitUntil([&] { return looking.IsCompleted(); }));
        const auto [status, match] = looking.Get();
        EXPECT_EQ(Code(status), row.code);
        // The match is null in the rows that find none, so it is tested before its identifier is
        // read.
        EXPECT_EQ(match ? match->Identifier : std::nullopt, expected);

        std::vector<std::string> guidLines;
        const auto [guidStatus, guid] = AnswerWithEvents<RequestStatus, R::Id>(
            [&](R::IdCallback cb) { R::RequestGetUpcomingMatchGUID(row.leagueOnly, cb); }, guidLines);
        // A look-up without a match fails with its code and no id.
        EXPECT_EQ(Code(guidStatus), row.code);
        // A code other than 200 does not rule out an id: the onboarding row with {"C", "L"}
        // answers 708 together with m1.
        EXPECT_EQ(guid, expected);
        std::vector<std::string> leagueLines;
        const auto [leagueStatus, leagueGuid] = AnswerWithEvents<RequestStatus, R::Id>(
            [](R::IdCallback cb) { R::RequestGetUpcomingLeagueMatchGUID(cb); }, leagueLines);
        // The league form does not report onboarding: it answers 200 or 704 where the other form
        // gives 708, and 401 instead of 400 when signed out.
        EXPECT_EQ(Code(leagueStatus), row.leagueCode);
        EXPECT_EQ(leagueGuid, expectedLeague);
        // No tracker entry for the id form; one for the league id.
        EXPECT_THAT(guidLines, ::testing::IsEmpty());
        EXPECT_THAT(leagueLines, Contains("finished false"));

        if (!row.match) {
            // The record request fails before any record is built.
            const auto [recordStatus, record] = AnswerOf<RequestStatus, UpcomingMatchDataContainer>(
                loop, [&](R::UpcomingCallback cb) { R::RequestGetUpcomingMatch(row.leagueOnly, cb); });
            EXPECT_EQ(Code(recordStatus), row.code);
            EXPECT_FALSE(record.GUID().has_value());
        }
        // Puts back the identifier that the signed-out row cleared, so that a row placed after it
        // would start signed in again.
        callbacks::MyIdentifier::Set(Me());
    }
}

}  // namespace
}  // namespace client_data::match::requests::test
