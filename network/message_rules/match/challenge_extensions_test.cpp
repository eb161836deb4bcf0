// The challenge rules over the match service's Challenge record: the longest
// challenge and the queue's abortion time.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "network/message_rules/match/challenge_extensions.h"
#include "platform/errors/errors.h"

namespace Config {
namespace {

using namespace ChallengeExtensions;
using Message::Services::Match::Challenge;
using platform::time::DateTimeKind;

// Built from whole ticks, so the expected spans involve no floating-point rounding.
TimeSpan Seconds(std::int64_t n) { return TimeSpan::FromTicks(n * TimeSpan::kTicksPerSecond); }

// A nullopt id makes a record without an identifier, which matters to the cup lookup alone.
std::shared_ptr<const Challenge> Record(ChallengeType type, std::optional<std::string> id) {
    auto challenge = std::make_shared<Challenge>();
    challenge->Type = type;
    challenge->Identifier = std::move(id);
    return challenge;
}

// Main matches of 10 minutes (4 for cups) after 60 s of set-up, 60 s more
// before a match counts as failed, a margin of 30 s; one cup of 2 rounds.
class ChallengeDurationTest : public ::testing::Test {
protected:
    ChallengeDurationTest() {
        auto simulator = std::make_shared<SimulatorSharedConfig>();
        simulator->ExpectedTime = std::make_shared<ExpectedTimes>();
        simulator->ExpectedTime->MainMatchSetupRealSecondsApprox = 60;
        auto match = std::make_shared<MatchConfig>();
        match->MatchBegin = std::make_shared<MatchStartValues>();
        // Counted once per cup round, but not for other types: their 60 + 600 = 660 s has no such
        // delay.
        match->MatchBegin->MarkErrorDelaySec = 60;
        match->MatchBegin->UpcomingMatchMarginSec = 30;
        match->MatchTiming = std::make_shared<MatchTimingValues>();
        match->MatchTiming->ChallengeMainMatchDurationRealMinutesDefault = 10;
        auto cupTiming = std::make_shared<ChallengeMatchTimingValues>();
        cupTiming->ChallengeType = ChallengeType::CUP;
        // Replaces the default of 10 minutes for cups: 4 x 60 = 240 s per match.
        cupTiming->TimeRealMinutes = 4;
        // Relies on a new MatchTimingValues already holding a list, as none is created here.
        match->MatchTiming->ChallengeMainMatchDurationRealMinutesType->push_back(cupTiming);
        auto cup = std::make_shared<CupChallenge>();
        cup->Identifier = "cup";
        cup->Rounds = 2;
        cup->FirstPrepTimeSeconds = 600;
        cup->RoundPrepTimeSeconds = 120;
        auto challenges = std::make_shared<ChallengeConfig>();
        // The null entry ahead of the cup makes a successful cup lookup step over it first.
        challenges->CupChallenges = std::make_shared<std::vector<std::shared_ptr<CupChallenge>>>(
            std::vector<std::shared_ptr<CupChallenge>>{nullptr, cup});
        // The order is that of the ChallengeDocuments type: challenge, match, simulator.
        configs_ = ChallengeDocuments(challenges, match, simulator);
    }

    ChallengeDocuments configs_;
};

TEST_F(ChallengeDurationTest, CupsLastTheirRoundsOtherTypesTheLongestMatch) {
    // Cup: 2 x (60 + 240 + 60) + 600 + 120; others: 60 + 600.
    EXPECT_EQ(MaximumChallengeDuration(Record(ChallengeType::CUP, "cup"), configs_), Seconds(1440));
    // The identifier matches a real cup, yet the type decides: 60 s of set-up plus 10 minutes is
    // 660 s.
    EXPECT_EQ(MaximumChallengeDuration(Record(ChallengeType::BLITZ, "cup"), configs_), Seconds(660));
    EXPECT_EQ(MaximumChallengeDuration(Record(ChallengeType::FRIEND, std::nullopt), configs_), Seconds(660));

    const DateTime start = DateTime::FromCivil(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    // 1440 s plus the 30 s margin puts the abortion at 11:35:30; the BLITZ case below is 660 + 30
    // = 690 s, or 11:48:30.
    EXPECT_EQ(QueueAbortionTime(Record(ChallengeType::CUP, "cup"), configs_, start), start - Seconds(1470));
    EXPECT_EQ(QueueAbortionTime(Record(ChallengeType::BLITZ, "x"), configs_, start), start - Seconds(690));
}

TEST_F(ChallengeDurationTest, AMissingCupAndAbsentRecordsRaise) {
    // Cup differs from the stored identifier in case alone, which shows that the lookup is
    // case-sensitive.
    for (const char* id : {"Cup", "other"}) {
        EXPECT_THROW(MaximumChallengeDuration(Record(ChallengeType::CUP, id), configs_),
                     platform::errors::InvalidOperationError);
        // The start time is too early to subtract from, but the cup lookup fails before the
        // subtraction, so the error is not a range error.
        EXPECT_THROW(QueueAbortionTime(Record(ChallengeType::CUP, id), configs_, DateTime()),
                     platform::errors::InvalidOperationError);
    }
    // EXPECT_THROW checks the type alone; the caught exception is needed to compare the text.
    try {
        MaximumChallengeDuration(Record(ChallengeType::CUP, "other"), configs_);
    } catch (const platform::errors::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Sequence contains no matching element");
    }
    EXPECT_THROW(MaximumChallengeDuration(nullptr, configs_), platform::errors::ArgumentNullError);
    // Before the range's start.
    EXPECT_THROW(QueueAbortionTime(Record(ChallengeType::BLITZ, "x"), configs_, DateTime()),
                 platform::errors::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace Config
