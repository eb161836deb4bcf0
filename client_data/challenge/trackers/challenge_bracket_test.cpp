// The bracket of a cup: the lobby, the rounds of a started cup, the
// countdown, failures and limits.

#include <gtest/gtest.h>

#include "client_data/challenge/trackers/challenge_data_fixture.h"

namespace client_data::challenge::trackers {
namespace {

// ---- the bracket ----


TEST_F(BracketTest, TheLobbyPairsTheEntrantsInEntryOrder) {
    ServeDocuments();
    struct Case {
        const char* name;
        const char* cup;
        std::size_t entrants;
        std::int32_t places;
    };
    // Neither cup is full and both have an odd number of entrants, so each case has one pair with
    // just its first side taken.
    for (const Case& c : {Case{"eight", "cup8", 5, 8}, Case{"four", "cup", 3, 4}}) {
        SCOPED_TRACE(c.name);
        // The case name is part of the ids, so the two cases do not share teams.
        const auto ids = Teams(std::string(c.name) + "-", c.entrants);
        const auto teams = ServeTeams(ids);
        auto tracker = Stamped(c.name, c.cup, Type::CUP, State::JOINABLE);
        Cup(*tracker, ids);
        const auto [status, bracket] = BracketOf(tracker);
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        MatchList expected;
        // Four quarter-final matchups are expected whatever the size of the cup, so i takes the
        // values 0, 2, 4 and 6.
        for (std::size_t i = 0; i < 8; i += 2) {
            // With four places the pairs at 4 and 6 lie outside the cup and are default matchups.
            // An untaken pair inside the cup is built below with both sides marked absent.
            if (i >= static_cast<std::size_t>(c.places)) {
                expected.emplace_back();
                continue;
            }
            // With 5 entrants the pairs at 0 and 2 are full, the pair at 4 has its first side and
            // the pair at 6 has none. With 3 entrants the pair at 0 is full and the pair at 2 has
            // its first side.
            const bool first = i < c.entrants;
            const bool second = i + 1 < c.entrants;
            expected.emplace_back(first, second, first ? teams[i] : records::ChallengeBracketTeam{},
                                  second ? teams[i + 1] : records::ChallengeBracketTeam{});
        }
        EXPECT_EQ(bracket.QuarterFinalBracket(), expected);
        EXPECT_EQ(bracket.QuarterFinalBracket()[0].FirstTeamName(), "Team " + ids[0]);
        // Later rounds have no teams in the lobby, yet the lists keep their full size: two
        // semi-finals and one final, all default.
        EXPECT_EQ(bracket.SemiFinalBracket(), MatchList(2));
        EXPECT_EQ(bracket.FinalBracket(), Matchup());
        EXPECT_EQ(bracket.PlayerCount(), static_cast<std::int32_t>(c.entrants));
        EXPECT_EQ(bracket.MaxPlayerCount(), c.places);
        EXPECT_EQ(bracket.EntryFeeCoins(), 25);
        EXPECT_EQ(bracket.RewardAmounts(), (std::vector<std::int32_t>{300, 200, 100, 100}));
        // No round has been set up, so there is no countdown, which is shown as the minimum date.
        EXPECT_EQ(bracket.TimerEndTime(), DateTime::MinValue());
    }
}

// Once started, round i is shown as quarter-finals, semi-finals and final;
// a decided match shows its report's sides (home first) and goals, and one
// whose reports cannot be read falls back to the cup's order.
TEST_F(BracketTest, TheRoundsOfAStartedCup) {
    ServeDocuments();
    auto& log = test_kit::logging::LogCapture::Instance();
    const DateTime start = ServerTime::UtcNow() - TimeSpan::FromHours(1);
    // This must match the logged message word for word, because the checks below count the log
    // lines that contain it.
    const std::string fallback = "Match is finished, but couldn't get team snapshots. Falling back to cup match ids";
    {
        SCOPED_TRACE("three rounds");
        const auto ids = Teams("e", 8);
        const auto teams = ServeTeams(ids);
        // The second entrant of the first match was the home team and won 2-1.
        Known(Id("m1"), test_kit::match_data::Score(ids[1], 2, ids[0], 1));
        Known(Id("m2"), nullptr);  // decided in the cup, the record has no reports
        // This match has no winner yet, so its missing reports are normal and must not log the
        // fallback message.
        Known(Id("m3"), nullptr);
        auto tracker = Stamped("eight", "cup8", Type::CUP, State::CUP_IN_PROGRESS);
        // The first round covers four situations: decided with reports, decided without reports,
        // begun but undecided, and not yet given a match id. In the second round one pairing is
        // known and the other still open, and the final is open on both sides.
        Cup(*tracker, ids,
            std::vector{Indexed(0, Round({WithId(Match(ids[0], ids[1], ids[1]), Id("m1")),
                                          WithId(Match(ids[2], ids[3], ids[2]), Id("m2")),
                                          WithId(Match(ids[4], ids[5]), Id("m3")), Match(ids[6], ids[7])})),
                        Indexed(1, Round({Match(ids[1], ids[2]), Match(std::nullopt, std::nullopt)})),
                        Indexed(2, Round({Match(std::nullopt, std::nullopt)}))});
        tracker->Cup->Rounds->at(0)->StartTime = start;
        // Cleared right before the call so that the count below covers this bracket alone.
        log.Clear();
        const auto [status, bracket] = BracketOf(tracker);
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        // The cup lists the first match as ids[0] against ids[1], but the report has ids[1] at
        // home, so the expected matchup is turned round and carries 2-1. The other three keep the
        // cup's order.
        EXPECT_EQ(bracket.QuarterFinalBracket(),
                  (MatchList{Matchup(ids[1], ids[0], 2, 1, ids[1], teams), Matchup(ids[2], ids[3], teams),
                             Matchup(ids[4], ids[5], teams), Matchup(ids[6], ids[7], teams)}));
        EXPECT_EQ(bracket.QuarterFinalBracket()[0].FirstTeamName(), "Team " + ids[1]);
        // An open pairing of a started cup is expected as a matchup built from two absent ids.
        EXPECT_EQ(bracket.SemiFinalBracket(),
                  (MatchList{Matchup(ids[1], ids[2], teams), Matchup(std::nullopt, std::nullopt, teams)}));
        EXPECT_EQ(bracket.FinalBracket(), Matchup(std::nullopt, std::nullopt, teams));
        EXPECT_EQ(bracket.PlayerCount(), 8);
        // Exactly one message, for "m2": "m1" has reports, "m3" is undecided and the fourth match
        // has no id.
        EXPECT_EQ(CountContaining(fallback), 1u);
    }
    {
        SCOPED_TRACE("two rounds");
        const auto ids = Teams("f", 4);
        const auto teams = ServeTeams(ids);
        auto tracker = Stamped("four", "cup", Type::CUP, State::CUP_IN_PROGRESS);
        // The winners ids[0] and ids[3] meet in the second round. None of these matches is given a
        // match id.
        Cup(*tracker, ids,
            std::vector{Indexed(0, Round({Match(ids[0], ids[1], ids[0]), Match(ids[2], ids[3], ids[3])})),
                        Indexed(1, Round({Match(ids[0], ids[3])}))});
        log.Clear();
        const auto [status, bracket] = BracketOf(tracker);
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        // Rounds fill the bracket from the quarter-finals on, whatever the size of the cup. With
        // two rounds the deciding match is therefore shown as the first semi-final, and the
        // remaining places and the final stay default.
        EXPECT_EQ(bracket.QuarterFinalBracket(),
                  (MatchList{Matchup(ids[0], ids[1], teams), Matchup(ids[2], ids[3], teams), Matchup(), Matchup()}));
        EXPECT_EQ(bracket.SemiFinalBracket(), (MatchList{Matchup(ids[0], ids[3], teams), Matchup()}));
        EXPECT_EQ(bracket.FinalBracket(), Matchup());
        EXPECT_EQ(bracket.MaxPlayerCount(), 4);
        // Both first-round matches are decided, but they have no match id whose reports could be
        // missing, so nothing is logged.
        EXPECT_FALSE(log.AnyContains(fallback));
    }
}

// The countdown on the server clock (three hours ahead of the device): the
// user's match of the latest started round while it is ahead, else the next
// round's match start, else the end of that last round.
TEST_F(BracketTest, TheCountdown) {
    ServeDocuments();
    const auto ids = std::vector<std::string>{Me(), Id("x"), Id("y"), Id("z")};
    ServeTeams(ids);
    // Taken from the server clock, so the offsets below are relative to the time the countdown is
    // measured against.
    const DateTime now = ServerTime::UtcNow();
    // With withMe the user meets "y" in "c1". Without it "c1" is "x" against "y", and the user's
    // place in "c2" is given to "w", so the user still belongs to the cup but has no match in this
    // round.
    const auto firstRound = [&](DateTime start, bool withMe) {
        auto round = Indexed(0, Round({WithId(Match(withMe ? Me() : Id("x"), Id("y")), Id("c1")),
                                       WithId(Match(withMe ? Id("x") : Me(), Id("z")), Id("c2"))}));
        if (!withMe) round->Matches->at(1)->TeamFirst = Id("w");  // the user plays no match of it
        round->StartTime = start;
        return round;
    };
    // A started second round differs from a coming one in two ways: its match has an id, and the
    // start passed in lies in the past.
    const auto secondRound = [&](DateTime start, bool started) {
        auto round = Indexed(1, Round({Match(Me(), Id("z"))}));
        if (started) round->Matches->at(0)->MatchId = Id("c3");
        round->StartTime = start;
        return round;
    };
    // The matches exist but have no reports, so the countdown has to come from the cup's own round
    // times.
    Known(Id("c1"), nullptr);
    Known(Id("c2"), nullptr);
    Known(Id("c3"), nullptr);
    const DateTime secondStart = now + TimeSpan::FromMinutes(20);
    // Kept in a variable because the "last-round" case needs the same round twice: as input and to
    // work out the expected end.
    const auto lastRound = secondRound(now - TimeSpan::FromMinutes(30), true);
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<CupRound>> rounds;
        // In "waiting" the round began 60 seconds ago and its matches start 150 seconds after it,
        // which leaves 90. In "passed" the user's match began 57.5 minutes ago on the server,
        // which the device, three hours behind, would still see as 2 hours and 2.5 minutes ahead;
        // the expected time is thus 30 seconds after the second round's start. "not-begun" has no
        // start time and gives the minimum date.
        DateTime timer;
    };
    // The first round's matches start 150 seconds after the round.
    const std::vector<Case> cases{
        {"waiting", {firstRound(now - TimeSpan::FromMinutes(1), true), secondRound(secondStart, false)},
         now + TimeSpan::FromSeconds(90)},
        {"not-playing", {firstRound(now - TimeSpan::FromMinutes(1), false), secondRound(secondStart, false)},
         secondStart + TimeSpan::FromSeconds(30)},
        // Ahead on the device's clock, passed on the server's.
        {"passed", {firstRound(now - TimeSpan::FromHours(1), true), secondRound(secondStart, false)},
         secondStart + TimeSpan::FromSeconds(30)},
        {"last-round", {firstRound(now - TimeSpan::FromHours(1), true), lastRound}, RoundEnd(lastRound)},
        {"not-begun", {Indexed(0, Round({Match(Me(), Id("y")), Match(Id("x"), Id("z"))}))}, DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a tracker named after it, so none is answered with another case's cup.
        auto tracker = Stamped(c.name, "cup", Type::CUP, State::CUP_IN_PROGRESS);
        Cup(*tracker, ids, c.rounds);
        const auto [status, bracket] = BracketOf(tracker);
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(bracket.TimerEndTime(), c.timer);
    }
}

// The failures that give an all-default record with their status, and the
// limits of the record that fail the call.
TEST_F(BracketTest, FailuresAndLimits) {
    ServeDocuments();
    {
        SCOPED_TRACE("blitz");
        // A blitz tracker has no bracket, which is reported as a plain failure status and not as
        // an exception.
        auto tracker = Stamped("blitz", "blitz", Type::BLITZ, State::JOINABLE);
        const auto [status, bracket] = BracketOf(tracker);
        EXPECT_EQ(status.Code(), RequestStatusCode::Fail);
        ExpectAllDefault(bracket);
    }
    {
        SCOPED_TRACE("teams");
        auto tracker = Stamped("teams", "cup", Type::CUP, State::JOINABLE);
        Cup(*tracker, {Id("lost1"), Id("lost2")});
        // The teams are read in one request, so the route names both ids together, in the cup's
        // order.
        service.Route(test_kit::player_data::GetTeamPath({Id("lost1"), Id("lost2")}), Reply{.status = 503});
        const auto [status, bracket] = BracketOf(tracker);
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpServiceUnavailable);
        ExpectAllDefault(bracket);
    }
    {
        SCOPED_TRACE("matches");
        auto tracker = Stamped("matches", "cup", Type::CUP, State::CUP_IN_PROGRESS);
        // The match needs an id here, because the failure under test is the read of that match's
        // record.
        Cup(*tracker, {}, std::vector{Round({WithId(Match("a", "b"), Id("lost"))})});
        service.Route(test_kit::match_data::GetMatchPath({Id("lost")}), Reply{.status = 503});
        const auto [status, bracket] = BracketOf(tracker);
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpServiceUnavailable);
        ExpectAllDefault(bracket);
    }
    {
        SCOPED_TRACE("tracker");
        // The tracker's own read is refused, so the entry is asked directly and no tracker object
        // is built.
        service.Route(TRACKER_PATH + Id("unread"), Reply{.status = 503});
        const auto [status, bracket] = EntryOf("unread")->GetChallengeBracket(Record()).Get();
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpServiceUnavailable);
        ExpectAllDefault(bracket);
    }
    // Limits: more than three rounds, a cup missing from the document, a cup without rewards.
    {
        SCOPED_TRACE("four rounds");
        // The eight-place cup is used, whose bracket takes three rounds; the fourth has nowhere to
        // go. Unlike the failures above, this one is thrown out of Get() and gives no status.
        auto tracker = Stamped("four-rounds", "cup8", Type::CUP, State::CUP_IN_PROGRESS);
        Cup(*tracker, {}, std::vector{Round({Match("a", "b")}), Round({Match("a", "b")}), Round({Match("a", "b")}),
                                      Round({Match("a", "b")})});
        ServeTracker(tracker);
        EXPECT_THROW(EntryOf("four-rounds")->GetChallengeBracket(Record()).Get(), platform::errors::IndexOutOfRangeError);
    }
    {
        SCOPED_TRACE("unconfigured");
        // The tracker names a cup that the document does not list, so the bracket has no
        // configuration to take places, fee or rewards from.
        auto tracker = Stamped("unconfigured", "no-such-cup", Type::CUP, State::JOINABLE);
        Cup(*tracker, {});
        ServeTracker(tracker);
        EXPECT_THROW(EntryOf("unconfigured")->GetChallengeBracket(Record()).Get(), platform::errors::ArgumentNullError);
    }
    // Both forms of the bracket need the rewards, so the error is expected with and without a
    // round. The tracker's state stays JOINABLE in both passes; the round alone makes the
    // difference.
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "no rewards, started" : "no rewards");
        // The changed document is passed to the call as its challenge record, so the one used by
        // the other blocks keeps its rewards.
        auto document = Document<::Config::ChallengeConfig>();
        document->CupChallenges->at(0)->Rewards = nullptr;
        const std::string name = started ? "unrewarded-started" : "unrewarded";
        auto tracker = Stamped(name, "cup", Type::CUP, State::JOINABLE);
        Cup(*tracker, {}, started ? std::optional(std::vector{Round({Match("a", "b")})}) : std::nullopt);
        ServeTracker(tracker);
        EXPECT_THROW(EntryOf(name)
                         ->GetChallengeBracket(ChallengeDataBase::ChallengeRecord(
                             std::shared_ptr<const ::Config::ChallengeConfig>(document)))
                         .Get(),
                     platform::errors::IndexOutOfRangeError);
    }
    {
        // The loaded match document is dropped first, since a cached one would hide the failing
        // reply. A block added after this one would have to serve that document again.
        SCOPED_TRACE("documents");
        ::Config::MatchConfig::Clear();
        config.Reply<::Config::MatchConfig>(Reply{.status = 500});
        auto tracker = Stamped("documents", "cup", Type::CUP, State::JOINABLE);
        Cup(*tracker, {});
        const auto [status, bracket] = BracketOf(tracker);
        // Any failure is accepted here, while the blocks above expect an exact code.
        EXPECT_TRUE(status.IsFail());
        ExpectAllDefault(bracket);
    }
}

}  // namespace
}  // namespace client_data::challenge::trackers
