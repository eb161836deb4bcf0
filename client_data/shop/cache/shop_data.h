#pragma once
// ShopData: the cached shop of the signed-in user, keyed by the user's id
// (also the shop record's Identifier), and every shop operation on it.
//
// - Fetch: GetShop of the default shop routing. The first successful fetch
//   also works out the team's average skill once; a failure of that step
//   does not fail the fetch.
// - Validity: while NextChange is later than the server's now, joined with
//   a configured "ShopData" expiry; a missing record is never valid.
// - Every valid store (fetch, push, claim) schedules OnShopRefresh at
//   NextChange moved to the device clock, replacing the earlier schedule. A
//   NextChange not in the future arms nothing and logs a warning, so one bad
//   server time cannot drive a tight refetch loop.
// - Reads (all but the ad boost read) make sure the card packs the shop sells
//   have entries and starts their bulk read, without waiting for it.
// - The claim notes the cache generation before it sends: after a logout's
//   clearing pass it stores nothing.
//
// The class name stays "ShopData": the configured data expirations look
// records up by it. Made through MakeEntry.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/shop/records/purchase_records.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/entry/cached_response.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/core/enums/shop.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status.h"
#include "network/messages/shop/purchases.h"
#include "network/messages/shop/shop.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace Config {
class PlayerConfig;
class TeamConfig;
}  // namespace Config

namespace client_data::shop {

using ShopResponse = ::Message::Services::Shop::ShopResponse;
using ShopState = ::Enum::Services::Shop::ShopState;

class ShopData final : public network::cache::dynamic_data::DynamicDataId<ShopResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<ShopResponse>;

public:
    template <class T>
    using Read = platform::async::Task<std::pair<RequestStatus, T>>;
    template <class T>
    using Array = ::common::reflection::Array<T>;
    using SkillConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>,
                                                  std::shared_ptr<const ::Config::TeamConfig>>;
    // (shop item id, product type, price) of an item sold for real money.
    using RealMoneyPurchase =
        std::tuple<std::string, ProductType, std::shared_ptr<::Message::Services::Shop::ShopPurchase>>;

    // Schedules OnShopRefresh at each stored record's NextChange.
    class ShopRefreshListener final : public network::cache::entry::ICachedResponseListener<ShopResponse> {
    public:
        // Stays registered (true) always.
        bool OnResponseCached(network::cache::entry::CachedResponse<ShopResponse>& entry,
                              const ResponsePtr& response) override;
    };

    // Keyed by the user's id; with requestImmediately a background read
    // starts at once.
    ShopData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> id,
             bool requestImmediately = false);

    // The signed-in user's shop; replaced at each session start.
    static std::shared_ptr<ShopData> MyShop();
    static void MyShop(std::shared_ptr<ShopData> shop);

    // The team's average skill as last seen by the shop; -1 until known.
    float CashTeamAverageSkill() const noexcept { return cashTeamAverageSkill_.load(); }

    // ---- sections ----
    Read<ShopState> GetOffersState();
    Read<ShopState> GetPackState();
    Read<ShopState> GetDealState();
    Read<ShopState> GetCoinPurchasesState();
    Read<ShopState> GetCashPurchasesState();
    Read<Array<std::shared_ptr<::Message::Services::Shop::Offer>>> GetOffers();
    Read<Array<std::shared_ptr<::Message::Services::Shop::PackPurchase>>> GetPacks();
    Read<Array<std::shared_ptr<::Message::Services::Shop::TimedPackPurchase>>> GetDeals();
    Read<Array<std::shared_ptr<::Message::Services::Shop::CurrencyExchange>>> GetCoinExchanges();
    Read<std::shared_ptr<::Message::Services::Shop::ShopIdPurchase>> GetSeasonPass();
    // Server clock, as received.
    Read<platform::time::DateTime> GetNextChange();
    Read<platform::time::DateTime> GetNextDealsChange();
    // After the team-skill check: a changed skill refetches the shop first.
    Read<Array<std::shared_ptr<::Message::Services::Shop::CurrencyExchange>>> GetCashExchanges(SkillConfigs config);

    // ---- derived answers ----
    // An enabled offer paid neither in real money nor at a game-currency
    // price above 0 (an ad-only offer counts).
    Read<bool> HasFreeOffer();
    // A special offer running now on the server clock.
    Read<bool> HasSpecialOffer();
    // The special offer whatever its duration; NotFound (704) without one.
    Read<std::shared_ptr<::Message::Services::Shop::SpecialOffer>> GetSpecialOffer();
    // Coins for `cashAmount` by the shop's coin-paid cash exchanges;
    // NotFound (704) and 0 without one, a failed read's status and 0.
    Read<std::uint32_t> GetCoinToCashExchange(std::uint32_t cashAmount);
    // Offers, packs, deals, coin purchases, cash exchanges, the season pass
    // and the special offer that have a real-money part, all Consumable;
    // empty after a failed read.
    Read<std::vector<RealMoneyPurchase>> GetRealMoneyPurchases();

    // ---- the ad energy boost ----
    // The cached read without the pack prefetch; the default record without boost data.
    Read<AdTeamEnergyBoostDataContainer> GetAdTeamEnergyBoostDataContainerAsync();
    // Claims the boost; on success (NoChange included) stores the updated
    // shop (none drops the record) and the boosted players.
    platform::async::Task<RequestStatus> ClaimAdTeamEnergyBoostAsync(bool getReward);

    // ---- the packs ----
    // In the background: entries for the packs of the offers, packs and deals.
    void RefreshShopItemCache();
    // The safe read, then the packs it sells get entries and one bulk read.
    Read<std::shared_ptr<ShopResponse>> GetSafeResponseAsyncAndUpdateCardPackData();

protected:
    GetResponseByRequestData DefaultComm() const override;
    platform::async::Task<ConditionData> CreateUpdatedConditionData(std::shared_ptr<ShopResponse> response) override;

private:
    struct Bodies;
    friend struct Bodies;

    std::shared_ptr<RequestType> Fetch(const std::vector<std::string>& ids);
    std::shared_ptr<ShopData> Self();

    std::atomic<float> cashTeamAverageSkill_{-1.0f};
};

}  // namespace client_data::shop

KLD_CACHE_ID_DATA(extern, ::client_data::shop::ShopResponse);
