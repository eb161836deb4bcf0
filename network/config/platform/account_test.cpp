// The account document's classes: the kit's per-class contract, then the
// document's validation, null repair, reading and writing.

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/platform/account.h"
#include "network/core/message/patch_operation.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using common::json::Deserializer;
using common::json::SerializationArguments;
using common::json::Serializer;
using network::core::message::NetworkMessageContent;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
template <class T>
using Array = common::reflection::Array<T>;
using GameAccount::PaymentAmountFixed;
using GameAccount::RoundingValues;
namespace GA = Enum::Services::GameAccount;

// Value-initialises the element, so its nested sections and arrays already hold their defaults.
// Tests put one next to a nullptr to tell "present but default" apart from "absent" inside an
// array.
template <class T>
std::shared_ptr<T> New() {
    return std::make_shared<T>();
}

// The default texts of the sections, as the document's default is built of them.
#define CREATION R"({"abtags":{"groups":[]}})"
// Empty arrays are written as [] while zero numbers are dropped, which is why the five numeric
// members of this section have no key here. "defaultrounding" stays as {} because the object
// exists and both of its numbers are zero.
#define TRANSACTIONS R"({"clientgraphdayinterval":[],"transactionlabellifetimeoverrides":[],"payments":{"defaultrounding":{}}})"
// A macro rather than a constant, because it is pasted between raw literals in ONBOARDING and in
// the rows, and only adjacent literals join into one string. Empty texts are kept as "", unlike
// zero numbers.
#define TUTORIAL \
    R"({"tutorialmissionsactivationsetid":"","alwaysinactiveloops":[],"alwaysactiveloops":[],"dynamicloops":[],"grouploops":[]})"
// "enablenotificationscoinreward" belongs between "leaguematches" and "tutorial" but is zero by
// default, so the default text skips it.
#define ONBOARDING R"({"leaguematches":[],"tutorial":)" TUTORIAL R"(,"newuserloginreward":{"stages":[]}})"
// All six texts appear although they are empty, while the boolean "testenvironment" is left out
// because it is false.
#define EXTERNAL                                                                                               \
    R"({"tokenitemid":"","playerconvertitemid":"","playeritemcategoryid":"","trophyitemcategoryid":"",)" \
    R"("packitemcategoryid":"","registrationrewardid":""})"
// Holds the five sections without the surrounding braces, so a test can compare it with the
// sections alone or add "{", the base keys and "}" around it. A section's default text that
// changes here changes in the expectations of both documents.
#define DOCUMENT \
    R"("creation":)" CREATION R"(,"transactions":)" TRANSACTIONS R"(,"activity":{},"onboarding":)" ONBOARDING R"(,"external":)" EXTERNAL

