// The pack and shop documents: their sections and messages through the
// per-class contract, the member-less section, absent sections and repair.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/economy/pack.h"
#include "network/config/economy/shop.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using common::json::Deserializer;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
using Player = std::shared_ptr<PackPlayerValues>;
using Management = std::shared_ptr<PackManagementValues>;
using Sponsor = std::shared_ptr<SponsorPackValues>;
using Boost = std::shared_ptr<AdTeamEnergyBoostValues>;

// Each row names a class and gives an edit, the text of a new message and the text after the edit.
// Row texts spell out null "abtags" and "id", while the Written texts in the tests further down
// leave them out, so an expected text cannot be moved from one place to the other unchanged.
std::vector<MessageRow> PackShopRows() {
    std::vector<MessageRow> rows;
    // 4294967295 is 2^32 - 1, the top of an unsigned 32-bit number; passing through a signed
    // 32-bit type would turn it into -1. A new section writes "{}" because a number still at 0 is
    // left out.
    rows.push_back(Row<PackPlayerValues, void>(
        "PackPlayerValues", [](auto& m) { m.MaxPackPlayerSkill = 4294967295u; }, "{}",
        R"({"maxpackplayerskill":4294967295})"));
    // With no member to set, the edit is empty and both texts are the same.
    rows.push_back(Row<PackManagementValues, void>("PackManagementValues", [](auto&) {}, "{}", "{}"));
    rows.push_back(WithPair<PackConfigResponse, Player, Management>(
        Row<PackConfigResponse, void>(
            "PackConfigResponse",
            [](auto& m) {
                // Goes straight through the pointer, so the row depends on the constructor having
                // made the section; a null default would crash here instead of failing a
                // comparison.
                m.Player->MaxPackPlayerSkill = 60;
                m.Identifier = "PackConfig";
            },
            R"({"player":{},"management":{},"abtags":null,"id":null,)" TS "}",
            R"({"player":{"maxpackplayerskill":60},"management":{},"abtags":null,"id":"PackConfig",)" TS "}"),
        &PackConfigResponse::Player, &PackConfigResponse::Management, std::make_shared<PackPlayerValues>(),
        std::make_shared<PackManagementValues>()));
    // The request shares the member order of the response, but its text ends after "id", without
    // the TS part.
    rows.push_back(WithPair<PackConfigRequest, Player, Management>(
        Row<PackConfigRequest, void>(
            "PackConfigRequest", [](auto& m) { m.Player->MaxPackPlayerSkill = 1; },
            R"({"player":{},"management":{},"abtags":null,"id":null})",
            R"({"player":{"maxpackplayerskill":1},"management":{},"abtags":null,"id":null})"),
        &PackConfigRequest::Player, &PackConfigRequest::Management, std::make_shared<PackPlayerValues>(),
        std::make_shared<PackManagementValues>()));
    rows.push_back(Row<SponsorPackValues, void>(
        "SponsorPackValues", [](auto& m) { m.IntervalMinutes = 240; }, "{}", R"({"intervalminutes":240})"));
    // Both members have the same type, so the compiler would accept them swapped. Unequal numbers
    // (3 and 30 in the edit, 5 and 60 in the pair) make a mix-up show in the text.
    rows.push_back(WithPair<AdTeamEnergyBoostValues, std::uint32_t, std::uint32_t>(
        Row<AdTeamEnergyBoostValues, void>(
            "AdTeamEnergyBoostValues",
            [](auto& m) {
                m.MaxUses = 3;
                m.IntervalMinutes = 30;
            },
            "{}", R"({"maxuses":3,"intervalminutes":30})"),
        &AdTeamEnergyBoostValues::MaxUses, &AdTeamEnergyBoostValues::IntervalMinutes, 5u, 60u));
    rows.push_back(WithPair<ShopConfigResponse, Sponsor, Boost>(
        Row<ShopConfigResponse, void>(
            "ShopConfigResponse",
            [](auto& m) {
                // One member is set in each section. The boost's interval stays 0 and is therefore
                // missing from "adteamenergyboost":{"maxuses":2}.
                m.Sponsor->IntervalMinutes = 120;
                m.AdTeamEnergyBoost->MaxUses = 2;
            },
            R"({"sponsor":{},"adteamenergyboost":{},"abtags":null,"id":null,)" TS "}",
            R"({"sponsor":{"intervalminutes":120},"adteamenergyboost":{"maxuses":2},"abtags":null,"id":null,)" TS "}"),
        &ShopConfigResponse::Sponsor, &ShopConfigResponse::AdTeamEnergyBoost, std::make_shared<SponsorPackValues>(),
        std::make_shared<AdTeamEnergyBoostValues>()));
    // The edit touches only the tag list, so both sections must still be written as "{}"; the list
    // goes from null to ["b"].
    rows.push_back(WithPair<ShopConfigRequest, Sponsor, Boost>(
        Row<ShopConfigRequest, void>(
            "ShopConfigRequest", [](auto& m) { m.ABTags = Vec<Text>({"b"}); },
            R"({"sponsor":{},"adteamenergyboost":{},"abtags":null,"id":null})",
            R"({"sponsor":{},"adteamenergyboost":{},"abtags":["b"],"id":null})"),
        &ShopConfigRequest::Sponsor, &ShopConfigRequest::AdTeamEnergyBoost, std::make_shared<SponsorPackValues>(),
        std::make_shared<AdTeamEnergyBoostValues>()));
    return rows;
}

