// The shared simulator document: its classes through the kit's per-class
// contract, then its optional sections, minimums and writing.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/config_test_values.h"
#include "network/config/match/match_sections.h"
#include "network/config/match/simulator_shared.h"
#include "network/core/message/patch_operation.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using common::json::Deserializer;
using common::json::SerializationArguments;
using common::json::Serializer;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;

// The three sections without enclosing braces, so that a row can append the members that follow
// them and close the object itself. Each section appears as {} because a new document holds all
// three and their zeros are left out.
#define DOCUMENT R"("tickrate":{},"expectedtime":{},"simulatorreporting":{})"
// The rule texts begin with the section's class name, not the document's, and stay the same
// whether the section is validated alone or inside a document.
#define TICKS_TEXT \
    "TickrateValues: 'this.TicksUntilPositionUpdate' is less than minimum of 1, or is null"
#define SCALE_TEXT \
    "ExpectedTimes: 'this.AdditionalTimeTimeScale' is less than minimum of 0.1, or is null"
#define INTERVAL_TEXT \
    "RegisterSimulatorValues: 'this.RegisterIntervalTime' is less than minimum of 1, or is null"

// The twelve values are all different and none is zero, so a member that is dropped or swapped
// with another changes the written text. Keep them in step with TIMES_TEXT, which lists them in
// the order they are written.
void FillTimes(ExpectedTimes& m) {
    m.MainMatchSetupRealSecondsApprox = 30;
    m.KickoffSetupRealSecondsApprox = 5;
    m.MaxPausedKickoffs = 4;
    m.AdditionalTimeTimeScale = 0.5;
    m.OvertimeHalfLengthFactor = 0.33;
    m.MainMatchHalfLengthRealMinutes = 2.5;
    m.MaxSetPieceOvertimeRealSeconds = 20;
    m.ExtraTimeAddedForShortPause = 1;
    m.ExtraTimeAddedForLongPause = 2;
    m.MaxRiskzoneOvertimeRealSeconds = 15;
    m.PenaltyKicksFairTimeRealMinutes = 1.5;
    m.PenaltyKicksUnfairTimeRealSecondsApprox = 40;
}
#define TIMES_TEXT                                                                                           \
    R"({"mainmatchsetuprealsecondsapprox":30,"kickoffsetuprealsecondsapprox":5,"maxpausedkickoffs":4,)"      \
    R"("additionaltimetimescale":0.5,"overtimehalflengthfactor":0.33,"mainmatchhalflengthrealminutes":2.5,)" \
    R"("maxsetpieceovertimerealseconds":20,"extratimeaddedforshortpause":1,"extratimeaddedforlongpause":2,)" \
    R"("maxriskzoneovertimerealseconds":15,"penaltykicksfairtimerealminutes":1.5,)"                          \
    R"("penaltykicksunfairtimerealsecondsapprox":40})"

// A row gives a class name, a function that fills an instance, the text of a default instance and
// the text of the filled one. The name also becomes the test's suffix, so it has to be unique here
// and use only characters GoogleTest accepts.
std::vector<MessageRow> SimulatorSharedRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<ExpectedTimes, void>("ExpectedTimes", FillTimes, "{}", TIMES_TEXT));
    rows.push_back(Row<RegisterSimulatorValues, void>(
        "RegisterSimulatorValues",
        [](auto& m) {
            m.RegisterOnStart = true;
            m.RegisterOnIntervals = true;
            m.RegisterIntervalTime = 60;
        },
        "{}", R"({"registeronstart":true,"registeronintervals":true,"registerintervaltime":60})"));
    rows.push_back(Row<SimulatorSharedConfigResponse, void>(
        "SimulatorSharedConfigResponse",
        [](auto& m) {
            // The sections are dereferenced without being created, which relies on a new document
            // already holding them. Only one member is set in the tick rate and in the reporting
            // section, so the expected text also shows that their other members stay out.
            m.Tickrate->TicksUntilPositionUpdate = 3;
            FillTimes(*m.ExpectedTime);
            m.SimulatorReporting->RegisterIntervalTime = 1;
            m.Identifier = "SimulatorSharedConfigB";
        },
        "{" DOCUMENT R"(,"abtags":null,"id":null,)" TS "}",
        R"({"tickrate":{"ticksuntilpositionupdate":3},"expectedtime":)" TIMES_TEXT
        R"(,"simulatorreporting":{"registerintervaltime":1},"abtags":null,"id":"SimulatorSharedConfigB",)" TS
        "}"));
    rows.push_back(Row<SimulatorSharedConfigRequest, void>(
        "SimulatorSharedConfigRequest",
        [](auto& m) {
            m.SimulatorReporting->RegisterOnStart = true;
            // An empty list is written as "patchops":[], while the default text has no such key at
            // all. The null abtags and id, by contrast, are written as null in both texts.
            m.PatchOperations = std::make_shared<
                std::vector<std::shared_ptr<network::core::message::PatchOperation>>>();
        },
        "{" DOCUMENT R"(,"abtags":null,"id":null})",
        R"({"tickrate":{},"expectedtime":{},"simulatorreporting":{"registeronstart":true},"abtags":null,"id":null,"patchops":[]})"));
    return rows;
}

