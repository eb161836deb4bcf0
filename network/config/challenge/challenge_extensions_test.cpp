// ChallengeExtensions: activation windows on the server clock, look-ups with
// their log lines, cup timing, rewards, skill ranges, points and the
// social-league pack ladder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/challenge/challenge_extensions.h"
#include "network/config/match/simulator_extensions.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/config/challenge_samples.h"
#include "testing/logging/log_capture.h"
#include "testing/time/civil_time.h"

namespace Config {
namespace {

using namespace ChallengeExtensions;
using ::Enum::Services::Match::BonusScoreContribution;
using ::Enum::Services::Match::MatchOutcome;
using ::network::core::time::ServerTime;
using ::test_kit::logging::LogCapture;
using ::test_kit::logging::LogLevel;
using ::test_kit::time::Utc;

// Runs the rules against tables of cases and compares whole results, with challenges and rewards
// compared as handles, so an expectation is met only by the very object the test built. Small
// builders make the inputs. The clock tests run through a fixture parameterized by server offset,
// which must be given the server time before a rule is called. The look-up tests share one
// process-wide log capture that their fixture empties first. The cup, reward, points and pack
// tests need neither clock nor log.
TimeSpan Seconds(std::int64_t n) { return TimeSpan::FromTicks(n * TimeSpan::kTicksPerSecond); }
// The full cycle from one opening to the next, not the length of the open window: 60 minutes
// active and 1380 inactive give 1440 minutes, one day.
TimeSpan PeriodOf(const ChallengeActivationData& a) {
    return TimeSpan::FromTicks((a.ActiveDurationMinutes + a.InactiveDurationMinutes) * TimeSpan::kTicksPerMinute);
}

// Both durations are in minutes, and an inactive time of 0 makes each window touch the next. In
// this unnamed namespace the function hides the alias of the same name that the using directive
// brings in, so a plain Activation here is a call and not the handle type.
std::shared_ptr<ChallengeActivationData> Activation(DateTime start, std::int32_t active, std::uint32_t inactive,
                                                    bool repeating) {
    auto activation = std::make_shared<ChallengeActivationData>();
    activation->StartTime = start;
    activation->ActiveDurationMinutes = active;
    activation->InactiveDurationMinutes = inactive;
    activation->Repeating = repeating;
    return activation;
}

// Sets only the identifier and leaves the rest at its defaults. Each call makes a new object, so
// two challenges with equal identifiers still compare unequal as handles.
template <class C>
std::shared_ptr<C> Named(const char* id) {
    auto challenge = std::make_shared<C>();
    challenge->Identifier = id;
    return challenge;
}

// The server clock is the device clock plus the offset; each case sets the
// device clock so that the server time is the one it names.
class ChallengeClockTest : public ::testing::TestWithParam<TimeSpan> {
protected:
    // The offset is static and would outlive the test, so it goes back to zero here; this runs
    // even when an ASSERT ends the test early.
    ~ChallengeClockTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // With an offset of +5 hours a server time of 12:00 puts the device clock at 07:00; with -37
    // minutes it puts it at 12:37.
    void SetServerNow(DateTime serverNow) {
        ServerTime::SetServerOffset(GetParam());
        clock_.SetUtcNow(serverNow - GetParam());
    }

