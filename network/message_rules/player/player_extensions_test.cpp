// The player document's rules, one table per family: retirement, renewal
// options, day counts and costs over the league's season length, analysis
// steps and their durations, the coin cost on a server clock, trait order,
// attribute modifiers, ability look-ups; combined records; the absent inputs.

#include "network/message_rules/player/player_extensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/messages/message_checks.h"
#include "testing/records/record_makers.h"

namespace Config {
namespace {

namespace PE = PlayerExtensions;
using ::Enum::Services::Player::PlayerTraitType;
using ::Enum::Services::Player::SkillType;
using ::Enum::Services::Player::SpecialAbilityType;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::messages::New;
using test_kit::messages::Vec;
using PE::Array;
using PE::SkillMessage;
using PE::SpecialAbilityMessage;
using Text = std::optional<std::string>;
namespace Msg = ::Message::Services::Player;

// The limits at which the rules' signed 32-bit results saturate.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The name an ArgumentNullError carries, or "" when `run` raises none.
std::string NullNamed(const std::function<void()>& run) {
    // Only ArgumentNullError is caught; another exception leaves the helper and fails the test
    // that called it.
    try {
        run();
    } catch (const platform::errors::ArgumentNullError& e) {
        return e.what();
    }
    // An empty text never equals what Named builds, so a rule that raises nothing fails the
    // comparison.
    return "";
}
// Builds the full message, not just the name: Named("config") is "Value cannot be null. (Parameter
// 'config')". The expectations therefore fix the wording as well as the parameter.
std::string Named(const std::string& name) { return "Value cannot be null. (Parameter '" + name + "')"; }

// A shared array of the given handles.
template <class E>
Array<E> Of(std::initializer_list<std::shared_ptr<E>> elements) {
    // A list containing nullptr needs the element type spelled out, as in Of<AnalysisStep>({s2,
    // nullptr}), because it cannot be deduced from a null pointer.
    return Vec(std::vector<std::shared_ptr<E>>(elements));
}

// ---- retirement ----

TEST(PlayerRulesTest, RetirementAges) {
    struct Case {
        double start;
        std::int32_t min;
        std::int32_t unemployed;
    };
    // 34.99 floors to 34, giving 33 and 32, and -0.5 floors to -1, giving -2 and -3. NaN counts as
    // 0. 1e20 saturates first and is then lowered by 1, while -1e20 is already at the lowest value
    // and stays there for both ages.
    const std::vector<Case> cases = {
        {35.0, 34, 33}, {34.99, 33, 32}, {33.7, 32, 31}, {0, -1, -2}, {-0.5, -2, -3},
        {std::numeric_limits<double>::quiet_NaN(), -1, -2}, {1e20, kMax - 1, kMax - 2}, {-1e20, kMin, kMin},
    };
    for (const Case& c : cases) {
        // The lambda writes through RetirementChance, so it relies on New handing over values that
        // already have a curve.
        const auto aging = New<PlayerAgingValues>([&](auto& a) { a.RetirementChance->StartX = c.start; });
        EXPECT_EQ(PE::MinRetirementAge(aging), c.min) << c.start;
        EXPECT_EQ(PE::UnemployedRetirementAge(aging), c.unemployed) << c.start;
    }
    EXPECT_EQ(NullNamed([] { PE::MinRetirementAge(nullptr); }), Named("aging"));
    const auto curveless = New<PlayerAgingValues>([](auto& a) { a.RetirementChance = nullptr; });
    // Called through the unemployed age to show that the error of MinRetirementAge comes through
    // with the same name.
    EXPECT_EQ(NullNamed([&] { PE::UnemployedRetirementAge(curveless); }), Named("aging.RetirementChance"));
}

// ---- contract renewal ----

std::shared_ptr<PlayerContractSeasonValues> Option(std::uint32_t seasons, double modifier = 0) {
    // The default modifier of 0 leaves a cost equal to its base, so tests that only look at
    // lengths can omit it.
    return New<PlayerContractSeasonValues>([&](auto& o) {
        o.DurationSeasons = seasons;
        o.ContractCostModifier = modifier;
    });
}

TEST(PlayerRulesTest, RenewalOptions) {
    // The options two and secondTwo share a length and differ as objects, which is what lets the
    // table tell the first match from a later one.
    const auto one = Option(1), two = Option(2), three = Option(3), secondTwo = Option(2, 0.5);
    using Options = Array<PlayerContractSeasonValues>;
    struct Case {
        const char* name;
        Options options;
        std::uint32_t defaultSeasons;
        std::uint32_t asked;
        std::shared_ptr<PlayerContractSeasonValues> found;
        std::shared_ptr<PlayerContractSeasonValues> foundDefault;
    };
    // The asked and default lengths differ in the first two rows, so a rule that mixed them up
    // would return the wrong option. The absent element comes first, so the search has to get past
    // it to succeed.
    const std::vector<Case> cases = {
        {"found, and the default", Of({one, two, three}), 2, 3, three, two},
        {"not found, and no default", Of({one, two, three}), 4, 5, nullptr, nullptr},
        {"two of one length: the first", Of({one, two, secondTwo}), 2, 2, two, two},
        {"an absent element is passed over", Of<PlayerContractSeasonValues>({nullptr, two}), 2, 2,
         two, two},
        {"no options", nullptr, 2, 2, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto contract = New<PlayerContractValues>([&](auto& v) {
            v.RenewContractDurations = c.options;
            v.RenewContractDurationSeasonsDefault = c.defaultSeasons;
        });
        // Starts as an unrelated option, so a miss passes only if the rule really writes null.
        std::shared_ptr<PlayerContractSeasonValues> found = Option(9);
        EXPECT_EQ(PE::RenewContractDuration(contract, c.asked, found), c.found != nullptr) << c.name;
        // Compares handles, so an equal copy of the option would fail.
        EXPECT_EQ(found, c.found) << c.name;
        EXPECT_EQ(PE::RenewContractDurationDefault(contract), c.foundDefault) << c.name;
    }
    std::shared_ptr<PlayerContractSeasonValues> found;
    EXPECT_EQ(NullNamed([&] { PE::RenewContractDuration(nullptr, 1, found); }), Named("contractValues"));
    EXPECT_EQ(NullNamed([] { PE::RenewContractDurationDefault(nullptr); }), Named("contractValues"));
}

// ---- contract length and cost ----

// A league document whose season lasts roundMinutes x (rounds + 1) minutes.
std::shared_ptr<const LeagueConfig> League(double roundMinutes, std::uint32_t rounds) {
    auto league = std::make_shared<LeagueConfig>();
    // A new LeagueConfig has no Seasons of its own; the check for config.Seasons below depends on
    // that.
    league->Seasons = New<SeasonValues>([&](auto& s) {
        s.RoundLengthMinutes = roundMinutes;
        s.SeasonLengthRounds = rounds;
    });
    return league;
}

TEST(PlayerRulesTest, DayCounts) {
    struct Case {
        const char* name;
        double roundMinutes;
        std::uint32_t rounds;
        std::uint32_t seasons;
        std::uint32_t days;
    };
    // 1440 minutes are one day, so with 9 rounds a season is 1440 x 10 minutes, or 10 days. 36
    // minutes with 9 rounds make 360 minutes, a quarter day, so 10 seasons are 2.5 days and 14 are
    // 3.5, the two sides of rounding half to even. 36.001 minutes bring 10 seasons to 3600.1
    // minutes, just past the half, hence 3. In the last two rows one season fits the time span and
    // 100 do not.
    const std::vector<Case> cases = {
        {"seasons of 10 days, one", 1440, 9, 1, 10},
        {"seasons of 10 days, three", 1440, 9, 3, 30},
        {"a quarter day: below 1 day gives 1", 36, 9, 1, 1},
        {"2.5 days: the even 2", 36, 9, 10, 2},
        {"3.5 days: the even 4", 36, 9, 14, 4},
        {"1.5 days: the even 2", 36, 9, 6, 2},
        {"just above 2.5 days", 36.001, 9, 10, 3},
        {"no seasons", 1440, 9, 0, 1},
        {"a negative span", -1440, 0, 2, 1},
        {"beyond the time-span range", 1e9, 0, 100, 2147483647u},
        {"beyond the range below", -1e9, 0, 100, 1},
    };
    for (const Case& c : cases) {
        const auto league = League(c.roundMinutes, c.rounds);
        // Each row runs through both overloads, which have to agree because the one taking values
        // only reads its season count.
        EXPECT_EQ(PE::DurationDays(league, c.seasons), c.days) << c.name;
        EXPECT_EQ(PE::DurationDays(Option(c.seasons), league), c.days) << c.name;
    }
    EXPECT_EQ(NullNamed([] { PE::DurationDays(std::shared_ptr<const LeagueConfig>(), 1); }), Named("config"));
    // A document without sections gets past the first check and fails on the next level down.
    EXPECT_EQ(NullNamed([] { PE::DurationDays(std::make_shared<const LeagueConfig>(), 1); }), Named("config.Seasons"));
    EXPECT_EQ(NullNamed([] { PE::DurationDays(nullptr, League(1440, 9)); }), Named("values"));
}

TEST(PlayerRulesTest, Costs) {
    struct Case {
        const char* name;
        double modifier;
        std::int32_t dailySalary;
        std::uint32_t days;
        std::int32_t cost;
    };
    // The third row's extra is -100.5, cut to -100; the fourth's is 301.5, cut to 301. For the
    // negative salary, -30 and -15 add up to -45. In the last row the base saturates at kMin, -2
    // times that saturates the extra at kMax, and their sum is -1. The row before it halves kMax
    // to 1073741823.5 and drops the fraction, which matches the integer division kMax / 2.
    const std::vector<Case> cases = {
        {"no modifier", 0, 30, 100, 3000},
        {"a quarter more", 0.25, 30, 100, 3750},
        {"a tenth less, -100.5 truncated toward zero", -0.1, 1005, 1, 905},
        {"a positive extra truncated toward zero", 0.3, 1005, 1, 1306},
        {"a negative salary", 0.5, -10, 3, -45},
        {"the base saturates", 0, 2000000000, 2, kMax},
        {"the base and the extra saturate", 1, 2000000000, 2, kMax},
        {"a saturated base and a negative extra", -0.5, 2000000000, 2, kMax - kMax / 2},
        {"a negative base saturates", -2, kMin, 2, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PE::Cost(Option(1, c.modifier), c.dailySalary, c.days), c.cost) << c.name;
    }
    // Over the league's seasons: 2 seasons of 10 days at 30 a day, a quarter more.
    EXPECT_EQ(PE::Cost(Option(2, 0.25), League(1440, 9), 30), 750);
    EXPECT_EQ(NullNamed([] { PE::Cost(nullptr, 1, 1); }), Named("values"));
    // The null values are met while the days are being worked out, so the error has the same name
    // as in the direct form.
    EXPECT_EQ(NullNamed([] { PE::Cost(nullptr, League(1440, 9), 1); }), Named("values"));
}

// ---- records ----

TEST(PlayerRulesTest, CombinedRecordsAddBothBlocksAndLeaveTheGroup) {
    using test_kit::records::Counts;
    using test_kit::records::Records;
    using RT = test_kit::records::RecordType;
    // Fills the three parts the test compares: the counts by type, the games and the rating sum.
    auto block = [](test_kit::records::Counted counts, std::uint32_t games, double rating) {
        auto records = Msg::PlayerRecords::Create();
        records->Records = Records(counts);
        records->GamesActiveIn = games;
        records->RatingSum = rating;
        return records;
    };
    struct Case {
        const char* name;
        bool league;
        bool challenge;
        test_kit::records::Counted counts;
        std::uint32_t games;
        double rating;
    };
    // The first row adds 2 and 3 assists, 3 and 2 games and ratings of 25 and 15. The injury
    // occurs in one block only, so it must be carried over without a counterpart to add to.
    const std::vector<Case> cases = {
        {"both", true, true, {{RT::INJURY, 1}, {RT::ASSIST_MADE, 5}}, 5, 40},
        {"league only", true, false, {{RT::ASSIST_MADE, 2}}, 3, 25},
        {"challenge only", false, true, {{RT::INJURY, 1}, {RT::ASSIST_MADE, 3}}, 2, 15},
        {"neither", false, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        auto group = std::make_shared<Msg::PlayerRecordsGroup>();
        group->RecordsLeague = c.league ? block({{RT::ASSIST_MADE, 2}}, 3, 25) : nullptr;
        group->RecordsChallenge = c.challenge ? block({{RT::INJURY, 1}, {RT::ASSIST_MADE, 3}}, 2, 15) : nullptr;
        const auto combined = PE::CombinedRecords(group);
        // Asserted, since the lines below dereference the result; it must exist even when both
        // blocks are absent.
        ASSERT_TRUE(combined) << c.name;
        // Were one of the group's blocks returned, adding the other to it would have changed the
        // group. With an absent block this also repeats that the result is not null.
        EXPECT_NE(combined, group->RecordsLeague) << c.name;
        EXPECT_NE(combined, group->RecordsChallenge) << c.name;
        EXPECT_EQ(Counts(combined->Records), c.counts) << c.name;
        EXPECT_EQ(combined->GamesActiveIn, c.games) << c.name;
        EXPECT_EQ(combined->RatingSum, c.rating) << c.name;
        // The league block is added first, so it would show the sum if the rule used it as its
        // accumulator.
        if (c.league) {
            EXPECT_EQ(Counts(group->RecordsLeague->Records), (test_kit::records::Counted{{RT::ASSIST_MADE, 2}}))
                << c.name << ": the league block is unchanged";
            EXPECT_EQ(group->RecordsLeague->GamesActiveIn, 3u) << c.name;
        }
    }
    EXPECT_EQ(NullNamed([] { PE::CombinedRecords(nullptr); }), Named("recordsGroup"));
}

// ---- scouting analysis ----

std::shared_ptr<AnalysisStep> Step(std::uint32_t skills, std::uint32_t minutes = 60) {
    // The default of 60 minutes does not matter to the step tests, which read only the skill
    // counts.
    return New<AnalysisStep>([&](auto& s) {
        s.SkillsAnalyzed = skills;
        s.DurationMinutes = minutes;
    });
}
// Passing nullptr replaces the Steps array with an absent one, which the tests use as a case of
// its own.
std::shared_ptr<const AnalysisValues> Analysis(Array<AnalysisStep> steps) {
    return New<AnalysisValues>([&](auto& a) { a.Steps = steps; });
}

TEST(PlayerRulesTest, AnalysisSteps) {
    const auto s2 = Step(2), s3 = Step(3), s4 = Step(4);
    const Array<AnalysisStep> standard = Of({s2, s3, s4});
    const Array<AnalysisStep> holed = Of<AnalysisStep>({s2, nullptr, s4});
    const Array<AnalysisStep> endsAbsent = Of<AnalysisStep>({s2, nullptr});
    // Empty but present: the rule asks only whether the array exists, so no ability is needed in
    // it.
    const auto abilities = Vec<std::shared_ptr<Msg::SpecialAbilityData>>({});
    struct Case {
        const char* name;
        Array<AnalysisStep> steps;
        std::int32_t known;
        bool withAbilities;
        std::int32_t index;
        std::int32_t progress;
        std::shared_ptr<AnalysisStep> step;
    };
    // With steps of 2, 3 and 4 skills, 5 known use up the first two exactly and stand at 0 in the
    // third, and 11 leave 2 after all nine. In the holed list 3 known leave 1 after the first
    // step; the absent step takes nothing, but its place still counts, so the index is 2. When the
    // last element is absent, the step handed back is null although the index is 2.
    const std::vector<Case> cases = {
        {"nothing known", standard, 0, true, 0, 0, s2},
        {"one into the first", standard, 1, true, 0, 1, s2},
        {"two into the second", standard, 4, true, 1, 2, s3},
        {"the third just begun", standard, 5, true, 2, 0, s4},
        {"every step, abilities present", standard, 9, true, 3, 0, s4},
        {"every step, abilities absent", standard, 9, false, 2, 0, s4},
        {"a surplus", standard, 11, true, 3, 2, s4},
        {"a negative count", standard, -1, true, 0, -1, s2},
        {"no steps, abilities present", Of<AnalysisStep>({}), 3, true, 0, 3, nullptr},
        {"no steps, abilities absent", Of<AnalysisStep>({}), 3, false, -1, 3, nullptr},
        {"an absent steps array", nullptr, 3, false, -1, 3, nullptr},
        {"an absent step counts no skills", holed, 3, true, 2, 1, s4},
        {"an absent last step", endsAbsent, 5, true, 2, 3, nullptr},
    };
    for (const Case& c : cases) {
        // Both outputs start with values no row expects, so a rule that left one unwritten would
        // be caught.
        std::int32_t progress = 99;
        std::shared_ptr<AnalysisStep> step = Step(99);
        EXPECT_EQ(PE::CurrentAnalysisStep(Analysis(c.steps), c.known, c.withAbilities ? abilities : nullptr, progress,
                                          step),
                  c.index)
            << c.name;
        EXPECT_EQ(progress, c.progress) << c.name;
        EXPECT_EQ(step, c.step) << c.name;
    }

    // The skills form counts the skills whose maximum is known.
    auto skill = [](bool known) {
        return New<SkillMessage>([&](auto& s) { s.MaximumKnown = known; });
    };
    // Four of the six are known; the unknown skill and the absent one must not count. Four known
    // are 2 into the second step, as in the table.
    const Array<SkillMessage> skills = Vec<std::shared_ptr<SkillMessage>>(
        {skill(true), skill(false), nullptr, skill(true), skill(true), skill(true)});
    std::int32_t progress = 0;
    std::shared_ptr<AnalysisStep> step;
    EXPECT_EQ(PE::CurrentAnalysisStep(Analysis(standard), skills, abilities, progress, step), 1);
    EXPECT_EQ(progress, 2);
    EXPECT_EQ(step, s3);
    // Absent skills count as none known, and progress, still 2 from the call above, must be reset
    // to 0.
    EXPECT_EQ(PE::CurrentAnalysisStep(Analysis(standard), Array<SkillMessage>(), nullptr, progress, step), 0);
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(NullNamed([&] { PE::CurrentAnalysisStep(nullptr, skills, abilities, progress, step); }),
              Named("analysisValues"));
    EXPECT_EQ(NullNamed([&] { PE::CurrentAnalysisStep(nullptr, 1, abilities, progress, step); }),
              Named("analysisValues"));
}

// Steps of 2, 3 and 4 skills sum to 2, 5 and 9. With the middle one absent the sums are 2, 2 and
// 6, since the gap still counts as a step.
TEST(PlayerRulesTest, SkillsPerStep) {
    const auto analysis = Analysis(Of({Step(2), Step(3), Step(4)}));
    const auto holed = Analysis(Of<AnalysisStep>({Step(2), nullptr, Step(4)}));
    struct Case {
        std::int32_t step;
        std::int32_t skills;
        std::int32_t holedSkills;
    };
    // Step numbers past the end, up to kMax, stop at the full sum. -1 must give 0 and not be taken
    // for a huge unsigned count.
    for (const Case& c : {Case{-1, 0, 0}, Case{0, 0, 0}, Case{1, 2, 2}, Case{2, 5, 2}, Case{3, 9, 6}, Case{7, 9, 6},
                          Case{kMax, 9, 6}}) {
        EXPECT_EQ(PE::SkillsForAnalysisStep(analysis, c.step), c.skills) << c.step;
        EXPECT_EQ(PE::SkillsForAnalysisStep(holed, c.step), c.holedSkills) << c.step;
    }
    EXPECT_EQ(PE::SkillsForAnalysisStep(Analysis(nullptr), 3), 0);
    // The sum of 8000000000 needs 64 bits and is saturated only at the end.
    EXPECT_EQ(PE::SkillsForAnalysisStep(Analysis(Of({Step(4000000000u), Step(4000000000u)})), 2), kMax);
    EXPECT_EQ(NullNamed([] { PE::SkillsForAnalysisStep(nullptr, 1); }), Named("analysisValues"));
}

TEST(PlayerRulesTest, StepDurations) {
    struct Case {
        std::uint32_t skills;
        std::int32_t progress;
        double minutes;
    };
    // For 3 skills the quotient is 0 up to progress 2, 1 for 3 to 5 and 2 at 6, so the factor goes
    // 1, 0, -1. A step of no skills keeps its full duration whatever the progress.
    const std::vector<Case> cases = {
        {3, 0, 60}, {3, 1, 60}, {3, 2, 60}, {3, 3, 0}, {3, 5, 0},
        {3, 6, -60},  // two whole steps: kept as the rule has it
        {3, -2, 60},  {0, 0, 60}, {0, 7, 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PE::AnalysisDurationMinutes(Step(c.skills, 60), c.progress), c.minutes)
            << c.skills << " skills, progress " << c.progress;
    }
    EXPECT_EQ(NullNamed([] { PE::AnalysisDurationMinutes(nullptr, 1); }), Named("analysisStep"));
}

// Runs the coin-cost tests on a manual device clock with a server offset of 3 hours, so that a
// rule reading the wrong clock gets a visibly different cost.
class CoinCostTest : public ::testing::Test {
protected:
    CoinCostTest() {
        ServerTime::SetServerOffset(TimeSpan::FromHours(3));
        // The offset has to be set first, because it is read back here: the device clock is put 3
        // hours behind, and the server clock then reads kServerNow.
        clock.SetUtcNow(kServerNow - ServerTime::ServerOffset());
    }
    // The offset is static and outlives the fixture, so it is put back to zero for later tests.
    ~CoinCostTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // A player document whose analysis charges `hourCost` an hour within 20 to 500.
    static std::shared_ptr<const PlayerConfig> Document(std::uint32_t hourCost) {
        auto document = std::make_shared<PlayerConfig>();
        // A new PlayerConfig has no Skills, whereas a new SkillValues already holds an Analysis
        // with its cost range, which the next lines write through.
        document->Skills = std::make_shared<SkillValues>();
        document->Skills->Analysis->FinishAnalysisHourCost = hourCost;
        document->Skills->Analysis->FinishAnalysisCostRange->Min = 20;
        document->Skills->Analysis->FinishAnalysisCostRange->Max = 500;
        return document;
    }

    const DateTime kServerNow = DateTime::FromCivil(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    platform::time::ManualClock clock;
    // Declared after clock, so it is destroyed before it and the override never refers to a clock
    // that is gone. Both exist by the time the constructor's body runs.
    platform::time::ScopedClockOverride useClock{clock};
};

TEST_F(CoinCostTest, ThePastCostsTheGivenAmountTheFutureThePricedHours) {
    // The rate and range of the argument differ from the document's: only
    // the document's count for the hours, only the argument's Min for the past.
    const auto argument = New<AnalysisValues>([](auto& a) {
        a.FinishAnalysisHourCost = 1000;
        a.FinishAnalysisCostRange->Min = 7;
        a.FinishAnalysisCostRange->Max = 8;
    });
    const auto document = Document(40);
    struct Case {
        const char* name;
        TimeSpan fromNow;
        std::int32_t threeArguments;
        std::int32_t fourArguments;  // with 123 when passed
    };
    // A single tick before now already counts as passed. At exactly now the price is 0 and is
    // raised to the document's Min of 20, not the argument's 7. 2.5 hours at 40 are 100, 40
    // minutes are 26.67 and truncate to 26, and 100 hours would be 4000 but are held at 500.
    const std::vector<Case> cases = {
        {"passed", -TimeSpan::FromMinutes(1), 7, 123},
        {"just passed", -TimeSpan(1), 7, 123},
        {"now: the range's Min", TimeSpan::Zero(), 20, 20},
        {"2.5 hours at 40", TimeSpan::FromHours(2.5), 100, 100},
        {"a truncated product", TimeSpan::FromMinutes(40), 26, 26},
        {"above the range", TimeSpan::FromHours(100), 500, 500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PE::CoinCost(argument, document, kServerNow + c.fromNow), c.threeArguments) << c.name;
        EXPECT_EQ(PE::CoinCost(argument, document, kServerNow + c.fromNow, 123), c.fourArguments) << c.name;
    }
    // The end time is a server time: an hour from the device's clock has passed.
    EXPECT_EQ(PE::CoinCost(argument, document, clock.UtcNow() + TimeSpan::FromHours(1)), 7);
}

TEST_F(CoinCostTest, WhatIsReadWhen) {
    // Above 2147483647, so the amount for a passed end time cannot be passed on without
    // saturation.
    const auto argument = New<AnalysisValues>([](auto& a) { a.FinishAnalysisCostRange->Min = 4000000000u; });
    const DateTime past = kServerNow - TimeSpan::FromHours(1);
    const DateTime future = kServerNow + TimeSpan::FromHours(1);
    // A passed end time reads no document; the Min beyond 32 bits saturates.
    EXPECT_EQ(PE::CoinCost(argument, std::shared_ptr<const PlayerConfig>(), past), kMax);
    // In the four-argument form neither the analysis values nor the document is needed once the
    // time has passed.
    EXPECT_EQ(PE::CoinCost(nullptr, std::shared_ptr<const PlayerConfig>(), past, 5), 5);
    // One hour at 40 is 40, within 20 to 500; the null analysis values do not matter for the
    // future either.
    EXPECT_EQ(PE::CoinCost(nullptr, Document(40), future, 5), 40);

    const std::shared_ptr<const PlayerConfig> sectionless = std::make_shared<PlayerConfig>();
    auto analysisless = std::make_shared<PlayerConfig>();
    analysisless->Skills = std::make_shared<SkillValues>();
    analysisless->Skills->Analysis = nullptr;
    const std::shared_ptr<const PlayerConfig> withoutAnalysis = analysisless;
    // The three checks go one level deeper each time: no document, no Skills, no Analysis. The end
    // time must lie in the future, since otherwise the document would not be read.
    EXPECT_EQ(NullNamed([&] { PE::CoinCost(argument, std::shared_ptr<const PlayerConfig>(), future); }),
              Named("config"));
    EXPECT_EQ(NullNamed([&] { PE::CoinCost(argument, sectionless, future); }), Named("config.Skills"));
    EXPECT_EQ(NullNamed([&] { PE::CoinCost(argument, withoutAnalysis, future); }), Named("config.Skills.Analysis"));
    // The three-argument form reads the Min before it looks at the time, so absent analysis values
    // raise here, unlike in the four-argument call above.
    EXPECT_EQ(NullNamed([&] { PE::CoinCost(nullptr, Document(40), past); }), Named("analysisValues"));
    const auto rangeless = New<AnalysisValues>([](auto& a) { a.FinishAnalysisCostRange = nullptr; });
    EXPECT_EQ(NullNamed([&] { PE::CoinCost(rangeless, Document(40), past); }),
              Named("analysisValues.FinishAnalysisCostRange"));
}

// ---- traits ----

TEST(PlayerRulesTest, TraitOrder) {
    // Types are given as plain numbers below because the order under test is the numeric one.
    auto trait = [](PlayerTraitType type, std::int32_t level) {
        return New<TraitTypeLevels>([&](auto& t) {
            t.TraitType = type;
            t.AnalysisLevelRequired = level;
        });
    };
    // t1 and t1Again are equal in level and type but separate objects, so their order in the
    // result can be seen.
    const auto t3 = trait(PlayerTraitType(3), 1), t1 = trait(PlayerTraitType(1), 1), hidden = trait(PlayerTraitType(2), -1),
               t0 = trait(PlayerTraitType(0), 0), t1Again = trait(PlayerTraitType(1), 1), t5 = trait(PlayerTraitType(5), 0);
    using List = std::vector<std::shared_ptr<TraitTypeLevels>>;
    struct Case {
        const char* name;
        Array<TraitTypeLevels> traits;
        List ordered;
    };
    // In the first row t0 leads with level 0, then types 1 and 3 follow within level 1. In the
    // second, t0 and t5 share level 0 and sort by type, while t1Again stays ahead of t1 because it
    // came first in the input.
    const std::vector<Case> cases = {
        {"by level, then by type, the hidden one dropped", Of({t3, t1, hidden, t0}), {t0, t1, t3}},
        {"ties keep their input order", Of({t1Again, t5, t1, t0}), {t0, t5, t1Again, t1}},
        {"an absent element is dropped", Of<TraitTypeLevels>({t3, nullptr, t0}), {t0, t3}},
        {"an absent array", nullptr, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PE::OrderedAndFilteredTraits(c.traits), c.ordered) << c.name;
    }
}

// ---- attributes ----

TEST(PlayerRulesTest, AttributeModifiers) {
    struct Case {
        const char* name;
        double inputMin;
        double inputMax;
        double average;
        double value;
        double result;
    };
    // With multipliers 2 and 3, 15 against 10 is 5 and gives 10, and 30 is held at 10 and gives
    // 20. A value of 6 is -4 and gives 12, and -5 is held at -10 and gives 30. When the bounds
    // cross, 0 is lowered to -5 and then raised to 5, which gives 10; -100 goes straight up to 5.
    const std::vector<Case> cases = {
        {"inside, above the average", -10, 10, 10, 15, 10},
        {"above the upper bound", -10, 10, 10, 30, 20},
        {"inside, below the average: the sign dropped", -10, 10, 10, 6, 12},
        {"below the lower bound", -10, 10, 10, -5, 30},
        {"at the average", -10, 10, 10, 10, 0},
        {"crossing bounds: InputMin wins", 5, -5, 0, 0, 10},
        {"crossing bounds, far below", 5, -5, 0, -100, 10},
    };
    for (const Case& c : cases) {
        const auto modifier = New<PlayerSkillAttributeModifier>([&](auto& m) {
            m.InputMin = c.inputMin;
            m.InputMax = c.inputMax;
            m.PositiveMultiplier = 2;
            m.NegativeMultiplier = 3;
            m.Skill = SkillType::SPEED;
        });
        // The base handle sends the same record through the value form, so both forms are held to
        // one expected result.
        EXPECT_EQ(PE::GetAttributeModifier(std::shared_ptr<const PlayerAttributeModifier>(modifier), c.average, c.value),
                  c.result)
            << c.name;
        auto skill = [](SkillType type, std::int32_t maximum) {
            return New<SkillMessage>([&](auto& s) {
                s.SkillType = type;
                s.Maximum = maximum;
            });
        };
        // The skill form reads the first skill of its type.
        const std::int32_t maximum = static_cast<std::int32_t>(c.value);
        // An absent element and a skill of another type stand before the match, and a second SPEED
        // skill follows it; 999 or 77 in the result would show that the wrong one was read.
        const Array<SkillMessage> skills = Vec<std::shared_ptr<SkillMessage>>(
            {nullptr, skill(SkillType::STAMINA, 999), skill(SkillType::SPEED, maximum), skill(SkillType::SPEED, 77)});
        EXPECT_EQ(PE::GetAttributeModifier(modifier, c.average, skills), c.result) << c.name;
    }

    // The bounds are wide enough not to touch the differences below, so only the conversion and
    // the multipliers show.
    const auto wide = New<PlayerSkillAttributeModifier>([](auto& m) {
        m.InputMin = -1e12;
        m.InputMax = 1e12;
        m.PositiveMultiplier = 1;
        m.NegativeMultiplier = 3;
        m.Skill = SkillType::SPEED;
    });
    const auto big = New<SkillMessage>([](auto& s) {
        s.SkillType = SkillType::SPEED;
        // One above 2 to the power 24, the first whole number that a float cannot hold.
        s.Maximum = 16777217;
    });
    EXPECT_EQ(PE::GetAttributeModifier(wide, 0, Of({big})), 16777216.0) << "through single precision";
    // A value of 0 against an average of 4 is -4, times 3 with the sign dropped: 12. A missing
    // skill thus still produces a modifier.
    EXPECT_EQ(PE::GetAttributeModifier(wide, 4, Of<SkillMessage>({})), 12.0)
        << "no matching skill: the value 0";
    EXPECT_EQ(PE::GetAttributeModifier(wide, 4, Array<SkillMessage>()), 12.0) << "no skills";
    EXPECT_EQ(NullNamed([] { PE::GetAttributeModifier(std::shared_ptr<const PlayerAttributeModifier>(), 0, 1.0); }),
              Named("modifier"));
    EXPECT_EQ(NullNamed([] {
                  PE::GetAttributeModifier(std::shared_ptr<const PlayerSkillAttributeModifier>(), 0,
                                           Array<SkillMessage>());
              }),
              Named("modifier"));
}

// ---- special abilities ----

TEST(PlayerRulesTest, AbilityLookUps) {
    auto named = [](Text id) {
        return New<BaseSpecialAbility>([&](auto& a) { a.Identifier = id; });
    };
    const auto slot = named("slot"), ambidextrous = named("both");
    const auto header = New<MatchSpecialAbility>([](auto& a) { a.Identifier = "header"; });
    const auto volley = New<MatchSpecialAbility>([](auto& a) { a.Identifier = "volley"; });
    const auto unnamed = New<MatchSpecialAbility>([](auto& a) { a.Identifier = std::nullopt; });
    const auto pace = New<SkillBonusSpecialAbility>([](auto& a) { a.Identifier = "pace"; });
    const auto definitions = New<SpecialAbilityDefinitions>([&](auto& d) {
        d.EmptySlotAbility = slot;
        d.AmbidextrousAbility = ambidextrous;
        // The absent element in front makes the look-ups step over a null first, and the listing
        // has to keep it in place.
        d.MatchAbilities = Of<MatchSpecialAbility>({nullptr, header, volley, unnamed});
        d.SkillBonusAbilities = Of({pace});
    });

    using List = std::vector<std::shared_ptr<BaseSpecialAbility>>;
    struct ListCase {
        SpecialAbilityType type;
        std::optional<List> abilities;
    };
    // The match row expects the null element back, since the listing copies handles without
    // filtering. 7 is outside the four types and must give a null array rather than an empty one.
    for (const ListCase& c : {ListCase{SpecialAbilityType::EMPTY_SLOT, List{slot}},
                              ListCase{SpecialAbilityType::MATCH_ABILITY, List{nullptr, header, volley, unnamed}},
                              ListCase{SpecialAbilityType::AMBIDEXTROUS, List{ambidextrous}},
                              ListCase{SpecialAbilityType::SKILL_BONUS, List{pace}},
                              ListCase{SpecialAbilityType(7), std::nullopt}}) {
        const auto abilities = PE::GetAbilities(definitions, c.type);
        // Asserted with the type in the message; only rows that expect a list go on to compare the
        // elements.
        ASSERT_EQ(abilities != nullptr, c.abilities.has_value()) << static_cast<int>(c.type);
        if (abilities) {
            EXPECT_EQ(*abilities, *c.abilities) << static_cast<int>(c.type);
        }
    }
    const auto bare = std::make_shared<SpecialAbilityDefinitions>();
    bare->MatchAbilities = nullptr;
    // Asserted first because the next line dereferences the array. An absent source array differs
    // here from an unknown type, which gives null.
    ASSERT_TRUE(PE::GetAbilities(bare, SpecialAbilityType::MATCH_ABILITY));
    EXPECT_TRUE(PE::GetAbilities(bare, SpecialAbilityType::MATCH_ABILITY)->empty()) << "an absent array is empty";

    struct OneCase {
        const char* name;
        SpecialAbilityType type;
        Text id;
        std::shared_ptr<BaseSpecialAbility> found;
    };
    // The "Volley" row shows that case matters. An absent id finds the unnamed match ability, but
    // no skill bonus, because pace has an identifier. "header" exists only among the match
    // abilities, so asking for it as a skill bonus finds nothing.
    const std::vector<OneCase> cases = {
        {"the empty slot, whatever the id", SpecialAbilityType::EMPTY_SLOT, "x", slot},
        {"a match ability", SpecialAbilityType::MATCH_ABILITY, "volley", volley},
        {"a match ability in another case", SpecialAbilityType::MATCH_ABILITY, "Volley", nullptr},
        {"an absent id matches an absent one", SpecialAbilityType::MATCH_ABILITY, std::nullopt, unnamed},
        {"an unknown match ability", SpecialAbilityType::MATCH_ABILITY, "lob", nullptr},
        {"ambidextrous", SpecialAbilityType::AMBIDEXTROUS, std::nullopt, ambidextrous},
        {"a skill bonus", SpecialAbilityType::SKILL_BONUS, "pace", pace},
        {"a skill bonus of another type's id", SpecialAbilityType::SKILL_BONUS, "header", nullptr},
        {"a skill bonus with an absent id", SpecialAbilityType::SKILL_BONUS, std::nullopt, nullptr},
        {"an unknown type", SpecialAbilityType(9), "pace", nullptr},
    };
    for (const OneCase& c : cases) {
        const auto description = New<SpecialAbilityMessage>([&](auto& d) {
            d.Type = c.type;
            d.Identifier = c.id;
        });
        // Compares handles: the look-up has to return the definition itself, not an equal copy.
        EXPECT_EQ(PE::GetAbility(definitions, description), c.found) << c.name;
    }
    EXPECT_EQ(NullNamed([] { PE::GetAbilities(nullptr, SpecialAbilityType::EMPTY_SLOT); }), Named("definitions"));
    // The description is present here, so the null definitions are the only thing that can raise.
    EXPECT_EQ(NullNamed([&] { PE::GetAbility(nullptr, std::make_shared<SpecialAbilityMessage>()); }),
              Named("definitions"));
    EXPECT_EQ(NullNamed([&] { PE::GetAbility(definitions, nullptr); }), Named("description"));
}

}  // namespace
}  // namespace Config
