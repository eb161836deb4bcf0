#pragma once
// The fixture of the shop request tests: on the headless loop, through the
// request frame, against the loopback shop, inventory-item, reward-track,
// team and player services and the configuration double, with the server
// clock three hours ahead. The user is signed in with a shop and an
// inventory; the documents the requests wait for are served, and the team
// averages 75 under them.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "client_data/shop/cache/shop_data.h"
#include "client_data/shop/requests/shop_requests.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/service_texts.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/translation_map.h"
#include "testing/shop/shop_records.h"

namespace client_data::shop::test {

namespace kit = test_kit::shop;
namespace Shop = ::Message::Services::Shop;
using R = ShopRequests;
using test_kit::client_data::Code;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
using ShopPtr = std::shared_ptr<Shop::ShopResponse>;

inline const std::string PURCHASE_PATH = "/api/shop/purchasegeneric";
inline const std::string EXCHANGE_PATH = "/api/shop/exchangecointocash";
inline const std::string CLAIM_PATH = "/api/shop/claimadteamenergyboost";

// A team document averaging the best `players` players.
inline std::shared_ptr<::Config::TeamConfig> BestOf(std::uint32_t players) {
    auto config = std::make_shared<::Config::TeamConfig>();
    config->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
    config->AverageSkill->BestPlayers = players;
    return config;
}

class ShopRequestsTest : public test_kit::inventory::InventoryTest {
protected:
    ShopRequestsTest();
    ~ShopRequestsTest() override;
    void SetUp() override;
    void TearDown() override;
    static void ClearDocuments();

    void ServeTeam(const std::vector<double>& skills);

    std::string ShopPath() const { return "/api/shop/getshop/" + Me(); }
    // A shop of the user stamped now, next changing `ahead` from now on the server clock.
    ShopPtr Record(platform::time::TimeSpan ahead = platform::time::TimeSpan::FromHours(1)) const;
    void Serve(const ShopPtr& record) { service.Route(ShopPath(), Answer(std::vector{record})); }
    void Serve(const std::vector<ShopPtr>& records);
    // `record` held without a fetch.
    void Hold(const ShopPtr& record) { ASSERT_TRUE(shop->TrySetCache(record)); }
    // The next read of the shop fails with `status`.
    void FailReads(int status = 503);
    std::size_t Fetches() const { return Calls(ShopPath()); }

    // The one answer of `request`, checked to come on the main thread under `tag`.
    template <class... Values, class Request>
    std::tuple<RequestStatus, Values...> Ask(std::string_view tag, Request request) {
        return test_kit::client_data::TaggedAnswerOf<Values...>(loop, tag, std::move(request));
    }

    HeadlessLoop loop;
    std::shared_ptr<ShopData> shop;
    std::shared_ptr<InventoryManager> inventory;
};

}  // namespace client_data::shop::test
