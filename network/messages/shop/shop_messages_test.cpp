// The shop catalogue and purchase messages through the test kit's per-class
// checks, then their validation orders, the price constructors, the receipt
// text, transactions of derived classes, secrets and write orders.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "common/reflection/class_desc.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/messages/date_time_duration.h"
#include "network/core/messages/shared.h"
#include "network/messages/asset_storage/asset_storage.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/player/player_response.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "network/messages/shop/purchases.h"
#include "network/messages/shop/shop_purchase.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "testing/messages/key_checks.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::Shop {
namespace {

using common::json::Deserializer;
using common::json::Serializer;
using InventoryItem::PackOpenResponse;
using InventoryItem::PackResponse;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using network::core::message::NetworkResponse;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using test_kit::messages::Made;
using test_kit::messages::MarchDay;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
using Texts = std::vector<std::string>;
using GameCurrencyType = Enum::Services::GameAccount::GameCurrencyType;
template <class T>
using Array = common::reflection::Array<T>;

std::shared_ptr<AssetStorage::AssetLink> Asset(std::string path) {
    auto asset = std::make_shared<AssetStorage::AssetLink>();
    asset->Path = std::move(path);
    return asset;
}

// The ids are optional texts so that a case can pass null and "" apart. Validation reports both
// with the same message, but the writer leaves out a null id.
std::shared_ptr<RealMoneyPurchase> RealMoney(Text google, Text apple) {
    auto real = std::make_shared<RealMoneyPurchase>();
    real->GoogleId = std::move(google);
    real->AppleId = std::move(apple);
    return real;
}

// Prices are in coins, the default currency, so the written form has no "type" key: Coins(100)
// gives the text of PRICE_100.
std::shared_ptr<ShopPurchase> Coins(std::uint32_t amount) {
    return std::make_shared<ShopPurchase>(GameCurrencyType::COIN, amount);
}

// Fills the two members that ShopIdPurchase declares, so T must be that class or one derived from
// it. Members that T adds stay at their defaults and are for the caller to set.
template <class T>
std::shared_ptr<T> Item(std::string id, std::shared_ptr<ShopPurchase> price) {
    auto item = std::make_shared<T>();
    item->PurchaseId = std::move(id);
    item->Purchase = std::move(price);
    return item;
}

// The expected texts depend on these numbers: the price of 100 coins is PRICE_100, and the amount
// of 5 CASH is written as "amount":{"type":1,"price":5}. Changing either number here means
// changing the row and write-order texts too.
std::shared_ptr<CurrencyExchange> Exchange(std::string id) {
    auto exchange = Item<CurrencyExchange>(std::move(id), Coins(100));
    exchange->Amount = std::make_shared<GameCurrencyPurchase>(GameCurrencyType::CASH, 5);
    return exchange;
}

// A catalogue that passes: its two required records present.
std::shared_ptr<ShopResponse> Catalogue() {
    // The pass needs a price as well as being present, because the catalogue also checks the rules
    // of its records: without Coins(1) it would report "ShopIdPurchase: 'this.Purchase' is null".
    // Every call builds new objects, so a case may change its catalogue without affecting another.
    auto shop = std::make_shared<ShopResponse>();
    shop->SeasonPassPurchase = Item<ShopIdPurchase>("pass", Coins(1));
    shop->AdTeamEnergyBoost = std::make_shared<AdTeamEnergyBoostData>();
    return shop;
}

// The member alone, with no outer braces or commas, so it can be joined to neighbouring literals
// at compile time. The surrounding text supplies the separators.
#define PRICE_100 R"("purchase":{"gamecurrency":{"price":100}})"
// A duration record whose dates were not set. Dates are written even at their default, so the
// record never shrinks to {} as a default price does.
#define DURATION_0 R"("duration":{"start":)" ZERO_DATE R"(,"end":)" ZERO_DATE "}"

// A row holds the class name, a function that fills an object, the text of an untouched object and
// the text of the filled one. For classes with an "id" or TS, these row texts carry those keys
// twice, before and after the class's own members. The texts compared with Written further down
// carry them once, so the two kinds can't be copied into each other.
std::vector<MessageRow> ShopMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkRequest;
    using NRS = NetworkResponse;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    // WithPair gives the row two member pointers and a further value for each. The values differ
    // from those of the filler: here GoogleId goes from "g.1" to null and AppleId from "a.1" to
    // "a.2".
    rows.push_back(WithPair(Row<RealMoneyPurchase, NMC>("RealMoneyPurchase",
                                                        [](auto& m) { m = *RealMoney("g.1", "a.1"); }, "{}",
                                                        R"({"googleid":"g.1","appleid":"a.1"})"),
                            &RealMoneyPurchase::GoogleId, &RealMoneyPurchase::AppleId, Text(), Text("a.2")));
    // Type and Price are declared in GameCurrencyPurchaseBase, so the member pointers and the
    // first template argument name the base although the row is for the derived class. The pair's
    // values, COIN and 0, are the defaults that the writer leaves out.
    rows.push_back(WithPair<GameCurrencyPurchaseBase, GameCurrencyType, std::uint32_t>(
        Row<GameCurrencyPurchase, NMC>("GameCurrencyPurchase",
                                       [](auto& m) {
                                           m.Type = GameCurrencyType::CASH;
                                           m.Price = 250;
                                       },
                                       "{}", R"({"type":1,"price":250})"),
        &GameCurrencyPurchaseBase::Type, &GameCurrencyPurchaseBase::Price, GameCurrencyType::COIN, 0u));
    rows.push_back(Row<ShopPurchase, NMC>(
        "ShopPurchase",
        [](auto& m) {
            m.RealMoney = RealMoney("g", "a");
            // A record that is present but at its defaults still writes its key, with {} as the
            // value. Only a null record leaves the key out.
            m.GameCurrency = std::make_shared<GameCurrencyPurchase>();
            m.WatchAd = true;
        },
        "{}", R"({"realmoney":{"googleid":"g","appleid":"a"},"gamecurrency":{},"watchad":true})"));
    rows.push_back(WithPair(Row<ShopIdPurchase, NMC>("ShopIdPurchase",
                                                     [](auto& m) { m = *Item<ShopIdPurchase>("pass", Coins(100)); },
                                                     "{}", R"({"purchaseid":"pass",)" PRICE_100 "}"),
                            &ShopIdPurchase::PurchaseId, &ShopIdPurchase::Purchase, Text("other"),
                            std::shared_ptr<ShopPurchase>()));
    // Two pairs are wrapped around one row: the inner one covers the members of the base
    // ShopIdPurchase, the outer one those CurrencyExchange adds. With the types spelled out, the
    // plain nullptr for Amount converts to the member's pointer type.
    rows.push_back(WithPair<CurrencyExchange, std::shared_ptr<GameCurrencyPurchase>,
                            std::shared_ptr<AssetStorage::AssetLink>>(
        WithPair<ShopIdPurchase, Text, std::shared_ptr<ShopPurchase>>(
            Row<CurrencyExchange, NMC>("CurrencyExchange",
                                       [](auto& m) {
                                           // The assignment replaces the whole message, so it has
                                           // to come before the members set one by one. In the
                                           // other order GraphicsResource would be reset to null
                                           // and its key would vanish from the text.
                                           m = *Exchange("cash1");
                                           m.GraphicsResource = Asset("cash.png");
                                       },
                                       "{}",
                                       R"({"purchaseid":"cash1",)" PRICE_100
                                       R"(,"amount":{"type":1,"price":5},"graphicsresource":{"path":"cash.png"}})"),
            &ShopIdPurchase::PurchaseId, &ShopIdPurchase::Purchase, Text(), Coins(1)),
        &CurrencyExchange::Amount, &CurrencyExchange::GraphicsResource, nullptr, Asset("b")));
    rows.push_back(Row<PackPurchase, NMC>(
        "PackPurchase",
        [](auto& m) {
            m = *Item<PackPurchase>("p1", Coins(100));
            m.PackId = "pack1";
        },
        "{}", R"({"purchaseid":"p1",)" PRICE_100 R"(,"packid":"pack1"})"));
    rows.push_back(Row<TimedPackPurchase, NMC>(
        "TimedPackPurchase",
        [](auto& m) {
            m = *Item<TimedPackPurchase>("d1", Coins(100));
            m.PackId = "pack1";
            m.Duration = std::make_shared<Message::Shared::DateTimeDuration>();
            // MarchDay puts its argument in the day digits of the text: day 1 is written as
            // "0301..." and day 8 as "0308...", with the rest equal. Start and end thus can't be
            // mistaken for each other in the expected text.
            m.Duration->Start = MarchDay(1);
            m.Duration->End = MarchDay(8);
        },
        "{}",
        R"({"purchaseid":"d1",)" PRICE_100
        R"(,"packid":"pack1","duration":{"start":"03012024091530125","end":"03082024091530125"}})"));
    // Takes a plain Offer& so that the SpecialOffer row can use it for the part it inherits.
    // Whatever is set here must match OFFER_MEMBERS, key for key and in the written order, or both
    // rows fail.
    const auto fillOffer = [](Offer& m) {
        m.PurchaseId = "o1";
        // An ad price has no currency and no store ids, so it is written as {"watchad":true}.
        m.Purchase = ShopPurchase::AdPurchase();
        m.Duration = std::make_shared<Message::Shared::DateTimeDuration>();
        m.Promoted = true;
        m.BackgroundGradient = std::make_shared<Message::Shared::ColorGradientRotated>();
        m.BackgroundImage = Asset("bg.png");
        m.PackId = "pack2";
    };
// Without the outer braces, so the special offer can add its multiplier after the inherited
// members. The gradient is present but empty and becomes {}, while the empty duration still writes
// its two dates.
#define OFFER_MEMBERS                                                                                        \
    R"("purchaseid":"o1","purchase":{"watchad":true},)" DURATION_0 R"(,"promoted":true,"backgroundgradient":{},)" \
    R"("backgroundimage":{"path":"bg.png"},"packid":"pack2")"
    rows.push_back(Row<Offer, NMC>("Offer", fillOffer, "{}", "{" OFFER_MEMBERS "}"));
    rows.push_back(Row<SpecialOffer, NMC>(
        "SpecialOffer",
        [fillOffer](auto& m) {
            // The inherited members are filled first, and the text follows the same pattern: the
            // base's keys, then "valuemultiplier".
            fillOffer(m);
            m.ValueMultiplier = 2.5;
        },
        "{}", "{" OFFER_MEMBERS R"(,"valuemultiplier":2.5})"));
    // The untouched object isn't {} here: the counters are left out at 0, but NextRestock is
    // written at its default.
    rows.push_back(Row<AdTeamEnergyBoostData, NMC>(
        "AdTeamEnergyBoostData",
        [](auto& m) {
            m.RemainingUses = 2;
            m.MaxUses = 3;
            m.NextRestock = MarchDay(2);
        },
        R"({"nextrestock":)" ZERO_DATE "}", R"({"remaininguses":2,"maxuses":3,"nextrestock":"03022024091530125"})"));
    rows.push_back(WithPair(Row<ShopUserTriggerCheck, NMC>("ShopUserTriggerCheck",
                                                           [](auto& m) {
                                                               m.Name = "first";
                                                               m.Time = MarchDay(3);
                                                           },
                                                           R"({"time":)" ZERO_DATE "}",
                                                           R"({"name":"first","time":"03032024091530125"})"),
                            &ShopUserTriggerCheck::Name, &ShopUserTriggerCheck::Time, Text(), DateTime()));
    // The values are picked for the text, not to satisfy the rules: a null pack and a pass without
    // a price would both be reported by validation. The states are all set to DISABLED (1) or
    // HIDDEN (2) so that their keys appear.
    rows.push_back(Row<ShopResponse, NDS>(
        "ShopResponse",
        [](auto& m) {
            m.Identifier = "shop1";
            m.CashExchangesState = Enum::Services::Shop::ShopState::DISABLED;
            m.CashExchanges = Vec<std::shared_ptr<CurrencyExchange>>({Exchange("cash1")});
            m.CoinPurchasesState = Enum::Services::Shop::ShopState::HIDDEN;
            // An array that is set but empty is written as [], unlike a null array, whose key is
            // left out. Together with the null pack and the default deal, the row covers the
            // element forms [], [null] and [{}].
            m.CoinPurchases = Vec<std::shared_ptr<CurrencyExchange>>({});
            m.PassPurchasesState = Enum::Services::Shop::ShopState::DISABLED;
            m.SeasonPassPurchase = std::make_shared<ShopIdPurchase>();
            m.PacksState = Enum::Services::Shop::ShopState::HIDDEN;
            m.Packs = Vec<std::shared_ptr<PackPurchase>>({nullptr});
            m.DealsState = Enum::Services::Shop::ShopState::DISABLED;
            // The key order follows the class and not the kind of value: "nextdealschange" stands
            // between "dealsstate" and "deals", while "nextchange" comes after all the records.
            m.NextDealsChange = MarchDay(4);
            m.Deals = Vec<std::shared_ptr<TimedPackPurchase>>({std::make_shared<TimedPackPurchase>()});
            m.OffersState = Enum::Services::Shop::ShopState::HIDDEN;
            m.Offers = Vec<std::shared_ptr<Offer>>({std::make_shared<Offer>()});
            m.SpecialOffer = std::make_shared<SpecialOffer>();
            m.SpecialOffer->ValueMultiplier = 1.5;
            m.AdTeamEnergyBoost = std::make_shared<AdTeamEnergyBoostData>();
            m.NextChange = MarchDay(5);
        },
        "{" TS R"(,"id":null,"nextdealschange":)" ZERO_DATE R"(,"nextchange":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"shop1","cashexchangesstate":1,"cashexchanges":[{"purchaseid":"cash1",)" PRICE_100
        R"(,"amount":{"type":1,"price":5}}],"coinpurchasesstate":2,"coinpurchases":[],"passpurchasesstate":1,)"
        R"("seasonpasspurchase":{},"packsstate":2,"packs":[null],"dealsstate":1,)"
        R"("nextdealschange":"03042024091530125","deals":[{}],"offersstate":2,"offers":[{}],)"
        R"("specialoffer":{"valuemultiplier":1.5},"adteamenergyboost":{"nextrestock":)" ZERO_DATE
        R"(},"nextchange":"03052024091530125","id":"shop1",)" TS "}"));
    rows.push_back(Row<ThirdPartyReceipt, NMC>(
        "ThirdPartyReceipt",
        [](auto& m) {
            m.Store = Enum::Services::Shop::ThirdPartyStore::APPLE;
            m.ProductId = "coins.small";
            // The id is itself JSON with an escaped quote inside. Written as a JSON string, every
            // quote and backslash in it is escaped once more, so a\"b turns into a\\\"b in the
            // text.
            m.UniqueId = R"({"payload":"a\"b"})";
        },
        "{}", R"({"store":1,"productid":"coins.small","uniqueid":"{\"payload\":\"a\\\"b\"}"})"));
    rows.push_back(Row<PurchaseRequest, NR>(
        "PurchaseRequest",
        [](auto& m) {
            m.PurchaseId = "coins1";
            m.UserId = "t1";
            // Store stays at its default and ProductId at null, so the receipt shrinks to its
            // "uniqueid" key.
            m.Receipt = std::make_shared<ThirdPartyReceipt>();
            m.Receipt->UniqueId = "r";
        },
        "{}", R"({"purchaseid":"coins1","userid":"t1","receipt":{"uniqueid":"r"}})"));
    rows.push_back(Row<GenericPurchaseResponse, NRS>(
        "GenericPurchaseResponse",
        [](auto& m) {
            m.PurchaseType = Enum::Services::GameAccount::TransactionLabel::SHOP_PACK;
            auto transaction = std::make_shared<NetworkDatabaseResponse>();
            transaction->Identifier = "tx1";
            // A null element keeps its place in the array and is written as null. The present
            // transaction has no members of its own and writes just "id" and its TS parts.
            m.Transactions = Vec<std::shared_ptr<NetworkDatabaseResponse>>({transaction, nullptr});
            m.Packs = Vec<std::shared_ptr<PackResponse>>({nullptr});
            m.PackOpenings = Vec<std::shared_ptr<PackOpenResponse>>({});
            // An untouched reward track is far from empty on the wire: it writes a null "id" and
            // both of its dates besides TS.
            m.RewardTrack = std::make_shared<RewardTrack::RewardTrackResponse>();
        },
        "{" TS "," TS "}",
        "{" TS R"(,"purchasetype":10,"transactions":[{"id":"tx1",)" TS R"(},null],"packs":[null],"packopenings":[],)"
        R"("rewardtrack":{)" TS R"(,"id":null,"creationtime":)" ZERO_DATE R"(,"expirationtime":)" ZERO_DATE
        R"(,"id":null,)" TS "}," TS "}"));
    rows.push_back(Row<OfferPurchaseResponse, NRS>(
        "OfferPurchaseResponse",
        [](auto& m) {
            m.Packs = Vec<std::shared_ptr<PackResponse>>({std::make_shared<PackResponse>()});
            m.PackOpenings = Vec<std::shared_ptr<PackOpenResponse>>({nullptr});
        },
        "{" TS "," TS "}",
        "{" TS R"(,"packs":[{)" TS R"(,"id":null,"id":null,)" TS R"(}],"packopenings":[null],)" TS "}"));
    rows.push_back(Row<CurrencyExchangeRequest, NR>(
        "CurrencyExchangeRequest",
        [](auto& m) {
            m.UserId = "t1";
            m.ExpectedCoinAmountPaid = 1000;
            m.ExpectedCashAmountReceived = 10;
        },
        "{}", R"({"userid":"t1","expectedcoinamountpaid":1000,"expectedcashamountreceived":10})"));
    // "id" is written even when it is null, whereas a null "userid" or "purchaseid" is left out.
    // That is why the untouched request is not {}.
    rows.push_back(Row<TeamEnergyBoostAdClaimRequest, NDR>(
        "TeamEnergyBoostAdClaimRequest",
        [](auto& m) {
            m.Identifier = "shop1";
            m.Claim = true;
        },
        R"({"id":null,"id":null})", R"({"id":"shop1","claim":true,"id":"shop1"})"));
    rows.push_back(Row<TeamEnergyBoostAdClaimResponse, NRS>(
        "TeamEnergyBoostAdClaimResponse",
        [](auto& m) {
            // The nested catalogue gets nothing but its identifier, so its text is that of an
            // untouched ShopResponse with "shop1" in place of null.
            m.UpdatedShop = std::make_shared<ShopResponse>();
            m.UpdatedShop->Identifier = "shop1";
            m.BoostedPlayers = Vec<std::shared_ptr<Player::PlayerResponse>>({nullptr});
        },
        "{" TS "," TS "}",
        "{" TS R"(,"updatedshop":{)" TS R"(,"id":"shop1","nextdealschange":)" ZERO_DATE R"(,"nextchange":)" ZERO_DATE
        R"(,"id":"shop1",)" TS R"(},"boostedplayers":[null],)" TS "}"));
