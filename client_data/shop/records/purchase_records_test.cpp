// The product, receipt, purchase and ad boost records, and the stand-in
// store handing purchases on: the receipt's payload reaches the purchase
// body and nothing else.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client_data/shop/records/purchase_records.h"
#include "client_data/shop/store/in_app_store.h"
#include "common/json/serializer.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "testing/client_data/headless_loop.h"
#include "testing/inventory/card_records.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/inventory/pack_opening.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/shop/fake_in_app_store.h"
#include "testing/shop/shop_records.h"

namespace client_data::shop {
namespace {

namespace kit = test_kit::shop;
namespace inv = test_kit::inventory;
using test_kit::client_data::HeadlessLoop;
using test_kit::logging::LogCapture;
using test_kit::player_data::Answer;
using ::testing::ElementsAre;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;

// A distinctive text, so that a substring search of the log or the request body cannot match a
// product id by accident.
const std::string PAYLOAD = "payload-7f3a9c";

// The purchase is a temporary that is gone after the constructor's statement, so the checks below
// also show that the record holds its own copies of the ids.
TEST(ProductInfoTest, TheStoreIdsComeFromTheRealMoneyPart) {
    const ProductInfoDataContainer product("offer-1", ProductType::Consumable, *kit::RealMoney("gems", 50));
    EXPECT_EQ(product.ShopItemID(), "offer-1");
    EXPECT_EQ(product.Type(), ProductType::Consumable);
    EXPECT_EQ(product.GooglePlayID(), "gems.google");
    EXPECT_EQ(product.AppleAppStoreID(), "gems.apple");
}

// Covers the message made from a full receipt, from one with empty texts, and the JSON body the
// full one ends up in.
TEST(ReceiptTest, TheMessageCopiesTheThreeFieldsAlsoEmpty) {
    const ThirdPartyReceiptDataContainer receipt(ThirdPartyStore::APPLE, "gems.apple", PAYLOAD);
    const auto message = receipt.ToThirdPartyReceipt();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Store, ThirdPartyStore::APPLE);
    EXPECT_EQ(message->ProductId, "gems.apple");
    EXPECT_EQ(message->UniqueId, PAYLOAD);

    // Empty texts must arrive as present but empty values. Comparing with an optional holding ""
    // fails if the field was left unset.
    const auto empty = ThirdPartyReceiptDataContainer(ThirdPartyStore::GOOGLE, "", "").ToThirdPartyReceipt();
    EXPECT_EQ(empty->Store, ThirdPartyStore::GOOGLE);
    EXPECT_EQ(empty->ProductId, std::optional<std::string>(""));
    EXPECT_EQ(empty->UniqueId, std::optional<std::string>(""));

    ::Message::Services::Shop::PurchaseRequest request;
    // The same message object is put into a purchase request, which checks the path the payload is
    // meant to take.
    request.PurchaseId = "offer-1";
    request.Receipt = message;
    const std::string body = common::json::Serializer::Serialize(request);
    // The store is written as its number, 1 for APPLE, and the keys are in lower case. The closing
    // brace in the expected text also shows that nothing follows the unique id inside the receipt.
    EXPECT_THAT(body, ::testing::HasSubstr(R"("receipt":{"store":1,"productid":"gems.apple","uniqueid":")" + PAYLOAD +
                                           "\"}"));
}

TEST(ReceiptTest, NoLogLineCarriesThePayload) {
    // The capture is one shared instance, so lines left by earlier tests have to be dropped before
    // this one looks at it.
    LogCapture::Instance().Clear();
    kit::FakeInAppStore store;
    std::vector<InAppPurchase> handed;
    // The handler keeps a copy of each purchase, so the receipt can be examined after
    // CompletePurchase has returned.
    store.SetPurchaseHandler([&](InAppPurchase purchase) { handed.push_back(purchase); });
    store.RegisterProducts({ProductInfoDataContainer("offer-1", ProductType::Consumable, *kit::RealMoney("gems"))});
    ASSERT_TRUE(store.CompletePurchase("offer-1", ThirdPartyStore::GOOGLE, "gems.google", PAYLOAD));
    // Copying the receipt, turning it into a message and confirming the purchase are all done
    // before the log is read, so a line written by one of these steps would be caught as well.
    ThirdPartyReceiptDataContainer copied = handed.at(0).Receipt;
    const auto passed = copied.ToThirdPartyReceipt();
    store.ConfirmPurchase(handed.at(0).ShopItemId);

    // Shows that the payload really travelled through. Without this check, a lost payload would
    // also leave the log without it.
    EXPECT_EQ(passed->UniqueId, PAYLOAD);
    // Proves that the capture is recording this purchase, so the absence checked next is not just
    // an empty log.
    EXPECT_TRUE(LogCapture::Instance().AnyContains("gems.google")) << "product ids are not secret";
    EXPECT_FALSE(LogCapture::Instance().AnyContains(PAYLOAD))
        << ::testing::PrintToString(LogCapture::Instance().All());
}

