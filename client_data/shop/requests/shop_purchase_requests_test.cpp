// The purchase, real-money, exchange and ad boost requests end to end: what
// a purchase sends (the receipt unchanged and never logged), how its answer
// becomes entries, which openings show as cards, the refreshes and the
// store guard; the real-money products for the store front; the coin-to-cash
// exchange and the ad energy boost.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/shop/requests/shop_requests_fixture.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "network/messages/shop/purchases.h"
#include "testing/client_data/headless_loop.h"
#include "testing/inventory/card_records.h"
#include "testing/inventory/pack_opening.h"
#include "testing/inventory/pack_records.h"
#include "testing/logging/log_capture.h"
#include "testing/shop/fake_in_app_store.h"

namespace client_data::shop::test {
namespace {

namespace inv = test_kit::inventory;
namespace InventoryItems = ::Message::Services::InventoryItem;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using test_kit::client_data::CallbackRecorder;
using test_kit::logging::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
using CardType = ::Enum::Services::InventoryItem::CardType;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using BoosterCardType = ::Enum::Services::InventoryItem::BoosterCardType;
using BoosterCardTargetType = ::Enum::Services::InventoryItem::BoosterCardTargetType;
using Entries = std::vector<PurchaseDataContainer>;
using Bought = std::tuple<RequestStatus, TransactionLabel, Entries>;
using Opening = std::shared_ptr<InventoryItems::PackOpenResponse>;

// The log test searches captured lines for this exact text, so it has to stay distinctive enough
// not to turn up in a log line for another reason.
const std::string PAYLOAD = "receipt-payload-5c21e8";

// Builds one purchase answer. Arguments left out leave their fields null instead of empty, so
// Answered(label) alone also exercises the null checks that Purchase makes on openings, packs and
// track.
std::shared_ptr<Shop::GenericPurchaseResponse> Answered(TransactionLabel label, std::vector<Opening> openings = {},
                                                        std::vector<std::string> packs = {},
                                                        std::optional<std::string> track = std::nullopt) {
    auto answer = std::make_shared<Shop::GenericPurchaseResponse>();
    answer->PurchaseType = label;
    if (!openings.empty()) answer->PackOpenings = std::make_shared<std::vector<Opening>>(std::move(openings));
    if (!packs.empty()) {
        answer->Packs = std::make_shared<std::vector<std::shared_ptr<InventoryItems::PackResponse>>>();
        for (std::string& id : packs) answer->Packs->push_back(inv::Pack(std::move(id)));
    }
    if (track) {
        answer->RewardTrack = std::make_shared<::Message::Services::RewardTrack::RewardTrackResponse>();
        // Tests look the track up in the reward cache under this identifier after the purchase.
        answer->RewardTrack->Identifier = *track;
        answer->RewardTrack->Owner = "owner";
        answer->RewardTrack->Timestamp = ServerTime::UtcNow();
    }
    return answer;
}

// Reduces the entries to their kinds, so one ElementsAre checks both the number and the order of
// them.
std::vector<ShopPurchaseResult> Types(const Entries& entries) {
    std::vector<ShopPurchaseResult> types;
    for (const auto& entry : entries) types.push_back(entry.ResultType());
    return types;
}
// A null card gives "-", which keeps the positions of the others. A null list and an empty one
// both give no ids, so a test that must tell them apart checks Cards() itself.
std::vector<std::string> CardIds(const PurchaseDataContainer& entry) {
    std::vector<std::string> ids;
    if (entry.Cards()) {
        for (const auto& card : *entry.Cards()) ids.push_back(card ? card->GUID() : "-");
    }
    return ids;
}

// Each test starts with a shop, because Purchase answers 401 without one, and with replies for the
// shop and both owned lists, because a successful purchase has all three read again.
class ShopPurchaseTest : public ShopRequestsTest {
protected:
    void SetUp() override {
        ShopRequestsTest::SetUp();
        Hold(Record());
        Serve(Record());
        ServeOwnedCards({});
        ServeOwnedPacks({});
    }
    void TearDown() override {
        // The reward tracks sit behind a static accessor and outlive the fixture; a season pass
        // bought in one test would otherwise still be found by the next.
        test_kit::player_data::EmptyMap(rewards::cache::RewardManager::RewardTracks());
        ShopRequestsTest::TearDown();
    }