// Adds nothing to its base; a fixture of its own gives these rows a separate suite, so the
// instantiation below feeds only this suite's TEST_P.
class PackShopRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(PackShopRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes the last part of the test name, as in
// PackShop/PackShopRowTest.FollowsTheContract/PackPlayerValues. GoogleTest wants these names
// unique and made of letters, digits and underscores, so a second row for one class needs another
// name.
INSTANTIATE_TEST_SUITE_P(PackShop, PackShopRowTest, ::testing::ValuesIn(PackShopRows()),
                         [](const auto& info) { return info.param.name; });

// Each case holds a label, a message and the validation texts expected from it; an empty list
// means the message passes.
TEST(PackShopTest, RuleForms) {
    const std::vector<RuleCase> cases = {
        {"a new pack response", Made<PackConfigResponse>([](auto&) {}), {}},
        {"a pack response without sections",
         Made<PackConfigResponse>([](auto& m) {
             // Two absent sections give two texts, so validation has to go on after the first
             // failure.
             m.Player = nullptr;
             m.Management = nullptr;
         }),
         {"PackConfigResponse: 'this.Player' is null", "PackConfigResponse: 'this.Management' is null"}},
        {"the twin without its player section", Made<PackConfigRequest>([](auto& m) { m.Player = nullptr; }),
         {"PackConfigRequest: 'this.Player' is null"}},
        {"a new shop response", Made<ShopConfigResponse>([](auto&) {}), {}},
        {"a shop response without sections",
         Made<ShopConfigResponse>([](auto& m) {
             m.Sponsor = nullptr;
             m.AdTeamEnergyBoost = nullptr;
         }),
         {"ShopConfigResponse: 'this.Sponsor' is null", "ShopConfigResponse: 'this.AdTeamEnergyBoost' is null"}},
        {"the twin without its boost section", Made<ShopConfigRequest>([](auto& m) { m.AdTeamEnergyBoost = nullptr; }),
         {"ShopConfigRequest: 'this.AdTeamEnergyBoost' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(PackShopTest, TheMemberlessSectionWritesAnEmptyObject) {
    const PackManagementValues management;
    EXPECT_EQ(Written(management), "{}");
    // The second argument of Written adds members that hold their default value, and with no
    // members there is still nothing to add.
    EXPECT_EQ(Written(management, true), "{}");
    auto read = Deserializer::Deserialize<PackConfigResponse>(R"({"management":{}})");
    // An assertion rather than an expectation: the lines below dereference both pointers.
    ASSERT_TRUE(read && read->Management);
    EXPECT_EQ(Written(*read->Management), "{}");
    // Looks for the section's own text only, whatever else the response writes. An empty section
    // must stay, unlike a zero number, which is dropped.
    EXPECT_NE(Written(*read).find(R"("management":{})"), std::string::npos);
}

TEST(PackShopTest, AResponseWithoutPlayerAndItsRepair) {
    auto pack = Deserializer::Deserialize<PackConfigResponse>(R"({"player":null,"management":{}})");
    ASSERT_TRUE(pack);
    // The null section disappears from the text, while the empty one remains.
    EXPECT_EQ(Written(*pack), R"({"management":{}})");
    // Starts as true so that the false expected below can only come from the validation call; the
    // second call in turn has to change it back.
    bool ok = true;
    EXPECT_EQ(ValidationTexts(*pack, &ok), std::vector<std::string>{"PackConfigResponse: 'this.Player' is null"});
    EXPECT_FALSE(ok);
    // Puts a new section in the place of the null one, with its skill at 0, after which the same
    // validation reports nothing.
    pack->AssertNoNull();
    ASSERT_TRUE(pack->Player);
    EXPECT_EQ(pack->Player->MaxPackPlayerSkill, 0u);
    EXPECT_TRUE(ValidationTexts(*pack, &ok).empty());
    EXPECT_TRUE(ok);

    const PackConfigResponse fresh;
    EXPECT_EQ(Written(fresh), R"({"player":{},"management":{}})");
    // Writing defaults reaches into nested sections: "player" gains its 0, yet the null "abtags"
    // and "id" still get no key.
    EXPECT_EQ(Written(fresh, true), R"({"player":{"maxpackplayerskill":0},"management":{}})");
}

TEST(PackShopTest, AResponseWithoutTheBoostAndItsRepair) {
    auto shop = Deserializer::Deserialize<ShopConfigResponse>(
        R"({"sponsor":{"intervalminutes":240},"adteamenergyboost":null})");
    ASSERT_TRUE(shop);
    // The sponsor section was read, so only the boost is reported.
    EXPECT_EQ(ValidationTexts(*shop), std::vector<std::string>{"ShopConfigResponse: 'this.AdTeamEnergyBoost' is null"});
    shop->AssertNoNull();
    ASSERT_TRUE(shop->AdTeamEnergyBoost);
    EXPECT_EQ(Written(*shop->AdTeamEnergyBoost), "{}");
    EXPECT_TRUE(ValidationTexts(*shop).empty());

    // Only the second member is set. With defaults written, "maxuses":0 comes first, since the
    // order is that of the members and not of the assignments.
    AdTeamEnergyBoostValues boost;
    boost.IntervalMinutes = 30;
    EXPECT_EQ(Written(boost), R"({"intervalminutes":30})");
    EXPECT_EQ(Written(boost, true), R"({"maxuses":0,"intervalminutes":30})");

    // Both sections use the key "intervalminutes"; 240 and 15 show that each value reaches its own
    // section.
    shop = Deserializer::Deserialize<ShopConfigResponse>(
        R"({"sponsor":{"intervalminutes":240},"adteamenergyboost":{"intervalminutes":15}})");
    ASSERT_TRUE(shop && shop->Sponsor && shop->AdTeamEnergyBoost);
    EXPECT_EQ(shop->Sponsor->IntervalMinutes, 240u);
    EXPECT_EQ(shop->AdTeamEnergyBoost->IntervalMinutes, 15u);
}

}  // namespace
}  // namespace Config