    // Must stay declared before useClock_, which is built from it: members are destroyed in
    // reverse order, so the override ends while the clock still exists.
    platform::time::ManualClock clock_;
    platform::time::ScopedClockOverride useClock_{clock_};
};

TEST_P(ChallengeClockTest, ActivationWindows) {
    const DateTime start = Utc(2024, 1, 1, 12);
    // Open from 12:00 to 13:00 every day. The next activation has the same numbers without the
    // repeat, so differing results come from Repeating alone.
    const auto daily = Activation(start, 60, 1380, true);
    const auto once = Activation(start, 60, 1380, false);
    // Without inactive time each close is also the next opening, so the start and end intervals
    // are expected to have the same current period.
    const auto seamless = Activation(start, 30, 0, true);
    struct Case {
        const char* name;
        std::shared_ptr<ChallengeActivationData> activation;
        DateTime now;
        bool active;
        std::optional<DateTime> next;  // none: TryGetNextStartTime fails
        DateTime opening;              // the start interval's current period
        DateTime closing;              // the end interval's current period
    };
    // A default date-time, which is what a failed TryGetNextStartTime must leave in its argument.
    const DateTime none;
    // The intervals run in both directions from StartTime, whether or not a window is open. At the
    // opening on 1 January 12:00 the latest close on the grid is 31 December 13:00, so the end
    // interval's period began there. At 11:59 that day the start interval's period began on 31
    // December 12:00, although nothing is active yet. A close still counts as active, while one
    // second later the next opening is a day after the first.
    for (const Case& c : {
             Case{"daily at the opening", daily, start, true, start, start, Utc(2023, 12, 31, 13)},
             Case{"daily at the close", daily, Utc(2024, 1, 1, 13), true, start, start, Utc(2024, 1, 1, 13)},
             Case{"daily a second after it", daily, Utc(2024, 1, 1, 13, 0, 1), false, Utc(2024, 1, 2, 12), start,
                  Utc(2024, 1, 1, 13)},
             Case{"daily on a later day", daily, Utc(2024, 1, 5, 12, 30), true, Utc(2024, 1, 5, 12),
                  Utc(2024, 1, 5, 12), Utc(2024, 1, 4, 13)},
             Case{"daily before the start", daily, Utc(2024, 1, 1, 11, 59), false, start, Utc(2023, 12, 31, 12),
                  Utc(2023, 12, 31, 13)},
             Case{"once in its window", once, Utc(2024, 1, 1, 12, 30), true, start, start, Utc(2023, 12, 31, 13)},
             Case{"once after its window", once, Utc(2024, 1, 2, 11, 59), false, Utc(2024, 1, 2, 12), start,
                  Utc(2024, 1, 1, 13)},
             Case{"once a day later", once, Utc(2024, 1, 2, 12), false, std::nullopt, Utc(2024, 1, 2, 12),
                  Utc(2024, 1, 1, 13)},
             Case{"once before the start", once, Utc(2023, 12, 1), false, start, Utc(2023, 11, 30, 12),
                  Utc(2023, 11, 30, 13)},
             Case{"seamless at the start", seamless, start, true, start, start, start},
             Case{"seamless days later", seamless, Utc(2024, 1, 9, 7, 45), true, Utc(2024, 1, 9, 7, 30),
                  Utc(2024, 1, 9, 7, 30), Utc(2024, 1, 9, 7, 30)},
         }) {
        SetServerNow(c.now);
        EXPECT_EQ(IsActive(c.activation), c.active) << c.name;
        // An arbitrary date that no case expects, so the comparison below also shows that a
        // failing call overwrites the argument.
        DateTime next = Utc(2000, 1, 1);
        EXPECT_EQ(TryGetNextStartTime(c.activation, next), c.next.has_value()) << c.name;
        EXPECT_EQ(next, c.next.value_or(none)) << c.name;
        std::optional<RepeatingTimeInterval> interval;
        // ASSERT rather than EXPECT, since the lines below dereference the optional.
        ASSERT_TRUE(TryGetStartInterval(c.activation, interval)) << c.name;
        EXPECT_EQ(interval->CurrentIntervalStart(), c.opening) << c.name;
        // A period reaches to the next opening and so includes the inactive time.
        EXPECT_EQ(interval->CurrentIntervalEnd(), c.opening + PeriodOf(*c.activation)) << c.name;
        // The optional still holds the start interval here, so the call has to replace it.
        ASSERT_TRUE(TryGetEndInterval(c.activation, interval)) << c.name;
        EXPECT_EQ(interval->CurrentIntervalStart(), c.closing) << c.name;
    }
}

// The server time is ten minutes past the start, where a window of positive length would be open.
// The -5 case still has a positive cycle of 55 minutes, so it is the active duration that must be
// tested, not the sum. The third activation is a null handle.
TEST_P(ChallengeClockTest, NoWindowsWithoutAPositiveActiveDurationOrWithoutActivation) {
    SetServerNow(Utc(2024, 1, 1, 12, 10));
    for (const auto& activation : {Activation(Utc(2024, 1, 1, 12), 0, 60, true),
                                   Activation(Utc(2024, 1, 1, 12), -5, 60, true),
                                   std::shared_ptr<ChallengeActivationData>()}) {
        // Filled beforehand to show that failure empties it; filled again below because the first
        // call has already done so.
        std::optional<RepeatingTimeInterval> interval = RepeatingTimeInterval(Seconds(1));
        EXPECT_FALSE(TryGetStartInterval(activation, interval));
        EXPECT_FALSE(interval);
        interval = RepeatingTimeInterval(Seconds(1));
        EXPECT_FALSE(TryGetEndInterval(activation, interval));
        EXPECT_FALSE(interval);
        EXPECT_FALSE(IsActive(activation));
        DateTime next = Utc(2000, 1, 1);
        EXPECT_FALSE(TryGetNextStartTime(activation, next));
        EXPECT_EQ(next, DateTime());
    }
}

TEST_P(ChallengeClockTest, ActivationAndActiveChallenges) {
    // Half past twelve lies inside the window of open (12:00 to 13:00) and before that of closed.
    // For the cup's 30-minute windows it is both the end of the first and the start of the second.
    SetServerNow(Utc(2024, 1, 1, 12, 30));
    auto open = Named<BlitzChallenge>("open");
    open->Activation = Activation(Utc(2024, 1, 1, 12), 60, 0, false);
    auto closed = Named<BlitzChallenge>("closed");
    closed->Activation = Activation(Utc(2024, 1, 1, 13), 60, 0, false);
    auto withoutActivation = Named<BlitzChallenge>("none");
    // A challenge without activation is still listed by ActivationChallenges but can't be active.
    withoutActivation->Activation = nullptr;
    auto cup = Named<CupChallenge>("cup");
    cup->Activation = Activation(Utc(2024, 1, 1, 12), 30, 0, true);
    auto config = std::make_shared<ChallengeConfig>();
    // The repeated open and the null element must both drop out of the result, while the order of
    // first appearance stays.
    config->BlitzChallenges = std::make_shared<std::vector<std::shared_ptr<BlitzChallenge>>>(
        std::vector<std::shared_ptr<BlitzChallenge>>{open, closed, open, nullptr, withoutActivation});
    config->CupChallenges = std::make_shared<std::vector<std::shared_ptr<CupChallenge>>>(
        std::vector<std::shared_ptr<CupChallenge>>{cup});

    using Challenges = std::vector<std::shared_ptr<ActivationChallenge>>;
    EXPECT_EQ(ActivationChallenges(config), (Challenges{open, closed, withoutActivation, cup}));
    EXPECT_EQ(ActiveChallenges(config), (Challenges{open, cup}));
    // A null list counts as empty, so the blitzes are still found.
    config->CupChallenges = nullptr;
    EXPECT_EQ(ActiveChallenges(config), (Challenges{open}));
}

// Every clock test runs once for each offset. The nonzero ones expose a rule that reads the device
// clock: at +5 hours a server time of 12:30 is 07:30 on the device, outside a window from 12:00 to
// 13:00.
INSTANTIATE_TEST_SUITE_P(ServerOffsets, ChallengeClockTest,
                         ::testing::Values(TimeSpan::Zero(), TimeSpan::FromTicks(-37 * TimeSpan::kTicksPerMinute),
                                           TimeSpan::FromTicks(5 * TimeSpan::kTicksPerHour)));

// Member initializers run before the constructor body, so the challenges and the document exist
// when the lists are filled. The null first blitz makes each blitz look-up step over an empty
// element, and the identifier "both" stands in both lists to test precedence.
class ChallengeLookUpTest : public ::testing::Test {
protected:
    ChallengeLookUpTest() {
        LogCapture::Instance().Clear();
        config_->BlitzChallenges = std::make_shared<std::vector<std::shared_ptr<BlitzChallenge>>>(
            std::vector<std::shared_ptr<BlitzChallenge>>{nullptr, blitz_, both_, social_});
        config_->CupChallenges = std::make_shared<std::vector<std::shared_ptr<CupChallenge>>>(
            std::vector<std::shared_ptr<CupChallenge>>{cup_, bothCup_});
        config_->SocialLeagueChallenge = std::make_shared<SocialLeagueChallenge>();
        config_->SocialLeagueChallenge->Identifier = "social";
    }