// Builds one row per class, with nested classes ahead of those that hold them. Each row gives the
// class name, a lambda that changes a default instance, the text of the untouched instance and the
// text after the lambda has run. Both texts are exact, so key order, omitted zeros and escaping
// all count.
std::vector<MessageRow> AccountRows() {
    std::vector<MessageRow> rows;
    // The two values at the end of the pair, 4 and "c", differ from the 3 and b"2" that the lambda
    // sets, so the instances they describe cannot be confused. The same holds for the other paired
    // rows.
    rows.push_back(WithPair<AccountStartABTagEntry, std::uint32_t, Text>(
        Row<AccountStartABTagEntry, void>(
            "AccountStartABTagEntry",
            [](auto& m) {
                m.Weight = 3;
                // The quotes inside the tag must come out as \" in the written text, so this row
                // covers escaping as well as the key.
                m.Tag = "b\"2\"";
            },
            R"({"tag":""})", R"({"weight":3,"tag":"b\"2\""})"),
        &AccountStartABTagEntry::Weight, &AccountStartABTagEntry::Tag, 4u, Text("c")));
    rows.push_back(Row<AccountStartABTagGroup, void>(
        "AccountStartABTagGroup",
        [](auto& m) {
            // A quarter is exact in binary floating point, so the written text is 0.25 with no
            // rounding tail, and it lies within the 0 to 1 range of the group's rule.
            m.Chance = 0.25;
            // The tab is one character in memory and the two characters \t in the text. The
            // missing tag is written as null and keeps its place, so array positions survive
            // writing.
            m.OnlyConstantTags = Vec<Text>({"v1\t", std::nullopt});
            // The default entry is written as {"tag":""} and the absent one as null. Null elements
            // are not skipped, even though null members can be.
            m.Entries = Vec<std::shared_ptr<AccountStartABTagEntry>>({New<AccountStartABTagEntry>(), nullptr});
        },
        R"({"onlyconstanttags":[],"entries":[]})",
        R"({"chance":0.25,"onlyconstanttags":["v1\t",null],"entries":[{"tag":""},null]})"));
    rows.push_back(Row<AccountStartABTagValues, void>(
        "AccountStartABTagValues",
        [](auto& m) { m.Groups = Vec<std::shared_ptr<AccountStartABTagGroup>>({New<AccountStartABTagGroup>()}); },
        R"({"groups":[]})", R"({"groups":[{"onlyconstanttags":[],"entries":[]}]})"));
    rows.push_back(Row<AccountStartValues, void>(
        "AccountStartValues",
        [](auto& m) {
            m.StartCoins = 100;
            m.StartCash = 5;
        },
        CREATION, R"({"startcoins":100,"startcash":5,"abtags":{"groups":[]}})"));
    rows.push_back(WithPair<TransactionLabelLifetimeOverride, GA::TransactionLabel, std::uint32_t>(
        Row<TransactionLabelLifetimeOverride, void>(
            "TransactionLabelLifetimeOverride",
            [](auto& m) {
                // Enums are written as their number, here 6. The default text {} shows that a
                // label of value zero is dropped like any other zero.
                m.Label = GA::TransactionLabel::OPEN_PACK;
                m.TransactionLifetimeHours = 48;
            },
            "{}", R"({"label":6,"transactionlifetimehours":48})"),
        &TransactionLabelLifetimeOverride::Label, &TransactionLabelLifetimeOverride::TransactionLifetimeHours,
        GA::TransactionLabel::SHOP_PACK, 1u));
    rows.push_back(WithPair<RoundingValues, std::int32_t, std::uint32_t>(
        Row<RoundingValues, void>(
            "RoundingValues",
            [](auto& m) {
                // -1 is the lowest value the rule on this member accepts, and it shows that the
                // sign is kept in the text.
                m.SignificantFigures = -1;
                m.Multiplier = 10;
            },
            "{}", R"({"significantfigures":-1,"multiplier":10})"),
        &RoundingValues::SignificantFigures, &RoundingValues::Multiplier, 3, 100u));
    rows.push_back(Row<PaymentAmountFixed, void>(
        "PaymentAmountFixed",
        [](auto& m) {
            m.Type = GA::PaymentCurrencyType::CASH_DAILY_SALARIES;
            m.Amount = 500;
            // Rounding is dereferenced without being assigned first, so this row depends on the
            // constructor making it. Its multiplier stays 0 and is therefore missing from the
            // nested object.
            m.Rounding->SignificantFigures = 2;
        },
        R"({"rounding":{}})", R"({"type":2,"amount":500,"rounding":{"significantfigures":2}})"));
    rows.push_back(Row<PaymentValues, void>(
        "PaymentValues", [](auto& m) { m.DefaultRounding->Multiplier = 100; }, R"({"defaultrounding":{}})",
        R"({"defaultrounding":{"multiplier":100}})"));
    rows.push_back(Row<CurrencyTransactionValues, void>(
        "CurrencyTransactionValues",
        [](auto& m) {
            // The numbers set in this lambda are mostly distinct, and the three lifetimes get 1, 2
            // and 3, so two members written under each other's keys would change the text.
            m.ClientGraphDayInterval = Vec<std::uint32_t>({1, 7, 30});
            m.ClientTransactionLogLength = 50;
            m.TransactionClearIntervalHours = 24;
            m.TransactionGameCurrencyLifetimeHours = 1;
            m.TransactionRealMoneyLifetimeHours = 2;
            m.TransactionGameCurrencySummaryLifetimeHours = 3;
            // A default override has a zero label and zero hours, so it is written as {} and still
            // counts as one element of the array.
            m.TransactionLabelLifetimeOverrides =
                Vec<std::shared_ptr<TransactionLabelLifetimeOverride>>({New<TransactionLabelLifetimeOverride>()});
        },
        TRANSACTIONS,
        R"({"clientgraphdayinterval":[1,7,30],"clienttransactionloglength":50,"transactionclearintervalhours":24,)"
        R"("transactiongamecurrencylifetimehours":1,"transactionrealmoneylifetimehours":2,)"
        R"("transactiongamecurrencysummarylifetimehours":3,"transactionlabellifetimeoverrides":[{}],)"
        R"("payments":{"defaultrounding":{}}})"));
    rows.push_back(Row<ActivityValues, void>(
        "ActivityValues",
        [](auto& m) {
            m.InactivityDurationHours = 1;
            m.ActivityUpdateIntervalMinutes = 2;
            m.PasswordResetCodeValidMinutes = 3;
            m.InactivityUniqueNameFreezeThresholdDays = 4;
            // This is the largest 32-bit unsigned value. Written through a signed 32-bit type it
            // would become -1, so the row checks the width and signedness as well as the key. The
            // other four members get 1 to 4 to keep their keys apart.
            m.PreferredSimulatorClusterIdValidDurationDays = 4294967295u;
        },
        "{}",
        R"({"inactivitydurationhours":1,"activityupdateintervalminutes":2,"passwordresetcodevalidminutes":3,)"
        R"("inactivityuniquenamefreezethresholddays":4,"preferredsimulatorclusteridvaliddurationdays":4294967295})"));
    rows.push_back(Row<OnboardingLeagueMatchValues, void>(
        "OnboardingLeagueMatchValues",
        [](auto& m) {
            // The literal holds one backslash, and the written text must hold two.
            m.PackReward = "pack\\1";
            m.Opponent = "team-7";
            // Both flags must be set for their keys to appear, since false is dropped from the
            // default text while the three empty texts stay.
            m.LocalNationalityAlias = true;
            m.LocalTeamAlias = true;
            m.LocalTeamAliasSuffix = " FC";
        },
        R"({"packreward":"","opponent":"","localteamaliassuffix":""})",
        R"({"packreward":"pack\\1","opponent":"team-7","localnationalityalias":true,"localteamalias":true,)"
        R"("localteamaliassuffix":" FC"})"));
    rows.push_back(Row<TutorialLoopValues, void>(
        "TutorialLoopValues",
        [](auto& m) {
            // This enum's OPEN_PACK is written as 1, while the transaction label of the same name
            // is written as 6. The two enums are separate and their numbers cannot be swapped.
            m.Type = GA::TutorialLoopType::OPEN_PACK;
            m.CanOverrideCurrentLoop = true;
            m.ContinueNextGroup = true;
            m.PostBehaviour = GA::TutorialLoopPostBehaviour::FORCED_ACTIVE;
            m.FollowUpMissionId = "m1";
        },
        R"({"followupmissionid":""})",
        R"({"type":1,"canoverridecurrentloop":true,"continuenextgroup":true,"postbehaviour":2,"followupmissionid":"m1"})"));
    rows.push_back(Row<TutorialLoopGroupValues, void>(
        "TutorialLoopGroupValues",
        [](auto& m) { m.StaticLoops = Vec<std::shared_ptr<TutorialLoopValues>>({New<TutorialLoopValues>()}); },
        R"({"staticloops":[]})", R"({"staticloops":[{"followupmissionid":""}]})"));
    rows.push_back(Row<TutorialValues, void>(
        "TutorialValues",
        [](auto& m) {
            m.TutorialMissionsActivationSetId = "set";
            // The always-inactive and always-active arrays are left alone and must still be
            // written as [], so the text shows filled and empty arrays of the same element type
            // side by side.
            m.DynamicLoops = Vec<std::shared_ptr<TutorialLoopValues>>({New<TutorialLoopValues>()});
            m.GroupLoops = Vec<std::shared_ptr<TutorialLoopGroupValues>>({New<TutorialLoopGroupValues>()});
        },
        TUTORIAL,
        R"({"tutorialmissionsactivationsetid":"set","alwaysinactiveloops":[],"alwaysactiveloops":[],)"
        R"("dynamicloops":[{"followupmissionid":""}],"grouploops":[{"staticloops":[]}]})"));
    rows.push_back(Row<NewUserLoginRewardStage, void>(
        "NewUserLoginRewardStage", [](auto& m) { m.PackReward = "daily"; }, R"({"packreward":""})",
        R"({"packreward":"daily"})"));
    rows.push_back(Row<NewUserLoginRewardValues, void>(
        "NewUserLoginRewardValues",
        [](auto& m) {
            // 1440 minutes are one day and 10080 are seven. The units stay in minutes in the text,
            // with no conversion on writing.
            m.StageIntervalMinutes = 1440;
            m.ExpireTimeMinutes = 10080;
            m.Stages = Vec<std::shared_ptr<NewUserLoginRewardStage>>({New<NewUserLoginRewardStage>()});
        },
        R"({"stages":[]})", R"({"stageintervalminutes":1440,"expiretimeminutes":10080,"stages":[{"packreward":""}]})"));
    rows.push_back(Row<OnboardingValues, void>(
        "OnboardingValues",
        [](auto& m) {
            m.LeagueMatches = Vec<std::shared_ptr<OnboardingLeagueMatchValues>>({New<OnboardingLeagueMatchValues>()});
            // The coin reward is set so that its key shows up, which fixes its place after the
            // matches and before the tutorial.
            m.EnableNotificationsCoinReward = 25;
        },
        ONBOARDING,
        R"({"leaguematches":[{"packreward":"","opponent":"","localteamaliassuffix":""}],)"
        R"("enablenotificationscoinreward":25,"tutorial":)" TUTORIAL R"(,"newuserloginreward":{"stages":[]}})"));
    rows.push_back(Row<ExternalValues, void>(
        "ExternalValues",
        [](auto& m) {
            // Only two of the six texts are filled, the first and the last, so the four between
            // them show that an empty text keeps its key and its position.
            m.TestEnvironment = true;
            m.TokenItemId = "token";
            m.RegistrationRewardId = "reg";
        },
        EXTERNAL,
        R"({"testenvironment":true,"tokenitemid":"token","playerconvertitemid":"","playeritemcategoryid":"",)"
        R"("trophyitemcategoryid":"","packitemcategoryid":"","registrationrewardid":"reg"})"));
    // The members shared by both documents follow the five sections. Unlike a zero number inside a
    // section, an unset "abtags" or "id" is written as null here. The response ends with the time
    // stamp text from TS, which the request does not have.
    rows.push_back(Row<AccountConfigResponse, void>(
        "AccountConfigResponse",
        [](auto& m) {
            // Changes one nested number, so the text has to be spelled out section by section
            // instead of using DOCUMENT, whose activity is {}.
            m.Activity->InactivityDurationHours = 72;
            m.ABTags = Vec<Text>({"b"});
            m.Identifier = "AccountConfig";
        },
        "{" DOCUMENT R"(,"abtags":null,"id":null,)" TS "}",
        R"({"creation":)" CREATION R"(,"transactions":)" TRANSACTIONS
        R"(,"activity":{"inactivitydurationhours":72},"onboarding":)" ONBOARDING R"(,"external":)" EXTERNAL
        R"(,"abtags":["b"],"id":"AccountConfig",)" TS "}"));
    rows.push_back(Row<AccountConfigRequest, void>(
        "AccountConfigRequest",
        [](auto& m) {
            m.ABTags = Vec<Text>({"b"});
            // The list is empty but present, and that alone decides whether the key is written:
            // the default text has no "patchops", and this one ends with "patchops":[].
            m.PatchOperations = std::make_shared<std::vector<std::shared_ptr<network::core::message::PatchOperation>>>();
        },
        "{" DOCUMENT R"(,"abtags":null,"id":null})", "{" DOCUMENT R"(,"abtags":["b"],"id":null,"patchops":[]})"));
    return rows;
}

