// The four documents' accessors: names, pickers and one fetch each through
// the config-service double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/swizzle/swizzle.h"
#include "network/config/economy/pack_document.h"
#include "network/config/economy/promo_code_document.h"
#include "network/config/economy/shop_document.h"
#include "network/config/economy/ticket_document.h"
#include "testing/config/document_checks.h"
#include "testing/config/document_fetch_test.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::messages::New;
using test_kit::messages::Vec;

TEST(EconomyDocumentsTest, NamesAndPickers) {
    using test_kit::config::CheckDocumentNames;
    using test_kit::config::CheckPickerAtEveryPosition;
    CheckDocumentNames<PackConfig>("PackConfig");
    CheckDocumentNames<ShopConfig>("ShopConfig");
    CheckDocumentNames<PromoCodeConfig>("PromoCodeConfig");
    CheckDocumentNames<TicketConfig>("TicketConfig");
    // The lambda is generic, so the checker can pass bundles of different types through the same
    // picker.
    CheckPickerAtEveryPosition<PackConfig>([](const auto& r) { return PackConfigExtensions::PackConfig(r); });
    CheckPickerAtEveryPosition<ShopConfig>([](const auto& r) { return ShopConfigExtensions::ShopConfig(r); });
    CheckPickerAtEveryPosition<PromoCodeConfig>(
        [](const auto& r) { return PromoCodeConfigExtensions::PromoCodeConfig(r); });
    CheckPickerAtEveryPosition<TicketConfig>([](const auto& r) { return TicketConfigExtensions::TicketConfig(r); });

    // A bundle of two documents gives each to its own picker.
    const auto pack = std::make_shared<const PackConfig>();
    const auto shop = std::make_shared<const ShopConfig>();
    const common::swizzle::Swizzle<std::shared_ptr<const PackConfig>, std::shared_ptr<const ShopConfig>> bundle(pack,
                                                                                                               shop);
    // Compares pointers, so the picker has to hand back the very object in the bundle, not an
    // equal copy.
    EXPECT_EQ(PackConfigExtensions::PackConfig(bundle), pack);
    EXPECT_EQ(ShopConfigExtensions::ShopConfig(bundle), shop);

    const PromoCodeConfig promo;
    EXPECT_FALSE(promo.Definitions) << "a new value holds no array";
    EXPECT_EQ(promo.CounterHigh, 0u);
    // A new document holds null members. The response types differ: the fetch tests below set
    // values through pack->Player and shop->Sponsor without creating them first.
    EXPECT_FALSE(TicketConfig().Tickets || TicketConfig().Culling);
    EXPECT_FALSE(PackConfig().Player || ShopConfig().Sponsor);
}

class EconomyFetchTest : public test_kit::config::DocumentFetchTest<PackConfig, ShopConfig, PromoCodeConfig, TicketConfig> {
protected:
    // D selects the requests the double recorded for one document, so a fetch of another document
    // in the same test does not count. Callers give a name to match D:
    // ExpectOneRequest<ShopConfig>("ShopConfig") expects the target
    // /api/config/getconfig/ShopConfig.
    template <class D>
    void ExpectOneRequest(const std::string& name) {
        const auto requests = config.RequestsFor<D>();
        // Guards requests[0]. A failed ASSERT leaves this function only, and the calling test goes
        // on.
        ASSERT_EQ(requests.size(), 1u) << name;
        EXPECT_EQ(requests[0].target, "/api/config/getconfig/" + name);
        // ElementsAre with one value also fails if the header carries a second one.
        EXPECT_THAT(requests[0].Values("Authorization"), ::testing::ElementsAre(std::string("Bearer ") + TOKEN));
        EXPECT_THAT(requests[0].Values("KLD-AB-Tags"), ::testing::ElementsAre(TAGS));
    }
};

