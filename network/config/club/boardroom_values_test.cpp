// The boardroom section: the per-class contract, its written text, the
// element rule of the card limits and the minimums of a new section.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/club/boardroom_values.h"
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
using test_kit::messages::Written;

// A level here has no lists of its own, so 12 new ones are 12 bare {} objects. The three arrays
// start out empty rather than prefilled, and the four counts are left out while they are 0.
std::string NewBoardroomText() {
    std::string levels;
    for (int i = 0; i < 12; ++i)
        levels += i ? ",{}" : "{}";
    return R"({"facilitylevels":[)" + levels +
           R"(],"dailyspinnercashboostdescription":{"key":""},"dailyspinnercashboost":[],"inventorycardsmaxdescription":{"key":""},)"
           R"("inventorycardsmax":[],"bankbalancegraphintervaldays":[]})";
}

std::vector<MessageRow> BoardroomRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<BoardroomFacilityLevels, void>(
        "BoardroomFacilityLevels",
        [](auto& m) {
            // The first two numbers are positions in the section's arrays of the same names, not
            // amounts: a 2 selects the third boost.
            m.DailySpinnerCashBoost = 2;
            m.InventoryCardsMax = 1;
            m.UpgradeCashCost = 250000;
            // The largest unsigned 32-bit value; it would come out as -1 if it passed through a
            // signed 32-bit number on its way to the text.
            m.UpgradeTimeMinutes = 4294967295u;
        },
        "{}",
        R"({"dailyspinnercashboost":2,"inventorycardsmax":1,"upgradecashcost":250000,"upgradetimeminutes":4294967295})"));
    rows.push_back(Row<BoardroomFacilityValues, void>(
        "BoardroomFacilityValues",
        [](auto& m) {
            // The absent level comes first here, which checks that a leading null is written and
            // keeps the level after it at position 1.
            m.FacilityLevels = Vec<std::shared_ptr<BoardroomFacilityLevels>>(
                {nullptr, New<BoardroomFacilityLevels>([](auto& l) { l.InventoryCardsMax = 1; })});
            // Both descriptions are filled through their pointers, so the row relies on the
            // constructor having made them.
            m.DailySpinnerCashBoostDescription->Key = "boardroom.boost";
            // The leading 0 must appear in the text: records select a boost by position, and
            // leaving it out would move 0.1 from position 1 to position 0.
            m.DailySpinnerCashBoost = Vec<double>({0, 0.1, 0.25});
            m.InventoryCardsMaxDescription->Key = "boardroom.cards";
            m.InventoryCardsMax = Vec<std::uint32_t>({40, 60});
            m.DefaultInventoryCardsMax = 30;
            m.ClientSponsorClaimDays = 7;
            m.ClientFanHappinesWins = 3;
            m.ClientTransactionLogLength = 100;
            m.BankBalanceGraphIntervalDays = Vec<std::uint32_t>({7, 30});
        },
        NewBoardroomText(),
        R"({"facilitylevels":[null,{"inventorycardsmax":1}],"dailyspinnercashboostdescription":{"key":"boardroom.boost"},)"
        R"("dailyspinnercashboost":[0,0.1,0.25],"inventorycardsmaxdescription":{"key":"boardroom.cards"},)"
        R"("inventorycardsmax":[40,60],"defaultinventorycardsmax":30,"clientsponsorclaimdays":7,)"
        R"("clientfanhappineswins":3,"clienttransactionloglength":100,"bankbalancegraphintervaldays":[7,30]})"));
    return rows;
}

class BoardroomRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(BoardroomRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// Each test takes its row's name as suffix in place of a running number, so adding a row doesn't
// rename the others.
INSTANTIATE_TEST_SUITE_P(Boardroom, BoardroomRowTest, ::testing::ValuesIn(BoardroomRows()),
                         [](const auto& info) { return info.param.name; });

TEST(BoardroomSectionTest, RuleForms) {
    // The [i] is literal text in the message, not a number filled in, so two bad elements give the
    // same message twice.
    const std::string element = "BoardroomFacilityValues: 'this.InventoryCardsMax[i]' is less than minimum of 1, or is null";
    const std::string defaultMax =
        "BoardroomFacilityValues: 'this.DefaultInventoryCardsMax' is less than minimum of 1, or is null";
    const std::string claimDays =
        "BoardroomFacilityValues: 'this.ClientSponsorClaimDays' is less than minimum of 1, or is null";
    // Both minimums are met exactly, so a case built on this shows just the effect of its own
    // change.
    auto valid = [](BoardroomFacilityValues& m) {
        m.DefaultInventoryCardsMax = 1;
        m.ClientSponsorClaimDays = 1;
    };
    using B = BoardroomFacilityValues;
    // The change runs after the valid values are set, so it can also override them. The inner
    // function captures by copy because `change` is a parameter and would be gone if the instance
    // were built after this call returns.
    auto with = [&](std::function<void(B&)> change) {
        return Made<B>([=](B& m) {
            valid(m);
            change(m);
        });
    };
    // For the limits 5, 0, 8, 0 the two zeros fail and the others pass, so the element message is
    // expected twice, which shows that checking goes on after the first bad element. An absent
    // array has no elements to check and passes.
    const std::vector<RuleCase> cases = {
        {"a new section fails on exactly its two minimums", Made<B>([](auto&) {}), {defaultMax, claimDays}},
        {"both minimums at 1", Made<B>(valid), {}},
        {"card limits 5, 0, 8, 0", with([](auto& m) { m.InventoryCardsMax = Vec<std::uint32_t>({5, 0, 8, 0}); }),
         {element, element}},
        {"no card limits", with([](auto& m) { m.InventoryCardsMax = nullptr; }), {}},
        {"no descriptions",
         with([](auto& m) {
             // Both are removed at once to show that the first failure doesn't hide the second.
             m.DailySpinnerCashBoostDescription = nullptr;
             m.InventoryCardsMaxDescription = nullptr;
         }),
         {"BoardroomFacilityValues: 'this.DailySpinnerCashBoostDescription' is null",
          "BoardroomFacilityValues: 'this.InventoryCardsMaxDescription' is null"}},
        {"absent levels and tables without rules pass",
         with([](auto& m) {
             // The null level stands inside a present array, while the two arrays after it are
             // absent altogether; none of the three has a rule.
             m.FacilityLevels = Vec<std::shared_ptr<BoardroomFacilityLevels>>({nullptr});
             m.DailySpinnerCashBoost = nullptr;
             m.BankBalanceGraphIntervalDays = nullptr;
         }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(BoardroomSectionTest, AssertNoNullRefillsTheLevelsAndKeepsAbsentOnes) {
    // Every object and array is given as null, so the constructor's values are overwritten and
    // nothing in the comparison below can come from them.
    auto boardroom = common::json::Deserializer::Deserialize<BoardroomFacilityValues>(
        R"({"facilitylevels":null,"dailyspinnercashboostdescription":null,"dailyspinnercashboost":null,)"
        R"("inventorycardsmaxdescription":null,"inventorycardsmax":null,"bankbalancegraphintervaldays":null})");
    ASSERT_TRUE(boardroom);
    boardroom->AssertNoNull();
    EXPECT_EQ(Written(*boardroom), NewBoardroomText());

    // The array is present this time, so the repair must leave its length at 2 instead of filling
    // it up to 12.
    boardroom = common::json::Deserializer::Deserialize<BoardroomFacilityValues>(R"({"facilitylevels":[{},null]})");
    ASSERT_TRUE(boardroom);
    boardroom->AssertNoNull();
    ASSERT_EQ(boardroom->FacilityLevels->size(), 2u);
    // The repair doesn't create a level in place of a null entry, so code that walks the levels
    // has to expect one.
    EXPECT_FALSE(boardroom->FacilityLevels->at(1));
}

}  // namespace
}  // namespace Config
