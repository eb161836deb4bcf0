// Match and fixture states, the season-summary identifier, placeholder league
// match identifiers, the social-league season number on a manual clock and
// the challenge match-making rules.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/challenge/challenge_definitions.h"
#include "network/config/challenge/social_league_challenge.h"
#include "network/core/time/server_time.h"
#include "network/messages/match/match_response.h"
#include "network/rules/league/match_utils.h"
#include "network/rules/league/social_league_utils.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/messages/message_checks.h"

namespace network::rules {
namespace {

namespace Match = ::Message::Services::Match;
using MatchState = MatchUtils::MatchState;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::messages::New;
using test_kit::messages::Vec;

// ---- match state ----

TEST(MatchStateTest, TheFiveCasesDirectlyAndThroughTheRecord) {
    // Empty records are enough, because the state depends on which inputs are present and on the
    // forwarded flag, not on what the records hold.
    const auto start = std::make_shared<Match::MatchStart>();
    const auto simulator = std::make_shared<::Message::Services::Simulator::SimulatorData>();
    const auto result = std::make_shared<Match::MatchResult>();
    struct Case {
        const char* name;
        bool start, simulator, result, forwarded;
        MatchState state;
    };
    // The rows follow the order of the checks. Each of the first three lacks one input while the
    // later ones are mostly set, so an earlier absence has to win: without a start the state is
    // PLANNED even with simulator data, a result and the forwarded flag. The last two rows differ
    // only in the flag, which matters once everything else is present.
    for (const Case& c : std::vector<Case>{{"nothing", false, true, true, true, MatchState::PLANNED},
                                           {"a start", true, false, true, true, MatchState::READY_TO_START},
                                           {"simulator data", true, true, false, true, MatchState::STARTED},
                                           {"a result", true, true, true, false, MatchState::RECEIVED_RESULT},
                                           {"a forwarded result", true, true, true, true, MatchState::FORWARD_RESULT}}) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<const Match::MatchStart> s = c.start ? start : nullptr;
        const std::shared_ptr<const ::Message::Services::Simulator::SimulatorData> d = c.simulator ? simulator : nullptr;
        const std::shared_ptr<const Match::MatchResult> r = c.result ? result : nullptr;
        EXPECT_EQ(MatchUtils::EvaluateState(s, d, r, c.forwarded), c.state);

        // The same inputs go in again through a record, so both overloads are held to one table
        // and cannot drift apart.
        auto match = std::make_shared<Match::MatchResponse>();
        match->MatchStart = c.start ? start : nullptr;
        match->Simulator = c.simulator ? simulator : nullptr;
        match->MatchResult = c.result ? result : nullptr;
        match->ResultForwarded = c.forwarded;
        match->State = MatchState::FORWARD_RESULT;  // the stored state is not read
        const std::shared_ptr<const Match::IMatchResponse> record = match;
        EXPECT_EQ(MatchUtils::EvaluateState(record), c.state);
    }
    // The empty pointer is spelled with its type because a bare nullptr would fit both
    // one-argument overloads and not compile.
    EXPECT_THROW(MatchUtils::EvaluateState(std::shared_ptr<const Match::IMatchResponse>()),
                 platform::errors::ArgumentNullError);
}

TEST(MatchStateTest, FixturesAndSeasonSummaries) {
    auto fixture = std::make_shared<::Message::Services::LeagueMatchMaker::LeagueGroupBaseMatchup>();
    // A fixture carries no start or simulator data to judge by, so its Result alone moves it from
    // PLANNED to RECEIVED_RESULT.
    EXPECT_EQ(MatchUtils::EvaluateState(fixture), MatchState::PLANNED);
    fixture->Result = std::make_shared<Match::MatchResult>();
    EXPECT_EQ(MatchUtils::EvaluateState(fixture), MatchState::RECEIVED_RESULT);
    EXPECT_THROW(MatchUtils::EvaluateState(std::shared_ptr<const ::Message::Services::LeagueMatchMaker::LeagueGroupBaseMatchup>()),
                 platform::errors::ArgumentNullError);

    EXPECT_EQ(MatchUtils::CreateSeasonSummaryIdentifier("u1", 3), "u1-3");
    // The separator is added whatever the sign, so season -12 gives two dashes in a row: "u1" +
    // "-" + "-12".
    EXPECT_EQ(MatchUtils::CreateSeasonSummaryIdentifier("u1", -12), "u1--12");
    // An absent id still leaves its separator, so the text begins with a dash.
    EXPECT_EQ(MatchUtils::CreateSeasonSummaryIdentifier(std::nullopt, 0), "-0");
}

// ---- placeholder identifiers ----

TEST(FakeLeagueMatchIdentifierTest, ConstructAndTest) {
    EXPECT_EQ(FakeLeagueMatchIdentifier::Construct(3, 1), "FAKEMATCH-3-1");
    EXPECT_EQ(FakeLeagueMatchIdentifier::Construct(2147483647, 0), "FAKEMATCH-2147483647-0");
    EXPECT_TRUE(FakeLeagueMatchIdentifier::IsFakeMatchIdentifier("FAKEMATCH-3-1"));
    // The prefix alone decides, with no separator or numbers needed after it. A true answer
    // therefore does not promise that Deconstruct will succeed.
    EXPECT_TRUE(FakeLeagueMatchIdentifier::IsFakeMatchIdentifier("FAKEMATCHanything"));
    // The comparison is case-sensitive, and the prefix must stand at the very start, as the next
    // line shows.
    EXPECT_FALSE(FakeLeagueMatchIdentifier::IsFakeMatchIdentifier("fakematch-3-1"));
    EXPECT_FALSE(FakeLeagueMatchIdentifier::IsFakeMatchIdentifier("M-FAKEMATCH-3-1"));
    EXPECT_FALSE(FakeLeagueMatchIdentifier::IsFakeMatchIdentifier(""));
}

TEST(FakeLeagueMatchIdentifierTest, Deconstruct) {
    struct Case {
        const char* identifier;
        bool read;
        std::int32_t round, matchup;
    };
    // Rows with read false still state both outputs, since they tell how far the reading got.
    // "FAKEMATCH-3-x" leaves round at 3 because the second part was read before the third failed,
    // while "FAKEMATCH-x-1" stops at once and leaves 0 and 0, although its third part is a number.
    // "FAKEMATCH-3-2147483648" is one above the 32-bit maximum. "FAKEMATCH--3-1" splits into four
    // parts, one of them empty, so a negative round is refused by the count of parts before any
    // number is read.
    for (const Case& c : std::vector<Case>{{"FAKEMATCH-3-1", true, 3, 1},
                                           {"anything-12-0", true, 12, 0},
                                           {"FAKEMATCH- +7 -\t8 ", true, 7, 8},
                                           {"FAKEMATCH-2147483647-0", true, 2147483647, 0},
                                           {"FAKEMATCH-x-1", false, 0, 0},
                                           {"FAKEMATCH--1", false, 0, 0},
                                           {"FAKEMATCH-3-x", false, 3, 0},
                                           {"FAKEMATCH-3-", false, 3, 0},
                                           {"FAKEMATCH-3-2147483648", false, 3, 0},
                                           {"FAKEMATCH-3-1.0", false, 3, 0},
                                           {"FAKEMATCH-3-1-2", false, 0, 0},
                                           {"FAKEMATCH--3-1", false, 0, 0},
                                           {"FAKEMATCH-3", false, 0, 0},
                                           {"", false, 0, 0}}) {
        SCOPED_TRACE(c.identifier);
        // Starting at 99 shows that the outputs are overwritten even on failure; starting at 0
        // would hide a call that leaves them untouched.
        std::int32_t round = 99, matchup = 99;
        EXPECT_EQ(FakeLeagueMatchIdentifier::Deconstruct(c.identifier, round, matchup), c.read);
        EXPECT_EQ(round, c.round);
        EXPECT_EQ(matchup, c.matchup);
    }
    std::int32_t round = 0, matchup = 0;
    // What Construct writes for non-negative numbers, Deconstruct reads back unchanged.
    EXPECT_TRUE(FakeLeagueMatchIdentifier::Deconstruct(FakeLeagueMatchIdentifier::Construct(40, 6), round, matchup));
    EXPECT_EQ(std::vector({round, matchup}), std::vector({40, 6}));
}

// ---- social league and challenges ----

const DateTime kStart = DateTime::FromCivil(2024, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc);

// The social league served by blitz "social": a window of 60 minutes every 100 minutes from kStart.
std::shared_ptr<::Config::ChallengeConfig> ChallengeDocument(std::int32_t activeMinutes = 60, bool repeating = true) {
    // Builds a fresh document on each call, so a test may alter its own copy. The inactive part
    // stays at 40 minutes, which makes the period activeMinutes + 40: 100 minutes by default.
    auto document = std::make_shared<::Config::ChallengeConfig>();
    auto blitz = std::make_shared<::Config::BlitzChallenge>();
    blitz->Identifier = "social";
    blitz->Activation = New<::Config::ChallengeActivationData>([&](auto& a) {
        a.StartTime = kStart;
        a.ActiveDurationMinutes = activeMinutes;
        a.InactiveDurationMinutes = 40;
        a.Repeating = repeating;
    });
    // A blank blitz comes first, so the serving one has to be found by its Identifier and not by
    // its place. The serving one is last, and a test below relies on that when it changes
    // BlitzChallenges->back().
    document->BlitzChallenges = Vec<std::shared_ptr<::Config::BlitzChallenge>>({std::make_shared<::Config::BlitzChallenge>(), blitz});
    document->SocialLeagueChallenge = New<::Config::SocialLeagueChallenge>([](auto& s) {
        s.Identifier = "social";
        s.IterationDisplayModifier = 5;
    });
    return document;
}

// Puts the tests on a manual clock, 250 minutes after kStart at the outset. A test moves the time
// through clock, and the season number follows at the next call.
class SocialLeagueTest : public ::testing::Test {
protected:
    // The server offset is static and outlives the test, so it is put back to zero here. Otherwise
    // the 90 minutes set by one test would shift the windows of the tests after it.
    ~SocialLeagueTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // Declared before useClock, so the clock exists before the override takes it and is destroyed
    // only after the override has ended.
    platform::time::ManualClock clock{kStart + TimeSpan::FromMinutes(250)};
    platform::time::ScopedClockOverride useClock{clock};
};

TEST_F(SocialLeagueTest, SeasonNumberCountsTheBlitzWindows) {
    const ChallengeRecord config{ChallengeDocument()};
    // Minute 250 lies in the window that began at minute 200, and counting from 0 that is number
    // 2. With the display modifier of 5 it becomes 7.
    EXPECT_EQ(SocialLeagueUtils::GetSocialLeagueSeasonNumber(config, false), 2) << "the third window";
    EXPECT_EQ(SocialLeagueUtils::GetSocialLeagueSeasonNumber(config, true), 7);
    // Minute 300 is exactly the start of the fourth window and already counts as number 3, so a
    // window includes its first instant.
    clock.SetUtcNow(kStart + TimeSpan::FromMinutes(300));
    EXPECT_EQ(SocialLeagueUtils::GetSocialLeagueSeasonNumber(config, false), 3);
    clock.SetUtcNow(kStart + TimeSpan::FromMinutes(10));
    EXPECT_EQ(SocialLeagueUtils::GetSocialLeagueSeasonNumber(config, false), 0);
    // The first window is a real season, so its 0 is shifted to 5. A missing season also gives 0
    // but stays 0.
    EXPECT_EQ(SocialLeagueUtils::GetSocialLeagueSeasonNumber(config, true), 5);
    // The windows are the server's: an hour and a half ahead is the second one.
    ServerTime::SetServerOffset(TimeSpan::FromMinutes(90));
    // The clock still stands at minute 10. With the offset the server is at minute 100, where
    // window number 1 begins.
    EXPECT_EQ(SocialLeagueUtils::GetSocialLeagueSeasonNumber(config, false), 1);

    // The modifier is added to negative numbers too: -5 + 5 is 0.
    EXPECT_EQ(SocialLeagueUtils::ModifySocialLeagueSeasonNumber(config, -5), 0);
    // Adding 5 to the largest 32-bit value would overflow, so the result stays at the maximum and
    // does not wrap to a negative season.
    EXPECT_EQ(SocialLeagueUtils::ModifySocialLeagueSeasonNumber(config, std::numeric_limits<std::int32_t>::max()),
              std::numeric_limits<std::int32_t>::max());
}

TEST_F(SocialLeagueTest, NoSeasonWithoutARepeatingWindowedBlitz) {
    auto unknown = ChallengeDocument();
    // Only the section is renamed. Neither the blank blitz nor "social" matches "other", so no
    // blitz serves the league.
    unknown->SocialLeagueChallenge->Identifier = "other";
    auto noActivation = ChallengeDocument();
    noActivation->BlitzChallenges->back()->Activation = nullptr;
    for (const auto& [name, document] : std::vector<std::pair<const char*, std::shared_ptr<::Config::ChallengeConfig>>>{
             {"no blitz of the identifier", unknown},
             {"an activation below a minute", ChallengeDocument(0)},
             {"a single window", ChallengeDocument(60, false)},
             {"no activation", noActivation}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SocialLeagueUtils::GetSocialLeagueSeasonNumber(ChallengeRecord{document}, false), 0);
        // With the modifier of 5, a shifted zero would show as 5 here.
        EXPECT_EQ(SocialLeagueUtils::GetSocialLeagueSeasonNumber(ChallengeRecord{document}, true), 0)
            << "no shift either";
    }
    // A record without a document is an error, unlike a document without a season, which gives 0.
    EXPECT_THROW(SocialLeagueUtils::GetSocialLeagueSeasonNumber(ChallengeRecord{}, false),
                 platform::errors::ArgumentNullError);
}

TEST(ChallengeMatchMakerTest, SocialLeagueChallenge) {
    const ChallengeRecord config{ChallengeDocument()};
    const auto challenge = [](std::optional<std::string> id) {
        return New<Match::Challenge>([&](auto& c) { c.Identifier = std::move(id); });
    };
    EXPECT_TRUE(ChallengeMatchMakerUtils::IsSocialLeagueChallenge(challenge("social"), config));
    // Identifiers are compared exactly, so a difference in case makes it another challenge.
    EXPECT_FALSE(ChallengeMatchMakerUtils::IsSocialLeagueChallenge(challenge("Social"), config));
    // An absent identifier does not match a present one.
    EXPECT_FALSE(ChallengeMatchMakerUtils::IsSocialLeagueChallenge(challenge(std::nullopt), config));
    EXPECT_THROW(ChallengeMatchMakerUtils::IsSocialLeagueChallenge(nullptr, config), platform::errors::ArgumentNullError);
}

TEST(ChallengeMatchMakerTest, CupSkillRange) {
    const auto range = [](std::int32_t min, std::int32_t max) {
        return New<::Message::Shared::RangeInt>([&](auto& r) {
            r.Min = min;
            r.Max = max;
        });
    };
    struct Case {
        std::int32_t min, max;
        double skill;
        bool allowed;
    };
    // A negative bound is open, whatever its size: -5 works like -1 and lets -100 through. Zero is
    // a real bound, so -0.1 fails against a minimum of 0. Both ends are inclusive, as 50 and 60
    // pass while 49.9 and 60.01 do not.
    for (const Case& c : std::vector<Case>{{-1, -1, -1000, true},
                                           {-1, -1, 1e9, true},
                                           {50, -1, 49.9, false},
                                           {50, -1, 50, true},
                                           {50, -1, 1e9, true},
                                           {0, 60, -0.1, false},
                                           {0, 60, 60, true},
                                           {0, 60, 60.01, false},
                                           {-5, 60, -100, true},
                                           {50, 60, 55, true}}) {
        SCOPED_TRACE(testing::Message() << c.min << " " << c.max << " " << c.skill);
        EXPECT_EQ(ChallengeMatchMakerUtils::AllowedCupSkillRangeAllowsSkill(range(c.min, c.max), c.skill), c.allowed);
    }
    // No range at all refuses every skill, the opposite of a range with both bounds open.
    EXPECT_FALSE(ChallengeMatchMakerUtils::AllowedCupSkillRangeAllowsSkill(nullptr, 50));
}

}  // namespace
}  // namespace network::rules
