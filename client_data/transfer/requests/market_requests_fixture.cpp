// The bodies of the market request fixture, compiled once for the test
// program rather than in each of its test files.

#include "client_data/transfer/requests/market_requests_fixture.h"

namespace client_data::transfer::test {

MarketRequestsTest::MarketRequestsTest() = default;
MarketRequestsTest::~MarketRequestsTest() = default;

// The body is a list holding one response, so the single answer is wrapped in a vector. `total` is
// set apart from the number of auctions given, which lets a test claim 25 matches while sending
// two.
Reply MarketRequestsTest::SearchAnswer(const std::vector<AuctionPtr>& auctions, std::uint32_t total) {
    auto answer = std::make_shared<Club::TransferFilterResponse>();
    answer->Auctions = std::make_shared<std::vector<AuctionPtr>>(auctions);
    answer->TotalAuctionCount = total;
    return kit::Answer(std::vector{answer});
}

void MarketRequestsTest::HoldRecommended(const std::string& owner, const std::vector<AuctionPtr>& auctions) {
    // The group takes the entries the store returns, not the raw auctions, so this step comes
    // first.
    const auto entries = club::TransferManager::Auctions()->AddOrRefreshData(auctions);
    const auto group = club::TransferManager::RecommendedAuctions()->GetOrCreate(
        owner, clubConfig->TransferFacility->RecommendedAuction->NumberOfRecommendedAuctions);
    using Group = club::RecommendedTransferPlayersData;
    // A failed assertion leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(group->TrySetCache(Group::OwnerResponse::CreateFromCopy(entries, owner)));
    test_kit::cache::DrainDefaultPool();
}

std::tuple<RequestStatus, std::int32_t, std::int32_t, Market> MarketRequestsTest::Paged(const std::string& owner) {
    // The owner is captured by value, so the request keeps its own copy.
    return Ask<std::int32_t, std::int32_t, Market>(SEARCH, [owner](R::PagedMarketCallback callback) {
        R::RequestSearchTransferMarket(owner, callback);
    });
}

}  // namespace client_data::transfer::test