TEST(FakeStoreTest, APurchaseReachesTheHandlerOnceAndConfirmationsAreKept) {
    kit::FakeInAppStore store;
    // With no handler set the store answers false instead of accepting a purchase that nobody
    // would receive.
    EXPECT_FALSE(store.CompletePurchase("a", ThirdPartyStore::GOOGLE, "a.google", "p")) << "no handler yet";
    std::vector<InAppPurchase> handed;
    store.SetPurchaseHandler([&](InAppPurchase purchase) { handed.push_back(purchase); });
    // An empty registration counts as one of its own, which is why the filled list is found at
    // index 1 further down.
    store.RegisterProducts({});
    store.RegisterProducts({ProductInfoDataContainer("a", ProductType::Consumable, *kit::RealMoney("a"))});
    ASSERT_TRUE(store.CompletePurchase("a", ThirdPartyStore::GOOGLE, "a.google", "p"));
    // Exactly one hand-over is required; a second would mean the same purchase being handled
    // twice.
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].ShopItemId, "a");
    EXPECT_EQ(handed[0].Receipt.Store(), ThirdPartyStore::GOOGLE);
    EXPECT_EQ(handed[0].Receipt.ProductId(), "a.google");
    EXPECT_EQ(handed[0].Receipt.UniqueId(), "p");
    store.ConfirmPurchase("a");
    store.ConfirmPurchase("b");
    EXPECT_THAT(store.Confirmations(), ElementsAre("a", "b"));
    ASSERT_EQ(store.Registrations().size(), 2u);
    EXPECT_EQ(store.Registrations()[1].at(0).GooglePlayID(), "a.google");
}

TEST(PurchaseRecordTest, PackAndRewardTrackRecords) {
    const auto pack = PurchaseDataContainer::FromPack("pack-1");
    EXPECT_EQ(pack.ResultType(), ShopPurchaseResult::PACK);
    EXPECT_EQ(pack.PackId(), "pack-1");
    // A pack record carries a null list rather than an empty one, as its cards are not known until
    // the pack is opened.
    EXPECT_EQ(pack.Cards(), nullptr);

    auto one = std::make_shared<::Message::Services::RewardTrack::RewardTrackResponse>();
    // Only the first response has an identifier. Both records must still come out alike, and the
    // identifier must not turn up as the pack id.
    one->Identifier = "track-1";
    const auto first = PurchaseDataContainer::FromRewardTrack(one);
    const auto second =
        PurchaseDataContainer::FromRewardTrack(std::make_shared<::Message::Services::RewardTrack::RewardTrackResponse>());
    for (const auto& record : {first, second}) {
        EXPECT_EQ(record.ResultType(), ShopPurchaseResult::SEASON_PASS);
        EXPECT_EQ(record.PackId(), std::nullopt);
        EXPECT_EQ(record.Cards(), nullptr);
    }
    // The default record is pinned here because the card makers answer with it beside a failure.
    const PurchaseDataContainer empty;
    EXPECT_EQ(empty.ResultType(), ShopPurchaseResult::CARD);
    EXPECT_EQ(empty.PackId(), std::nullopt);
    EXPECT_EQ(empty.Cards(), nullptr);
}

TEST(AdBoostRecordTest, UsesCountsAndSaturation) {
    // The default record must read as "no boost": zero counts, a zero restock time and no use
    // allowed.
    const AdTeamEnergyBoostDataContainer none;
    EXPECT_EQ(none.RemainingUses(), 0);
    EXPECT_EQ(none.MaxUses(), 0);
    EXPECT_EQ(none.NextRestockTime().Ticks(), 0);
    EXPECT_FALSE(none.CanUse());

    const auto restock = platform::time::DateTime::FromCivil(2024, 3, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);
    // One input pair of unsigned counts with the signed values the record should hold and the
    // resulting CanUse.
    struct Row {
        std::uint32_t remaining;
        std::uint32_t max;
        std::int32_t heldRemaining;
        std::int32_t heldMax;
        bool canUse;
    };
    constexpr auto big = std::numeric_limits<std::int32_t>::max();
    // 4000000000 is above the signed maximum of 2147483647, so it must be held there. It is tried
    // once as the maximum and once as the remaining count, to show that each is limited on its
    // own. The row with 0 remaining of 4000000000 shows that CanUse follows the remaining count
    // and not the maximum.
    for (const Row& row : {Row{0, 5, 0, 5, false}, Row{0, 0, 0, 0, false}, Row{0, 4000000000u, 0, big, false},
                           Row{2, 5, 2, 5, true}, Row{4000000000u, 7, big, 7, true}}) {
        // Names the remaining count in a failure message, since the rows share the same checks.
        SCOPED_TRACE(row.remaining);
        const AdTeamEnergyBoostDataContainer boost(*kit::Boost(row.remaining, row.max, restock));
        EXPECT_EQ(boost.RemainingUses(), row.heldRemaining);
        EXPECT_EQ(boost.MaxUses(), row.heldMax);
        EXPECT_EQ(boost.CanUse(), row.canUse);
        EXPECT_EQ(boost.NextRestockTime(), restock) << "as received";
    }
}