#undef OFFER_MEMBERS
    return rows;
}

// GoogleTest ties parameters to a fixture by its name. A fixture of its own keeps the shop rows
// from being mixed with those of other suites based on MessageRowTest.
class ShopMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(ShopMessageRowTest, FollowsTheContract) { test_kit::messages::CheckMessageClass(GetParam()); }

// The class name becomes the test's suffix, so a failure shows which message broke. GoogleTest
// allows just letters, digits and underscores there and refuses duplicates, so a second row for
// one class needs a different name.
INSTANTIATE_TEST_SUITE_P(ShopMessages, ShopMessageRowTest, ::testing::ValuesIn(ShopMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(ShopMessagesTest, CatalogueRulesInTheirOrder) {
    // The expected texts are compared as a list, so their order is part of the contract. A text
    // names the class that declares the rule, not the class of the object: a SpecialOffer without
    // a pack id is reported as "Offer: ...".
    const std::string pass = "ShopResponse: 'this.SeasonPassPurchase' is null";
    const std::string boost = "ShopResponse: 'this.AdTeamEnergyBoost' is null";
    const std::string offerPack = "Offer: 'this.PackId' is less than minimum of 1, or is null";
    const std::string purchase = "ShopIdPurchase: 'this.Purchase' is null";
    test_kit::messages::CheckRuleCases({
        {"empty catalogue: no arrays, both required records missing", Made<ShopResponse>([](auto&) {}),
         {pass, boost}},
        {"catalogue with its records and without any array or special offer",
         [] { return std::static_pointer_cast<NetworkMessageContent>(Catalogue()); },
         {}},
        {"every array with absent elements, every record absent, in member order",
         Made<ShopResponse>([](auto& m) {
             // "[i]" is literal in the message and no index is filled in, so two absent elements
             // give two identical texts. Removing one of the nulls would remove one expected line.
             m.CashExchanges = Vec<std::shared_ptr<CurrencyExchange>>({nullptr, nullptr});
             m.CoinPurchases = Vec<std::shared_ptr<CurrencyExchange>>({nullptr});
             m.Packs = Vec<std::shared_ptr<PackPurchase>>({nullptr});
             m.Deals = Vec<std::shared_ptr<TimedPackPurchase>>({nullptr});
             m.Offers = Vec<std::shared_ptr<Offer>>({nullptr});
             // The special offer is present but empty, since a null one is allowed and would add
             // nothing. It contributes offerPack and purchase, which come between the offers and
             // the boost.
             m.SpecialOffer = std::make_shared<SpecialOffer>();
         }),
         {"ShopResponse: 'this.CashExchanges[i]' is null", "ShopResponse: 'this.CashExchanges[i]' is null",
          "ShopResponse: 'this.CoinPurchases[i]' is null", pass, "ShopResponse: 'this.Packs[i]' is null",
          "ShopResponse: 'this.Deals[i]' is null", "ShopResponse: 'this.Offers[i]' is null", offerPack, purchase,
          boost}},
        {"an absent offer is reported and the other offers still checked",
         [] {
             auto shop = Catalogue();
             auto offer = Item<Offer>("o", Coins(1));
             offer->PackId = "p";
             // The first offer has a pack id and a price and adds no text, the null adds one, and
             // the empty offer adds its two. The check therefore goes on past an absent element.
             shop->Offers = Vec<std::shared_ptr<Offer>>({offer, nullptr, std::make_shared<Offer>()});
             return std::static_pointer_cast<NetworkMessageContent>(shop);
         },
         {"ShopResponse: 'this.Offers[i]' is null", offerPack, purchase}},
        {"present items checked by their own rules at their place",
         [] {
             auto shop = Catalogue();
             // The texts follow the catalogue's members: the empty exchange gives its missing
             // amount and price, the pass its missing price, the deal its missing pack id and
             // price. That makes five lines, three of them the same purchase text from different
             // objects.
             shop->CashExchanges = Vec<std::shared_ptr<CurrencyExchange>>({std::make_shared<CurrencyExchange>()});
             shop->SeasonPassPurchase = std::make_shared<ShopIdPurchase>();
             shop->Deals = Vec<std::shared_ptr<TimedPackPurchase>>({std::make_shared<TimedPackPurchase>()});
             return std::static_pointer_cast<NetworkMessageContent>(shop);
         },
         {"CurrencyExchange: 'this.Amount' is null", purchase, purchase,
          "PackPurchase: 'this.PackId' is less than minimum of 1, or is null", purchase}},
    });
}

// A derived item reports its own members first and then those of ShopIdPurchase, although the
// writer puts the base's keys first. Rule order and key order are thus separate and must be kept
// separately.
TEST(ShopMessagesTest, ItemRulesOwnMembersBeforeThePrice) {
    const std::string purchase = "ShopIdPurchase: 'this.Purchase' is null";
    const std::string google = "RealMoneyPurchase: 'this.GoogleId' is less than minimum of 1, or is null";
    const std::string apple = "RealMoneyPurchase: 'this.AppleId' is less than minimum of 1, or is null";
    test_kit::messages::CheckRuleCases({
        {"item without a price", Made<ShopIdPurchase>([](auto&) {}), {purchase}},
        {"exchange: amount first, then the price", Made<CurrencyExchange>([](auto&) {}),
         {"CurrencyExchange: 'this.Amount' is null", purchase}},
        {"exchange with amount and price", Made<CurrencyExchange>([](auto& m) { m = *Exchange("c"); }), {}},
        {"pack: its id first, then the price", Made<PackPurchase>([](auto& m) { m.PackId = ""; }),
         {"PackPurchase: 'this.PackId' is less than minimum of 1, or is null", purchase}},
        {"deal: its duration is checked before the pack's rules",
         Made<TimedPackPurchase>([](auto& m) {
             // An untouched duration adds no text. As the price is present, the null-price message
             // gives way to the one from inside it: GoogleId "g" passes and the null AppleId is
             // reported.
             m.Duration = std::make_shared<Message::Shared::DateTimeDuration>();
             m.Purchase = std::make_shared<ShopPurchase>();
             m.Purchase->RealMoney = RealMoney("g", std::nullopt);
         }),
         {"PackPurchase: 'this.PackId' is less than minimum of 1, or is null", apple}},
        {"offer: the pack id, then the price", Made<Offer>([](auto& m) {
             m.BackgroundGradient = std::make_shared<Message::Shared::ColorGradientRotated>();
             m.BackgroundImage = Asset("b");
         }),
         {"Offer: 'this.PackId' is less than minimum of 1, or is null", purchase}},
        {"special offer: the offer's rules", Made<SpecialOffer>([](auto& m) { m.PackId = "p"; }), {purchase}},
        {"price: real money before game currency",
         Made<ShopPurchase>([](auto& m) {
             // Null and "" both break the minimum length of 1, so either id is reported whichever
             // form it has. The default game currency price adds nothing: a price of 0 is allowed.
             m.RealMoney = RealMoney(std::nullopt, "");
             m.GameCurrency = std::make_shared<GameCurrencyPurchase>();
         }),
         {google, apple}},
        {"a Google id and an empty Apple id", Made<RealMoneyPurchase>([](auto& m) { m = *RealMoney("g", ""); }),
         {apple}},
        {"both ids", Made<RealMoneyPurchase>([](auto& m) { m = *RealMoney("g", "a"); }), {}},
        {"records without rules", Made<AdTeamEnergyBoostData>([](auto&) {}), {}},
    });
}

// An empty PurchaseId passes, as does a receipt with nothing in it, so a request that validates
// may still be without an id or payload.
TEST(ShopMessagesTest, PurchaseRulesAreThoseOfTheirMembers) {
    test_kit::messages::CheckRuleCases({
        {"purchase with no id and no receipt", Made<PurchaseRequest>([](auto& m) { m.PurchaseId = ""; }), {}},
        {"purchase with an empty receipt", Made<PurchaseRequest>([](auto& m) {
             m.Receipt = std::make_shared<ThirdPartyReceipt>();
         }),
         {}},
        {"generic answer: absent elements pass, present ones checked in member order",
         Made<GenericPurchaseResponse>([](auto& m) {
             // Null elements pass in these arrays, unlike those of the catalogue, where every null
             // is reported. Code that walks a validated answer still has to test each pointer.
             m.Transactions = Vec<std::shared_ptr<NetworkDatabaseResponse>>({nullptr});
             auto pack = std::make_shared<PackResponse>();
             pack->Players = Vec<std::shared_ptr<InventoryItem::PackPlayer>>({std::make_shared<InventoryItem::PackPlayer>()});
             m.Packs = Vec<std::shared_ptr<PackResponse>>({nullptr, pack});
             auto opening = std::make_shared<PackOpenResponse>();
             // The tolerance for null ends at the answer's own arrays: inside a PackOpenResponse a
             // null card is reported. The expected list runs from the pack's player through the
             // opening to the reward track.
             opening->OpenedCards = Vec<std::shared_ptr<InventoryItem::CardResponse>>({nullptr});
             m.PackOpenings = Vec<std::shared_ptr<PackOpenResponse>>({opening, nullptr});
             m.RewardTrack = std::make_shared<RewardTrack::RewardTrackResponse>();
         }),
         {"PackPlayer: 'this.Age' is null",
          "PackPlayer: 'this.ContractDurationSeasons' is less than minimum of 1, or is null",
          "PackOpenResponse: 'this.OpenedCards[i]' is null",
          "RewardTrackResponseBase: 'this.DefinitionId' is less than minimum of 1, or is null"}},
        {"offer answer", Made<OfferPurchaseResponse>([](auto& m) {
             auto opening = std::make_shared<PackOpenResponse>();
             // OpenedPlayers holds texts and not records, so a null element gets the
             // minimum-length message instead of "is null".
             opening->OpenedPlayers = Vec<Text>({std::nullopt});
             m.PackOpenings = Vec<std::shared_ptr<PackOpenResponse>>({opening});
         }),
         {"PackOpenResponse: 'this.OpenedPlayers[i]' is less than minimum of 1, or is null"}},
        {"claim answer: the catalogue, then the players", Made<TeamEnergyBoostAdClaimResponse>([](auto& m) {
             m.UpdatedShop = std::make_shared<ShopResponse>();
             // The boost is filled in and the pass left out, so exactly one catalogue text is
             // expected. The null player adds nothing.
             m.UpdatedShop->AdTeamEnergyBoost = std::make_shared<AdTeamEnergyBoostData>();
             m.BoostedPlayers = Vec<std::shared_ptr<Player::PlayerResponse>>({nullptr});
         }),
         {"ShopResponse: 'this.SeasonPassPurchase' is null"}},
        {"exchange and claim requests have no rules", Made<CurrencyExchangeRequest>([](auto&) {}), {}},
    });
}

// Every request of the shop checks all its members whatever its patch operations select.
TEST(ShopMessagesTest, RequestsValidateAllMembers) {
    // The selected names are wire keys in lower case, such as "purchaseid", not the C++ member
    // names. The expected texts stay empty because these requests have no rules to break; a new
    // rule on one of them has to be reflected here.
    test_kit::messages::CheckPatchCases({
        {"PurchaseRequest",
         [] { return std::make_shared<PurchaseRequest>(); },
         false,
         "purchaseid",
         std::nullopt,
         {},
         {}},
        {"CurrencyExchangeRequest",
         [] { return std::make_shared<CurrencyExchangeRequest>(); },
         false,
         "userid",
         std::nullopt,
         {},
         {}},
        {"TeamEnergyBoostAdClaimRequest",
         [] { return std::make_shared<TeamEnergyBoostAdClaimRequest>(); },
         false,
         "claim",
         std::nullopt,
         {},
         {}},
    });
}

// ---- prices ----

TEST(ShopMessagesTest, PriceConstructors) {
    const GameCurrencyPurchase bare;
    EXPECT_EQ(bare.Type, GameCurrencyType::COIN);
    EXPECT_EQ(bare.Price, 0u);
    const GameCurrencyPurchase cash(GameCurrencyType::CASH, 500);
    EXPECT_EQ(cash.Type, GameCurrencyType::CASH);
    EXPECT_EQ(cash.Price, 500u);

    const ShopPurchase empty;
    EXPECT_FALSE(empty.RealMoney || empty.GameCurrency || empty.WatchAd);
    EXPECT_EQ(Written(empty), "{}");
    // The two-argument constructor fills GameCurrency and leaves the other ways to pay unset.
    const ShopPurchase coins(GameCurrencyType::CASH, 40);
    // ASSERT ends the test when the pointer is null, which keeps the dereferences below from
    // running.
    ASSERT_TRUE(coins.GameCurrency);
    EXPECT_EQ(coins.GameCurrency->Type, GameCurrencyType::CASH);
    EXPECT_EQ(coins.GameCurrency->Price, 40u);
    EXPECT_FALSE(coins.RealMoney || coins.WatchAd);

    const auto ad = ShopPurchase::AdPurchase();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->WatchAd);
    EXPECT_FALSE(ad->RealMoney || ad->GameCurrency);
    EXPECT_EQ(Written(*ad), R"({"watchad":true})");
    // This compares addresses, not contents. AdPurchase must not hand out a shared object, since a
    // caller that changes its price would then change those of the others.
    EXPECT_NE(ShopPurchase::AdPurchase(), ad) << "a new price every time";
}

// ---- wire ----

TEST(ShopMessagesTest, WriteOrdersAndSkippedDefaults) {
    // With the flag all set, members at their defaults are written too, as null, 0 or false. The
    // objects are held through their common base, yet the expected texts have the derived keys, so
    // writing goes by the actual class.
    struct Case {
        const char* name;
        std::shared_ptr<NetworkMessageContent> object;
        bool all;
        std::string text;
    };
    auto exchange = Exchange("c1");
    exchange->GraphicsResource = Asset("g");
    auto special = std::make_shared<SpecialOffer>();
    auto receiptless = std::make_shared<PurchaseRequest>();
    receiptless->PurchaseId = "p";
    // Shows both sides of the flag: without it the text is {"id":null}, since the id is always
    // written; with it "claim":false and "patchops":null appear as well. "patchops" comes first in
    // the full text of a request.
    auto unclaimed = std::make_shared<TeamEnergyBoostAdClaimRequest>();
    auto zeroExchange = std::make_shared<CurrencyExchangeRequest>();
    const Case cases[] = {
        {"exchange: the base's keys first", exchange, false,
         R"({"purchaseid":"c1",)" PRICE_100 R"(,"amount":{"type":1,"price":5},"graphicsresource":{"path":"g"}})"},
        {"multiplier 0 left out", special, false, "{}"},
        {"multiplier 0 with all members", special, true,
         R"({"purchaseid":null,"purchase":null,"duration":null,"promoted":false,"backgroundgradient":null,)"
         R"("backgroundimage":null,"packid":null,"valuemultiplier":0})"},
        {"no receipt", receiptless, false, R"({"purchaseid":"p"})"},
        {"no receipt, all members", receiptless, true,
         R"({"patchops":null,"purchaseid":"p","userid":null,"receipt":null})"},
        {"claim false", unclaimed, false, R"({"id":null})"},
        {"claim false, all members", unclaimed, true, R"({"patchops":null,"id":null,"claim":false})"},
        {"exchange of zero amounts", zeroExchange, false, "{}"},
        {"exchange of zero amounts, all members", zeroExchange, true,
         R"({"patchops":null,"userid":null,"expectedcoinamountpaid":0,"expectedcashamountreceived":0})"},
    };
    // The case name is added to the failure output, as the loop would otherwise not show which
    // text differed.
    for (const auto& c : cases)
        EXPECT_EQ(Written(*c.object, c.all), c.text) << c.name;
}

TEST(ShopMessagesTest, CatalogueWritesItsDatesAtTheirDefault) {
    // TS holds the time at which the response is made, so the clock is replaced for the
    // comparison. The clock is declared before the override because locals are destroyed in
    // reverse order: the override ends while the clock still exists.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock(clock);
    EXPECT_EQ(Written(ShopResponse()),
              "{" TS R"(,"id":null,"nextdealschange":)" ZERO_DATE R"(,"nextchange":)" ZERO_DATE "}");
}

TEST(ShopMessagesTest, MultiplierIsWrittenAndReadInTheInvariantForm) {
    SpecialOffer offer;
    offer.ValueMultiplier = 2.5;
    EXPECT_EQ(Written(offer), R"({"valuemultiplier":2.5})");
    // A small value switches to exponent form with a capital E and at least two exponent digits:
    // 1e-7 becomes 1E-07. A plain C++ stream would give 1e-07, so the number formatting can't
    // simply be swapped.
    offer.ValueMultiplier = 1e-7;
    EXPECT_EQ(Written(offer), R"({"valuemultiplier":1E-07})");
    const auto read = Deserializer::Deserialize<ShopResponse>(R"({"specialoffer":{"valuemultiplier":0.75}})");
    ASSERT_TRUE(read && read->SpecialOffer);
    // Exact comparison works because 0.75 has an exact binary form. A value such as 0.1 would also
    // depend on how the reader rounds.
    EXPECT_EQ(read->SpecialOffer->ValueMultiplier, 0.75);
}

TEST(ShopMessagesTest, ReceiptPayloadIsWrittenExactlyAndReadBack) {
    // Quote, backslash, tab, line feed and carriage return; a form feed, "/" and a non-ASCII character.
    const std::string payload = "a\"b\\c\td\ne\rf\fg/h\xC3\xA9i";
    ThirdPartyReceipt receipt;
    receipt.UniqueId = payload;
    const std::string text = Written(receipt);
    EXPECT_EQ(text, "{\"uniqueid\":\"a\\\"b\\\\c\\td\\ne\\rf\\u000cg/h\xC3\xA9i\"}");
    const auto read = Deserializer::Deserialize<ThirdPartyReceipt>(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->UniqueId, Text(payload));
}

TEST(ShopMessagesTest, TransactionsOfDerivedClassesAreWrittenAndValidatedAsTheirOwn) {
    GenericPurchaseResponse answer;
    // The array is declared for NetworkDatabaseResponse, so this element is seen through a base
    // pointer. Its coins and players can reach the text only if the writer asks the object for its
    // actual class.
    auto opening = std::make_shared<PackOpenResponse>();
    opening->Identifier = "o1";
    opening->AddedCoins = 3;
    opening->OpenedPlayers = Vec<Text>({""});
    auto plain = std::make_shared<NetworkDatabaseResponse>();
    plain->Identifier = "tx";
    answer.Transactions = Vec<std::shared_ptr<NetworkDatabaseResponse>>({opening, plain});

    const std::string text = Serializer::Serialize(answer);
    // Searches for a part of the text, because the clock isn't fixed here and the TS values vary
    // from run to run.
    EXPECT_NE(text.find(R"("id":"o1","addedcoins":3,"openedplayers":[""])"), std::string::npos) << text;
    // The empty player id breaks a rule of PackOpenResponse, which shows that validation goes by
    // the actual class too. The plain transaction adds no text.
    EXPECT_EQ(ValidationTexts(answer),
              Texts{"PackOpenResponse: 'this.OpenedPlayers[i]' is less than minimum of 1, or is null"});

    // Read back, each element is of the declared class: only "ts" and "id" survive.
    const auto read = Deserializer::Deserialize<GenericPurchaseResponse>(text);
    // The order of the conditions matters: the answer, then its array, then the size, each tested
    // before the next one relies on it. It also guards the access to element 0 below.
    ASSERT_TRUE(read && read->Transactions && read->Transactions->size() == 2u);
    for (const auto& element : *read->Transactions)
        EXPECT_TRUE(NetworkDatabaseResponse::Desc().Describes(*element));
    EXPECT_EQ((*read->Transactions)[0]->Identifier, Text("o1"));
    // The same content failed before it was written. The opened players are lost with the derived
    // class, so the rule that rejected the empty id no longer applies and the answer passes.
    EXPECT_TRUE(read->Validate());
}

// The property has to hold for the receipt and also for the request that carries it, so code
// asking about the outer message gets the right answer. The catalogue and the purchase answer must
// stay outside it.
TEST(ShopMessagesTest, ReceiptsAreSecrets) {
    using common::reflection::HoldsSecrets;
    EXPECT_TRUE(HoldsSecrets(ThirdPartyReceipt::Desc()));
    EXPECT_TRUE(HoldsSecrets(PurchaseRequest::Desc()));
    EXPECT_FALSE(HoldsSecrets(ShopResponse::Desc()));
    EXPECT_FALSE(HoldsSecrets(GenericPurchaseResponse::Desc()));
}

// ---- key maps ----

TEST(ShopMessagesTest, KeyMapsNameTheirClass) {
    // Checks the maps in both directions: from the wire key, which is all lower case, to the C++
    // member name and back.
    test_kit::messages::CheckKnownKeys({
        {&ShopResponse::SerializationIdToFieldName, &ShopResponse::FieldNameToSerializationId, "adteamenergyboost",
         "AdTeamEnergyBoost"},
        {&CurrencyExchange::SerializationIdToFieldName, &CurrencyExchange::FieldNameToSerializationId,
         "graphicsresource", "GraphicsResource"},
        {&ThirdPartyReceipt::SerializationIdToFieldName, &ThirdPartyReceipt::FieldNameToSerializationId, "uniqueid",
         "UniqueId"},
    });
    // A map knows just the class's own members. "id" is refused because Identifier comes from the
    // base, and "offer" because the key is "offers".
    test_kit::messages::CheckRefusedIds("ShopResponse", &ShopResponse::SerializationIdToFieldName, {"id", "offer"});
    // Names must match in case as well: the member is "Offers", so its wire spelling "offers" is
    // refused as a field name.
    test_kit::messages::CheckRefusedFieldNames("ShopResponse", &ShopResponse::FieldNameToSerializationId,
                                               {"Identifier", "offers"});
    // Both keys appear in the text of an exchange but belong to ShopIdPurchase, so the map of the
    // derived class refuses them.
    test_kit::messages::CheckRefusedIds("CurrencyExchange", &CurrencyExchange::SerializationIdToFieldName,
                                        {"purchaseid", "purchase"});
    test_kit::messages::CheckRefusedIds("ThirdPartyReceipt", &ThirdPartyReceipt::SerializationIdToFieldName,
                                        {"UniqueId"});
    // The map is reached through ShopPurchase but goes by the name ShopPurchaseBase. "price" is a
    // key of the nested game currency record, not of the price itself.
    test_kit::messages::CheckRefusedIds("ShopPurchaseBase", &ShopPurchase::SerializationIdToFieldName, {"price"});
}

}  // namespace
}  // namespace Message::Services::Shop

#undef PRICE_100
#undef DURATION_0
