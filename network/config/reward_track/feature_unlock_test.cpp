// Feature unlocks: the per-class contract, absent members and tactics.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/reward_track/feature_unlock.h"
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
using test_kit::messages::Written;
using Tactics = std::shared_ptr<Team::GenericTacticsData>;
using Facility = Enum::Services::Club::FacilityType;
using TacticsType = Enum::Services::Team::TacticsType;

// JSON of a new FeatureUnlockData: its three members are present, the tactics and facilities with
// empty lists and the match cards with no keys. Both the contract row and the AssertNoNull test
// compare with it, so a change to the defaults shows in both.
#define NEW_UNLOCKS \
    R"({"unlockedtactics":{"generictactics":[]},"unlockedfacilities":{"unlockedfacilities":[]},"unlockedmatchcards":{}})"

std::vector<MessageRow> FeatureUnlockRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<Team::TacticsFeatureUnlockData, void>(
        "TacticsFeatureUnlockData",
        [](auto& m) {
            // The absent element comes first and must be written as null, with the real one after
            // it.
            m.GenericTactics = Vec<Tactics>({nullptr, New<Team::GenericTacticsData>([](auto& t) {
                                                 // The enum is written as its number, 7 in the
                                                 // expected text.
                                                 t.Type = TacticsType::PRESSURE;
                                                 t.Unlocked = Vec<std::uint32_t>({2, 3});
                                             })});
        },
        R"({"generictactics":[]})", R"({"generictactics":[null,{"type":7,"unlocked":[2,3]}]})"));
    rows.push_back(Row<FeatureUnlockData, void>(
        "FeatureUnlockData",
        [](auto& m) {
            // Writes through the member without creating it, which relies on a new unlock having
            // its nested objects. The expected text takes the number from the enum itself, so
            // renumbering ARENA would not break this row.
            m.UnlockedFacilities->UnlockedFacilities = Vec<Facility>({Facility::ARENA});
            // Once set, the slot count appears in the text; in a new object the key is left out.
            m.UnlockedMatchCards->AdditionalMatchCardSlots = 1;
        },
        NEW_UNLOCKS,
        R"({"unlockedtactics":{"generictactics":[]},"unlockedfacilities":{"unlockedfacilities":[)" + std::to_string(static_cast<int>(Facility::ARENA)) +
            R"(]},"unlockedmatchcards":{"additionalmatchcardslots":1}})"));
    return rows;
}

class FeatureUnlockRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(FeatureUnlockRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// Names each test after its row's class, so a failure points to the class directly.
INSTANTIATE_TEST_SUITE_P(FeatureUnlock, FeatureUnlockRowTest, ::testing::ValuesIn(FeatureUnlockRows()),
                         [](const auto& info) { return info.param.name; });

// No case here expects a message: the unlock's members, the tactics list and its elements may each
// be absent. A case is kept for each so that a rule added to one of them shows up here.
TEST(FeatureUnlockTest, OptionalMembersAndTactics) {
    const std::vector<RuleCase> cases = {
        {"a default unlock", Made<FeatureUnlockData>([](auto&) {}), {}},
        {"all three members absent",
         Made<FeatureUnlockData>([](auto& m) {
             m.UnlockedTactics = nullptr;
             m.UnlockedFacilities = nullptr;
             m.UnlockedMatchCards = nullptr;
         }),
         {}},
        {"tactics with an absent element",
         Made<Team::TacticsFeatureUnlockData>([](auto& m) { m.GenericTactics = Vec<Tactics>({nullptr}); }), {}},
        {"absent tactics",
         Made<Team::TacticsFeatureUnlockData>([](auto& m) { m.GenericTactics = nullptr; }), {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(FeatureUnlockTest, AssertNoNullMakesEveryMemberNew) {
    // Mixes three states: a tactics object that is present with a null element and a null inner
    // list, and two members that are null outright.
    auto unlocks = common::json::Deserializer::Deserialize<FeatureUnlockData>(
        R"({"unlockedtactics":{"generictactics":[null,{"unlocked":null}]},"unlockedfacilities":null,)"
        R"("unlockedmatchcards":null})");
    ASSERT_TRUE(unlocks);
    unlocks->AssertNoNull();
    // The existing tactics object is kept and filled from within: the null element stays, and the
    // null "unlocked" becomes an empty list. The two null members are replaced by new objects.
    EXPECT_EQ(Written(*unlocks), R"({"unlockedtactics":{"generictactics":[null,{"unlocked":[]}]},)"
                                 R"("unlockedfacilities":{"unlockedfacilities":[]},"unlockedmatchcards":{}})");
    // The other two members are not mentioned in this text at all; after filling, the result must
    // still equal a new unlock.
    unlocks = common::json::Deserializer::Deserialize<FeatureUnlockData>(R"({"unlockedtactics":null})");
    ASSERT_TRUE(unlocks);
    unlocks->AssertNoNull();
    EXPECT_EQ(Written(*unlocks), NEW_UNLOCKS);
}

}  // namespace
}  // namespace Config

#undef NEW_UNLOCKS