// The card records of a purchase against the loopback inventory-item service.
class PurchaseCardsTest : public inv::InventoryTest {
protected:
    // Only the player configuration is supplied; the other two parts are null in these tests.
    player::containers::PlayerContainerConfigs Configs() const {
        return player::containers::PlayerContainerConfigs(nullptr, test_kit::player_data::ContainerPlayerConfig(),
                                                          nullptr);
    }
    // Runs the loop until the coroutine is done and only then takes its result. The check is an
    // EXPECT because gtest's ASSERT macros need a function that returns void.
    std::pair<RequestStatus, PurchaseDataContainer> Await(const PurchaseDataContainer::Built& built) {
        EXPECT_TRUE(loop.WaitUntil([&] { return built.IsCompleted(); }));
        return built.Get();
    }
    HeadlessLoop loop;
};

TEST_F(PurchaseCardsTest, CardsOfAPurchaseAndOfAnOpening) {
    // Two kinds of card are used, so both a match card and a draft card pass through the
    // conversion.
    const inv::CardList cards{inv::MatchCard(Id("a"), CardRarity::RARE, MatchCardType::GOLAZO),
                              inv::DraftCard(Id("b"), CardRarity::COMMON)};
    // The route is set for both ids in the order they are requested below.
    service.Route(inv::GetCardPath({Id("a"), Id("b")}), Answer(cards));
    const auto bought = Await(PurchaseDataContainer::FromCards(Configs(), {Id("a"), Id("b")}));
    EXPECT_EQ(static_cast<int>(bought.first.Code()), 200);
    EXPECT_EQ(bought.second.ResultType(), ShopPurchaseResult::CARD);
    EXPECT_EQ(bought.second.PackId(), std::nullopt);
    ASSERT_NE(bought.second.Cards(), nullptr);
    ASSERT_EQ(bought.second.Cards()->size(), 2u);
    // Looking at the second entry checks the order as well as the content: it must be "b", the
    // second id asked for.
    EXPECT_EQ((*bought.second.Cards())[1]->GUID(), Id("b"));

    // Only the first card is in the opening, so one record must come back, now under the opened
    // pack's id and with the PACK_OPEN type.
    const auto opened = Await(PurchaseDataContainer::FromPackOpening(
        Configs(), inv::PackOpen(Id("pack"), {cards[0]}, 0, 0, {})));
    EXPECT_EQ(static_cast<int>(opened.first.Code()), 200);
    EXPECT_EQ(opened.second.ResultType(), ShopPurchaseResult::PACK_OPEN);
    EXPECT_EQ(opened.second.PackId(), Id("pack"));
    ASSERT_NE(opened.second.Cards(), nullptr);
    ASSERT_EQ(opened.second.Cards()->size(), 1u);
    EXPECT_EQ((*opened.second.Cards())[0]->GUID(), Id("a"));
}

TEST_F(PurchaseCardsTest, AFailedCardReadGivesItsStatusAndTheEmptyRecord) {
    // The service answers this card read with 503, and the same code must reach the caller.
    service.Route(inv::GetCardPath({Id("x")}), test_kit::http::Reply{.status = 503});
    const auto failed = Await(PurchaseDataContainer::FromCards(Configs(), {Id("x")}));
    EXPECT_EQ(static_cast<int>(failed.first.Code()), 503);
    EXPECT_EQ(failed.second.ResultType(), ShopPurchaseResult::CARD);
    EXPECT_EQ(failed.second.PackId(), std::nullopt);
    // CARD without a pack id is also what a successful read gives, so among the record's fields
    // the null list is what marks the failure.
    EXPECT_EQ(failed.second.Cards(), nullptr);
}

}  // namespace
}  // namespace client_data::shop
