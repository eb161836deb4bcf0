// A cup's rounds set up on a manual clock through the real challenge rules
// over small documents, their times, and the end of the latest started round
// through the phases of a cup.

#include "network/message_rules/challenge_match_maker/cup_extensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/messages/shared.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/config/challenge_samples.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::ChallengeMatchMaker {
namespace {

using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::messages::Vec;
using Text = std::optional<std::string>;

// Where the manual clock starts and stays unless a test advances it, so round 0 is expected to
// start at exactly this time.
const DateTime kNow = DateTime::FromCivil(2024, 5, 6, 18, 0, 0, 0, DateTimeKind::Utc);

TimeSpan Seconds(std::int64_t n) { return TimeSpan::FromTicks(n * TimeSpan::kTicksPerSecond); }

// The ids count from u1 while the array counts from 0, so index 2j holds the user numbered 2j + 1.
CupRound::Ids Users(int n) {
    auto ids = std::make_shared<std::vector<Text>>();
    for (int i = 1; i <= n; ++i) ids->push_back("u" + std::to_string(i));
    return ids;
}

// A cup whose matches take 360 s (the documents' error match duration), with
// 600 s of preparation before round 0 and 120 s before later rounds: round 0
// lasts 960 s, later rounds 480 s.
class CupSetupTest : public ::testing::Test {
protected:
    CupSetupTest() {
        auto cup = std::make_shared<::Config::CupChallenge>();
        cup->Rounds = 3;
        cup->FirstPrepTimeSeconds = 600;
        cup->RoundPrepTimeSeconds = 120;
        challenge = cup;
    }

    // Match document first and simulator document second, the order of the tracker rules; the
    // checks that pass this to CupRoundExtensions::EndTime rely on its conversion to the opposite
    // order.
    CupTrackerDataExtensions::Configs Configs() const { return {documents.match, documents.simulator}; }

