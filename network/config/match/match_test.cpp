// The match document's classes: the kit's per-class contract, then the
// document's validation, pre-filled arrays, null repair, reading and writing.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/config_test_values.h"
#include "network/config/match/match.h"
#include "network/config/match/match_sections.h"
#include "network/config/match/match_test_support.h"
#include "network/config/values/curves.h"
#include "network/core/message/patch_operation.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using common::json::Deserializer;
using common::json::SerializationArguments;
using common::json::Serializer;
using Enum::Services::Match::ChallengeType;
using Enum::Services::Match::MatchEvent;
using Enum::Services::Match::MatchIncomeType;
using Enum::Services::Match::MatchOutcome;
using Enum::Services::Match::MatchType;
using Enum::Services::Player::PlayerRecordType;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;

// These texts are macros and not constants because adjacent string literals are joined at compile
// time, which lets the larger texts below be assembled from them. The empty list is written even
// though zero numbers are left out.
#define MATCH_BEGIN R"({"forcestartmatchmarginseconboarding":[]})"
#define MATCH_TIMING \
    R"({"leaguemainmatchdurationrealminutesonboarding":[],"challengemainmatchdurationrealminutestype":[]})"
// The first entry of each pre-filled array is {} because its key is zero and zeros are left out,
// while later entries show their key. The saved events are empty by default but still written as
// [].
#define MATCH_FINISH                                                                                   \
    R"({"energyrefund":{},"moralechanges":[{},{"outcome":1},{"outcome":2}],"income":[{},{"type":1}],)" \
    R"("partialincome":{},"savedevents":[]})"
// The outer braces are left out so that the tests can append further members, such as abtags and
// id, before closing the object. The sections stand in the order in which they are written, and
// the comparison is on whole text, so that order matters.
#define DOCUMENT                                                                     \
    R"("skillup":)" DEFAULT_SKILL_UP R"(,"matchbegin":)" MATCH_BEGIN                 \
    R"(,"teamskillmodifiers":)" DEFAULT_TEAM_SKILL R"(,"matchtiming":)" MATCH_TIMING \
    R"(,"matchfinish":)" MATCH_FINISH R"(,"fakematchresult":{"records":[]})"         \
    R"(,"analyseopponent":{})"