class AccountRowTest : public test_kit::messages::MessageRowTest {};

// Each row runs as a test of its own, so a failing class does not hide the results of the others.
TEST_P(AccountRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The class name becomes the test's suffix. GoogleTest requires these suffixes to be unique and
// made of letters, digits and underscores, so a new row needs a name that no other row has.
INSTANTIATE_TEST_SUITE_P(Account, AccountRowTest, ::testing::ValuesIn(AccountRows()),
                         [](const auto& info) { return info.param.name; });

// The document's own tests run on the same standing clock as the rows.
class AccountDocumentTest : public test_kit::messages::MessageRowTest {};

// ---- the document pattern ----

TEST_F(AccountDocumentTest, FreshDocumentsValidate) {
    // Empty arrays satisfy the rules. A default league match would fail for its empty opponent,
    // but a new document holds no matches, so that rule has nothing to run on.
    EXPECT_TRUE(AccountConfigResponse().Validate());
    EXPECT_TRUE(AccountConfigRequest().Validate());
}

// Plants three faults at different depths and expects three texts. One failure must not stop the
// remaining checks, and the texts must come in the order creation, transactions, onboarding.
TEST_F(AccountDocumentTest, EveryRuleRunsInMemberOrder) {
    AccountConfigResponse m;
    m.Creation = nullptr;
    // One below the minimum of -1, and three objects below the document, so the text appears only
    // if validation passes down through transactions, payments and rounding.
    m.Transactions->Payments->DefaultRounding->SignificantFigures = -2;
    // A default match has an opponent of length 0, which is under the minimum of 1.
    m.Onboarding->LeagueMatches = Vec<std::shared_ptr<OnboardingLeagueMatchValues>>({New<OnboardingLeagueMatchValues>()});
    bool ok = true;
    EXPECT_EQ(ValidationTexts(m, &ok), (std::vector<std::string>{
                                           "AccountConfigResponse: 'this.Creation' is null",
                                           "RoundingValues: 'this.SignificantFigures' is less than minimum of -1, or is null",
                                           "OnboardingLeagueMatchValues: 'this.Opponent' is less than minimum of 1, or is null",
                                       }));
    EXPECT_FALSE(ok);

    // Repeats the check with a single fault, so the result can be tied to the null section alone.
    AccountConfigResponse onlyCreation;
    onlyCreation.Creation = nullptr;
    EXPECT_EQ(ValidationTexts(onlyCreation), (std::vector<std::string>{"AccountConfigResponse: 'this.Creation' is null"}));
    EXPECT_FALSE(onlyCreation.Validate()) << "without a callback: false, and nothing to report to";
    std::string joined;
    // This overload gathers the same texts into one string, in the same order, with "; " between
    // them and none after the last.
    EXPECT_FALSE(m.Validate(joined));
    EXPECT_EQ(joined,
              "AccountConfigResponse: 'this.Creation' is null; "
              "RoundingValues: 'this.SignificantFigures' is less than minimum of -1, or is null; "
              "OnboardingLeagueMatchValues: 'this.Opponent' is less than minimum of 1, or is null");
}

TEST_F(AccountDocumentTest, EachAbsentSectionHasItsTextAndTheTwinItsName) {
    const char* sections[] = {"Creation", "Transactions", "Activity", "Onboarding", "External"};
    // The index ties the names above to the switch below, so both must keep the same order. A
    // sixth section would need a new name, a new case and a higher limit, because the default
    // branch stands for External.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(sections[i]);
        AccountConfigResponse response;
        AccountConfigRequest request;
        // The parameter is generic because the response and the request are different types that
        // share the section names.
        const auto clear = [i](auto& m) {
            switch (i) {
                case 0: m.Creation = nullptr; break;
                case 1: m.Transactions = nullptr; break;
                case 2: m.Activity = nullptr; break;
                case 3: m.Onboarding = nullptr; break;
                default: m.External = nullptr; break;
            }
        };
        clear(response);
        clear(request);
        EXPECT_EQ(ValidationTexts(response),
                  (std::vector<std::string>{std::string("AccountConfigResponse: 'this.") + sections[i] + "' is null"}));
        // The request has the same five rules, but the text must start with its own class name
        // rather than the response's.
        EXPECT_EQ(ValidationTexts(request),
                  (std::vector<std::string>{std::string("AccountConfigRequest: 'this.") + sections[i] + "' is null"}));
    }
}