    // Has to come before the override, which refers to it for as long as the fixture lives.
    platform::time::ManualClock clock{kNow};
    platform::time::ScopedClockOverride useClock{clock};
    const test_kit::config::challenge::CupTimingDocuments documents;
    CupChallengePtr challenge;
};

// Checks the whole bracket of an eight-user cup: sizes, pairs, start times, and that fields
// outside Rounds are left alone.
TEST_F(CupSetupTest, RoundsBackToBackWithTheFirstPairs) {
    auto cup = std::make_shared<CupTrackerData>();
    const auto entries = Vec<std::shared_ptr<CupEntryData>>({std::make_shared<CupEntryData>()});
    const auto range = std::make_shared<Message::Shared::RangeInt>();
    cup->Entries = entries;
    cup->AllowedSkillRange = range;
    // Identifiers past the eight needed are not used.
    CupTrackerDataExtensions::SetupRounds(cup, Configs(), 3, challenge, Users(9));

    ASSERT_TRUE(cup->Rounds);
    ASSERT_EQ(cup->Rounds->size(), 3u);
    const std::vector<std::size_t> sizes = {4, 2, 1};
    // Round 0 lasts 600 + 360 = 960 seconds and later rounds 120 + 360 = 480, so the starts are 0,
    // 960 and 960 + 480 = 1440.
    const std::vector<DateTime> starts = {kNow, kNow + Seconds(960), kNow + Seconds(1440)};
    // The start of the round plus its own preparation: 0 + 600, 960 + 120 and 1440 + 120.
    const std::vector<DateTime> matchStarts = {kNow + Seconds(600), kNow + Seconds(1080), kNow + Seconds(1560)};
    for (std::size_t r = 0; r < 3; ++r) {
        const auto& round = (*cup->Rounds)[r];
        ASSERT_TRUE(round && round->Matches) << r;
        EXPECT_EQ(round->RoundIndex, static_cast<std::int32_t>(r));
        EXPECT_EQ(round->StartTime, starts[r]) << r;
        EXPECT_EQ(CupRoundExtensions::MatchStartTime(round, challenge), matchStarts[r]) << r;
        // The last round has no successor to compare with, so its end is checked after the loop.
        if (r + 1 < 3) {
            EXPECT_EQ(CupRoundExtensions::EndTime(round, Configs(), challenge), starts[r + 1]) << r;
        }
        ASSERT_EQ(round->Matches->size(), sizes[r]) << r;
        for (std::size_t j = 0; j < sizes[r]; ++j) {
            const auto& match = (*round->Matches)[j];
            ASSERT_TRUE(match);
            // Match 3 of round 0 pairs u7 with u8, which leaves u9 out. In later rounds the teams
            // have to be absent, not empty strings.
            EXPECT_EQ(match->TeamFirst, r == 0 ? Text("u" + std::to_string(2 * j + 1)) : Text()) << r << j;
            EXPECT_EQ(match->TeamSecond, r == 0 ? Text("u" + std::to_string(2 * j + 2)) : Text()) << r << j;
            EXPECT_EQ(match->MatchId, Text());
            EXPECT_EQ(match->HomeId, Text());
            EXPECT_EQ(match->WinnerId, Text());
        }
    }
    // The final starts at 1440 and lasts 480 seconds, so the cup ends at 1920.
    EXPECT_EQ(CupRoundExtensions::EndTime((*cup->Rounds)[2], Configs(), challenge), kNow + Seconds(1920));
    // Compares the pointers, so even an equal copy in place of the caller's array would fail.
    EXPECT_EQ(cup->Entries, entries);
    EXPECT_EQ(cup->AllowedSkillRange, range);
}

// The smallest cup allowed: 2^1 users make one match, which is both the first round and the last.
TEST_F(CupSetupTest, OneRoundIsTheFinal) {
    auto cup = std::make_shared<CupTrackerData>();
    CupTrackerDataExtensions::SetupRounds(cup, Configs(), 1, challenge, Users(2));
    ASSERT_EQ(cup->Rounds->size(), 1u);
    const auto& final = (*(*cup->Rounds)[0]->Matches);
    ASSERT_EQ(final.size(), 1u);
    EXPECT_EQ(final[0]->TeamFirst, "u1");
    EXPECT_EQ(final[0]->TeamSecond, "u2");
}

// Covers the limits of the round count, too few or absent ids, and absent documents or records,
// then checks that the cup still holds its old rounds.
TEST_F(CupSetupTest, RejectionsChangeNothing) {
    auto cup = std::make_shared<CupTrackerData>();
    const auto before = Vec<std::shared_ptr<CupRound>>({std::make_shared<CupRound>()});
    cup->Rounds = before;
    // Leaves out the match document only, so the failure comes from the duration rule and not from
    // the checks at the top of SetupRounds.
    const CupTrackerDataExtensions::Configs noMatch{nullptr, documents.simulator};
    using platform::errors::ArgumentError;
    using platform::errors::ArgumentNullError;
    using platform::errors::ArgumentOutOfRangeError;
    EXPECT_THROW(CupTrackerDataExtensions::SetupRounds(cup, Configs(), 0, challenge, Users(8)), ArgumentOutOfRangeError);
    EXPECT_THROW(CupTrackerDataExtensions::SetupRounds(cup, Configs(), -1, challenge, Users(8)), ArgumentOutOfRangeError);
    // 31 is the first count above the limit. The range is checked before the ids, so eight ids
    // still give the range error.
    EXPECT_THROW(CupTrackerDataExtensions::SetupRounds(cup, Configs(), 31, challenge, Users(8)), ArgumentOutOfRangeError);
    // Three rounds need 2^3 = 8 ids, so 7 is the largest count that is too small.
    EXPECT_THROW(CupTrackerDataExtensions::SetupRounds(cup, Configs(), 3, challenge, Users(7)), ArgumentError);
    EXPECT_THROW(CupTrackerDataExtensions::SetupRounds(cup, Configs(), 3, challenge, nullptr), ArgumentError);
    EXPECT_THROW(CupTrackerDataExtensions::SetupRounds(cup, noMatch, 3, challenge, Users(8)), ArgumentNullError);
    EXPECT_THROW(CupTrackerDataExtensions::SetupRounds(cup, Configs(), 3, nullptr, Users(8)), ArgumentNullError);
    EXPECT_THROW(CupTrackerDataExtensions::SetupRounds(nullptr, Configs(), 3, challenge, Users(8)), ArgumentNullError);
    // One check after all the calls is enough, since a change made by any of them would have
    // replaced the pointer.
    EXPECT_EQ(cup->Rounds, before);
}

TEST_F(CupSetupTest, NextRoundEndTimeThroughThePhases) {
    auto cup = std::make_shared<CupTrackerData>();
    // Starts as a real time, so the check for the minimum shows that the rule wrote it.
    DateTime end = kNow;
    EXPECT_FALSE(CupTrackerDataExtensions::TryGetNextRoundEndTime(cup, Configs(), challenge, end));
    EXPECT_EQ(end, DateTime::MinValue());

    CupTrackerDataExtensions::SetupRounds(cup, Configs(), 3, challenge, Users(8));
    // The rounds are set up before the clock moves on: the lobby still.
    clock.Advance(Seconds(30));
    // Set back to a real time, because the earlier call already left the minimum in it.
    end = kNow;
    EXPECT_FALSE(CupTrackerDataExtensions::TryGetNextRoundEndTime(cup, Configs(), challenge, end));
    EXPECT_EQ(end, DateTime::MinValue());

    // The same back-to-back times as above: 960, then 480 more for each later round.
    const std::vector<DateTime> ends = {kNow + Seconds(960), kNow + Seconds(1440), kNow + Seconds(1920)};
    // Giving one match of a round its MatchId is enough to make the round count as started. The
    // ids of earlier rounds stay set, so from r = 1 on the rule has to choose the latest of
    // several started rounds.
    for (std::size_t r = 0; r < 3; ++r) {
        (*(*cup->Rounds)[r]->Matches)[0]->MatchId = "m" + std::to_string(r);
        EXPECT_TRUE(CupTrackerDataExtensions::TryGetNextRoundEndTime(cup, Configs(), challenge, end)) << r;
        EXPECT_EQ(end, ends[r]) << r;
    }
}

// Calls the two round rules directly, with one argument left out at a time.
TEST(CupRoundExtensionsTest, AnAbsentRoundOrChallengeRaises) {
    const test_kit::config::challenge::CupTimingDocuments documents;
    const auto cup = std::make_shared<::Config::CupChallenge>();
    const auto round = std::make_shared<CupRound>();
    using platform::errors::ArgumentNullError;
    EXPECT_THROW(CupRoundExtensions::MatchStartTime(nullptr, cup), ArgumentNullError);
    EXPECT_THROW(CupRoundExtensions::MatchStartTime(round, nullptr), ArgumentNullError);
    // The round rules take the simulator document first, the reverse of the tracker rules, so the
    // null in the next check stands for the simulator document.
    EXPECT_THROW(CupRoundExtensions::EndTime(nullptr, {documents.simulator, documents.match}, cup), ArgumentNullError);
    EXPECT_THROW(CupRoundExtensions::EndTime(round, {nullptr, documents.match}, cup), ArgumentNullError);
}

}  // namespace
}  // namespace Message::Services::ChallengeMatchMaker