// The rows go from the small value classes to the two documents that contain them, so a failing
// small row often explains a failing large one. As strings are compared, every member set by a
// fill function has to appear in that row's last text.
std::vector<MessageRow> MatchRows() {
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<LeagueOnboardingMatchForceStartValues, std::uint32_t, std::uint32_t>(
        Row<LeagueOnboardingMatchForceStartValues, void>(
            "LeagueOnboardingMatchForceStartValues",
            [](auto& m) {
                m.Round = 2;
                m.MarginSec = 90;
            },
            "{}", R"({"round":2,"marginsec":90})"),
        &LeagueOnboardingMatchForceStartValues::Round,
        &LeagueOnboardingMatchForceStartValues::MarginSec, 3u, 4u));
    // The members get different values so that two swapped names would show in the text. The
    // threshold in days is set to -5 because it is signed, while the default margin takes
    // 4294967295, the top of the unsigned 32-bit range.
    rows.push_back(Row<MatchStartValues, void>(
        "MatchStartValues",
        [](auto& m) {
            m.ChallengeMatchStartDelaySec = 1;
            m.FriendMatchStartDelaySec = 2;
            m.SimulatorHeadStartSec = 3;
            m.MarkErrorDelaySec = 4;
            m.AbandonMatchStateProgressionThresholdDays = -5;
            m.UpcomingMatchMarginSec = 6;
            m.ForceStartMatchMarginSecDefault = 4294967295u;
            m.PredeterminedMatchesEnabled = true;
            // A default element is written as {} and still counts as an entry, so the list reads
            // [{}] and not [].
            m.ForceStartMatchMarginSecOnboarding =
                Vec<std::shared_ptr<LeagueOnboardingMatchForceStartValues>>(
                    {std::make_shared<LeagueOnboardingMatchForceStartValues>()});
        },
        MATCH_BEGIN,
        R"({"challengematchstartdelaysec":1,"friendmatchstartdelaysec":2,"simulatorheadstartsec":3,"markerrordelaysec":4,)"
        R"("abandonmatchstateprogressionthresholddays":-5,"upcomingmatchmarginsec":6,)"
        R"("forcestartmatchmarginsecdefault":4294967295,"predeterminedmatchesenabled":true,)"
        R"("forcestartmatchmarginseconboarding":[{}]})"));
    rows.push_back(WithPair<LeagueOnboardingMatchTimingValues, std::uint32_t, double>(
        Row<LeagueOnboardingMatchTimingValues, void>(
            "LeagueOnboardingMatchTimingValues",
            [](auto& m) {
                m.Round = 1;
                m.TimeRealMinutes = 4.5;
            },
            "{}", R"({"round":1,"timerealminutes":4.5})"),
        &LeagueOnboardingMatchTimingValues::Round,
        &LeagueOnboardingMatchTimingValues::TimeRealMinutes, 7u, 2.0));
    // Enum members are written as their number, not their name: BRACKET appears as 3. Renumbering
    // the enum would therefore change the JSON and break this row.
    rows.push_back(WithPair<ChallengeMatchTimingValues, ChallengeType, double>(
        Row<ChallengeMatchTimingValues, void>(
            "ChallengeMatchTimingValues",
            [](auto& m) {
                m.ChallengeType = ChallengeType::BRACKET;
                m.TimeRealMinutes = 12;
            },
            "{}", R"({"challengetype":3,"timerealminutes":12})"),
        &ChallengeMatchTimingValues::ChallengeType, &ChallengeMatchTimingValues::TimeRealMinutes,
        ChallengeType::CUP, 8.25));
    // The two lists get one default element each, and the three durations get different values.
    // 5.5 and 0.25 are written with their fraction, while the whole number 10 is written without a
    // decimal point although the member takes fractions.
    rows.push_back(Row<MatchTimingValues, void>(
        "MatchTimingValues",
        [](auto& m) {
            m.LeagueMainMatchDurationRealMinutesDefault = 10;
            m.LeagueMainMatchDurationRealMinutesOnboardingDefault = 5.5;
            m.LeagueMainMatchDurationRealMinutesOnboarding =
                Vec<std::shared_ptr<LeagueOnboardingMatchTimingValues>>(
                    {std::make_shared<LeagueOnboardingMatchTimingValues>()});
            m.ChallengeMainMatchDurationRealMinutesDefault = 0.25;
            m.ChallengeMainMatchDurationRealMinutesType =
                Vec<std::shared_ptr<ChallengeMatchTimingValues>>(
                    {std::make_shared<ChallengeMatchTimingValues>()});
        },
        MATCH_TIMING,
        R"({"leaguemainmatchdurationrealminutesdefault":10,"leaguemainmatchdurationrealminutesonboardingdefault":5.5,)"
        R"("leaguemainmatchdurationrealminutesonboarding":[{}],"challengemainmatchdurationrealminutesdefault":0.25,)"
        R"("challengemainmatchdurationrealminutestype":[{}]})"));
    rows.push_back(WithPair<EnergyRefundValues, double, double>(
        Row<EnergyRefundValues, void>(
            "EnergyRefundValues",
            [](auto& m) {
                m.RefundLinear = 0.5;
                m.RefundBase = 1;
            },
            "{}", R"({"refundlinear":0.5,"refundbase":1})"),
        &EnergyRefundValues::RefundLinear, &EnergyRefundValues::RefundBase, 0.75, 0.125));
    // TIE is used because its number, 2, is not zero and so shows up in the text; WIN would be
    // left out. The negative change checks that the sign is kept.
    rows.push_back(WithPair<OutcomeValueChange, MatchOutcome, double>(
        Row<OutcomeValueChange, void>(
            "OutcomeValueChange",
            [](auto& m) {
                m.Outcome = MatchOutcome::TIE;
                m.ValueChange = -0.5;
            },
            "{}", R"({"outcome":2,"valuechange":-0.5})"),
        &OutcomeValueChange::Outcome, &OutcomeValueChange::ValueChange, MatchOutcome::LOSS, 0.25));
    // Three enum members sit side by side here, and each gets a different number: CHALLENGE is 1,
    // FULL_INCOME is 2 and PARTIAL_INCOME is 3. Mixing up Home and Away would give a different
    // text.
    rows.push_back(Row<MatchIncomeValues, void>(
        "MatchIncomeValues",
        [](auto& m) {
            m.Type = MatchType::CHALLENGE;
            m.Home = MatchIncomeType::FULL_INCOME;
            m.Away = MatchIncomeType::PARTIAL_INCOME;
        },
        "{}", R"({"type":1,"home":2,"away":3})"));
    rows.push_back(Row<ExponentialMatchCountInterval, void>(
        "ExponentialMatchCountInterval",
        [](auto& m) {
            m.IntervalMinutes = 1440;
            m.MatchCountMax = 10;
            m.ExpFuncBase = 1.5;
            m.ExpFuncExp = 2;
        },
        "{}", R"({"intervalminutes":1440,"matchcountmax":10,"expfuncbase":1.5,"expfuncexp":2})"));
    rows.push_back(WithPair<OutcomeChance, MatchOutcome, double>(
        Row<OutcomeChance, void>(
            "OutcomeChance",
            [](auto& m) {
                m.Outcome = MatchOutcome::LOSS;
                m.Chance = 0.3;
            },
            "{}", R"({"outcome":1,"chance":0.3})"),
        &OutcomeChance::Outcome, &OutcomeChance::Chance, MatchOutcome::TIE, 0.9));
    rows.push_back(Row<MatchFinishValues, void>(
        "MatchFinishValues",
        [](auto& m) {
            // The refund, the morale entries and the partial income can be changed in place
            // because the constructor has already made them. The first morale entry is written as
            // {"valuechange":0.1}, without an outcome, since its key is zero.
            m.EnergyRefund->RefundBase = 0.5;
            (*m.MoraleChanges)[0]->ValueChange = 0.1;
            // This assignment replaces both pre-filled entries, so the text has a single null and
            // no trace of the defaults.
            m.Income = Vec<std::shared_ptr<MatchIncomeValues>>({nullptr});
            m.PartialIncome->MatchCountMax = 3;
            // The events are written as a plain list of numbers, GOAL as 3 and RED_CARD as 20, in
            // the order given here.
            m.SavedEvents = Vec<MatchEvent>({MatchEvent::GOAL, MatchEvent::RED_CARD});
        },
        MATCH_FINISH,
        R"({"energyrefund":{"refundbase":0.5},"moralechanges":[{"valuechange":0.1},{"outcome":1},{"outcome":2}],)"
        R"("income":[null],"partialincome":{"matchcountmax":3},"savedevents":[3,20]})"));
    // The range is an object that the constructor creates, so even an untouched record is written
    // as {"countrange":{}} and not as {}. The pair passes a new range object for the same member,
    // which is held through a shared pointer.
    rows.push_back(
        WithPair<FakeMatchResultRecordValues, PlayerRecordType, std::shared_ptr<Shared::RangeUInt>>(
            Row<FakeMatchResultRecordValues, void>(
                "FakeMatchResultRecordValues",
                [](auto& m) {
                    m.Type = static_cast<PlayerRecordType>(2);
                    m.CountRange->Min = 1;
                    m.CountRange->Max = 4;
                },
                R"({"countrange":{}})", R"({"type":2,"countrange":{"min":1,"max":4}})"),
            &FakeMatchResultRecordValues::Type, &FakeMatchResultRecordValues::CountRange,
            static_cast<PlayerRecordType>(1), std::make_shared<Shared::RangeUInt>()));
    // The two elements cover the two forms an entry can take: a default record, which still
    // carries its empty range, and a null one, which is written as null.
    rows.push_back(Row<FakeMatchResultValues, void>(
        "FakeMatchResultValues",
        [](auto& m) {
            m.Records = Vec<std::shared_ptr<FakeMatchResultRecordValues>>(
                {std::make_shared<FakeMatchResultRecordValues>(), nullptr});
        },
        R"({"records":[]})", R"({"records":[{"countrange":{}},null]})"));
    rows.push_back(WithPair<AnalyseOpponentValues, std::uint32_t, std::uint32_t>(
        Row<AnalyseOpponentValues, void>(
            "AnalyseOpponentValues",
            [](auto& m) {
                m.AnalysisDurationMinutes = 60;
                m.FinishAnalysisCoinPerHourCost = 25;
            },
            "{}", R"({"analysisdurationminutes":60,"finishanalysiscoinperhourcost":25})"),
        &AnalyseOpponentValues::AnalysisDurationMinutes,
        &AnalyseOpponentValues::FinishAnalysisCoinPerHourCost, 1u, 2u));
    // Unlike zero numbers, an absent abtags list and an absent id are written as null. The filled
    // text repeats the sections one by one instead of using DOCUMENT because the last section,
    // analyseopponent, differs from its default.
    rows.push_back(Row<MatchConfigResponse, void>(
        "MatchConfigResponse",
        [](auto& m) {
            m.AnalyseOpponent->AnalysisDurationMinutes = 30;
            m.ABTags = Vec<std::optional<std::string>>({"b"});
            m.Identifier = "MatchConfig";
        },
        "{" DOCUMENT R"(,"abtags":null,"id":null,)" TS "}",
        "{"
        R"("skillup":)" DEFAULT_SKILL_UP R"(,"matchbegin":)" MATCH_BEGIN
        R"(,"teamskillmodifiers":)" DEFAULT_TEAM_SKILL R"(,"matchtiming":)" MATCH_TIMING
        R"(,"matchfinish":)" MATCH_FINISH R"(,"fakematchresult":{"records":[]})"
        R"(,"analyseopponent":{"analysisdurationminutes":30},"abtags":["b"],"id":"MatchConfig",)" TS
        "}"));
    // The request shares the seven sections with the response but ends differently. Its patch
    // operations are left out altogether while null, whereas abtags and id are written as null.
    // Setting an empty list is enough to make "patchops":[] appear.
    rows.push_back(Row<MatchConfigRequest, void>(
        "MatchConfigRequest",
        [](auto& m) {
            m.MatchBegin->PredeterminedMatchesEnabled = true;
            m.PatchOperations = std::make_shared<
                std::vector<std::shared_ptr<network::core::message::PatchOperation>>>();
        },
        "{" DOCUMENT R"(,"abtags":null,"id":null})",
        "{"
        R"("skillup":)" DEFAULT_SKILL_UP
        R"(,"matchbegin":{"predeterminedmatchesenabled":true,"forcestartmatchmarginseconboarding":[]},"teamskillmodifiers":)" DEFAULT_TEAM_SKILL
        R"(,"matchtiming":)" MATCH_TIMING R"(,"matchfinish":)" MATCH_FINISH
        R"(,"fakematchresult":{"records":[]},"analyseopponent":{},"abtags":null,"id":null,"patchops":[]})"));
    return rows;
}