    // The status goes on the reply while the body stays a full answer. With 409 the packs and the
    // track are still in the body, so a test can show that they are ignored.
    void Sell(const std::shared_ptr<Shop::GenericPurchaseResponse>& answer, int status = 200) {
        Reply reply = Answer(std::vector{answer});
        reply.status = status;
        service.Route(PURCHASE_PATH, reply);
    }
    // Takes the overload without a receipt, which passes useThirdPartyReceipt as false.
    Bought Buy(std::string id = "item-1") {
        return Ask<TransactionLabel, Entries>("RequestPurchaseItem",
                                              [id](R::PurchaseCallback cb) { R::RequestPurchaseItem(id, cb); });
    }
    // Takes the receipt overload, which sends the receipt whatever it contains.
    Bought BuyWithReceipt(ThirdPartyReceiptDataContainer receipt, std::string id = "offer-1") {
        return Ask<TransactionLabel, Entries>("RequestPurchaseItem", [id, receipt](R::PurchaseCallback cb) {
            R::RequestPurchaseItem(id, receipt, cb);
        });
    }
    // The owned lists and the shop, each read again.
    bool Refreshed(std::size_t fetchesBefore) {
        // The reads run in the background, hence the wait. Take fetchesBefore ahead of the
        // purchase; the owned reads are compared with 1, so the test must not have caused any of
        // them earlier.
        return loop.WaitUntil([&] { return OwnedCardReads() >= 1 && OwnedPackReads() >= 1 && Fetches() > fetchesBefore; });
    }
    // Nothing read again, once the background work is done.
    void ExpectNoRefresh(std::size_t fetchesBefore) {
        // Queued work has to finish first: a refresh started by mistake might not have reached the
        // service yet, and the counts would pass too early.
        loop.RunWorkers();
        EXPECT_EQ(OwnedCardReads(), 0u);
        EXPECT_EQ(OwnedPackReads(), 0u);
        EXPECT_EQ(Fetches(), fetchesBefore);
    }
    // The rarity is the same for all of them, so two of these cards differ in kind only through
    // the match type.
    std::shared_ptr<InventoryItems::CardResponse> Match(std::string id, MatchCardType type = MatchCardType::GOLAZO) {
        return inv::MatchCard(Id(id), CardRarity::RARE, type);
    }
    // The path is built from all ids of the list, so every group of cards that is read together
    // needs its own call: openings with {a} and {b, c} take two. Each card must have an
    // identifier, as it is dereferenced unchecked.
    void ServeCards(const inv::CardList& cards) {
        std::vector<std::string> ids;
        for (const auto& card : cards) ids.push_back(*card->Identifier);
        service.Route(inv::GetCardPath(ids), Answer(cards));
    }
};

// ---- what a purchase sends ----

TEST_F(ShopPurchaseTest, AnInGamePurchaseSendsTheIdAndTheUserWithoutAReceipt) {
    Sell(Answered(TransactionLabel::SHOP_PACK));
    const auto [status, label, entries] = Buy("item-1");
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(label, TransactionLabel::SHOP_PACK);
    ASSERT_EQ(Calls(PURCHASE_PATH), 1u);
    const std::string body = Bodies(PURCHASE_PATH).at(0);
    EXPECT_THAT(body, HasSubstr("\"purchaseid\":\"item-1\""));
    // The caller passes only the item id; Purchase adds the user from MyIdentifier.
    EXPECT_THAT(body, HasSubstr("\"userid\":\"" + Me() + "\""));
    // Looking for the bare word catches an empty or null receipt field as well as a filled one.
    EXPECT_THAT(body, Not(HasSubstr("receipt")));
}

TEST_F(ShopPurchaseTest, AStorePurchaseSendsItsReceiptUnchangedAlsoEmpty) {
    test_kit::shop::FakeInAppStore store;
    CallbackRecorder<RequestStatus, TransactionLabel, Entries> recorder;
    // The handler plays the store front: the fake store reports a completed payment, and only then
    // does the request to the server go out with that receipt.
    store.SetPurchaseHandler([&recorder](InAppPurchase purchase) {
        R::RequestPurchaseItem(purchase.ShopItemId, purchase.Receipt, recorder.Callback());
    });
    Sell(Answered(TransactionLabel::SHOP_OFFER));
    struct Row {
        ThirdPartyStore store;
        std::string product;
        std::string payload;
        std::string sent;
    };
    // The second row shows that the overload decides whether a receipt is sent, not its contents:
    // empty product and payload still go out as empty strings. APPLE is not the default value, so
    // its store number appears too.
    const std::vector<Row> rows{
        {ThirdPartyStore::GOOGLE, "gems.google", PAYLOAD,
         // The store's default value (GOOGLE, 0) is left out as every default is.
         R"("receipt":{"productid":"gems.google","uniqueid":")" + PAYLOAD + "\"}"},
        {ThirdPartyStore::APPLE, "", "", R"("receipt":{"store":1,"productid":"","uniqueid":""})"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].sent);
        ASSERT_TRUE(store.CompletePurchase("offer-1", rows[i].store, rows[i].product, rows[i].payload));
        // The recorder keeps the calls of earlier rows, so row i waits for i + 1 answers, and its
        // request body is likewise number i.
        ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() == i + 1; }));
        const auto answer = recorder.Calls()[i].arguments;
        EXPECT_EQ(Code(std::get<0>(answer)), 200);
        EXPECT_EQ(std::get<1>(answer), TransactionLabel::SHOP_OFFER);
        const std::string body = Bodies(PURCHASE_PATH).at(i);
        EXPECT_THAT(body, HasSubstr("\"purchaseid\":\"offer-1\""));
        EXPECT_THAT(body, HasSubstr(rows[i].sent));
        // On a success the store front confirms.
        store.ConfirmPurchase("offer-1");
    }
    EXPECT_THAT(store.Confirmations(), ElementsAre("offer-1", "offer-1"));
}