TEST_F(AccountDocumentTest, TwoAbsentElementsReportTwice) {
    AccountConfigResponse m;
    // The group in the middle is valid: its chance is 0 and its arrays are present. Only the two
    // nulls report, each with the same text, since "[i]" is literal and does not give the
    // position.
    m.Creation->ABTags->Groups = Vec<std::shared_ptr<AccountStartABTagGroup>>({nullptr, New<AccountStartABTagGroup>(), nullptr});
    EXPECT_EQ(ValidationTexts(m), (std::vector<std::string>(2, "AccountStartABTagValues: 'this.Groups[i]' is null")));
}

template <class Document>
void CheckAssertNoNullMakesTheFiveSections() {
    // Takes away all five sections, repairs the document once, and checks that the result both
    // validates and writes the same text as an untouched one. Run for both documents, as each must
    // repair its own sections.
    Document m;
    m.Creation = nullptr;
    m.Transactions = nullptr;
    m.Activity = nullptr;
    m.Onboarding = nullptr;
    m.External = nullptr;
    m.AssertNoNull();
    EXPECT_TRUE(m.Creation && m.Transactions && m.Activity && m.Onboarding && m.External);
    // The document's own tag list is null by default and must still be null after the repair. It
    // is not the ABTags inside Creation, which is a required object.
    EXPECT_FALSE(m.ABTags) << "base members are left alone";
    EXPECT_TRUE(m.Validate());
    EXPECT_EQ(test_kit::messages::SelfWritten(m, {}).first, DOCUMENT) << "five default sections";
}