// The separate class gives these rows their own suite name, so they do not mix with the rows of
// other suites derived from the same base.
class MatchRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(MatchRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// Rows are listed by class name, for example Match/MatchRowTest.FollowsTheContract/OutcomeChance.
// Two rows with the same name would be refused by GoogleTest, so a second row for a class needs a
// different one.
INSTANTIATE_TEST_SUITE_P(Match, MatchRowTest, ::testing::ValuesIn(MatchRows()),
                         [](const auto& info) { return info.param.name; });

// ---- the document ----

TEST(MatchDocumentTest, DefaultDocumentsValidate) {
    // It starts as false so that the check below passes only if validation sets it to true.
    bool ok = false;
    EXPECT_EQ(ValidationTexts(MatchConfigResponse(), &ok), std::vector<std::string>{});
    EXPECT_TRUE(ok);
    EXPECT_TRUE(MatchConfigRequest().Validate());
}

// It is a template because the response and the request are handled by the same code through equal
// member names. The case numbers follow the order of the names in the test below, so a new section
// has to be added in both places. Any index above 5 clears AnalyseOpponent.
template <class Document>
void ClearSection(Document& m, int i) {
    switch (i) {
        case 0:
            m.SkillUp = nullptr;
            break;
        case 1:
            m.MatchBegin = nullptr;
            break;
        case 2:
            m.TeamSkillModifiers = nullptr;
            break;
        case 3:
            m.MatchTiming = nullptr;
            break;
        case 4:
            m.MatchFinish = nullptr;
            break;
        case 5:
            m.FakeMatchResult = nullptr;
            break;
        default:
            m.AnalyseOpponent = nullptr;
            break;
    }
}

// One section is cleared at a time on fresh documents, so exactly one text is expected from each.
// The two texts differ in the class name at the front: index 3 gives "MatchConfigResponse:
// 'this.MatchTiming' is null" and the same with MatchConfigRequest.
TEST(MatchDocumentTest, EachAbsentSectionHasItsTextAndTheTwinItsName) {
    const char* sections[] = {"SkillUp",     "MatchBegin",      "TeamSkillModifiers", "MatchTiming",
                              "MatchFinish", "FakeMatchResult", "AnalyseOpponent"};
    for (int i = 0; i < 7; ++i) {
        // The trace adds the section's name to a failure message, since the loop index alone would
        // say little.
        SCOPED_TRACE(sections[i]);
        MatchConfigResponse response;
        MatchConfigRequest request;
        ClearSection(response, i);
        ClearSection(request, i);
        EXPECT_EQ(ValidationTexts(response),
                  (std::vector<std::string>{std::string("MatchConfigResponse: 'this.") +
                                            sections[i] + "' is null"}));
        EXPECT_EQ(ValidationTexts(request),
                  (std::vector<std::string>{std::string("MatchConfigRequest: 'this.") +
                                            sections[i] + "' is null"}));
    }
}

// The JSON separates two situations: a section given as null becomes absent and fails validation,
// while a section that is left out keeps the object made by the constructor and passes.
TEST(MatchDocumentTest, TwoAbsentSectionsGiveTwoTextsAndTheOthersAreStillValidated) {
    const auto m = Deserializer::Deserialize<MatchConfigResponse>(
        R"({"matchbegin":null,"matchtiming":{"challengemainmatchdurationrealminutesdefault":-1},"fakematchresult":null,)"
        R"("analyseopponent":{"analysisdurationminutes":5}})");
    ASSERT_TRUE(m);
    // It starts as true so that the later check for false proves that validation changed it.
    bool ok = true;
    // The texts follow the order of the sections. The timing section's own problem, a duration of
    // -1, is reported between the two absent sections, so nested rules run at their section's turn
    // and not after all null checks.
    EXPECT_EQ(ValidationTexts(*m, &ok),
              (std::vector<std::string>{
                  "MatchConfigResponse: 'this.MatchBegin' is null",
                  "MatchTimingValues: 'this.ChallengeMainMatchDurationRealMinutesDefault' is less "
                  "than minimum of 0, or is null",
                  "MatchConfigResponse: 'this.FakeMatchResult' is null",
              }));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(m->SkillUp && m->TeamSkillModifiers && m->MatchFinish)
        << "left-out sections keep their defaults";
    EXPECT_EQ(m->AnalyseOpponent->AnalysisDurationMinutes, 5u);
}

// All seven sections are cleared first, so nothing left over from the constructor can satisfy the
// checks. The written text is compared with DOCUMENT, which has no outer braces, and that covers
// the content of the new sections, not just their presence.
TEST(MatchDocumentTest, AssertNoNullMakesTheSevenSections) {
    MatchConfigResponse m;
    for (int i = 0; i < 7; ++i) ClearSection(m, i);
    m.AssertNoNull();
    EXPECT_TRUE(m.SkillUp && m.MatchBegin && m.TeamSkillModifiers && m.MatchTiming &&
                m.MatchFinish && m.FakeMatchResult && m.AnalyseOpponent);
    EXPECT_EQ(test_kit::messages::SelfWritten(m, {}).first, DOCUMENT) << "seven default sections";
}

// ---- the sections' rules ----

TEST(MatchSectionsTest, RulesReportTheirTexts) {
    // Texts used by several cases are named once here. They are compared word for word, including
    // the ending "or is null", which also appears when the value is present but out of range.
    const std::string onboardingNull =
        "MatchStartValues: 'this.ForceStartMatchMarginSecOnboarding' is null";
    const std::string onboardingElement =
        "MatchStartValues: 'this.ForceStartMatchMarginSecOnboarding[i]' is null";
    const std::string leagueDefault =
        "MatchTimingValues: 'this.LeagueMainMatchDurationRealMinutesDefault' is less than minimum "
        "of 0, or is null";
    const std::string refundLinear =
        "EnergyRefundValues: 'this.RefundLinear' is outside range of 0 to 1, or is null";
    const std::string refundBase =
        "EnergyRefundValues: 'this.RefundBase' is outside range of 0 to 1, or is null";
    const std::string valueChange =
        "OutcomeValueChange: 'this.ValueChange' is outside range of -1 to 1, or is null";
    const std::string chance =
        "OutcomeChance: 'this.Chance' is outside range of 0 to 1, or is null";
    const std::string onboardingTime =
        "LeagueOnboardingMatchTimingValues: 'this.TimeRealMinutes' is less than minimum of 0, or "
        "is null";
    const std::string challengeTime =
        "ChallengeMatchTimingValues: 'this.TimeRealMinutes' is less than minimum of 0, or is null";
    using Force = std::vector<std::shared_ptr<LeagueOnboardingMatchForceStartValues>>;
    // Both values are set in one call so that the cases can check the two limits together. The
    // captures are by copy, which keeps the values available whenever the inner function runs.
    const auto refund = [](double linear, double base) {
        return Made<EnergyRefundValues>([=](auto& m) {
            m.RefundLinear = linear;
            m.RefundBase = base;
        });
    };
    const auto change = [](double v) {
        return Made<OutcomeValueChange>([=](auto& m) { m.ValueChange = v; });
    };
    const auto outcomeChance = [](double v) {
        return Made<OutcomeChance>([=](auto& m) { m.Chance = v; });
    };
    const auto leagueTime = [](double v) {
        return Made<MatchTimingValues>(
            [=](auto& m) { m.LeagueMainMatchDurationRealMinutesDefault = v; });
    };
    // Limits are tested on both sides: the bound itself passes, as with 0 or 1, and a value just
    // beyond it fails, as with 1.0001 or -0.0001. Values that are not a number pass the limit
    // checks, because a comparison such as NaN < 0 is false.
    const std::vector<RuleCase> cases = {
        {"onboarding empty", Made<MatchStartValues>([](auto&) {}), {}},
        {"onboarding absent",
         Made<MatchStartValues>([](auto& m) { m.ForceStartMatchMarginSecOnboarding = nullptr; }),
         {onboardingNull}},
        {"onboarding with an absent element among present ones",
         Made<MatchStartValues>([](auto& m) {
             // The null entry sits between two present ones, so the check has to walk past the
             // first element and yet report a single text.
             m.ForceStartMatchMarginSecOnboarding =
                 Vec<std::shared_ptr<LeagueOnboardingMatchForceStartValues>>(
                     Force{std::make_shared<LeagueOnboardingMatchForceStartValues>(), nullptr,
                           std::make_shared<LeagueOnboardingMatchForceStartValues>()});
         }),
         {onboardingElement}},
        {"league default 0", leagueTime(0), {}},
        {"league default -0.5", leagueTime(-0.5), {leagueDefault}},
        {"league default not a number", leagueTime(kNaN), {}},
        {"every timing rule in table order",
         Made<MatchTimingValues>([](auto& m) {
             // All five members are broken at once. The expected texts mix minimum checks and null
             // checks in member order, so validation neither stops at the first problem nor groups
             // the problems by kind.
             m.LeagueMainMatchDurationRealMinutesDefault = -1;
             m.LeagueMainMatchDurationRealMinutesOnboardingDefault = -1;
             m.LeagueMainMatchDurationRealMinutesOnboarding = nullptr;
             m.ChallengeMainMatchDurationRealMinutesDefault = -1;
             m.ChallengeMainMatchDurationRealMinutesType = nullptr;
         }),
         {leagueDefault,
          "MatchTimingValues: 'this.LeagueMainMatchDurationRealMinutesOnboardingDefault' is less "
          "than minimum of 0, or is null",
          "MatchTimingValues: 'this.LeagueMainMatchDurationRealMinutesOnboarding' is null",
          "MatchTimingValues: 'this.ChallengeMainMatchDurationRealMinutesDefault' is less than "
          "minimum of 0, or is null",
          "MatchTimingValues: 'this.ChallengeMainMatchDurationRealMinutesType' is null"}},
        {"timing elements: absent ones and their own rules",
         Made<MatchTimingValues>([](auto& m) {
             // The null comes first in one list and last in the other, which fixes the order
             // within a list: entries are checked one after another, with the null text or the
             // entry's own text given at its position.
             auto league = std::make_shared<LeagueOnboardingMatchTimingValues>();
             league->TimeRealMinutes = -0.1;
             auto challenge = std::make_shared<ChallengeMatchTimingValues>();
             challenge->TimeRealMinutes = -2;
             m.LeagueMainMatchDurationRealMinutesOnboarding =
                 Vec<std::shared_ptr<LeagueOnboardingMatchTimingValues>>({nullptr, league});
             m.ChallengeMainMatchDurationRealMinutesType =
                 Vec<std::shared_ptr<ChallengeMatchTimingValues>>({challenge, nullptr});
         }),
         {"MatchTimingValues: 'this.LeagueMainMatchDurationRealMinutesOnboarding[i]' is null",
          onboardingTime, challengeTime,
          "MatchTimingValues: 'this.ChallengeMainMatchDurationRealMinutesType[i]' is null"}},
        {"onboarding time 0", Made<LeagueOnboardingMatchTimingValues>([](auto&) {}), {}},
        {"challenge time 0", Made<ChallengeMatchTimingValues>([](auto&) {}), {}},
        {"refund 0 and 1", refund(0, 1), {}},
        {"refund 1 and 0", refund(1, 0), {}},
        {"refund 1.0001 and -0.0001", refund(1.0001, -0.0001), {refundLinear, refundBase}},
        {"refund not a number", refund(kNaN, kNaN), {}},
        {"value change -1", change(-1), {}},
        {"value change 1", change(1), {}},
        {"value change -1.5", change(-1.5), {valueChange}},
        {"value change 1.01", change(1.01), {valueChange}},
        {"chance 0", outcomeChance(0), {}},
        {"chance 1", outcomeChance(1), {}},
        {"chance -0.01", outcomeChance(-0.01), {chance}},
        {"chance 1.5", outcomeChance(1.5), {chance}},
        {"finish: absent arrays pass, an absent curve fails",
         Made<MatchFinishValues>([](auto& m) {
             // Five members are cleared but a single text is expected. PartialIncome is the one
             // that must be present; the refund, the two pre-filled arrays and the saved events
             // may be missing.
             m.EnergyRefund = nullptr;
             m.MoraleChanges = nullptr;
             m.Income = nullptr;
             m.PartialIncome = nullptr;
             m.SavedEvents = nullptr;
         }),
         {"MatchFinishValues: 'this.PartialIncome' is null"}},
        {"finish: absent elements and the elements' and the refund's rules",
         Made<MatchFinishValues>([](auto& m) {
             // The refund is 2 against a maximum of 1, and the second morale entry is -3 against a
             // minimum of -1. Null entries are then added at the end of one array and the front of
             // the other, next to the pre-filled ones, so four texts come back in member order.
             m.EnergyRefund->RefundLinear = 2;
             (*m.MoraleChanges)[1]->ValueChange = -3;
             m.MoraleChanges->push_back(nullptr);
             m.Income->insert(m.Income->begin(), nullptr);
         }),
         {refundLinear, valueChange, "MatchFinishValues: 'this.MoraleChanges[i]' is null",
          "MatchFinishValues: 'this.Income[i]' is null"}},
        {"records: an absent one passes",
         Made<FakeMatchResultValues>([](auto& m) {
             // Null records are accepted here, although null entries in the morale, income and
             // timing lists are reported. The cases below show that a missing list and a record
             // without a range pass too.
             m.Records = Vec<std::shared_ptr<FakeMatchResultRecordValues>>(
                 {nullptr, std::make_shared<FakeMatchResultRecordValues>()});
         }),
         {}},
        {"records absent", Made<FakeMatchResultValues>([](auto& m) { m.Records = nullptr; }), {}},
        {"record without a range",
         Made<FakeMatchResultRecordValues>([](auto& m) { m.CountRange = nullptr; }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

// ---- pre-filled arrays ----

TEST(MatchFinishTest, TheConstructorFillsOneEntryPerKey) {
    const MatchFinishValues m;
    ASSERT_EQ(m.MoraleChanges->size(), 3u);
    EXPECT_EQ((*m.MoraleChanges)[0]->Outcome, MatchOutcome::WIN);
    EXPECT_EQ((*m.MoraleChanges)[1]->Outcome, MatchOutcome::LOSS);
    EXPECT_EQ((*m.MoraleChanges)[2]->Outcome, MatchOutcome::TIE);
    ASSERT_EQ(m.Income->size(), 2u);
    EXPECT_EQ((*m.Income)[0]->Type, MatchType::LEAGUE);
    EXPECT_EQ((*m.Income)[1]->Type, MatchType::CHALLENGE);
    EXPECT_EQ((*m.Income)[1]->Home, MatchIncomeType::NONE);
    // The pointers are compared, not the contents. Both objects are alive while this statement
    // runs, so different addresses prove that the entries are not shared and that changing one
    // object cannot alter the defaults of the next.
    EXPECT_NE((*m.MoraleChanges)[0], MatchFinishValues().MoraleChanges->at(0))
        << "new entries per object";
}

// The same default object is written twice. The plain form drops zeros, so the WIN entry shrinks
// to {}, while the form with both arguments set to true writes each zero, including "outcome":0.
// Empty lists appear in both.
TEST(MatchFinishTest, DefaultTextWritesOnlyTheNonZeroKeys) {
    EXPECT_EQ(Serializer::Serialize(MatchFinishValues()), MATCH_FINISH);
    EXPECT_EQ(
        Serializer::Serialize(MatchFinishValues(), SerializationArguments{true, true}),
        R"({"energyrefund":{"refundlinear":0,"refundbase":0},)"
        R"("moralechanges":[{"outcome":0,"valuechange":0},{"outcome":1,"valuechange":0},{"outcome":2,"valuechange":0}],)"
        R"("income":[{"type":0,"home":0,"away":0},{"type":1,"home":0,"away":0}],)"
        R"("partialincome":{"intervalminutes":0,"matchcountmax":0,"expfuncbase":0,"expfuncexp":0},"savedevents":[]})");
}

// Repair restores the length of an absent array but not its keys: three morale entries all with
// WIN and two incomes all with LEAGUE. Code that needs one entry per key can rely on the
// constructor for that, not on this repair.
TEST(MatchFinishTest, AssertNoNullRefillsAbsentArraysWithKeyZeroAndKeepsPresentOnes) {
    MatchFinishValues m;
    m.MoraleChanges = nullptr;
    m.Income = nullptr;
    m.EnergyRefund = nullptr;
    m.PartialIncome = nullptr;
    m.SavedEvents = nullptr;
    m.AssertNoNull();
    ASSERT_EQ(m.MoraleChanges->size(), 3u);
    for (const auto& e : *m.MoraleChanges) EXPECT_EQ(e->Outcome, MatchOutcome::WIN);
    ASSERT_EQ(m.Income->size(), 2u);
    for (const auto& e : *m.Income) EXPECT_EQ(e->Type, MatchType::LEAGUE);
    EXPECT_TRUE(m.EnergyRefund && m.PartialIncome && m.SavedEvents && m.SavedEvents->empty());
    // This text differs from MATCH_FINISH on purpose. The constructor writes outcomes 1 and 2 in
    // the later entries, whereas repaired entries all have key zero and are written as {}.
    EXPECT_EQ(
        Serializer::Serialize(m),
        R"({"energyrefund":{},"moralechanges":[{},{},{}],"income":[{},{}],"partialincome":{},"savedevents":[]})");

    MatchFinishValues present;
    // Holding on to the pointer lets the test check below that the very same entry is still in the
    // array, not an equal copy. TIE is chosen because a newly made entry would have outcome 0.
    auto kept = std::make_shared<OutcomeValueChange>();
    kept->Outcome = MatchOutcome::TIE;
    present.MoraleChanges = Vec<std::shared_ptr<OutcomeValueChange>>({kept, nullptr});
    // An empty array counts as present, so it must stay empty instead of being refilled with two
    // entries.
    present.Income = Vec<std::shared_ptr<MatchIncomeValues>>({});
    present.AssertNoNull();
    ASSERT_EQ(present.MoraleChanges->size(), 2u) << "a present array keeps its length";
    EXPECT_EQ((*present.MoraleChanges)[0], kept);
    EXPECT_FALSE((*present.MoraleChanges)[1]) << "an absent element stays absent";
    EXPECT_TRUE(present.Income->empty());
}

// One morale entry in the JSON leaves one in the object, not three with the LOSS entry updated. An
// empty income list likewise removes both pre-filled incomes, so a sender can clear the defaults
// by writing [].
TEST(MatchFinishTest, ReadArraysReplaceTheDefaultsWhole) {
    const auto m = Deserializer::Deserialize<MatchFinishValues>(
        R"({"moralechanges":[{"outcome":1,"valuechange":-0.25}],"income":[]})");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->MoraleChanges->size(), 1u);
    EXPECT_EQ((*m->MoraleChanges)[0]->ValueChange, -0.25);
    EXPECT_TRUE(m->Income->empty());
}

// Repair reaches into the elements of the list but does not create missing ones. The list holds
// the same object that record points to, so the restored range can be seen through record without
// looking it up in the list.
TEST(FakeMatchResultTest, AnAbsentRecordStaysAbsentAfterRepair) {
    FakeMatchResultValues m;
    auto record = std::make_shared<FakeMatchResultRecordValues>();
    record->CountRange = nullptr;
    m.Records = Vec<std::shared_ptr<FakeMatchResultRecordValues>>({nullptr, record});
    m.AssertNoNull();
    EXPECT_FALSE((*m.Records)[0]);
    EXPECT_TRUE(record->CountRange) << "present records are completed";
}

}  // namespace
}  // namespace Config

#undef MATCH_BEGIN
#undef MATCH_TIMING
#undef MATCH_FINISH
#undef DOCUMENT