TEST_F(ShopPurchaseTest, NoLogLineHoldsTheReceiptsPayloadOnAnyPath) {
    const ThirdPartyReceiptDataContainer receipt(ThirdPartyStore::GOOGLE, "gems.google", PAYLOAD);
    // The player an opening gives cannot be shown: an error inside the body.
    auto broken = Player("broken", Me());
    // A list of one null ability, which makes building the entry for this player fail.
    broken->SpecialAbilities =
        std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>>(1, nullptr);
    // The opening carries only the player's id, so the broken player must already be in the player
    // map to be found.
    player::data::PlayerManager::Players()->AddOrRefreshData(broken);
    struct Row {
        std::string name;
        std::function<void()> arrange;
        int code;
    };
    // The rows leave the request at different points: after success, at the server's refusal, at
    // reading a body that is cut short, while building an entry, and before the call for want of a
    // token. The fourth opening has a player and no cards, which sends it down the pack opening
    // route.
    const std::vector<Row> rows{
        {"success", [this] { Sell(Answered(TransactionLabel::SHOP_OFFER)); }, 200},
        {"a refusal", [this] { service.Route(PURCHASE_PATH, Reply{.status = 409, .body = "refused"}); }, 409},
        {"an unusable answer", [this] { service.Route(PURCHASE_PATH, Reply{.body = "{\"c\":[{\"purchasetype\":\"x\"}]"}); }, 705},
        {"an error in the body",
         [this] { Sell(Answered(TransactionLabel::SHOP_OFFER, {inv::PackOpen(Id("open"), {}, 0, 0, {Id("broken")})})); },
         800},
        {"a failed access token",
         [this] {
             // Nothing sets the token answer back, so this row has to stay last.
             token->SetAnswer({RequestStatus(RequestStatusCode::HttpUnauthorized), std::nullopt, {}});
         },
         401},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared per row, so that a hit belongs to the row named in the trace.
        LogCapture::Instance().Clear();
        row.arrange();
        const auto answer = BuyWithReceipt(receipt);
        EXPECT_EQ(Code(std::get<0>(answer)), row.code);
        // Lines written by background work after the callback count as well.
        loop.RunWorkers();
        EXPECT_FALSE(LogCapture::Instance().AnyContains(PAYLOAD)) << ::testing::PrintToString(LogCapture::Instance().All());
        if (row.code == 800) {
            // Makes sure the failing path did log something; without that, finding no payload
            // there would prove little.
            EXPECT_FALSE(LogCapture::Instance().At(test_kit::logging::LogLevel::ERROR).empty()) << "the error is logged";
        }
    }
    EXPECT_EQ(Calls(PURCHASE_PATH), 4u) << "no call without a token";
}

