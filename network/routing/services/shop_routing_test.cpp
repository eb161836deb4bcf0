// The shop service's routing: every call's row, 604 as a success of the body
// calls, the store receipt kept out of the log, the answers of the base
// response type and the shop's id.

#include "network/routing/services/shop_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "network/routing/services/inventory_item_routing.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"

namespace network::routing {
namespace {

namespace S = ::Message::Services::Shop;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::routing::ClassOf;
using test_kit::routing::CommunicationWarningsEndingWith;
using test_kit::routing::ConformanceRow;
using test_kit::routing::Envelope;
using test_kit::routing::Invoke;
using test_kit::routing::ResultKind;
using test_kit::routing::RpcErrors;
using test_kit::routing::Sent;
using common::logging::LogLevel;
using Code = RequestStatusCode;

std::shared_ptr<S::PurchaseRequest> Purchase() { return std::make_shared<S::PurchaseRequest>(); }

TEST(ShopRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<ShopRouting>(
        test_kit::routing::ShopRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

class ShopRoutingTest : public test_kit::routing::RoutingTest {
protected:
    using Call = std::function<Sent()>;
    template <class F>
    Call Bind(F make) {
        return [this, make] { return Invoke<ShopRouting>(make)(shop)(); };
    }
    // The seven calls that send a purchase request.
    std::vector<std::pair<std::string, Call>> Purchases(std::shared_ptr<S::PurchaseRequest> p) {
        using R = const ShopRouting&;
        return {{"PurchaseGeneric", Bind([p](R r) { return r.PurchaseGeneric(p); })},
                {"PurchaseCash", Bind([p](R r) { return r.PurchaseCash(p); })},
                {"PurchaseCoins", Bind([p](R r) { return r.PurchaseCoins(p); })},
                {"PurchasePass", Bind([p](R r) { return r.PurchasePass(p); })},
                {"PurchasePack", Bind([p](R r) { return r.PurchasePack(p); })},
                {"PurchaseDeal", Bind([p](R r) { return r.PurchaseDeal(p); })},
                {"PurchaseOffer", Bind([p](R r) { return r.PurchaseOffer(p); })}};
    }

    const ShopRouting shop{communication};
};

TEST_F(ShopRoutingTest, NoChangeIsASuccessThatStillNeedsExactlyOneElement) {
    auto calls = Purchases(Purchase());
    using R = const ShopRouting&;
    calls.emplace_back("ClaimAdTeamEnergyBoost", Bind([](R r) {
                           return r.ClaimAdTeamEnergyBoost(std::make_shared<S::TeamEnergyBoostAdClaimRequest>());
                       }));
    calls.emplace_back("ExchangeCoinToCash", Bind([](R r) {
                           return r.ExchangeCoinToCash(std::make_shared<S::CurrencyExchangeRequest>());
                       }));
    const InventoryItemRouting inventory(communication);
    calls.emplace_back("BoostTeam", [&inventory] {
        return Invoke<InventoryItemRouting>([](const InventoryItemRouting& r) {
            return r.BoostTeam(std::make_shared<::Message::Services::InventoryItem::TeamBoostRequest>());
        })(inventory)();
    });
    const struct {
        const char* content;
        Code code;
        int count;
    } answers[] = {{R"([{}])", Code::NoChange, 1}, {"[]", Code::BadResponse, -1}, {"[{},{}]", Code::BadResponse, -1}};
    for (const auto& [name, send] : calls) {
        for (const auto& a : answers) {
            SCOPED_TRACE(name + " " + a.content);
            LogCapture::Instance().Clear();
            service.SetDefault(Reply{.status = 200, .headers = {{"KLD-Status", "604"}}, .body = Envelope(a.content).body});
            const Sent sent = send();
            EXPECT_EQ(sent.status.Code(), a.code);
            EXPECT_EQ(sent.count, a.count);
            EXPECT_EQ(CommunicationWarningsEndingWith("Bad content"), a.count == 1 ? 0u : 1u);
            EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR), ::testing::Each(::testing::StartsWith("Rpc '")));
        }
    }
}

TEST_F(ShopRoutingTest, TheStoreReceiptTravelsButReachesNoLogLine) {
    const std::string payload = "RECEIPT-PAYLOAD-5d1f-signed";
    auto purchase = Purchase();
    purchase->PurchaseId = "gems-100";
    purchase->UserId = "u1";
    purchase->Receipt = std::make_shared<S::ThirdPartyReceipt>();
    purchase->Receipt->ProductId = "store.gems.100";
    purchase->Receipt->UniqueId = payload;
    service.SetDefault(Envelope(R"([{"id":"p1"}])"));
    for (const auto& [name, send] : Purchases(purchase)) {
        SCOPED_TRACE(name);
        LogCapture::Instance().Clear();
        EXPECT_EQ(send().status.Code(), Code::HttpOK);
        const auto body = service.Requests().back().body;
        EXPECT_EQ(body.rfind("{\"c\":[{", 0), 0u) << body;
        EXPECT_NE(body.find("\"uniqueid\":\"" + payload + "\""), std::string::npos) << body;
        const auto lines = LogCapture::Instance().All();
        for (const auto& line : lines) EXPECT_EQ(line.find(payload), std::string::npos) << line;
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::DEBUG), Contains("Creating request body: [Log content is disabled]"));
    }