TEST_F(AccountDocumentTest, AssertNoNullMakesTheFiveSections) {
    CheckAssertNoNullMakesTheFiveSections<AccountConfigResponse>();
    CheckAssertNoNullMakesTheFiveSections<AccountConfigRequest>();
}

TEST_F(AccountDocumentTest, WholeTextsOfTheDefaultDocument) {
    // With both flags set, the expected texts include zero numbers, false flags and null members
    // that a plain write drops.
    const SerializationArguments all{true, true};
    AccountConfigResponse response;
    // Writes the document's own members without braces or base keys. The expected pair holds that
    // text and a count of 5, one for each section.
    EXPECT_EQ(test_kit::messages::SelfWritten(response, {}),
              std::make_pair(std::string(DOCUMENT), std::int32_t{5}))
        << "SerializeJson writes the five sections only";
    EXPECT_EQ(Serializer::Serialize(response), "{" DOCUMENT R"(,"abtags":null,"id":null,)" TS "}");
    // The same default document with nothing left out. Compared with DOCUMENT, activity grows from
    // {} to five zero keys and rounding from {} to two, which also fixes the position of the keys
    // that a plain write hides.
    const std::string allMembers =
        R"("creation":{"startcoins":0,"startcash":0,"abtags":{"groups":[]}},)"
        R"("transactions":{"clientgraphdayinterval":[],"clienttransactionloglength":0,)"
        R"("transactionclearintervalhours":0,"transactiongamecurrencylifetimehours":0,)"
        R"("transactionrealmoneylifetimehours":0,"transactiongamecurrencysummarylifetimehours":0,)"
        R"("transactionlabellifetimeoverrides":[],"payments":{"defaultrounding":{"significantfigures":0,"multiplier":0}}},)"
        R"("activity":{"inactivitydurationhours":0,"activityupdateintervalminutes":0,"passwordresetcodevalidminutes":0,)"
        R"("inactivityuniquenamefreezethresholddays":0,"preferredsimulatorclusteridvaliddurationdays":0},)"
        R"("onboarding":{"leaguematches":[],"enablenotificationscoinreward":0,)"
        R"("tutorial":{"tutorialmissionsactivationsetid":"","alwaysinactiveloops":[],"alwaysactiveloops":[],)"
        R"("dynamicloops":[],"grouploops":[]},"newuserloginreward":{"stageintervalminutes":0,"expiretimeminutes":0,"stages":[]}},)"
        R"("external":{"testenvironment":false,"tokenitemid":"","playerconvertitemid":"","playeritemcategoryid":"",)"
        R"("trophyitemcategoryid":"","packitemcategoryid":"","registrationrewardid":""})";
    EXPECT_EQ(Serializer::Serialize(response, all), "{" + allMembers + R"(,"abtags":null,"id":null,)" TS "}");

    AccountConfigRequest request;
    EXPECT_EQ(Serializer::Serialize(request), "{" DOCUMENT R"(,"abtags":null,"id":null})")
        << "no patch operations, no key";
    // The patch list is an exception to the rule that the flags bring back nulls: when absent it
    // leaves no key at all, while "abtags" and "id" beside it are written as null in both modes.
    EXPECT_EQ(Serializer::Serialize(request, all), "{" + allMembers + R"(,"abtags":null,"id":null})")
        << "not even when every member is asked for";
    // From here on the list exists but is empty, and both modes must write it as [].
    request.PatchOperations = std::make_shared<std::vector<std::shared_ptr<network::core::message::PatchOperation>>>();
    EXPECT_EQ(Serializer::Serialize(request, all), "{" + allMembers + R"(,"abtags":null,"id":null,"patchops":[]})");
    EXPECT_EQ(Serializer::Serialize(request), "{" DOCUMENT R"(,"abtags":null,"id":null,"patchops":[]})");
}

TEST_F(AccountDocumentTest, ReadingKeepsDefaultsForMissingKeysAndNullForExplicitNulls) {
    // The input mixes three situations: a key set to null, keys left out at the top level, and a
    // key left out inside a section that is given, since onboarding has no "tutorial".
    const auto m = Deserializer::Deserialize<AccountConfigResponse>(
        R"({"creation":null,"onboarding":{"newuserloginreward":{"stageintervalminutes":60,"stages":[{"packreward":"p"}]}},)"
        R"("abtags":["a"],"id":"AccountConfig","ts":"02032025040506007"})");
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->Creation) << "an explicit null stays";
    // Stops the test on failure, as do the other ASSERT lines here, because later lines
    // dereference what was read.
    ASSERT_TRUE(m->Transactions && m->Activity && m->External) << "left-out sections keep their defaults";
    // A section that is only partly given is read over its defaults, so the tutorial that the
    // input does not mention is still there.
    ASSERT_TRUE(m->Onboarding->Tutorial);
    EXPECT_EQ(m->Onboarding->NewUserLoginReward->StageIntervalMinutes, 60u);
    ASSERT_EQ(m->Onboarding->NewUserLoginReward->Stages->size(), 1u);
    EXPECT_EQ((*m->Onboarding->NewUserLoginReward->Stages)[0]->PackReward, "p");
    EXPECT_EQ(*m->ABTags, std::vector<Text>{"a"});
    EXPECT_EQ(m->Identifier, "AccountConfig");
    // The digits are read as month, day, four-digit year, hour, minute, second and three-digit
    // milliseconds: 02 03 2025 04 05 06 007. The final 007 becomes 7 milliseconds, and the result
    // is in UTC.
    EXPECT_EQ(m->Timestamp, platform::time::DateTime::FromCivil(2025, 2, 3, 4, 5, 6, 7, platform::time::DateTimeKind::Utc));
    // Reading does not repair the null section. It remains until validation reports it, or until
    // AssertNoNull fills it.
    EXPECT_EQ(ValidationTexts(*m), (std::vector<std::string>{"AccountConfigResponse: 'this.Creation' is null"}));
}

