// Reward spinners: the per-class contract, the slot and prize rules as a
// table of texts, default texts and repair.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/reward_track/spinner.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "network/config/platform/account.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
// The row types below name lists through this alias. Such a list can be null as well as empty.
template <class E>
using Array = common::reflection::Array<E>;
using Conversions = std::shared_ptr<RewardSpinnerSegmentConversionData>;
using Slots = std::shared_ptr<RewardSpinnerSegment>;
using Prizes = std::shared_ptr<RewardSpinnerSegmentDefinition>;
using TriggerPtr = std::shared_ptr<RewardTrack::RewardTrackTrigger>;

// The currency reward and the rounding inside it exist in a new prize, so they are written as
// nested objects. The amount and the two flags are unset and do not appear.
#define NEW_PRIZE \
    R"({"identifier":"","currencyreward":{"rounding":{}},"packid":"","textcolor":"","centercolor":"","edgecolor":""})"
// Only the streak reset time is missing here, since an unset number is left out while empty texts
// and empty lists are written.
#define NEW_SPINNER R"({"identifier":"","spintriggers":[],"segmentdefinitions":[],"segments":[]})"

// A slot with an id and no conversions. An empty id makes a slot that fails its own rule, which
// the cases below rely on.
Slots Slot(std::string id) {
    return New<RewardSpinnerSegment>([&](auto& s) { s.SegmentId = id; });
}

std::vector<MessageRow> SpinnerRows() {
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<RewardSpinnerSegmentConversionData, Text, std::uint32_t>(
        Row<RewardSpinnerSegmentConversionData, void>(
            "RewardSpinnerSegmentConversionData",
            [](auto& m) {
                // The id is written even when it is empty, whereas the streak count shows up only
                // after it has been set.
                m.NewSegmentId = "jackpot";
                m.StreakRequired = 3;
            },
            R"({"newsegmentid":""})", R"({"newsegmentid":"jackpot","streakrequired":3})"),
        &RewardSpinnerSegmentConversionData::NewSegmentId, &RewardSpinnerSegmentConversionData::StreakRequired,
        Text("gold"), 5u));
    rows.push_back(WithPair<RewardSpinnerSegment, Text, Array<Conversions>>(
        Row<RewardSpinnerSegment, void>(
            "RewardSpinnerSegment",
            [](auto& m) {
                m.SegmentId = "coins";
                // The null entry keeps its place in the text, and the entry beside it shows no
                // streak count because none was set.
                m.Conversions = Vec<Conversions>(
                    {nullptr, New<RewardSpinnerSegmentConversionData>([](auto& c) { c.NewSegmentId = "more"; })});
            },
            R"({"segmentid":"","conversions":[]})",
            R"({"segmentid":"coins","conversions":[null,{"newsegmentid":"more"}]})"),
        &RewardSpinnerSegment::SegmentId, &RewardSpinnerSegment::Conversions, Text("gems"), Array<Conversions>()));
    // Sets every key of the prize, so the expected text also fixes their order: each flag follows
    // the key it is declared after, and the amount sits inside the currency reward ahead of the
    // rounding.
    rows.push_back(Row<RewardSpinnerSegmentDefinition, void>(
        "RewardSpinnerSegmentDefinition",
        [](auto& m) {
            m.Identifier = "jackpot";
            m.IsJackpot = true;
            m.CurrencyReward->Amount = 500;
            m.PackId = "pack.gold";
            m.PackOpenImmediately = true;
            m.TextColor = "FFFFFF";
            m.CenterColor = "FFD700";
            m.EdgeColor = "B8860B";
        },
        NEW_PRIZE,
        R"({"identifier":"jackpot","isjackpot":true,"currencyreward":{"amount":500,"rounding":{}},"packid":"pack.gold",)"
        R"("packopenimmediately":true,"textcolor":"FFFFFF","centercolor":"FFD700","edgecolor":"B8860B"})"));
    rows.push_back(Row<RewardSpinnerDefinition, void>(
        "RewardSpinnerDefinition",
        [](auto& m) {
            m.Identifier = "daily";
            m.StreakResetTimeMinutes = 1440;
            // The trigger's text is just its count, as its other values are left at their
            // defaults.
            m.SpinTriggers = Vec<TriggerPtr>({New<RewardTrack::RewardTrackTrigger>([](auto& t) { t.Count = 1; })});
            // A null prize can be written although validation reports it, so a body can contain
            // entries that the rules reject.
            m.SegmentDefinitions = Vec<Prizes>({nullptr});
            m.Segments = Vec<Slots>({Slot("a"), Slot("b")});
        },
        NEW_SPINNER,
        R"({"identifier":"daily","streakresettimeminutes":1440,"spintriggers":[{"count":1}],"segmentdefinitions":[null],)"
        R"("segments":[{"segmentid":"a","conversions":[]},{"segmentid":"b","conversions":[]}]})"));
    return rows;
}

class SpinnerRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(SpinnerRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Spinner, SpinnerRowTest, ::testing::ValuesIn(SpinnerRows()),
                         [](const auto& info) { return info.param.name; });