    // The calls without a receipt log their bodies.
    LogCapture::Instance().Clear();
    auto exchange = std::make_shared<S::CurrencyExchangeRequest>();
    exchange->UserId = "exchanging-user";
    exchange->ExpectedCoinAmountPaid = 40;
    EXPECT_EQ(shop.ExchangeCoinToCash(exchange)->SendUnwrapAsync().Get().first.Code(), Code::HttpOK);
    const std::string sent = service.Requests().back().body;
    EXPECT_NE(sent.find("exchanging-user"), std::string::npos);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::DEBUG), Contains("Creating request body: " + sent));
}

TEST_F(ShopRoutingTest, TheBaseResponseAnswersAlwaysValidate) {
    using R = const ShopRouting&;
    const std::vector<std::pair<std::string, Call>> calls = {
        {"PurchaseCash", Bind([](R r) { return r.PurchaseCash(Purchase()); })},
        {"PurchaseCoins", Bind([](R r) { return r.PurchaseCoins(Purchase()); })},
        {"ExchangeCoinToCash", Bind([](R r) { return r.ExchangeCoinToCash(std::make_shared<S::CurrencyExchangeRequest>()); })},
    };
    for (const char* content : {R"([{}])", R"([{"id":"x"}])", R"([{"id":null,"other":[1]}])"}) {
        for (const auto& [name, send] : calls) {
            SCOPED_TRACE(name + " " + content);
            LogCapture::Instance().Clear();
            service.SetDefault(Envelope(content));
            const Sent sent = send();
            EXPECT_EQ(sent.status.Code(), Code::HttpOK);
            EXPECT_EQ(sent.count, 1);
            for (const auto& line : RpcErrors()) {
                EXPECT_EQ(line.find("Response is invalid: "), std::string::npos) << line;
            }
        }
    }
}

TEST_F(ShopRoutingTest, TheShopIdIsRequiredButMayBeEmpty) {
    service.SetDefault(Envelope(R"([{"id":""}])"));
    EXPECT_EQ(shop.GetShop("")->SendUnwrapAsync().Get().first.Code(), Code::HttpOK);
    EXPECT_THAT(Targets(), ElementsAre("GET /api/shop/getshop/"));

    const auto [status, none] = shop.GetShop(std::nullopt)->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), Code::HttpBadRequest);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(service.RequestCount(), 1u);
    EXPECT_EQ(token->tokenCalls, 1);
    EXPECT_THAT(RpcErrors(), Contains("Rpc 'GetShop': Request is null"));
}

}  // namespace
}  // namespace network::routing
