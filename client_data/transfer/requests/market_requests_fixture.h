#pragma once
// The fixture of the market request tests: the transfer request fixture with
// the answer of a search and the recommended auctions held in their group.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/player/data/player_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/transfer/filter/transfer_filter_requests.h"
#include "client_data/transfer/requests/transfer_requests_fixture.h"
#include "common/json/serializer.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/player/player_contract.h"
#include "testing/client_data/request_answers.h"
#include "testing/player_data/translation_map.h"

namespace client_data::transfer::test {


using network::cache::registry::CacheManager;
using network::core::status::RequestStatus;
using test_kit::client_data::Code;
using test_kit::http::Reply;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using CreateCode = R::TransferCreateAuctionResponseCode;
using BidCode = R::TransferBidAuctionResponseCode;
using Market = R::MarketResult;
namespace Club = ::Message::Services::Club;

inline const std::string SEARCH = "RequestSearchTransferMarket";

class MarketRequestsTest : public TransferRequestsTest {
protected:
    MarketRequestsTest();
    ~MarketRequestsTest() override;
    static Reply SearchAnswer(const std::vector<AuctionPtr>& auctions, std::uint32_t total);
    // The recommended list of `owner` held as `auctions` (stored first), so
    // that its read asks no service.
    void HoldRecommended(const std::string& owner, const std::vector<AuctionPtr>& auctions);
    std::tuple<RequestStatus, std::int32_t, std::int32_t, Market> Paged(const std::string& owner);
    std::size_t Searches() const { return Calls(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH); }
};

}  // namespace client_data::transfer::test