// ---- what the answer gives ----

TEST_F(ShopPurchaseTest, AFailureAndNoChangeAnswerNoneAndNoEntriesAndRefreshNothing) {
    const std::size_t before = Fetches();
    // The two statuses take different exits from Purchase: a failure ends at the status check,
    // while no change has a return of its own. Both must look the same to the caller apart from
    // the code.
    for (const int status : {409, 604}) {
        SCOPED_TRACE(status);
        // Pack and track are in the body both times, so the empty entries below come from the
        // status and not from an empty answer.
        Sell(Answered(TransactionLabel::SHOP_PACK, {}, {Id("pack")}, Id("track")), status);
        const auto [code, label, entries] = Buy();
        EXPECT_EQ(Code(code), status);
        EXPECT_EQ(label, TransactionLabel::NONE);
        EXPECT_TRUE(entries.empty());
    }
    ExpectNoRefresh(before);
    EXPECT_FALSE(rewards::cache::RewardManager::RewardTracks()->Contains(Id("track")));
}

TEST_F(ShopPurchaseTest, AFailedDocumentBundleSendsNothing) {
    // With documents still cached the failing reply would not be asked for, so they are dropped
    // first. Only the league document fails, which is enough to fail the whole bundle.
    ClearDocuments();
    config.Reply<::Config::LeagueConfig>(Reply{.status = 503});
    ::Config::LeagueConfig::Clear();
    Sell(Answered(TransactionLabel::SHOP_PACK));
    const auto [status, label, entries] = Buy();
    EXPECT_EQ(Code(status), 503);
    EXPECT_EQ(label, TransactionLabel::NONE);
    EXPECT_TRUE(entries.empty());
    // The purchase body runs only once the settings are loaded, so nothing is bought when they
    // fail.
    EXPECT_EQ(Calls(PURCHASE_PATH), 0u);
}

TEST_F(ShopPurchaseTest, EntriesFollowTheOpeningsThenTheAddedPacksThenTheSeasonPass) {
    // One route per opening, since the cards of each opening are read on their own.
    ServeCards({Match("a")});
    ServeCards({Match("b"), Match("c", MatchCardType::TIKI_TAKA)});
    Sell(Answered(TransactionLabel::SHOP_OFFER,
                  {inv::PackOpen(Id("open-1"), {Match("a")}, 0, 0, {}),
                   inv::PackOpen(Id("open-2"), {Match("b"), Match("c", MatchCardType::TIKI_TAKA)}, 0, 0, {})},
                  {Id("added")}));
    const auto [status, label, entries] = Buy();
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(label, TransactionLabel::SHOP_OFFER);
    // The first opening has a single card and nothing else, so it shows as CARD. The second mixes
    // GOLAZO and TIKI_TAKA and stays a PACK_OPEN. The added pack comes last although the answer
    // holds it in a separate list.
    ASSERT_THAT(Types(entries), ElementsAre(ShopPurchaseResult::CARD, ShopPurchaseResult::PACK_OPEN, ShopPurchaseResult::PACK));
    EXPECT_THAT(CardIds(entries[0]), ElementsAre(Id("a")));
    EXPECT_EQ(entries[1].PackId(), Id("open-2"));
    EXPECT_THAT(CardIds(entries[1]), ElementsAre(Id("b"), Id("c")));
    EXPECT_EQ(entries[2].PackId(), Id("added"));

    Sell(Answered(TransactionLabel::BUY_SHOP_PASS, {}, {Id("bonus")}, Id("track")));
    const auto [passStatus, passLabel, pass] = Buy("season-pass");
    EXPECT_EQ(passLabel, TransactionLabel::BUY_SHOP_PASS);
    // Without openings the packs move to the front, and the track still comes after them.
    EXPECT_THAT(Types(pass), ElementsAre(ShopPurchaseResult::PACK, ShopPurchaseResult::SEASON_PASS));
    std::shared_ptr<rewards::cache::RewardTrackData> track;
    ASSERT_TRUE(rewards::cache::RewardManager::RewardTracks()->TryGet(Id("track"), track));
    std::shared_ptr<rewards::cache::RewardTrackResponse> held;
    // The track from the answer itself is held, so the map has more than a bare id.
    EXPECT_TRUE(track->TryGetCachedResponse(held));
}

