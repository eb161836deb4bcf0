// A page of 10 running auctions stored into TransferManager::Auctions() while
// the owned and bid auction groups of 1,000 clubs listen to it, against its
// floor in the same run: the same store into a map of its own that nothing
// listens to. Auction k is sold by club k and carries one bid of club 500 + k,
// so each auction sits in one owned and one bid list; the other groups hold an
// empty list and refuse it. The auctions are already listed, as from the
// second page of a search on, so the ratio is what the groups' filters and
// listener passes add to a store.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/club/club_manager.h"
#include "client_data/club/player_transfer_auction_data.h"
#include "client_data/club/transfer_manager.h"
#include "network/core/time/server_time.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/cache/pool_drain.h"
#include "testing/cache/store_bench.h"
#include "testing/player_data/record_makers.h"

namespace {

using client_data::club::AuctionGroupBase;
using client_data::club::ClubManager;
using client_data::club::PlayerTransferAuctionResponse;
using client_data::club::TransferManager;
using network::core::time::ServerTime;
using Page = std::vector<std::shared_ptr<PlayerTransferAuctionResponse>>;

constexpr int kClubs = 1000;
constexpr int kPage = 10;

std::string Club(int i) { return "club-" + std::to_string(i % kClubs); }

Page MakePage() {
    namespace kit = test_kit::player_data;
    Page page;
    for (int k = 0; k < kPage; ++k) {
        const std::string id = "auction-" + std::to_string(k);
        auto auction = kit::Auction(id, kit::Snapshot("player-" + std::to_string(k), Club(k)), 100,
                                    {kit::Bid("bid-" + std::to_string(k), id, Club(kClubs / 2 + k), 0, 120)});
        auction->Timestamp = ServerTime::UtcNow();
        auction->EndTime = ServerTime::UtcNow() + platform::time::TimeSpan::FromHours(1);
        page.push_back(std::move(auction));
    }
    return page;
}

template <class Group>
void CacheEmptyList(const std::shared_ptr<Group>& group, const std::string& club) {
    group->SetCache(AuctionGroupBase::OwnerResponse::CreateFromList(
        std::make_shared<const std::vector<AuctionGroupBase::EntryPtr>>(), club));
}

struct Setting {
    test_kit::cache::FakeDataExpirationSource expirations;
    Page page = MakePage();
    std::shared_ptr<TransferManager::AuctionMap> quiet = std::make_shared<TransferManager::AuctionMap>();

    Setting() {
        for (int i = 0; i < kClubs; ++i) {
            const auto club = ClubManager::Clubs()->GetOrCreate(Club(i));
            CacheEmptyList(club->OwnedAuctions(), Club(i));
            CacheEmptyList(club->BidAuctions(), Club(i));
        }
        // The first page makes the entries and lists them.
        (void)TransferManager::Auctions()->AddOrRefreshData(page);
        (void)quiet->AddOrRefreshData(page);
        test_kit::cache::DrainDefaultPool();
    }
};

Setting& Set() {
    static Setting* const setting = new Setting();  // kept: entries refer to the maps for the whole process
    return *setting;
}

template <class Map>
void StorePage(benchmark::State& state, const std::shared_ptr<Map>& map) {
    test_kit::cache::StorePageLoop(state, map, Set().page);
}

bool Lists(const std::shared_ptr<AuctionGroupBase>& group) {
    const auto held = group->Response();
    return held && held->owned && held->owned->size() == 1;
}

void BM_ReferenceStoreIntoUnwatchedMap(benchmark::State& state) { StorePage(state, Set().quiet); }
BENCHMARK(BM_ReferenceStoreIntoUnwatchedMap)->Unit(benchmark::kMicrosecond);

void BM_StoreWhileClubGroupsListen(benchmark::State& state) {
    (void)Set();
    std::shared_ptr<client_data::club::ClubData> seller;
    std::shared_ptr<client_data::club::ClubData> bidder;
    if (!ClubManager::Clubs()->TryGet(Club(0), seller) || !ClubManager::Clubs()->TryGet(Club(kClubs / 2), bidder) ||
        !Lists(seller->OwnedAuctions()) || !Lists(bidder->BidAuctions())) {
        state.SkipWithError("the groups did not take the page");
        return;
    }
    StorePage(state, TransferManager::Auctions());
}
BENCHMARK(BM_StoreWhileClubGroupsListen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
