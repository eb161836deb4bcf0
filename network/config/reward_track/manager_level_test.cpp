// The manager-level track: the per-class contract over its base definition,
// the tier rules, the order of its texts and its written members.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "network/config/reward_track/manager_level.h"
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
using test_kit::messages::SelfWritten;
using test_kit::messages::Vec;
using test_kit::messages::Written;
using Tiers = std::shared_ptr<ManagerLevelTierValues>;

// The base part of a new track's JSON, without the outer braces, so that a test can add "{" before
// it and the tier list after it. It has no "startcount" key, because a new track leaves that out.
#define BASE_KEYS                                                                                              \
    R"("identifier":"","displaydata":{"name":{"key":""},"description":{"key":""},"copyparameters":[],)"        \
    R"("linkedscenename":""},"selectiongroupids":[],"countatlevel":{"segments":[]},"triggers":[],"levels":[])"

// The colours keep their defaults, which are written as empty strings.
Tiers Tier(std::uint32_t threshold) {
    return New<ManagerLevelTierValues>([=](auto& t) { t.LevelThreshold = threshold; });
}

// The track row covers inherited and own members in one text, with the tier list after the base
// keys.
std::vector<MessageRow> ManagerLevelRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<ManagerLevelTierValues, void>(
        "ManagerLevelTierValues",
        [](auto& m) {
            m.LevelThreshold = 10;
            m.ColorPrimary = "FFD700";
            m.ColorSecondary = "C0C0C0";
            // An empty colour is still written; in a new tier the threshold is the one key left
            // out.
            m.ColorTertiary = "";
        },
        R"({"colorprimary":"","colorsecondary":"","colortertiary":""})",
        R"({"levelthreshold":10,"colorprimary":"FFD700","colorsecondary":"C0C0C0","colortertiary":""})"));
    rows.push_back(Row<ManagerLevelDefinition, void>(
        "ManagerLevelDefinition",
        [](auto& m) {
            m.Identifier = "manager";
            // Once set, the count appears between "countatlevel" and "triggers". That is in the
            // middle of BASE_KEYS, so the filled text has to be spelled out instead of using the
            // macro.
            m.StartCount = 5;
            // The threshold of 1 is written, the colours follow as empty strings, and the absent
            // tier stays in the list as null.
            m.LevelTiers = Vec<Tiers>({Tier(1), nullptr});
        },
        "{" BASE_KEYS R"(,"leveltiers":[]})",
        R"({"identifier":"manager","displaydata":{"name":{"key":""},"description":{"key":""},"copyparameters":[],)"
        R"("linkedscenename":""},"selectiongroupids":[],"countatlevel":{"segments":[]},"startcount":5,"triggers":[],)"
        R"("levels":[],"leveltiers":[{"levelthreshold":1,"colorprimary":"","colorsecondary":"","colortertiary":""},null]})"));
    return rows;
}

class ManagerLevelRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(ManagerLevelRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(ManagerLevel, ManagerLevelRowTest, ::testing::ValuesIn(ManagerLevelRows()),
                         [](const auto& info) { return info.param.name; });

// The expected messages are listed in order: the tier list's own rule first, then the base rules
// for identifier, triggers and levels. The wording "less than minimum of 1, or is null" serves
// both a list that is too short and one that is missing.
TEST(ManagerLevelTest, TierRulesComeBeforeTheBaseRules) {
    const std::string tiers = "ManagerLevelDefinition: 'this.LevelTiers' is less than minimum of 1, or is null";
    const std::string threshold = "ManagerLevelTierValues: 'this.LevelThreshold' is less than minimum of 1, or is null";
    const std::string identifier = "RewardTrackDefinition: 'this.Identifier' is less than minimum of 1, or is null";
    const std::string triggers = "RewardTrackDefinition: 'this.Triggers' is less than minimum of 1, or is null";
    const std::string levels = "RewardTrackDefinition: 'this.Levels' is less than minimum of 1, or is null";
    using M = ManagerLevelDefinition;
    // Builds a track that meets the base rules and then applies the change, so a message in such a
    // case comes from the tiers. The change runs last and is captured by copy.
    auto valid = [](std::function<void(M&)> change) {
        return Made<M>([=](M& m) {
            m.Identifier = "manager";
            // One null trigger is enough, because the rule counts elements and does not look at
            // whether they are present.
            m.Triggers = Vec<std::shared_ptr<RewardTrackActiveTrigger>>({nullptr});
            m.Levels = Vec<std::shared_ptr<RewardTrackLevel>>({std::make_shared<RewardTrackLevel>()});
            change(m);
        });
    };
    // Length and content are judged separately. Tiers of 2 and 0 pass the length rule and give one
    // threshold message, for the 0. A list holding just a null tier has length 1 and passes, as
    // there is no threshold to check.
    const std::vector<RuleCase> cases = {
        {"a default track: its tiers, then the base", Made<M>([](auto&) {}), {tiers, identifier, triggers, levels}},
        {"one tier of threshold 1", valid([](auto& m) { m.LevelTiers = Vec<Tiers>({Tier(1)}); }), {}},
        {"one tier of threshold 1, base rules still apply",
         Made<M>([](auto& m) { m.LevelTiers = Vec<Tiers>({Tier(1)}); }), {identifier, triggers, levels}},
        {"a tier of threshold 0", valid([](auto& m) { m.LevelTiers = Vec<Tiers>({Tier(2), Tier(0)}); }), {threshold}},
        {"only an absent tier", valid([](auto& m) { m.LevelTiers = Vec<Tiers>({nullptr}); }), {}},
        {"an empty tier list", valid([](auto& m) { m.LevelTiers = Vec<Tiers>({}); }), {tiers}},
        {"no tier list", valid([](auto& m) { m.LevelTiers = nullptr; }), {tiers}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(ManagerLevelTest, WritesTheBaseKeysFirstAndCountsThem) {
    ManagerLevelDefinition track;
    EXPECT_EQ(Written(track), "{" BASE_KEYS R"(,"leveltiers":[]})");
    // The second value is the number of members written at the top level: identifier, displaydata,
    // selectiongroupids, countatlevel, triggers, levels and leveltiers make 7. Keys nested inside
    // displaydata do not count.
    EXPECT_EQ(SelfWritten(track, common::json::SerializationArguments::DEFAULT).second, 7) << "six base members and the tiers";
    track.LevelTiers = nullptr;
    // A null tier list is neither written nor counted, which leaves the six base members.
    EXPECT_EQ(SelfWritten(track, common::json::SerializationArguments::DEFAULT).second, 6);
    // Filling gives an empty list, which can be iterated but still breaks the rule of at least one
    // tier.
    track.AssertNoNull();
    ASSERT_TRUE(track.LevelTiers);
    EXPECT_TRUE(track.LevelTiers->empty());
}

}  // namespace
}  // namespace Config

#undef BASE_KEYS
