// Season passes: the per-class contract over the base definition, the
// default colours pre-filled by slot, and the rule forms as tables of texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/reward_track/season_pass.h"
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
// Lists are pointer-like members: they can be null and are reached with an arrow, so null and
// empty are separate states in the rules below.
template <class E>
using Array = common::reflection::Array<E>;
using Color = Enum::Services::RewardTrack::SeasonPassColorType;
using Colors = std::shared_ptr<RewardTrack::SeasonPassColorDefinition>;
using Buyout = std::shared_ptr<SeasonPassLevelBuyoutValues>;

// These fragments are macros because adjacent string literals are joined by the compiler, which
// would not work with std::string constants. They are undefined again at the end.
#define GRADIENT R"({"colorstart":"","colorend":""})"
// Leaves out the braces so that a "type" key can be put in front. The rotation does not appear in
// either gradient because it is unset.
#define COLOR_BODY R"("colorgradient":)" GRADIENT R"(,"bordercolorgradient":)" GRADIENT
// The keys of the base definition, written before the keys the season pass adds. It has no braces,
// so the pass's own keys can follow.
#define BASE_KEYS                                                                                              \
    R"("identifier":"","displaydata":{"name":{"key":""},"description":{"key":""},"copyparameters":[],)"        \
    R"("linkedscenename":""},"selectiongroupids":[],"countatlevel":{"segments":[]},"triggers":[],"levels":[])"
// The season number override is not listed, since an unset one is not written. Once set, it is
// written ahead of "emblem".
#define PASS_KEYS R"("emblem":{"path":""},"headerbackgroundimage":{"path":""},"coloroverrides":[])"

// Builds the seven pre-filled colours, one for each type from 0 to 6 in ascending order. The first
// entry shows no "type" key because a type of 0 is left out of the text, which is why it is
// written separately and the loop starts at 1.
std::string DefaultColors() {
    std::string out = "[{" COLOR_BODY "}";
    // Each pass adds its comma first, as the type 0 entry is already in the string. For k = 1 it
    // appends ,{"type":1, followed by the two gradients.
    for (int k = 1; k <= 6; ++k)
        out += R"(,{"type":)" + std::to_string(k) + "," COLOR_BODY "}";
    return out + "]";
}

// Sets the type and leaves both gradients at their defaults, so entries made here differ from one
// another in type alone.
Colors ColorOf(Color type) {
    return New<RewardTrack::SeasonPassColorDefinition>([=](auto& c) { c.Type = type; });
}