// ---- the sections' rules ----

TEST(AccountSectionsTest, RulesReportTheirTexts) {
    // These three texts are named because they recur: an outer object must pass on the text of a
    // nested fault unchanged, still under the nested class's name.
    const std::string chance = "AccountStartABTagGroup: 'this.Chance' is outside range of 0 to 1, or is null";
    const std::string opponent = "OnboardingLeagueMatchValues: 'this.Opponent' is less than minimum of 1, or is null";
    const std::string figures = "RoundingValues: 'this.SignificantFigures' is less than minimum of -1, or is null";
    using Loops = std::vector<std::shared_ptr<TutorialLoopValues>>;
    // Returns a maker rather than an object, so each case builds its own instance when called. The
    // chance is captured by value because the maker outlives this call.
    const auto withChance = [](double c) { return Made<AccountStartABTagGroup>([c](auto& m) { m.Chance = c; }); };
    const auto withFigures = [](std::int32_t f) { return Made<RoundingValues>([f](auto& m) { m.SignificantFigures = f; }); };
    // Each case has a label, a maker and the exact texts expected in order; an empty list means
    // the object passes. The chance cases include both ends, 0 and 1, and values just outside
    // them. Not-a-number passes because comparing it with either limit is false; a check rewritten
    // as "must be inside the range" would start to reject it.
    const std::vector<RuleCase> cases = {
        {"chance 0", withChance(0), {}},
        {"chance 1", withChance(1), {}},
        {"chance 0.5", withChance(0.5), {}},
        {"chance 1.0001", withChance(1.0001), {chance}},
        {"chance -0.0001", withChance(-0.0001), {chance}},
        {"chance not a number passes", withChance(std::numeric_limits<double>::quiet_NaN()), {}},
        {"group without tags or entries",
         Made<AccountStartABTagGroup>([](auto& m) {
             // Both arrays of a group may be null, unlike the Groups array that holds the groups,
             // which must be present.
             m.OnlyConstantTags = nullptr;
             m.Entries = nullptr;
         }),
         {}},
        {"group with an absent entry",
         Made<AccountStartABTagGroup>([](auto& m) {
             // A null entry inside a group is accepted, whereas a null group inside Groups is
             // reported. Which arrays reject null elements differs from class to class.
             m.Entries = Vec<std::shared_ptr<AccountStartABTagEntry>>({nullptr});
         }),
         {}},
        {"groups absent", Made<AccountStartABTagValues>([](auto& m) { m.Groups = nullptr; }),
         {"AccountStartABTagValues: 'this.Groups' is null"}},
        {"a group's rules through the groups",
         Made<AccountStartABTagValues>([withChance](auto& m) {
             // The maker returns a pointer to a more general type, so it has to be cast back
             // before it can go into an array of groups. A chance of 2 then shows that the array's
             // owner runs each group's own rule.
             m.Groups = Vec<std::shared_ptr<AccountStartABTagGroup>>(
                 {std::static_pointer_cast<AccountStartABTagGroup>(withChance(2)())});
         }),
         {chance}},
        {"creation without tags", Made<AccountStartValues>([](auto& m) { m.ABTags = nullptr; }),
         {"AccountStartValues: 'this.ABTags' is null"}},
        {"creation with a bad group",
         Made<AccountStartValues>([](auto& m) {
             // The bad group comes first and the null second, and the texts must follow that
             // order: elements are checked by position, not all nulls first.
             m.ABTags->Groups = Vec<std::shared_ptr<AccountStartABTagGroup>>({New<AccountStartABTagGroup>(), nullptr});
             (*m.ABTags->Groups)[0]->Chance = -1;
         }),
         {chance, "AccountStartABTagValues: 'this.Groups[i]' is null"}},
        {"figures -1", withFigures(-1), {}},
        {"figures 0", withFigures(0), {}},
        {"figures -2", withFigures(-2), {figures}},
        {"payment without rounding", Made<PaymentAmountFixed>([](auto& m) { m.Rounding = nullptr; }), {}},
        {"payment with a bad rounding", Made<PaymentAmountFixed>([](auto& m) { m.Rounding->SignificantFigures = -5; }),
         {figures}},
        {"payments without default", Made<PaymentValues>([](auto& m) { m.DefaultRounding = nullptr; }),
         {"PaymentValues: 'this.DefaultRounding' is null"}},
        {"transactions without payments, overrides with an absent one",
         Made<CurrencyTransactionValues>([](auto& m) {
             // Payments, the graph days and a null override are all optional to the rules. Only a
             // payments object that exists is checked, and then its missing default rounding does
             // count as a fault.
             m.Payments = nullptr;
             m.ClientGraphDayInterval = nullptr;
             m.TransactionLabelLifetimeOverrides = Vec<std::shared_ptr<TransactionLabelLifetimeOverride>>({nullptr});
         }),
         {}},
        {"transactions with a bad default rounding",
         Made<CurrencyTransactionValues>([](auto& m) { m.Payments->DefaultRounding->SignificantFigures = -2; }),
         {figures}},
        {"default league match", Made<OnboardingLeagueMatchValues>([](auto&) {}), {opponent}},
        {"league match without opponent", Made<OnboardingLeagueMatchValues>([](auto& m) { m.Opponent.reset(); }),
         {opponent}},
        {"league match against x", Made<OnboardingLeagueMatchValues>([](auto& m) { m.Opponent = "x"; }), {}},
        {"onboarding with a default league match",
         Made<OnboardingValues>([](auto& m) {
             m.LeagueMatches = Vec<std::shared_ptr<OnboardingLeagueMatchValues>>({New<OnboardingLeagueMatchValues>()});
         }),
         {opponent}},
        {"onboarding with absent league matches", Made<OnboardingValues>([](auto& m) { m.LeagueMatches = nullptr; }),
         {}},
        {"onboarding with an absent league match",
         Made<OnboardingValues>([](auto& m) {
             // A null match is passed over silently, and so is a null array of matches. A match
             // that is present must still have an opponent.
             m.LeagueMatches = Vec<std::shared_ptr<OnboardingLeagueMatchValues>>({nullptr});
         }),
         {}},
        {"onboarding without tutorial or reward",
         Made<OnboardingValues>([](auto& m) {
             // Both sections are required, and the first missing one does not keep the second from
             // being reported.
             m.Tutorial = nullptr;
             m.NewUserLoginReward = nullptr;
         }),
         {"OnboardingValues: 'this.Tutorial' is null", "OnboardingValues: 'this.NewUserLoginReward' is null"}},
        {"onboarding with a bad tutorial and reward",
         Made<OnboardingValues>([](auto& m) {
             // The faults lie one level down, so the texts carry the names of the nested classes
             // and not that of OnboardingValues.
             m.Tutorial->GroupLoops = nullptr;
             m.NewUserLoginReward->Stages = Vec<std::shared_ptr<NewUserLoginRewardStage>>({nullptr});
         }),
         {"TutorialValues: 'this.GroupLoops' is null", "NewUserLoginRewardValues: 'this.Stages[i]' is null"}},
        {"tutorial without arrays",
         Made<TutorialValues>([](auto& m) {
             // All four arrays are required, and their texts follow member order. They are empty
             // but present in a default tutorial, which therefore passes.
             m.AlwaysInactiveLoops = nullptr;
             m.AlwaysActiveLoops = nullptr;
             m.DynamicLoops = nullptr;
             m.GroupLoops = nullptr;
         }),
         {"TutorialValues: 'this.AlwaysInactiveLoops' is null", "TutorialValues: 'this.AlwaysActiveLoops' is null",
          "TutorialValues: 'this.DynamicLoops' is null", "TutorialValues: 'this.GroupLoops' is null"}},
        {"tutorial with absent elements",
         Made<TutorialValues>([](auto& m) {
             m.AlwaysInactiveLoops = Vec<std::shared_ptr<TutorialLoopValues>>(Loops{nullptr});
             // The default loop adds no text, so this array yields one report for its null, the
             // same as the arrays holding nothing but a null.
             m.AlwaysActiveLoops = Vec<std::shared_ptr<TutorialLoopValues>>(Loops{New<TutorialLoopValues>(), nullptr});
             m.DynamicLoops = Vec<std::shared_ptr<TutorialLoopValues>>(Loops{nullptr});
             // The null group comes first to show that checking goes on after it: the second group
             // is still visited and reports its own missing StaticLoops.
             m.GroupLoops = Vec<std::shared_ptr<TutorialLoopGroupValues>>({nullptr, New<TutorialLoopGroupValues>()});
             (*m.GroupLoops)[1]->StaticLoops = nullptr;
         }),
         {"TutorialValues: 'this.AlwaysInactiveLoops[i]' is null", "TutorialValues: 'this.AlwaysActiveLoops[i]' is null",
          "TutorialValues: 'this.DynamicLoops[i]' is null", "TutorialValues: 'this.GroupLoops[i]' is null",
          "TutorialLoopGroupValues: 'this.StaticLoops' is null"}},
        {"group with an absent loop",
         Made<TutorialLoopGroupValues>([](auto& m) { m.StaticLoops = Vec<std::shared_ptr<TutorialLoopValues>>(Loops{nullptr}); }),
         {"TutorialLoopGroupValues: 'this.StaticLoops[i]' is null"}},
        {"reward without stages", Made<NewUserLoginRewardValues>([](auto& m) { m.Stages = nullptr; }),
         {"NewUserLoginRewardValues: 'this.Stages' is null"}},
        {"reward with 0 minutes passes", Made<NewUserLoginRewardValues>([](auto& m) { m.StageIntervalMinutes = 0; }), {}},
    };
    // Runs the whole table; the labels are there to tell the cases apart.
    test_kit::messages::CheckRuleCases(cases);
}