TEST_F(ShopPurchaseTest, WhichOpeningsShowAsTheirCards) {
    using Cards = inv::CardList;
    struct Row {
        std::string name;
        // A function, because making the opening also sets the route for its cards; that happens
        // when the row runs, inside its trace.
        std::function<Opening()> opening;
        ShopPurchaseResult type;
        // The expected length of Cards(), which is not simply the number of cards opened: one card
        // with 5 coins gives 2, and two DEFAULT cards give 0.
        std::size_t cards;
    };
    const auto upgrade = [this](std::string id, CardRarity rarity) {
        return inv::Card(Id(id), CardType::SPECIAL_ABILITY_UPGRADE, rarity);
    };
    // The target varies while the booster type stays ENERGY, to show that the target plays no part
    // in the comparison.
    const auto energy = [this](std::string id, BoosterCardTargetType target) {
        return inv::BoosterCard(Id(id), CardRarity::COMMON, BoosterCardType::ENERGY, target, 0.5);
    };
    // Cards read once stay in the card map: a row's new cards get new ids.
    const auto open = [this](Cards cards, std::uint32_t cash = 0, std::uint32_t coins = 0,
                             std::vector<std::string> players = {}) {
        ServeCards(cards);
        return inv::PackOpen(Id("open"), cards, cash, coins, players);
    };
    // "one card" is the base case, and the coins, cash, random and player rows each add one thing
    // that turns it into a PACK_OPEN. The player need not be known: a non-empty player list is
    // enough for the choice, and the unknown one adds nothing to the count.
    const std::vector<Row> rows{
        {"three match cards of one type", [&] { return open({Match("m1"), Match("m2"), Match("m3")}); }, ShopPurchaseResult::CARD, 3},
        {"match cards of two types",
         [&] { return open({Match("m1"), Match("m2"), Match("m3", MatchCardType::BRICK_WALL)}); }, ShopPurchaseResult::PACK_OPEN, 3},
        {"one card", [&] { return open({Match("m1")}); }, ShopPurchaseResult::CARD, 1},
        {"one card with coins", [&] { return open({Match("m1")}, 0, 5); }, ShopPurchaseResult::PACK_OPEN, 2},
        {"one card with cash", [&] { return open({Match("m1")}, 5); }, ShopPurchaseResult::PACK_OPEN, 2},
        {"one card drawn at random",
         [&] {
             auto opening = open({Match("m1")});
             opening->OpenedCardsRandom = true;
             return opening;
         },
         ShopPurchaseResult::PACK_OPEN, 1},
        {"one card with a player", [&] { return open({Match("m1")}, 0, 0, {Id("unknown-player")}); }, ShopPurchaseResult::PACK_OPEN, 1},
        {"two upgrade cards of one rarity", [&] { return open({upgrade("u1", CardRarity::EPIC), upgrade("u2", CardRarity::EPIC)}); },
         ShopPurchaseResult::CARD, 2},
        {"two upgrade cards of two rarities",
         [&] { return open({upgrade("u1", CardRarity::EPIC), upgrade("u2", CardRarity::RARE)}); }, ShopPurchaseResult::PACK_OPEN, 2},
        {"two boosters of one type for other targets",
         [&] { return open({energy("e1", BoosterCardTargetType::TEAM), energy("e2", BoosterCardTargetType::PLAYER)}); },
         ShopPurchaseResult::CARD, 2},
        {"two default cards",
         [&] {
             // DEFAULT has no rule in SameKind, so even two alike count as different kinds.
             return open({inv::Card(Id("x1"), CardType::DEFAULT, CardRarity::COMMON),
                          inv::Card(Id("x2"), CardType::DEFAULT, CardRarity::COMMON)});
         },
         ShopPurchaseResult::PACK_OPEN, 0},
        {"cards of two types",
         [&] { return open({Match("m4"), inv::DraftCard(Id("d1"), CardRarity::RARE)}); }, ShopPurchaseResult::PACK_OPEN, 2},
        {"no card list and nothing else", [&] { return open({}); }, ShopPurchaseResult::CARD, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sell(Answered(TransactionLabel::SHOP_DEAL, {row.opening()}));
        const auto [status, label, entries] = Buy();
        EXPECT_EQ(Code(status), 200);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].ResultType(), row.type);
        // The list must exist even when it is empty, as in the last row; the size check would
        // otherwise dereference null.
        ASSERT_NE(entries[0].Cards(), nullptr);
        EXPECT_EQ(entries[0].Cards()->size(), row.cards);
        if (row.type == ShopPurchaseResult::CARD) {
            // An opening shown as plain cards does not name the pack it came from.
            EXPECT_EQ(entries[0].PackId(), std::nullopt);
        }
    }
}

