// The shop item record over every kind of item, its times on both clocks,
// activity on the device clock, the appearance id and the purchase type.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client_data/shop/records/shop_item_data_container.h"
#include "network/core/time/server_time.h"
#include "platform/time/clock.h"
#include "testing/shop/shop_records.h"

namespace client_data::shop {
namespace {

namespace kit = test_kit::shop;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::ManualClock;
using platform::time::ScopedClockOverride;
using platform::time::TimeSpan;

// Any nonzero offset tells the two clocks apart: a time that skips the conversion comes out three
// hours late, and one converted twice comes out three hours early.
const TimeSpan OFFSET = TimeSpan::FromHours(3);

// The server offset is set through a static call, so it outlives a single test object. SetUp puts
// it in place for each test and TearDown sets it back to zero, otherwise tests that run later in
// the same process would inherit the three hours.
class ShopItemTest : public ::testing::Test {
protected:
    void SetUp() override { ServerTime::SetServerOffset(OFFSET); }
    void TearDown() override { ServerTime::SetServerOffset(TimeSpan()); }

    static DateTime At(int hour, int minute = 0) { return DateTime::FromCivil(2024, 1, 1, hour, minute, 0, 0, DateTimeKind::Utc); }

    // Declared before the override that takes it. Members are built in this order and destroyed in
    // reverse, so the override is gone before the clock it refers to. Both exist before SetUp
    // runs.
    ManualClock clock{At(0)};
    ScopedClockOverride installed{clock};
};

// One kind of item and the values its record must show. An empty optional means the item holds no
// such string at all, which is not the same as an empty string.
struct KindRow {
    std::string name;
    std::function<ShopItemDataContainer()> make;
    ShopItemType baseType;
    CurrencyType purchaseType;
    std::int64_t cost;
    std::optional<std::string> packId;
    GameCurrencyType rewardType;
    std::int64_t reward;
    std::optional<std::string> image;
    std::optional<std::string> gradientStart;
    std::optional<std::string> backgroundImage;
    bool promoted;
    float multiplier;
};

// Each kind goes through its own constructor, yet the same getters must answer for all of them.
// Fields that a kind has no source for must show the neutral value: reward 0, multiplier 1, no
// image.
TEST_F(ShopItemTest, EveryKindOfItemFillsItsFields) {
    auto decorated = kit::Offer("offer", kit::Coins(250), "pack-o");
    decorated->Promoted = true;
    decorated->BackgroundGradient = std::make_shared<::Message::Shared::ColorGradientRotated>();
    decorated->BackgroundGradient->ColorStart = "#112233";
    decorated->BackgroundGradient->ColorEnd = "#445566";
    decorated->BackgroundGradient->Rotation = 45;
    decorated->BackgroundImage = kit::Asset("offer.png");
    auto special = kit::SpecialOffer("special", kit::RealMoney("sp", 10), "pack-s", 1.5);
    special->BackgroundImage = kit::Asset("special.png");
    const auto pack = kit::Pack("pack", kit::Cash(40), "pack-p");
    const auto deal = kit::Deal("deal", kit::Ad(), "pack-d");
    const auto coins = kit::Exchange("coins", kit::RealMoney("c"), GameCurrencyType::COIN, 5000, "coins.png");
    const auto cash = kit::Exchange("cash", kit::Coins(30), GameCurrencyType::CASH, 200, "cash.png");
    const auto pass = kit::SeasonPass("pass", kit::Cash(700));

    // The lambdas hold references to the records above, which live until the test ends. Base type
    // Pack does not promise a pack id: the season pass row is a Pack without one.
    const std::vector<KindRow> rows{
        {"offer", [&] { return ShopItemDataContainer(*decorated); }, ShopItemType::Pack, CurrencyType::COIN, 250,
         "pack-o", GameCurrencyType::COIN, 0, std::nullopt, "#112233", "offer.png", true, 1},
        {"special offer", [&] { return ShopItemDataContainer(*special); }, ShopItemType::Pack,
         CurrencyType::REAL_MONEY, 10, "pack-s", GameCurrencyType::COIN, 0, std::nullopt, std::nullopt, "special.png",
         false, 1.5f},
        {"pack", [&] { return ShopItemDataContainer(*pack, nullptr); }, ShopItemType::Pack, CurrencyType::CASH, 40,
         "pack-p", GameCurrencyType::COIN, 0, std::nullopt, std::nullopt, std::nullopt, false, 1},
        {"timed deal", [&] { return ShopItemDataContainer(*deal); }, ShopItemType::Pack, CurrencyType::WATCH_AD, 0,
         "pack-d", GameCurrencyType::COIN, 0, std::nullopt, std::nullopt, std::nullopt, false, 1},
        {"coin exchange", [&] { return ShopItemDataContainer(*coins); }, ShopItemType::Currency,
         CurrencyType::REAL_MONEY, 0, std::nullopt, GameCurrencyType::COIN, 5000, "coins.png", std::nullopt,
         std::nullopt, false, 1},
        {"cash exchange", [&] { return ShopItemDataContainer(*cash); }, ShopItemType::Currency, CurrencyType::COIN, 30,
         std::nullopt, GameCurrencyType::CASH, 200, "cash.png", std::nullopt, std::nullopt, false, 1},
        {"season pass", [&] { return ShopItemDataContainer(*pass, nullptr); }, ShopItemType::Pack, CurrencyType::CASH,
         700, std::nullopt, GameCurrencyType::COIN, 0, std::nullopt, std::nullopt, std::nullopt, false, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Built inside the loop, so that a failure while making the item is reported under the
        // row's name as well.
        const ShopItemDataContainer item = row.make();
        EXPECT_EQ(item.BaseType(), row.baseType);
        EXPECT_EQ(item.PurchaseCurrencyType(), row.purchaseType);
        EXPECT_EQ(item.PurchaseCost(), row.cost);
        EXPECT_EQ(item.PackId(), row.packId);
        EXPECT_EQ(item.RewardCurrencyType(), row.rewardType);
        EXPECT_EQ(item.RewardValue(), row.reward);
        EXPECT_EQ(item.ShopItemImage().Path, row.image);
        EXPECT_EQ(item.BackgroundGradient().ColorStart(), row.gradientStart);
        EXPECT_EQ(item.BackgroundImage().Path, row.backgroundImage);
        EXPECT_EQ(item.IsPromoted(), row.promoted);
        EXPECT_EQ(item.ValueMultiplier(), row.multiplier);
        // None of these records was given a duration. Both times then read 0 ticks, and the item
        // still counts as active although the clock stands in 2024, so a zero end must not be
        // taken for one that has passed.
        EXPECT_FALSE(item.HasEndTime());
        EXPECT_EQ(item.ServerStartTime().Ticks(), 0);
        EXPECT_EQ(item.EndTime().Ticks(), 0);
        EXPECT_TRUE(item.IsActive());
    }
    // The gradient's end colour and rotation are checked apart from the table, since the offer is
    // the one row with a gradient.
    const ShopItemDataContainer offer(*decorated);
    EXPECT_EQ(offer.ShopItemID(), "offer");
    EXPECT_EQ(offer.BackgroundGradient().ColorEnd(), "#445566");
    EXPECT_EQ(offer.BackgroundGradient().Rotation(), 45.0f);
}

TEST_F(ShopItemTest, TimesAreKeptOnTheServerClockAndMovedToTheDevice) {
    // Server 06:00 to 08:00 is device 03:00 to 05:00.
    const auto offer = kit::Offer("o", kit::Coins(1), "p", kit::During(At(6), At(8)));
    const ShopItemDataContainer item(*offer);
    EXPECT_TRUE(item.HasEndTime());
    EXPECT_EQ(item.ServerStartTime(), At(6));
    EXPECT_EQ(item.ServerEndTime(), At(8));
    EXPECT_EQ(item.StartTime(), At(3));
    EXPECT_EQ(item.EndTime(), At(5));
    // The id joins the item id and the ticks of the server start, so the same item sold again from
    // another start gets a new id. Without a duration the start is 0 and the id ends in "_0".
    EXPECT_EQ(item.ShopItemTimeID(), "o_" + std::to_string(At(6).Ticks())) << "the unconverted start";
    EXPECT_EQ(ShopItemDataContainer(*kit::Offer("o", kit::Coins(1), "p")).ShopItemTimeID(), "o_0");

    // The start belongs to the duration and the end does not: 03:00 is active, 05:00 is not. 06:00
    // lies inside the server's 06:00 to 08:00, so comparing the device clock with unconverted
    // times would wrongly give true there.
    const std::vector<std::pair<DateTime, bool>> moments{
        {At(2, 59), false}, {At(3), true}, {At(4, 59), true}, {At(5), false}, {At(6), false}};
    for (const auto& [moment, active] : moments) {
        // The item is not rebuilt between moments; IsActive has to read the clock at the call.
        clock.SetUtcNow(moment);
        EXPECT_EQ(item.IsActive(), active) << moment.Ticks();
    }
    // The conversion may cross midnight: server 01:00 becomes 22:00 on the day before. The clock
    // still stands at 06:00 from the last moment above, so the deal is over.
    const ShopItemDataContainer deal(*kit::Deal("d", kit::Coins(1), "p", kit::During(At(1), At(2))));
    EXPECT_EQ(deal.StartTime(), At(1) - OFFSET);
    EXPECT_FALSE(deal.IsActive());
}

// Real money wins over an ad, and an ad over coins. An item is free when its type is a game
// currency and its cost is 0, so a zero cost alone is not enough.
TEST_F(ShopItemTest, PurchaseTypePrecedenceAndFreeItems) {
    auto adWithCoins = kit::Coins(0);
    adWithCoins->WatchAd = true;
    auto realWithAd = kit::RealMoney("r", 0);
    realWithAd->WatchAd = true;
    struct Row {
        std::string name;
        kit::Price price;
        CurrencyType type;
        bool free;
    };
    // A coin price of 0 is still a coin price and gives COIN. Where there is no price part, the
    // type falls back to CASH with cost 0, which counts as free.
    const std::vector<Row> rows{
        {"real money with a coin price", kit::RealMoney("r", 300), CurrencyType::REAL_MONEY, false},
        {"real money, ad and coins 0", realWithAd, CurrencyType::REAL_MONEY, false},
        {"ad with coins 0", adWithCoins, CurrencyType::WATCH_AD, false},
        {"ad alone", kit::Ad(), CurrencyType::WATCH_AD, false},
        {"coins", kit::Coins(5), CurrencyType::COIN, false},
        {"coins 0", kit::Coins(0), CurrencyType::COIN, true},
        {"cash 0", kit::Cash(0), CurrencyType::CASH, true},
        {"no price part at all", kit::NoPrice(), CurrencyType::CASH, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShopItemDataContainer::GetPurchaseType(*row.price), row.type);
        const ShopItemDataContainer item(*kit::Pack("p", row.price, "pk"), nullptr);
        EXPECT_EQ(item.PurchaseCurrencyType(), row.type);
        EXPECT_EQ(item.IsFree(), row.free);
    }
    // The amount survives under real money: the type is REAL_MONEY while the cost still reads the
    // 300 given with it.
    EXPECT_EQ(ShopItemDataContainer(*kit::Pack("p", kit::RealMoney("r", 300), "pk"), nullptr).PurchaseCost(), 300);
}

}  // namespace
}  // namespace client_data::shop