// Breaks the document at several depths, repairs it with one call on the root, and then looks at
// what was filled and what was left null.
TEST(AccountSectionsTest, AssertNoNullCompletesEverySectionAndArray) {
    AccountConfigResponse m;
    m.Creation->ABTags = nullptr;
    // Kept aside for now, because the tags object that would hold it is null until the repair has
    // made one.
    auto group = New<AccountStartABTagGroup>();
    group->OnlyConstantTags = nullptr;
    group->Entries = nullptr;
    m.Transactions->ClientGraphDayInterval = nullptr;
    m.Transactions->TransactionLabelLifetimeOverrides = nullptr;
    m.Transactions->Payments = nullptr;
    // The local pointer shares the object placed in the array below, so the repair can be observed
    // through it afterwards.
    auto loopGroup = New<TutorialLoopGroupValues>();
    loopGroup->StaticLoops = nullptr;
    m.Onboarding->LeagueMatches = nullptr;
    m.Onboarding->Tutorial->AlwaysActiveLoops = nullptr;
    // Pairs an absent element with a damaged one, since the repair must treat them differently:
    // leave the first and complete the second.
    m.Onboarding->Tutorial->GroupLoops = Vec<std::shared_ptr<TutorialLoopGroupValues>>({nullptr, loopGroup});
    m.Onboarding->NewUserLoginReward->Stages = nullptr;
    m.External->TokenItemId.reset();
    m.AssertNoNull();

    // The tags object was made by the repair and must arrive with its own array, not as a bare
    // object. The ASSERT also guards the dereference that follows.
    ASSERT_TRUE(m.Creation->ABTags && m.Creation->ABTags->Groups);
    m.Creation->ABTags->Groups = Vec<std::shared_ptr<AccountStartABTagGroup>>({group});
    // Repairs just this section, which shows that the call works from any level and reaches the
    // groups through the tags object.
    m.Creation->AssertNoNull();
    // The repair goes further than validation requires: a group with both arrays null would have
    // passed, yet they are filled here.
    EXPECT_TRUE(group->OnlyConstantTags && group->Entries) << "groups are completed";
    EXPECT_TRUE(m.Transactions->ClientGraphDayInterval && m.Transactions->TransactionLabelLifetimeOverrides);
    ASSERT_TRUE(m.Transactions->Payments);
    EXPECT_TRUE(m.Transactions->Payments->DefaultRounding) << "a made section is completed too";
    EXPECT_TRUE(m.Onboarding->LeagueMatches && m.Onboarding->Tutorial->AlwaysActiveLoops);
    // A repaired document can therefore still fail validation, since a null in GroupLoops is
    // reported as 'this.GroupLoops[i]'. Filling it in would also invent a group the data never
    // had.
    EXPECT_FALSE((*m.Onboarding->Tutorial->GroupLoops)[0]) << "elements are not replaced";
    EXPECT_TRUE(loopGroup->StaticLoops) << "present elements are completed";
    EXPECT_TRUE(m.Onboarding->NewUserLoginReward->Stages);
    // Texts differ from objects and arrays here: the member's default is "", but a text that was
    // cleared is not set back to it.
    EXPECT_FALSE(m.External->TokenItemId) << "a null text stays null";

    // Called directly on these two classes. For the payments, the object itself exists and only
    // its rounding is missing, whereas in the document above the whole payments object was gone.
    PaymentAmountFixed payment;
    payment.Rounding = nullptr;
    payment.AssertNoNull();
    EXPECT_TRUE(payment.Rounding);
    PaymentValues payments;
    payments.DefaultRounding = nullptr;
    payments.AssertNoNull();
    EXPECT_TRUE(payments.DefaultRounding);
}

