// The inventory-item service's routing: every call's row, and the card sale's
// id list with its one answer.

#include "network/routing/services/inventory_item_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/status/request_status_code.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"

namespace network::routing {
namespace {

namespace I = ::Message::Services::InventoryItem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test_kit::logging::LogCapture;
using test_kit::routing::ClassOf;
using test_kit::routing::ConformanceRow;
using test_kit::routing::Envelope;
using test_kit::routing::CommunicationWarningsEndingWith;
using test_kit::routing::Ids;
using test_kit::routing::Invoke;
using test_kit::routing::ResultKind;
using test_kit::routing::RpcErrors;
using Code = RequestStatusCode;

TEST(InventoryItemRoutingConformance, EveryRow) {
    using R = InventoryItemRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto card = ClassOf<I::CardResponse>();
    const auto pack = ClassOf<I::PackResponse>();
    const auto player = ClassOf<::Message::Services::Player::PlayerResponse>();
    const std::optional<std::size_t> none;
    const auto B = TokenKind::Bearer;
    const std::vector<ConformanceRow<R>> rows = {
        {"GetCard", call([](const R& r) { return r.GetCard(Ids({"c1", "c/2"})); }), "GET",
         "/api/inventoryitem/getcard/c1,c%2F2", none, B, ResultKind::Many, {}, true, true, true, nullptr, card},
        {"GetCardByOwner", call([](const R& r) { return r.GetCardByOwner(std::optional<std::string>("o1")); }), "GET",
         "/api/inventoryitem/getcardbyowner/o1", none, B, ResultKind::Many, {}, true, true, true, nullptr, card},
        // One answer for the whole list.
        {"SellCard", call([](const R& r) { return r.SellCard(Ids({"c1", "c2"})); }), "POST",
         "/api/inventoryitem/sellcard/c1,c2", none, B, ResultKind::One, {}, true, true, true, nullptr,
         ClassOf<core::message::NetworkDatabaseResponse>()},
        {"UseBoosterCard", call([](const R& r) { return r.UseBoosterCard(std::make_shared<I::BoosterCardUseRequest>()); }),
         "POST", "/api/inventoryitem/useboostercard", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<I::BoosterCardUseRequest>(), ClassOf<I::BoosterCardUseResponse>()},
        {"UseSpecialAbilityCard",
         call([](const R& r) { return r.UseSpecialAbilityCard(std::make_shared<I::SpecialAbilityCardUseRequest>()); }),
         "POST", "/api/inventoryitem/usespecialabilitycard", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<I::SpecialAbilityCardUseRequest>(), player},
        // 604 is a success code in the list.
        {"BoostTeam", call([](const R& r) { return r.BoostTeam(std::make_shared<I::TeamBoostRequest>()); }), "POST",
         "/api/inventoryitem/boostteam", 1, B, ResultKind::One, {Code::NoChange}, true, true, true,
         ClassOf<I::TeamBoostRequest>(), ClassOf<I::TeamBoostResponse>()},
        {"UseDraftCard", call([](const R& r) { return r.UseDraftCard(std::make_shared<I::DraftCardUseRequest>()); }),
         "POST", "/api/inventoryitem/usedraftcard", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<I::DraftCardUseRequest>(), player},
        {"MergeDraftCard", call([](const R& r) { return r.MergeDraftCard(std::make_shared<I::DraftCardMergeRequest>()); }),
         "POST", "/api/inventoryitem/mergedraftcard", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<I::DraftCardMergeRequest>(), card},
        {"GetPack", call([](const R& r) { return r.GetPack(Ids({"p1", "p2"})); }), "GET",
         "/api/inventoryitem/getpack/p1,p2", none, B, ResultKind::Many, {}, true, true, true, nullptr, pack},
        {"GetPackByOwner", call([](const R& r) { return r.GetPackByOwner(Ids({"o1"})); }), "GET",
         "/api/inventoryitem/getpackbyowner/o1", none, B, ResultKind::Many, {}, true, true, true, nullptr, pack},
        {"OpenPack", call([](const R& r) { return r.OpenPack("p?1"); }), "POST", "/api/inventoryitem/openpack/p%3F1",
         none, B, ResultKind::One, {Code::InsufficientSpace, Code::InsufficientCash, Code::InsufficientCoins}, true,
         true, true, nullptr, ClassOf<I::PackOpenResponse>()},
        {"GetMatchCardEffect",
         call([](const R& r) { return r.GetMatchCardEffect(std::make_shared<I::MatchCardEffectRequest>()); }), "POST",
         "/api/inventoryitem/getmatchcardeffect", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<I::MatchCardEffectRequest>(), ClassOf<I::MatchCardEffectResponse>()},
        {"GetTrainingCardEffect",
         call([](const R& r) {
             auto requests = std::make_shared<std::vector<std::shared_ptr<I::TrainingCardEffectRequest>>>();
             requests->push_back(std::make_shared<I::TrainingCardEffectRequest>());
             requests->push_back(std::make_shared<I::TrainingCardEffectRequest>());
             return r.GetTrainingCardEffect(requests);
         }),
         "POST", "/api/inventoryitem/gettrainingcardeffect", 2, B, ResultKind::Many, {}, true, true, true,
         ClassOf<I::TrainingCardEffectRequest>(), ClassOf<I::TrainingCardEffectResponse>()},
    };
    test_kit::routing::CheckRoutingConformance<R>(rows);
}

engine::IdArray Numbered(std::size_t count) {
    auto ids = Ids({});
    for (std::size_t i = 0; i < count; ++i) ids->push_back("c" + std::to_string(i));
    return ids;
}

using InventoryItemRoutingTest = test_kit::routing::RoutingTest;

TEST_F(InventoryItemRoutingTest, TheCardSaleChecksItsIdListAndReadsOneAnswer) {
    const InventoryItemRouting routing(communication);
    const struct {
        const char* what;
        engine::IdArray ids;
        std::string content;
        Code code;
        bool answer;
        bool sent;
        bool tokenAsked;
        const char* error;  // the call's own ERROR line, if any
        bool badContent;
    } cases[] = {
        {"no list", nullptr, "", Code::HttpBadRequest, false, false, false, "Rpc 'SellCard': Request list is null", false},
        {"a missing id", Ids({"c1", std::nullopt}), "", Code::HttpBadRequest, false, false, false,
         "Rpc 'SellCard': Request element is null", false},
        {"301 ids", Numbered(301), "", Code::RequestTooLarge, false, false, true,
         "Rpc 'SellCard': Request too large: a maximum of 300 ids are allowed", false},
        {"one id", Ids({"c1"}), R"([{"id":"sale"}])", Code::HttpOK, true, true, true, nullptr, false},
        {"300 ids", Numbered(300), R"([{"id":"sale"}])", Code::HttpOK, true, true, true, nullptr, false},
        {"two answers", Ids({"c1", "c2"}), R"([{"id":"a"},{"id":"b"}])", Code::BadResponse, false, true, true, nullptr,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture::Instance().Clear();
        service.SetDefault(Envelope(c.content));
        const std::size_t before = service.RequestCount();
        const int tokens = token->tokenCalls;
        const auto [status, sale] = routing.SellCard(c.ids)->SendUnwrapAsync().Get();
        EXPECT_EQ(status.Code(), c.code);
        EXPECT_EQ(sale != nullptr, c.answer);
        if (sale) {
            EXPECT_EQ(sale->Identifier, "sale");
        }
        EXPECT_EQ(token->tokenCalls - tokens, c.tokenAsked ? 1 : 0);
        const auto requests = service.Requests();
        ASSERT_EQ(requests.size(), before + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(requests.back().method, "POST");
            EXPECT_EQ(requests.back().body, "");
            std::string path = "/api/inventoryitem/sellcard/";
            for (std::size_t i = 0; i < c.ids->size(); ++i) path += (i ? "," : "") + *c.ids->at(i);
            EXPECT_EQ(requests.back().target, path);
        }
        if (c.error) {
            EXPECT_THAT(RpcErrors(), ElementsAre(c.error));
        } else {
            EXPECT_THAT(RpcErrors(), IsEmpty());
        }
        EXPECT_EQ(CommunicationWarningsEndingWith("Bad content"), c.badContent ? 1u : 0u);
    }
}

}  // namespace
}  // namespace network::routing
