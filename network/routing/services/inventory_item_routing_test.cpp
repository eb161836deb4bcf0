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
#include "testing/routing/conformance_rows.h"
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
    test_kit::routing::CheckRoutingConformance<InventoryItemRouting>(
        test_kit::routing::InventoryItemRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

// Makes a list of distinct, present ids: Numbered(3) gives c0, c1, c2. It is used to stand exactly
// on the limit and one past it.
engine::IdArray Numbered(std::size_t count) {
    auto ids = Ids({});
    for (std::size_t i = 0; i < count; ++i) ids->push_back("c" + std::to_string(i));
    return ids;
}

using InventoryItemRoutingTest = test_kit::routing::RoutingTest;

// Follows a sale through its stages: the list check, the token, the size check, the request and
// the reading of the answer. Each row stops at one of them, and the columns tell how far it got.
TEST_F(InventoryItemRoutingTest, TheCardSaleChecksItsIdListAndReadsOneAnswer) {
    const InventoryItemRouting routing(communication);
    // The limit is inclusive: 300 ids are sent and 301 are refused. Two ids with two answers fail,
    // because the whole sale is answered by a single element, not by one per id.
    const struct {
        const char* what;
        engine::IdArray ids;
        std::string content;
        Code code;
        // Whether a sale object comes back; the rows where it does also check its id.
        bool answer;
        bool sent;
        // Tells the refusals apart. A null list or a null id is refused before the token is asked
        // for, while 301 ids are refused after it.
        bool tokenAsked;
        const char* error;  // the call's own ERROR line, if any
        // An answer of the wrong count shows up as a communication warning and not as an error
        // line of the call, hence a column of its own.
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
        // Each row expects exactly its own log lines, so those of the row before must go.
        LogCapture::Instance().Clear();
        // Set for the unsent rows too, where the empty content is never read.
        service.SetDefault(Envelope(c.content));
        // The double and the token source count over all rows, so a row is judged by the
        // difference from these two values.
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
        // Must hold before requests.back() is used: for a row that sends, it proves that the last
        // request is this row's.
        ASSERT_EQ(requests.size(), before + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(requests.back().method, "POST");
            // The ids travel in the path, so the POST has an empty body.
            EXPECT_EQ(requests.back().body, "");
            std::string path = "/api/inventoryitem/sellcard/";
            // Joins the ids with commas and none in front: c1 and c2 give
            // "/api/inventoryitem/sellcard/c1,c2". Dereferencing the list and its ids is valid
            // here, since the rows with a null in them are not sent.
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