TEST(AccountSectionsTest, WritingEdgeCases) {
    const SerializationArguments all{true, true};
    // All five numbers are zero and there are no texts or arrays, so nothing is left but the
    // braces.
    EXPECT_EQ(Serializer::Serialize(ActivityValues()), "{}") << "only zero numbers";
    EXPECT_EQ(Serializer::Serialize(AccountStartABTagEntry(), all), R"({"weight":0,"tag":""})");
    AccountStartABTagGroup group;
    // In memory the first tag has six characters, among them a quote, a backslash and a line
    // break. Each of those three takes two characters in the text, so nine are written between the
    // quotes.
    group.OnlyConstantTags = Vec<Text>({"a\"b\\c\n", std::nullopt});
    group.Entries = nullptr;
    // A null array loses its key in a plain write, unlike an empty one, which is written as [].
    // The zero chance is dropped too.
    EXPECT_EQ(Serializer::Serialize(group), R"({"onlyconstanttags":["a\"b\\c\n",null]})");
    // With the flags set, the null array comes back as null and the chance is written as 0, with
    // no decimal point even though it is a double.
    EXPECT_EQ(Serializer::Serialize(group, all), R"({"chance":0,"onlyconstanttags":["a\"b\\c\n",null],"entries":null})");
    PaymentAmountFixed payment;
    payment.Rounding = nullptr;
    // A null object is written as null under the flags, just like the null array above, and not as
    // {}.
    EXPECT_EQ(Serializer::Serialize(payment, all), R"({"type":0,"amount":0,"rounding":null})");
}

}  // namespace
}  // namespace Config

#undef CREATION
#undef TRANSACTIONS
#undef TUTORIAL
#undef ONBOARDING
#undef EXTERNAL
#undef DOCUMENT