TEST(SpinnerTest, RuleForms) {
    // One text covers too few slots and a null list alike, so the cases for one slot, no list and
    // a default spinner share it.
    const std::string twoSlots = "RewardSpinnerDefinition: 'this.Segments' is less than minimum of 2, or is null";
    const std::string slotId = "RewardSpinnerSegment: 'this.SegmentId' is less than minimum of 1, or is null";
    using D = RewardSpinnerDefinition;
    // Makes a spinner that passes, with an identifier and exactly two slots. The change is applied
    // afterwards, so a case that assigns Segments replaces both slots.
    auto spinner = [](std::function<void(D&)> change) {
        return Made<D>([=](D& m) {
            m.Identifier = "s";
            m.Segments = Vec<Slots>({Slot("a"), Slot("b")});
            change(m);
        });
    };
    // A failed count does not end the check: one slot with an empty id gives the count text and
    // then the slot's own text. With "a", null and an empty id, the count is met, the null is
    // reported, and the third slot is still examined. A streak reset of 0 sits on the limit and
    // passes, while -1 does not.
    const std::vector<RuleCase> cases = {
        {"a default spinner", Made<D>([](auto&) {}),
         {"RewardSpinnerDefinition: 'this.Identifier' is less than minimum of 1, or is null", twoSlots}},
        {"two valid slots", spinner([](auto&) {}), {}},
        {"one slot, still validated", spinner([](auto& m) { m.Segments = Vec<Slots>({Slot("")}); }),
         {twoSlots, slotId}},
        {"an absent slot", spinner([](auto& m) { m.Segments = Vec<Slots>({Slot("a"), nullptr, Slot("")}); }),
         {"RewardSpinnerDefinition: 'this.Segments[i]' is null", slotId}},
        {"no slots", spinner([](auto& m) { m.Segments = nullptr; }), {twoSlots}},
        {"absent triggers and prizes",
         spinner([](auto& m) {
             // A null trigger is reported here, although a reward track accepts one among its own
             // triggers.
             m.SpinTriggers = Vec<TriggerPtr>({nullptr});
             // The default prize after the null is still validated and fails on its empty
             // identifier.
             m.SegmentDefinitions = Vec<Prizes>({nullptr, std::make_shared<RewardSpinnerSegmentDefinition>()});
         }),
         {"RewardSpinnerDefinition: 'this.SpinTriggers[i]' is null",
          "RewardSpinnerDefinition: 'this.SegmentDefinitions[i]' is null",
          "RewardSpinnerSegmentDefinition: 'this.Identifier' is less than minimum of 1, or is null"}},
        {"no trigger and prize lists",
         spinner([](auto& m) {
             // These two lists may be null or empty, unlike Segments, where null counts as falling
             // short of two.
             m.SpinTriggers = nullptr;
             m.SegmentDefinitions = nullptr;
         }),
         {}},
        {"streak reset 0", spinner([](auto& m) { m.StreakResetTimeMinutes = 0; }), {}},
        {"streak reset -1", spinner([](auto& m) { m.StreakResetTimeMinutes = -1; }),
         {"RewardSpinnerDefinition: 'this.StreakResetTimeMinutes' is less than minimum of 0, or is null"}},
        {"a slot with an absent conversion",
         Made<RewardSpinnerSegment>([](auto& m) {
             m.SegmentId = "a";
             // An absent conversion gives no text, so the slot is more lenient with its
             // conversions than the spinner is with its slots.
             m.Conversions = Vec<Conversions>({nullptr});
         }),
         {}},
        {"a slot with an empty conversion id",
         Made<RewardSpinnerSegment>([](auto& m) {
             m.SegmentId = "a";
             // A conversion that is present must have an id. Its streak count is 0 here and causes
             // no text.
             m.Conversions = Vec<Conversions>({std::make_shared<RewardSpinnerSegmentConversionData>()});
         }),
         {"RewardSpinnerSegmentConversionData: 'this.NewSegmentId' is less than minimum of 1, or is null"}},
        {"an empty slot id", Made<RewardSpinnerSegment>([](auto&) {}), {slotId}},
        {"a prize without its currency reward",
         Made<RewardSpinnerSegmentDefinition>([](auto& m) {
             // The identifier is filled in so that its own minimum does not add a second text to
             // the missing currency reward.
             m.Identifier = "p";
             m.CurrencyReward = nullptr;
         }),
         {"RewardSpinnerSegmentDefinition: 'this.CurrencyReward' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

// Pins the exact text of untouched objects: a false flag has no key, so a reader has to treat a
// missing flag as false.
TEST(SpinnerTest, DefaultTextsLeaveOutFalseFlags) {
    EXPECT_EQ(Written(RewardSpinnerDefinition()), NEW_SPINNER);
    EXPECT_EQ(Written(RewardSpinnerSegmentDefinition()), NEW_PRIZE);
}

TEST(SpinnerTest, AssertNoNullFillsListsAndTheCurrencyReward) {
    // Mixes null members, null entries and missing keys in one body, because repair treats them
    // differently.
    auto spinner = common::json::Deserializer::Deserialize<RewardSpinnerDefinition>(
        R"({"spintriggers":null,"segmentdefinitions":[null,{"currencyreward":null}],)"
        R"("segments":[{"conversions":null},null]})");
    ASSERT_TRUE(spinner);
    // Null lists become empty ones, also inside the present slot, and the present prize gets a new
    // currency reward with its rounding. The null prize and the null slot stay null. Repair does
    // not make the spinner valid: its identifier is still empty and would fail the minimum length.
    spinner->AssertNoNull();
    EXPECT_EQ(Written(*spinner),
              R"({"identifier":"","spintriggers":[],"segmentdefinitions":[null,)" NEW_PRIZE
              R"(],"segments":[{"segmentid":"","conversions":[]},null]})");
}

}  // namespace
}  // namespace Config

#undef NEW_PRIZE
#undef NEW_SPINNER