TEST_F(ShopPurchaseTest, AFailingSecondOpeningAnswersItsFailureAloneAndRefreshesNothing) {
    const std::size_t before = Fetches();
    ServeCards({Match("a")});
    // The first opening's entry is already built when this read fails, so the empty result below
    // shows that finished entries are dropped too.
    service.Route(inv::GetCardPath({Id("b")}), Reply{.status = 503});
    Sell(Answered(TransactionLabel::SHOP_OFFER,
                  {inv::PackOpen(Id("open-1"), {Match("a")}, 0, 0, {}), inv::PackOpen(Id("open-2"), {Match("b")}, 0, 0, {})},
                  {Id("added")}));
    const auto [status, label, entries] = Buy();
    EXPECT_EQ(Code(status), 503);
    EXPECT_EQ(label, TransactionLabel::NONE);
    EXPECT_TRUE(entries.empty());
    // The refreshes come after all entries are built, so a failure among them skips the refreshes.
    ExpectNoRefresh(before);
}

// ---- the refreshes and the store guard ----

TEST_F(ShopPurchaseTest, AfterTheCallbackTheOwnedListsAndTheShopAreReadAgainWithItsPacks) {
    auto next = Record();
    // This pack is only in the shop served next, so finding it later proves that the new shop was
    // read and its packs followed up.
    next->Packs = kit::List<Shop::PackPurchase>({kit::Pack("p1", kit::Coins(1), Id("pk-new"))});
    Serve(next);
    // The pack's own read fails on purpose: the check at the end asks only that the map has an
    // entry for the id.
    service.Route(inv::GetPackPath({Id("pk-new")}), Reply{.status = 503});
    const std::size_t before = Fetches();
    Sell(Answered(TransactionLabel::SHOP_COINS));
    const auto [status, label, entries] = Buy();
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(label, TransactionLabel::SHOP_COINS);
    EXPECT_TRUE(entries.empty()) << "an answer with nothing";
    ASSERT_TRUE(Refreshed(before));
    ASSERT_TRUE(loop.WaitUntil([&] { return inventory::InventoryManager::CardPacks()->Contains(Id("pk-new")); }));
}

TEST_F(ShopPurchaseTest, APurchaseAnsweredAfterALogoutsClearStoresAndRefreshesNothing) {
    const std::size_t before = Fetches();
    Reply held = Answer(std::vector{Answered(TransactionLabel::BUY_SHOP_PASS, {}, {Id("pack")}, Id("late-track"))});
    // Holding the reply leaves time to clear the caches while the purchase is under way.
    held.hold = true;
    service.Route(PURCHASE_PATH, held);
    CallbackRecorder<RequestStatus, TransactionLabel, Entries> recorder;
    R::RequestPurchaseItem("season-pass", recorder.Callback());
    // Purchase notes the clear generation before it sends. Waiting for the call to be in flight
    // guarantees that the clear comes after that; an earlier clear would go unnoticed and the
    // answer would be stored.
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 1; }));
    CacheManager::ClearAllCaches();
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() == 1; }));
    const auto answer = recorder.Calls()[0].arguments;
    EXPECT_EQ(Code(std::get<0>(answer)), 200);
    EXPECT_EQ(std::get<1>(answer), TransactionLabel::BUY_SHOP_PASS);
    // Status and label still report the purchase, but the entries are emptied.
    EXPECT_TRUE(std::get<2>(answer).empty());
    ExpectNoRefresh(before);
    EXPECT_FALSE(rewards::cache::RewardManager::RewardTracks()->Contains(Id("late-track")));
}

