// The two external-item caches on the headless loop's clock.

#include "client_data/account/cache/external_item_caches.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client_data/account/cache/account_test_fixture.h"
#include "network/core/status/request_status_code.h"

namespace client_data::account::test {
namespace {

using network::core::status::RequestStatusCode;

const std::string kShopItems = "/api/vkdaccount/getexternalshopitems";
const std::string kItems = "/api/vkdaccount/getexternalitems/";

// Answers with one item whose id the test picks, so the id that comes back tells which routed
// answer the cache is serving.
Reply Items(const std::string& id) { return Envelope(R"([{"id":")" + id + R"(","jsondata":"{}"}])"); }

class ExternalItemCachesTest : public AccountTest {
protected:
    // The first item's id of an answer; empty when it has none.
    template <class Cache, class... Key>
    std::string FirstId(Cache& cache, const Key&... key) {
        // With no key this calls the single cache's Get(), with one key the keyed cache's
        // Get(key). Await also runs the leftover workers before the answer is read.
        const auto answer = Await(cache.Get(key...));
        const auto items = answer->Responses();
        return items && !items->empty() ? items->front()->Id.value_or("") : std::string();
    }

    // Each test makes its own caches instead of using the process-wide ones, so no answer carries
    // over from another test.
    const std::shared_ptr<StoreProductsEndpointCache> products = std::make_shared<StoreProductsEndpointCache>();
    const std::shared_ptr<ExternalItemsEndpointCache> items = std::make_shared<ExternalItemsEndpointCache>();
};

TEST_F(ExternalItemCachesTest, StoreProductsAreKeptOneMinute) {
    Service().Route(kShopItems, Items("p1"));
    EXPECT_EQ(FirstId(*products), "p1");
    // At 30 s the first answer is still fresh. The service already offers p2 by then, so reading
    // p1 with one request sent shows that the cache answered.
    loop.Clock().Advance(TimeSpan::FromSeconds(30));
    Service().Route(kShopItems, Items("p2"));
    EXPECT_EQ(FirstId(*products), "p1");
    EXPECT_EQ(Sent(kShopItems).size(), 1u);

    // 30 s + 31 s makes the answer 61 s old, just past the minute, so the next read fetches p2.
    loop.Clock().Advance(TimeSpan::FromSeconds(31));
    EXPECT_EQ(FirstId(*products), "p2");
    const auto sent = Sent(kShopItems);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back().method, "GET");
}

TEST_F(ExternalItemCachesTest, EachIdentifierIsKeptAndExpiresOnItsOwn) {
    Service().Route(kItems + "a", Items("a1"));
    Service().Route(kItems + "b", Items("b1"));
    EXPECT_EQ(FirstId(*items, std::string("a")), "a1");
    loop.Clock().Advance(TimeSpan::FromSeconds(30));
    EXPECT_EQ(FirstId(*items, std::string("b")), "b1");
    Service().Route(kItems + "a", Items("a2"));
    Service().Route(kItems + "b", Items("b2"));

    loop.Clock().Advance(TimeSpan::FromSeconds(31));  // a is 61 s old, b 31 s
    EXPECT_EQ(FirstId(*items, std::string("a")), "a2");
    EXPECT_EQ(FirstId(*items, std::string("b")), "b1");
    // Now b is 31 s + 30 s = 61 s old and is fetched again. With a fetched twice as well, each
    // path has seen two requests.
    loop.Clock().Advance(TimeSpan::FromSeconds(30));
    EXPECT_EQ(FirstId(*items, std::string("b")), "b2");
    EXPECT_EQ(Sent(kItems + "a").size(), 2u);
    EXPECT_EQ(Sent(kItems + "b").size(), 2u);
}

TEST_F(ExternalItemCachesTest, AFailedFetchIsReturnedAndNotKept) {
    // The replies are served in order: the first request to each path fails with 503 and the
    // second succeeds.
    Service().Route(kShopItems, {Reply{.status = 503}, Items("p1")});
    Service().Route(kItems + "a", {Reply{.status = 503}, Items("a1")});
    const auto failedProducts = Await(products->Get());
    const auto failedItems = Await(items->Get("a"));
    EXPECT_EQ(failedProducts->Code().Code(), static_cast<RequestStatusCode>(503));
    EXPECT_EQ(failedItems->Code().Code(), static_cast<RequestStatusCode>(503));

    // The clock has not moved since the failures, so a kept failure would be served again here.
    // The second request on each path shows that only successful answers are stored.
    EXPECT_EQ(FirstId(*products), "p1");
    EXPECT_EQ(FirstId(*items, std::string("a")), "a1");
    EXPECT_EQ(Sent(kShopItems).size(), 2u);
    EXPECT_EQ(Sent(kItems + "a").size(), 2u);
}

}  // namespace
}  // namespace client_data::account::test