std::vector<MessageRow> SeasonPassRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<RewardTrack::SeasonPassColorDefinition, void>(
        "SeasonPassColorDefinition",
        [](auto& m) {
            // The enum is written as its number, so GOLD appears as 6.
            m.Type = Color::GOLD;
            m.ColorGradient->ColorStart = "FFD700";
            // Changes a different field in each gradient, which shows that the two are separate
            // objects: the start colour turns up in the first one and the rotation of 90 in the
            // second.
            m.BorderColorGradient->Rotation = 90;
        },
        "{" COLOR_BODY "}",
        R"({"type":6,"colorgradient":{"colorstart":"FFD700","colorend":""},)"
        R"("bordercolorgradient":{"colorstart":"","colorend":"","rotation":90}})"));
    rows.push_back(Row<SeasonPassDefinition, void>(
        "SeasonPassDefinition",
        [](auto& m) {
            m.Identifier = "season-3";
            // A negative override is a set value and is written. Its key lands between the base
            // keys and the emblem, so the expected text is spelled out here instead of joining the
            // two key macros.
            m.DisplaySeasonNumberOverride = -1;
            m.Emblem->Path = "emblems/3.png";
            m.ColorOverrides = Vec<Colors>({ColorOf(Color::PRIMARY)});
        },
        "{" BASE_KEYS "," PASS_KEYS "}",
        R"({"identifier":"season-3","displaydata":{"name":{"key":""},"description":{"key":""},"copyparameters":[],)"
        R"("linkedscenename":""},"selectiongroupids":[],"countatlevel":{"segments":[]},"triggers":[],"levels":[],)"
        R"("displayseasonnumberoverride":-1,"emblem":{"path":"emblems/3.png"},"headerbackgroundimage":{"path":""},)"
        R"("coloroverrides":[{"type":1,)" COLOR_BODY "}]}"));
    // Writing does not apply the price rule: an unset price gives {} although validation rejects
    // it.
    rows.push_back(Row<SeasonPassLevelBuyoutValues, void>(
        "SeasonPassLevelBuyoutValues", [](auto& m) { m.CostCoins = 25; }, "{}", R"({"costcoins":25})"));
    // Passes on the two members as member pointers together with a value for each, in the same
    // order as the template types.
    rows.push_back(WithPair<SharedSeasonPassValues, Array<Colors>, Buyout>(
        Row<SharedSeasonPassValues, void>(
            "SharedSeasonPassValues",
            [](auto& m) {
                // Cuts the seven colours down to the first two, and the next line clears the
                // second. What remains is the type 0 entry followed by a null, and the null is
                // written in its place.
                m.DefaultColors->resize(2);
                m.DefaultColors->at(1) = nullptr;
                m.Buyout->CostCoins = 10;
            },
            R"({"defaultcolors":)" + DefaultColors() + R"(,"buyout":{}})",
            R"({"defaultcolors":[{)" COLOR_BODY R"(},null],"buyout":{"costcoins":10}})"),
        &SharedSeasonPassValues::DefaultColors, &SharedSeasonPassValues::Buyout, Array<Colors>(),
        std::make_shared<SeasonPassLevelBuyoutValues>()));
    return rows;
}

class SeasonPassRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(SeasonPassRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(SeasonPass, SeasonPassRowTest, ::testing::ValuesIn(SeasonPassRows()),
                         [](const auto& info) { return info.param.name; });

TEST(SeasonPassTest, RuleForms) {
    const std::string buyout = "SeasonPassLevelBuyoutValues: 'this.CostCoins' is less than minimum of 1, or is null";
    const std::string rotation = "ColorGradientRotated: 'this.Rotation' is outside range of 0 to 360, or is null";
    using S = SharedSeasonPassValues;
    using P = SeasonPassDefinition;
    // Makes a pass that meets the base definition's three minimums with a one-letter identifier,
    // one trigger and one level. The null trigger counts towards the minimum and is not reported.
    // The change runs last, so a case can undo any of these values.
    auto validPass = [](std::function<void(P&)> change) {
        return Made<P>([=](P& m) {
            m.Identifier = "p";
            m.Triggers = Vec<std::shared_ptr<RewardTrackActiveTrigger>>({nullptr});
            m.Levels = Vec<std::shared_ptr<RewardTrackLevel>>({std::make_shared<RewardTrackLevel>()});
            change(m);
        });
    };
    const std::vector<RuleCase> cases = {
        {"a default shared section fails only on its buyout price", Made<S>([](auto&) {}), {buyout}},
        {"no default colours pass", Made<S>([](auto& m) {
             // Default colours may be null without a text, unlike the overrides of a pass. The
             // price of 1 is the lowest that passes and keeps the buyout text out of the result.
             m.DefaultColors = nullptr;
             m.Buyout->CostCoins = 1;
         }),
         {}},
        {"two colour entries of one type",
         Made<S>([](auto& m) {
             // There is no uniqueness rule on the type, so two GOLD entries are accepted.
             m.DefaultColors = Vec<Colors>({ColorOf(Color::GOLD), ColorOf(Color::GOLD)});
             m.Buyout->CostCoins = 1;
         }),
         {}},
        {"an absent colour entry and no buyout",
         Made<S>([](auto& m) {
             // The text says [i] literally and does not give the position, even though the null is
             // entry 0 here. The NONE entry beside it passes.
             m.DefaultColors = Vec<Colors>({nullptr, ColorOf(Color::NONE)});
             // A missing buyout is reported by the shared section itself, and the price text of
             // the buyout class no longer appears.
             m.Buyout = nullptr;
         }),
         {"SharedSeasonPassValues: 'this.DefaultColors[i]' is null", "SharedSeasonPassValues: 'this.Buyout' is null"}},
        {"a gradient rotation out of range",
         Made<RewardTrack::SeasonPassColorDefinition>([](auto& m) { m.BorderColorGradient->Rotation = 360.5; }),
         {rotation}},
        {"a colour entry without gradients",
         Made<RewardTrack::SeasonPassColorDefinition>([](auto& m) {
             // Both gradients are required, and one missing gradient does not stop the check of
             // the other.
             m.ColorGradient = nullptr;
             m.BorderColorGradient = nullptr;
         }),
         {"SeasonPassColorDefinition: 'this.ColorGradient' is null",
          "SeasonPassColorDefinition: 'this.BorderColorGradient' is null"}},

        {"a valid pass", validPass([](auto&) {}), {}},
        {"empty colour overrides pass", validPass([](auto& m) { m.ColorOverrides = Vec<Colors>({}); }), {}},
        {"no colour overrides", validPass([](auto& m) { m.ColorOverrides = nullptr; }),
         {"SeasonPassDefinition: 'this.ColorOverrides' is null"}},
        {"its own texts, then the base definition's",
         Made<P>([](auto& m) {
             // This pass is made without validPass so that the base definition's minimums fail
             // too. The expected order is the pass's own members, then what its override entries
             // report, then the three base texts.
             m.Emblem = nullptr;
             m.HeaderBackgroundImage = nullptr;
             // The check continues past the null entry: the second override is still examined, and
             // its rotation of -1 falls below the range of 0 to 360.
             m.ColorOverrides = Vec<Colors>({nullptr, New<RewardTrack::SeasonPassColorDefinition>(
                                                          [](auto& c) { c.ColorGradient->Rotation = -1; })});
         }),
         {"SeasonPassDefinition: 'this.Emblem' is null", "SeasonPassDefinition: 'this.HeaderBackgroundImage' is null",
          "SeasonPassDefinition: 'this.ColorOverrides[i]' is null", rotation,
          "RewardTrackDefinition: 'this.Identifier' is less than minimum of 1, or is null",
          "RewardTrackDefinition: 'this.Triggers' is less than minimum of 1, or is null",
          "RewardTrackDefinition: 'this.Levels' is less than minimum of 1, or is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(SeasonPassTest, AssertNoNullRestoresTheSevenDefaultColours) {
    // Both members are given as null, because a missing key would have kept the value from
    // construction and left nothing to repair.
    auto shared = common::json::Deserializer::Deserialize<SharedSeasonPassValues>(
        R"({"defaultcolors":null,"buyout":null})");
    ASSERT_TRUE(shared);
    // Repair brings back the seven colours and not an empty list. The new buyout has no price, so
    // the section is complete but would still fail the minimum of 1.
    shared->AssertNoNull();
    EXPECT_EQ(Written(*shared), R"({"defaultcolors":)" + DefaultColors() + R"(,"buyout":{}})");

    // Covers both kinds of override entry: the null one stays null after repair, while the present
    // one gets its missing gradient back. Keys left out of the body, such as the triggers, keep
    // their defaults.
    auto pass = common::json::Deserializer::Deserialize<SeasonPassDefinition>(
        R"({"displaydata":null,"emblem":null,"headerbackgroundimage":null,"coloroverrides":[null,{"colorgradient":null}]})");
    ASSERT_TRUE(pass);
    pass->AssertNoNull();
    EXPECT_EQ(Written(*pass), "{" BASE_KEYS R"(,"emblem":{"path":""},"headerbackgroundimage":{"path":""},)"
                              R"("coloroverrides":[null,{)" COLOR_BODY "}]}");
}

}  // namespace
}  // namespace Config

#undef GRADIENT
#undef COLOR_BODY
#undef BASE_KEYS
#undef PASS_KEYS