// ---- the real-money products ----

TEST_F(ShopPurchaseTest, TheRealMoneyProductsInShopOrderForTheStoreFront) {
    auto record = Record();
    // The first offer is priced in coins and must be left out, so the products start with the
    // second: "o", then "coins", then "pass".
    record->Offers = kit::List<Shop::Offer>({kit::Offer("o-coins", kit::Coins(1), "p"), kit::Offer("o", kit::RealMoney("o"), "p")});
    record->CoinPurchases = kit::List<Shop::CurrencyExchange>({kit::Exchange("coins", kit::RealMoney("c"), GameCurrencyType::COIN, 100)});
    record->SeasonPassPurchase = kit::SeasonPass("pass", kit::RealMoney("pass"));
    Hold(record);
    const auto [status, products] =
        Ask<std::vector<ProductInfoDataContainer>>("RequestGetRealMoneyPurchases", &R::RequestGetRealMoneyPurchases);
    EXPECT_EQ(Code(status), 200);
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[0].ShopItemID(), "o");
    EXPECT_EQ(products[0].GooglePlayID(), "o.google");
    EXPECT_EQ(products[0].AppleAppStoreID(), "o.apple");
    EXPECT_EQ(products[1].ShopItemID(), "coins");
    EXPECT_EQ(products[2].ShopItemID(), "pass");
    // The season pass is registered as a consumable like this, although it is not an item that is
    // used up in the shop list.
    EXPECT_EQ(products[2].Type(), ProductType::Consumable);

    test_kit::shop::FakeInAppStore store;
    store.RegisterProducts(products);
    const auto registrations = store.Registrations();
    ASSERT_EQ(registrations.size(), 1u);
    std::vector<std::string> registered;
    // Shop id and store id are separate values: the item "coins" is registered as "c.google". The
    // Google id is dereferenced, so each product needs one.
    for (const auto& product : registrations[0]) registered.push_back(product.ShopItemID() + " " + *product.GooglePlayID());
    EXPECT_THAT(registered, ElementsAre("o o.google", "coins c.google", "pass pass.google"));

    FailReads(502);
    const auto failed =
        Ask<std::vector<ProductInfoDataContainer>>("RequestGetRealMoneyPurchases", &R::RequestGetRealMoneyPurchases);
    EXPECT_EQ(Code(std::get<0>(failed)), 502);
    // A failed read gives no products, not those read before.
    EXPECT_TRUE(std::get<1>(failed).empty());
}

// ---- the coin-to-cash exchange ----

TEST_F(ShopPurchaseTest, ThePreviewIsTheShopsPriceOr704AndAFailedReadIsItsStatus) {
    auto record = Record();
    // The price is 20 coins for 200 cash, so the 500 cash asked for below costs 500 / 200 * 20 =
    // 50 coins.
    record->CashExchanges = kit::List<Shop::CurrencyExchange>({kit::Exchange("x", kit::Coins(20), GameCurrencyType::CASH, 200)});
    Hold(record);
    const auto preview = [this](std::uint32_t cash) {
        return Ask<std::uint32_t>("RequestPreviewCoinToCash", [cash](R::CoinsCallback cb) { R::RequestPreviewCoinToCash(cash, cb); });
    };
    EXPECT_EQ(preview(500), std::tuple(RequestStatus::SUCCESS, std::uint32_t{50}));

    auto cashOnly = Record();
    // An exchange paid in cash offers no coin price, so the preview has nothing to work with and
    // answers 704 with 0.
    cashOnly->CashExchanges = kit::List<Shop::CurrencyExchange>({kit::Exchange("y", kit::Cash(5), GameCurrencyType::CASH, 100)});
    Hold(cashOnly);
    const auto none = preview(100);
    EXPECT_EQ(Code(std::get<0>(none)), 704);
    EXPECT_EQ(std::get<1>(none), 0u);

    FailReads(503);
    const auto failed = preview(100);
    EXPECT_EQ(Code(std::get<0>(failed)), 503);
    EXPECT_EQ(std::get<1>(failed), 0u);
}