TEST_F(EconomyFetchTest, PackAndShop) {
    auto pack = std::make_shared<PackConfigResponse>();
    pack->Player->MaxPackPlayerSkill = 70;
    // The answer has to be in place before the request below is sent.
    config.Answer<PackConfig>(pack);
    auto shop = std::make_shared<ShopConfigResponse>();
    shop->Sponsor->IntervalMinutes = 240;
    shop->AdTeamEnergyBoost->IntervalMinutes = 30;
    config.Answer<ShopConfig>(shop);

    const auto [packStatus, packValue] = PackConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(packStatus, RequestStatusCode::HttpOK);
    // The && order tests packValue before it is dereferenced. Management was not set above, so it
    // must come from the response's own initial members.
    ASSERT_TRUE(packValue && packValue->Player && packValue->Management);
    EXPECT_EQ(packValue->Player->MaxPackPlayerSkill, 70u);
    // Going back from value to response keeps the same Player pointer rather than a copy.
    EXPECT_EQ(PackConfig::GetResponseFromValue(packValue)->Player, packValue->Player);
    ExpectOneRequest<PackConfig>("PackConfig");

    const auto [shopStatus, shopValue] = ShopConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(shopStatus, RequestStatusCode::HttpOK);
    ASSERT_TRUE(shopValue && shopValue->Sponsor && shopValue->AdTeamEnergyBoost);
    EXPECT_EQ(shopValue->Sponsor->IntervalMinutes, 240u);
    EXPECT_EQ(shopValue->AdTeamEnergyBoost->IntervalMinutes, 30u);
    ExpectOneRequest<ShopConfig>("ShopConfig");
}

TEST_F(EconomyFetchTest, PromoCodesAndTickets) {
    auto promo = std::make_shared<PromoCodeConfigResponse>();
    promo->Definitions = Vec<std::shared_ptr<PromoCodeDefinition>>({New<PromoCodeDefinition>([](auto& d) {
        d.Name = "WELCOME";
        d.RewardPack = "pack.welcome";
    })});
    // The largest unsigned 64-bit number, 2^64 - 1. It has no exact double, so CounterHigh comes
    // back intact only if it is carried as an integer throughout.
    promo->CounterHigh = 18446744073709551615u;
    config.Answer<PromoCodeConfig>(promo);
    auto tickets = std::make_shared<TicketConfigResponse>();
    // A new response already has its 21 tickets, so entry 9 can be changed in place; at throws if
    // the list is shorter.
    tickets->Tickets->at(9)->Enabled = true;
    tickets->TypeSpecific->PlayerLowEnergyThreshold = 0.3;
    config.Answer<TicketConfig>(tickets);

    const auto [promoStatus, promoValue] = PromoCodeConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(promoStatus, RequestStatusCode::HttpOK);
    ASSERT_TRUE(promoValue && promoValue->Definitions);
    ASSERT_EQ(promoValue->Definitions->size(), 1u);
    EXPECT_EQ(promoValue->Definitions->at(0)->Name, "WELCOME");
    EXPECT_EQ(promoValue->CounterHigh, 18446744073709551615u);
    ExpectOneRequest<PromoCodeConfig>("PromoCodeConfig");

    const auto [ticketStatus, ticketValue] = TicketConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(ticketStatus, RequestStatusCode::HttpOK);
    ASSERT_TRUE(ticketValue && ticketValue->Tickets && ticketValue->TypeSpecific);
    ASSERT_EQ(ticketValue->Tickets->size(), 21u);
    // The test never sets Type, so this also fixes the order of the initial list:
    // PLAYER_LOW_ENERGY has to stay at index 9.
    EXPECT_EQ(ticketValue->Tickets->at(9)->Type, Enum::Services::Inbox::TicketType::PLAYER_LOW_ENERGY);
    EXPECT_TRUE(ticketValue->Tickets->at(9)->Enabled);
    // An exact comparison with no tolerance: 0.3 has no exact binary form, and the value that
    // comes back must be the same double that was set.
    EXPECT_EQ(ticketValue->TypeSpecific->PlayerLowEnergyThreshold, 0.3);
    ExpectOneRequest<TicketConfig>("TicketConfig");
}

}  // namespace
}  // namespace Config