// Adds nothing to the base fixture; the separate name lets the rows of this document be
// instantiated as a suite of their own.
class SimulatorSharedRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(SimulatorSharedRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// Makes one test per row, named after the row's class, so a failure points at the class.
INSTANTIATE_TEST_SUITE_P(SimulatorShared, SimulatorSharedRowTest, ::testing::ValuesIn(SimulatorSharedRows()),
                         [](const auto& info) { return info.param.name; });

TEST(SimulatorSharedDocumentTest, ADefaultDocumentReportsThreeTextsInOrder) {
    // Starts as true so that the false expected below must have been set by the validation.
    bool ok = true;
    // With every number at zero only the minimums above zero fail: 1 for the ticks, 0.1 for the
    // scale and 1 for the interval. The texts follow the order of the sections in the document.
    EXPECT_EQ(ValidationTexts(SimulatorSharedConfigResponse(), &ok),
              (std::vector<std::string>{TICKS_TEXT, SCALE_TEXT, INTERVAL_TEXT}));
    EXPECT_FALSE(ok);
    EXPECT_EQ(ValidationTexts(SimulatorSharedConfigRequest()),
              (std::vector<std::string>{TICKS_TEXT, SCALE_TEXT, INTERVAL_TEXT}))
        << "the sections' texts carry the sections' names";
}

TEST(SimulatorSharedDocumentTest, AbsentSectionsPassAndRepairMakesThem) {
    // An explicit null replaces the section that a new document would hold; this is how the test
    // gets a document without sections.
    const auto m = Deserializer::Deserialize<SimulatorSharedConfigResponse>(
        R"({"tickrate":null,"expectedtime":null,"simulatorreporting":null})");
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->Tickrate || m->ExpectedTime || m->SimulatorReporting);
    // Starts as false, the reverse of the test above, so the validation has to set it to true.
    bool ok = false;
    EXPECT_EQ(ValidationTexts(*m, &ok), std::vector<std::string>{});
    EXPECT_TRUE(ok);
    // Fills in the absent sections, so the checks that they are absent and still pass validation
    // must come before it.
    m->AssertNoNull();
    EXPECT_TRUE(m->Tickrate && m->ExpectedTime && m->SimulatorReporting);
    // The repaired sections are default ones: the document writes the same text as a new one.
    EXPECT_EQ(test_kit::messages::SelfWritten(*m, {}).first, DOCUMENT);
}