    // Reads the shared capture, so it returns every ERROR line since the constructor cleared it,
    // not just those of the last call.
    static std::vector<std::string> Errors() { return LogCapture::Instance().At(LogLevel::ERROR); }

    std::shared_ptr<BlitzChallenge> blitz_ = Named<BlitzChallenge>("blitz");
    std::shared_ptr<BlitzChallenge> both_ = Named<BlitzChallenge>("both");
    std::shared_ptr<BlitzChallenge> social_ = Named<BlitzChallenge>("social");
    std::shared_ptr<CupChallenge> cup_ = Named<CupChallenge>("cup");
    std::shared_ptr<CupChallenge> bothCup_ = Named<CupChallenge>("both");
    std::shared_ptr<ChallengeConfig> config_ = std::make_shared<ChallengeConfig>();
};

TEST_F(ChallengeLookUpTest, ByIdentifier) {
    EXPECT_EQ(BlitzById(config_->BlitzChallenges, "blitz"), blitz_);
    EXPECT_EQ(CupById(config_->CupChallenges, "cup"), cup_);
    EXPECT_EQ(SocialLeagueBlitzChallenge(config_), social_);
    // Checked before the failing look-ups, because the capture accumulates: successful ones must
    // log nothing.
    EXPECT_THAT(Errors(), ::testing::IsEmpty());

    EXPECT_EQ(BlitzById(config_->BlitzChallenges, "Blitz"), nullptr);  // ordinal
    EXPECT_EQ(CupById(config_->CupChallenges, "blitz"), nullptr);
    EXPECT_EQ(BlitzById(nullptr, "blitz"), nullptr);
    // ElementsAre fixes the number and order of the lines, so each miss logs exactly once, the one
    // on a null list included. HasSubstr leaves room for text around the message.
    EXPECT_THAT(Errors(), ::testing::ElementsAre(::testing::HasSubstr("Couldn't find blitz with id Blitz, returning null"),
                                                 ::testing::HasSubstr("Couldn't find cup with id blitz, returning null"),
                                                 ::testing::HasSubstr("Couldn't find blitz with id blitz, returning null")));
}

TEST_F(ChallengeLookUpTest, ChallengeByIdPrefersTheBlitz) {
    struct Case {
        const char* id;
        bool found;
        ChallengeType type;
        std::shared_ptr<BlitzChallenge> blitz;
        std::shared_ptr<CupChallenge> cup;
    };
    for (const Case& c : {
             Case{"blitz", true, ChallengeType::BLITZ, blitz_, nullptr},
             Case{"cup", true, ChallengeType::CUP, nullptr, cup_},
             Case{"both", true, ChallengeType::BLITZ, both_, nullptr},
             Case{"CUP", false, ChallengeType::BLITZ, nullptr, nullptr},
         }) {
        // Stale values in both arguments show that the one not found is reset to null, and that
        // both are when nothing matches.
        auto blitz = Named<BlitzChallenge>("old");
        auto cup = Named<CupChallenge>("old");
        const auto [found, type] = ChallengeById(ChallengeDocument(config_), c.id, blitz, cup);
        EXPECT_EQ(found, c.found) << c.id;
        EXPECT_EQ(type, c.type) << c.id;
        EXPECT_EQ(blitz, c.blitz) << c.id;
        EXPECT_EQ(cup, c.cup) << c.id;
    }
    // One line for all four cases: the blitz miss on the way to a cup must stay silent, and a
    // complete miss logs only the cup text.
    EXPECT_THAT(Errors(), ::testing::ElementsAre(::testing::HasSubstr("Couldn't find cup with id CUP, returning null")));
    std::shared_ptr<BlitzChallenge> blitz;
    std::shared_ptr<CupChallenge> cup;
    EXPECT_THROW(ChallengeById(ChallengeDocument(), "cup", blitz, cup), platform::errors::ArgumentNullError);
}

using MatchDocuments = test_kit::config::challenge::CupTimingDocuments;

TEST(ChallengeCupTest, PreparationRoundsAndParticipants) {
    auto cup = std::make_shared<CupChallenge>();
    cup->FirstPrepTimeSeconds = 600;
    cup->RoundPrepTimeSeconds = 120;
    // Index 0 is the first round, and a negative index is treated like it.
    for (const auto& [index, seconds] : std::vector<std::pair<std::int32_t, std::int64_t>>{{-1, 600}, {0, 600}, {1, 120}, {2, 120}}) {
        EXPECT_EQ(PrepTime(cup, index), Seconds(seconds)) << index;
    }

    const MatchDocuments documents;
    const TimeSpan error =
        SimulatorExtensions::ErrorMatchDuration(documents.simulator->ExpectedTime, documents.match, 4);
    // Pins the match part at 360 seconds, on which the literal sums below rest; if the sample
    // documents change, the test stops here.
    ASSERT_EQ(error, Seconds(360));
    // 360 + 600 for the first round; a later one below takes 360 + 120.
    EXPECT_EQ(RoundDuration(cup, {documents.simulator, documents.match}, 0), Seconds(960));
    EXPECT_EQ(RoundDuration(cup, {documents.simulator, documents.match}, 2), Seconds(480));
    cup->Rounds = 3;
    // Three matches of 360 seconds plus preparation of 600 + 120 + 120 = 840, so 1920 seconds. The
    // documents stand in the order of CupDuration's parameter, the reverse of RoundDuration's.
    EXPECT_EQ(CupDuration(cup, {documents.match, documents.simulator}), Seconds(3 * 360 + 840));
    cup->Rounds = 0;
    EXPECT_EQ(CupDuration(cup, {documents.match, documents.simulator}), TimeSpan::Zero());

    // 2 to the power 30 still fits a signed 32-bit value, but 2 to the power 31 is one more than
    // its maximum, so 31 and 64 both give that maximum.
    for (const auto& [rounds, participants] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {1, 2}, {3, 8}, {4, 16}, {30, 1'073'741'824}, {31, 2'147'483'647}, {64, 2'147'483'647}, {-1, 0}}) {
        cup->Rounds = rounds;
        EXPECT_EQ(Participants(cup), participants) << rounds;
    }
}

TEST(ChallengeRewardTest, ResourceRewardsByIndexInEveryForm) {
    auto blitz = std::make_shared<BlitzChallenge>();
    const auto first = std::make_shared<ResourceReward>();
    const auto last = std::make_shared<ResourceReward>();
    blitz->Rewards->ResourceRewards->assign({first, last});
    auto cup = std::make_shared<CupChallenge>();
    // Both challenges share one rewards object, so the three forms must return the same handles.
    cup->Rewards = blitz->Rewards;
    for (const auto& [index, expected] : std::vector<std::pair<std::int32_t, std::shared_ptr<ResourceReward>>>{
             {-1, nullptr}, {0, first}, {1, last}, {2, nullptr}}) {
        // Starts non-null so that the indices -1 and 2 show the argument being cleared.
        std::shared_ptr<ResourceReward> fromRewards = last;
        std::shared_ptr<ResourceReward> fromBlitz = last;
        std::shared_ptr<ResourceReward> fromCup = last;
        EXPECT_EQ(TryGetResourceReward(std::shared_ptr<const ChallengeRewards>(blitz->Rewards), index, fromRewards),
                  expected != nullptr);
        EXPECT_EQ(TryGetResourceReward(std::shared_ptr<const BlitzChallenge>(blitz), index, fromBlitz),
                  expected != nullptr);
        EXPECT_EQ(TryGetResourceReward(std::shared_ptr<const CupChallenge>(cup), index, fromCup), expected != nullptr);
        EXPECT_EQ(fromRewards, expected) << index;
        EXPECT_EQ(fromBlitz, expected) << index;
        EXPECT_EQ(fromCup, expected) << index;
    }
}

TEST(ChallengePointsTest, SkillRanges) {
    using Ranges = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // Neighbouring ranges share their divider: 30 closes the first and opens the second. The outer
    // bounds 0 and 100 are added by the rule and are not in the input.
    for (const auto& [dividers, expected] : std::vector<std::pair<std::vector<std::uint32_t>, Ranges>>{
             {{30, 60}, {{0, 30}, {30, 60}, {60, 100}}},
             {{45}, {{0, 45}, {45, 100}}},
             {{}, {{0, 100}}},
         }) {
        const auto ranges = SkillRanges(std::make_shared<std::vector<std::uint32_t>>(dividers));
        // The ranges come back as handles, so their bounds are copied into pairs to be compared by
        // value.
        Ranges got;
        for (const auto& range : *ranges) got.emplace_back(range->Min, range->Max);
        EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(SkillRanges(nullptr)->size(), 1u);
}

std::shared_ptr<OutcomePoints> Outcome(MatchOutcome outcome, std::int32_t points) {
    auto entry = std::make_shared<OutcomePoints>();
    entry->Outcome = outcome;
    entry->Points = points;
    return entry;
}

std::shared_ptr<BonusPoints> Bonus(BonusScoreContribution kind, std::int32_t points) {
    auto entry = std::make_shared<BonusPoints>();
    entry->BonusScoreContribution = kind;
    entry->Points = points;
    return entry;
}

TEST(ChallengePointsTest, MaxPointsTakesTheBestOutcomeAndEveryBonus) {
    auto bonus = std::make_shared<BonusMatchPointValues>();
    bonus->OutcomePoints->assign(
        {Outcome(MatchOutcome::WIN, 3), Outcome(MatchOutcome::TIE, 1), Outcome(MatchOutcome::LOSS, 0)});
    bonus->BonusPoints->assign({Bonus(BonusScoreContribution::CLEAN_SHEET, 1), nullptr,
                                Bonus(BonusScoreContribution::BIG_WIN, 2)});
    // 3 for the win, the best outcome, plus the bonuses 1 and 2. Outcomes aren't summed, and the
    // null bonus entry is passed over.
    EXPECT_EQ(MaxPoints(bonus), 6);

    auto plain = std::make_shared<MatchPointValues>();
    plain->OutcomePoints->assign({Outcome(MatchOutcome::WIN, -3), Outcome(MatchOutcome::TIE, -1)});
    // The best outcome here is -1, which is raised to 0; a null outcome list below gives 0 as
    // well.
    EXPECT_EQ(MaxPoints(plain), 0);
    plain->OutcomePoints = nullptr;
    EXPECT_EQ(MaxPoints(plain), 0);

    // The floor of 0 applies to the outcome alone, before the bonuses: -3 becomes 0, and adding -2
    // gives -2.
    bonus->OutcomePoints->assign({Outcome(MatchOutcome::WIN, -3)});
    bonus->BonusPoints->assign({Bonus(BonusScoreContribution::BIG_WIN, -2)});
    EXPECT_EQ(MaxPoints(bonus), -2);  // negative bonus entries count
    EXPECT_THROW(MaxPoints(nullptr), platform::errors::ArgumentNullError);
}

TEST(ChallengePackTest, TheLadderInAllThreeForms) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> requirements;
        std::int32_t points;
        std::int32_t pack;  // index of the pack reached, -1 for none
        std::int32_t level;
        std::int32_t relativePoints;
        std::int32_t maxPoints;
    };
    // Requirements add up, so the packs are completed at 5, 15 and 35 points.
    const std::vector<std::uint32_t> ladder = {5, 10, 20};
    // With 14 points the first pack is complete and 14 - 5 = 9 of the next 10 are reached. At 35
    // all three are complete, yet the pack stays the last one, and 40 leaves 5 points over. A
    // requirement of 0 is complete at once. 4,000,000,000 is read as 2147483647, so the 2147483642
    // points left after the first pack don't complete it.
    for (const Case& c : {
             Case{"no points", ladder, 0, 0, 0, 0, 5},
             Case{"below the first", ladder, 4, 0, 0, 4, 5},
             Case{"at the first", ladder, 5, 1, 1, 0, 10},
             Case{"between", ladder, 14, 1, 1, 9, 10},
             Case{"at the last", ladder, 35, 2, 3, 0, 20},
             Case{"beyond the last", ladder, 40, 2, 3, 5, 20},
             Case{"negative points", ladder, -3, 0, 0, -3, 5},
             Case{"no packs", {}, 7, -1, 0, 7, 0},
             Case{"a requirement of 0", {0, 10}, 3, 1, 1, 3, 10},
             Case{"a requirement above the signed range", {5, 4'000'000'000u}, 2'147'483'647, 1, 1,
                  2'147'483'642, 2'147'483'647},
         }) {
        auto rewards = std::make_shared<SocialLeagueChallengePackRewards>();
        std::vector<std::shared_ptr<SocialLeagueChallengePack>> packs;
        for (const std::uint32_t required : c.requirements) {
            packs.push_back(std::make_shared<SocialLeagueChallengePack>());
            packs.back()->PointsRequired = required;
        }
        rewards->Packs->assign(packs.begin(), packs.end());
        // Tested for -1 before the cast, since a negative index would turn into a huge unsigned
        // one.
        const auto expected = c.pack < 0 ? nullptr : packs[static_cast<std::size_t>(c.pack)];

        std::shared_ptr<SocialLeagueChallengePack> pack;
        // No case expects -9, so an argument the call leaves unset fails its comparison.
        std::int32_t level = -9, maxLevel = -9, relativePoints = -9, maxPoints = -9;
        EXPECT_EQ(GetSocialLeagueChallengePack(rewards, c.points, pack, level, maxLevel, relativePoints, maxPoints),
                  expected != nullptr)
            << c.name;
        EXPECT_EQ(pack, expected) << c.name;
        EXPECT_EQ(level, c.level) << c.name;
        EXPECT_EQ(maxLevel, static_cast<std::int32_t>(packs.size())) << c.name;
        EXPECT_EQ(relativePoints, c.relativePoints) << c.name;
        EXPECT_EQ(maxPoints, c.maxPoints) << c.name;

        std::shared_ptr<SocialLeagueChallengePack> shortPack;
        std::int32_t shortLevel = -9, shortMax = -9;
        // The shorter forms must agree with the long one on the same points; their result is
        // checked against the same pack handle.
        EXPECT_EQ(GetSocialLeagueChallengePack(rewards, c.points, shortPack, shortLevel, shortMax), expected != nullptr);
        EXPECT_EQ(shortPack, expected) << c.name;
        EXPECT_EQ(shortLevel, c.level) << c.name;
        EXPECT_EQ(shortMax, maxLevel) << c.name;
        EXPECT_EQ(GetSocialLeagueChallengePack(rewards, c.points), expected) << c.name;
    }
}

}  // namespace
}  // namespace Config