TEST_F(ShopPurchaseTest, TheExchangeSendsTheCallersAmountsAndAnswersTheCallsStatus) {
    const std::size_t before = Fetches();
    // 201 and 200 are both successes and must arrive as they are, not folded into one.
    for (const int status : {201, 200, 702}) {
        SCOPED_TRACE(status);
        service.Route(EXCHANGE_PATH, Reply{.status = status, .body = R"({"v":"1.2.0","c":[{}]})"});
        const auto [code] =
            Ask<>("RequestExchangeCoinToCash", [](R::StatusCallback cb) { R::RequestExchangeCoinToCash(500, 40, cb); });
        EXPECT_EQ(Code(code), status);
    }
    const std::string body = Bodies(EXCHANGE_PATH).at(0);
    EXPECT_THAT(body, HasSubstr("\"userid\":\"" + Me() + "\""));
    EXPECT_THAT(body, HasSubstr("\"expectedcoinamountpaid\":40"));
    // Both amounts are plain integers and the call takes cash first, so 500 and 40 are checked by
    // field name to catch a swap.
    EXPECT_THAT(body, HasSubstr("\"expectedcashamountreceived\":500"));
    // Even the successful exchanges start no refresh of the shop or the owned lists.
    ExpectNoRefresh(before);
}

// ---- the ad energy boost ----

TEST_F(ShopPurchaseTest, TheBoostInfoAsTheShopHoldsIt) {
    auto record = Record();
    record->AdTeamEnergyBoost = kit::Boost(2, 3, ServerTime::UtcNow());
    Hold(record);
    const auto boost = Ask<AdTeamEnergyBoostDataContainer>("GetAdTeamEnergyBoostInfo", &R::GetAdTeamEnergyBoostInfo);
    EXPECT_EQ(Code(std::get<0>(boost)), 200);
    EXPECT_EQ(std::get<1>(boost).RemainingUses(), 2);
    EXPECT_EQ(std::get<1>(boost).MaxUses(), 3);

    // A shop without a boost is no error: the answer is 200 with zero uses, and CanUse() is then
    // false.
    auto without = Record();
    without->AdTeamEnergyBoost = nullptr;
    Hold(without);
    const auto none = Ask<AdTeamEnergyBoostDataContainer>("GetAdTeamEnergyBoostInfo", &R::GetAdTeamEnergyBoostInfo);
    EXPECT_EQ(Code(std::get<0>(none)), 200);
    EXPECT_EQ(std::get<1>(none).RemainingUses(), 0);
    EXPECT_EQ(std::get<1>(none).MaxUses(), 0);
    EXPECT_FALSE(std::get<1>(none).CanUse());
}

TEST_F(ShopPurchaseTest, TheClaimSendsItsFlagAndAnswersTheClaimsStatus) {
    // Both flag values are sent, and success, no change and refusal must each come back unchanged.
    for (const auto& [getReward, status] : std::vector<std::pair<bool, int>>{{false, 200}, {true, 604}, {true, 409}}) {
        SCOPED_TRACE(status);
        auto answer = std::make_shared<Shop::TeamEnergyBoostAdClaimResponse>();
        answer->UpdatedShop = Record();
        Reply reply = Answer(std::vector{answer});
        reply.status = status;
        service.Route(CLAIM_PATH, reply);
        const auto [code] = Ask<>("RequestClaimAdTeamEnergyBoost", [getReward](R::StatusCallback cb) {
            R::RequestClaimAdTeamEnergyBoost(getReward, cb);
        });
        EXPECT_EQ(Code(code), status);
    }
    // false is the default, which the body leaves out.
    EXPECT_THAT(Bodies(CLAIM_PATH).at(0), Not(HasSubstr("\"claim\"")));
    // Body 1 belongs to the second row, the first one that claims with true.
    EXPECT_THAT(Bodies(CLAIM_PATH).at(1), HasSubstr("\"claim\":true"));
}

}  // namespace
}  // namespace client_data::shop::test