TEST(SimulatorSharedDocumentTest, RulesReportTheirTexts) {
    // Builds a section that breaks no rule and then applies the row's change, so an expected text
    // comes from that change alone. The change is captured by copy, so the callable does not
    // depend on the parameter's lifetime.
    const auto times = [](std::function<void(ExpectedTimes&)> change) {
        return Made<ExpectedTimes>([change](auto& m) {
            // Exactly the minimum, which passes because the rule rejects only smaller values. It
            // is set before the change runs, so a row can override it.
            m.AdditionalTimeTimeScale = 0.1;
            change(m);
        });
    };
    // Takes a double so that a row can try 0.5, a value between 0 and the minimum of 1.
    const auto interval = [](double v) {
        return Made<RegisterSimulatorValues>([=](auto& m) { m.RegisterIntervalTime = v; });
    };
    // A case holds a label, the message to validate and the texts expected in order; an empty list
    // means it passes. NaN is not less than any number, so the rows that use it expect no text.
    const std::vector<RuleCase> cases = {
        {"scale 0.1, the rest 0", times([](auto&) {}), {}},
        {"scale 0.0999", times([](auto& m) { m.AdditionalTimeTimeScale = 0.0999; }), {SCALE_TEXT}},
        {"scale not a number", times([](auto& m) { m.AdditionalTimeTimeScale = kNaN; }), {}},
        {"every minimum of 0 below, in table order",
         times([](auto& m) {
             m.MainMatchSetupRealSecondsApprox = -1;
             m.KickoffSetupRealSecondsApprox = -1;
             // This minimum is 0.1, so 0 is already too low. Its text is expected third, between
             // the kick-off and overtime texts, which fixes the order of reporting.
             m.AdditionalTimeTimeScale = 0;
             m.OvertimeHalfLengthFactor = -1;
             m.MainMatchHalfLengthRealMinutes = -1;
             m.MaxSetPieceOvertimeRealSeconds = -1;
             m.ExtraTimeAddedForShortPause = -1;
             m.ExtraTimeAddedForLongPause = -1;
             m.MaxRiskzoneOvertimeRealSeconds = -1;
             m.PenaltyKicksFairTimeRealMinutes = -1;
             // A small shortfall is enough; the rule does not round before it compares.
             m.PenaltyKicksUnfairTimeRealSecondsApprox = -0.001;
         }),
         {"ExpectedTimes: 'this.MainMatchSetupRealSecondsApprox' is less than minimum of 0, or is "
          "null",
          "ExpectedTimes: 'this.KickoffSetupRealSecondsApprox' is less than minimum of 0, or is "
          "null",
          SCALE_TEXT,
          "ExpectedTimes: 'this.OvertimeHalfLengthFactor' is less than minimum of 0, or is null",
          "ExpectedTimes: 'this.MainMatchHalfLengthRealMinutes' is less than minimum of 0, or is "
          "null",
          "ExpectedTimes: 'this.MaxSetPieceOvertimeRealSeconds' is less than minimum of 0, or is "
          "null",
          "ExpectedTimes: 'this.ExtraTimeAddedForShortPause' is less than minimum of 0, or is null",
          "ExpectedTimes: 'this.ExtraTimeAddedForLongPause' is less than minimum of 0, or is null",
          "ExpectedTimes: 'this.MaxRiskzoneOvertimeRealSeconds' is less than minimum of 0, or is "
          "null",
          "ExpectedTimes: 'this.PenaltyKicksFairTimeRealMinutes' is less than minimum of 0, or is "
          "null",
          "ExpectedTimes: 'this.PenaltyKicksUnfairTimeRealSecondsApprox' is less than minimum of "
          "0, or is null"}},
        {"every minimum not a number",
         times([](auto& m) {
             m.MainMatchSetupRealSecondsApprox = kNaN;
             m.PenaltyKicksUnfairTimeRealSecondsApprox = kNaN;
         }),
         {}},
        {"interval 1", interval(1), {}},
        {"interval 0.5", interval(0.5), {INTERVAL_TEXT}},
        {"interval not a number", interval(kNaN), {}},
        {"a present section is validated",
         Made<SimulatorSharedConfigResponse>([](auto& m) {
             // The ticks sit exactly on their minimum and pass, the null section is skipped, and
             // only the interval of 0.5 is reported. One absent section thus does not stop the
             // validation of the one after it.
             m.Tickrate->TicksUntilPositionUpdate = 1;
             m.ExpectedTime = nullptr;
             m.SimulatorReporting->RegisterIntervalTime = 0.5;
         }),
         {INTERVAL_TEXT}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(SimulatorSharedDocumentTest, ADefaultExpectedTimesWritesNothingUnlessEveryMemberIsAskedFor) {
    EXPECT_EQ(Serializer::Serialize(ExpectedTimes()), "{}");
    // With both arguments set to true the zeros are written too, so the text shows all twelve keys
    // in the same order as TIMES_TEXT. A member added to the class needs its key in both texts.
    EXPECT_EQ(
        Serializer::Serialize(ExpectedTimes(), SerializationArguments{true, true}),
        R"({"mainmatchsetuprealsecondsapprox":0,"kickoffsetuprealsecondsapprox":0,"maxpausedkickoffs":0,)"
        R"("additionaltimetimescale":0,"overtimehalflengthfactor":0,"mainmatchhalflengthrealminutes":0,)"
        R"("maxsetpieceovertimerealseconds":0,"extratimeaddedforshortpause":0,"extratimeaddedforlongpause":0,)"
        R"("maxriskzoneovertimerealseconds":0,"penaltykicksfairtimerealminutes":0,)"
        R"("penaltykicksunfairtimerealsecondsapprox":0})");
}

}  // namespace
}  // namespace Config

#undef DOCUMENT
#undef TICKS_TEXT
#undef SCALE_TEXT
#undef INTERVAL_TEXT
#undef TIMES_TEXT
