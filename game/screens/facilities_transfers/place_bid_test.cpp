// The place-bid popup over a signed-in account's local world: the bid
// options with the balance and the contract preview, quick changes of the
// option, a buy-now auction, a missing option, a failed opening and a bid
// placed through the generic request manager.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "client_data/values/value_converter.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/screens/facilities_transfers/place_bid_data_controller.h"
#include "game/screens/facilities_transfers/place_bid_scene.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/toolkit/toggles/toggle_buttons.h"
#include "game/views/transfer/contract_preview.h"
#include "game/views/transfer/filter_views.h"
#include "network/messages/club/transfer.h"
#include "network/messages/game_account/game_account.h"
#include "testing/engine/pointer.h"
#include "testing/fs/temporary_folder.h"
#include "testing/local_service/changed_samples.h"
#include "testing/local_service/stored_records.h"

namespace game::screens::facilities_transfers {
namespace {

using client_data::transfer::TransferPlayerDataContainer;
using client_data::transfer::TransferRequests;
using framework::core::identifiers::DataContext;
using network::core::status::RequestStatus;
using shell::localization::LocalizationManager;
using toolkit::basics::StringExtensions;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
using AuctionType = ::Enum::Services::Club::TransferAuctionType;
using AuctionRecord = ::Message::Services::Club::PlayerTransferAuctionResponse;
using AccountRecord = ::Message::Services::GameAccount::GameAccountResponse;

constexpr const char* kPlaceBidPanel = "PLACE_BID:Root/Panel/";
// A bid auction of another club without bids.
constexpr const char* kAuction = "auction-03";

// Expected prices go through the currency formatter, so the tests compare amounts without fixing
// separators or symbols.
std::string Cash(std::int64_t cash) {
    return shell::text::StringUtilities::GetCurrencyString(GameCurrencyType::CASH, cash);
}
// The leading part of the contract text: the localised term with the number of days put in.
std::string Included(std::int32_t days) {
    return StringExtensions::InsertParameters(LocalizationManager::Term("transfer/included_contract"), days);
}

// The folder of the changed samples, made before the world that reads them.
struct RenewalSamples {
    // This sits in a base class because bases are built in the order they are listed, before any
    // member. The folder's path is an argument to the constructor of the second base, so a plain
    // member would not exist yet. Destruction runs the other way round, so the folder also
    // outlives the world.
    test_kit::fs::TemporaryFolder folder;
};

// Three renewal lengths, each dearer than the one before.
class PlaceBidTest : private RenewalSamples, public test::LocalWorldScreensTest {
public:
    // Binds to the engine of the fixture base, which is complete before the members of this class
    // are initialised.
    test_kit::engine::Pointer pointer{engine};
    // Added as a member so that it exists before the constructor body loads the scenes. Bids
    // placed by the popup go through this manager.
    shell::generic_requests::GenericRequestManager& requests =
        *managers.AddComponent<shell::generic_requests::GenericRequestManager>();

    // Replaces the empty renewal list of the sample player configuration with three entries of
    // one, two and three seasons. The cost modifiers 0, 0.5 and 1 make each length cost more than
    // the one before, which the affordability cases depend on.
    PlaceBidTest()
        : LocalWorldScreensTest(
              {SceneType::TRANSFER_FACILITY},
              {{SceneType::PLACE_BID, +[](engine::Scene& scene) { BuildPlaceBidScene(scene); }}},
              test_kit::local_service::ChangedSamples(
                  folder.Path() / "samples",
                  {{"config/PlayerConfig.json", R"("renewcontractdurations": [])",
                    R"("renewcontractdurations": [{"durationseasons": 1, "contractcostmodifier": 0},)"
                    R"( {"durationseasons": 2, "contractcostmodifier": 0.5},)"
                    R"( {"durationseasons": 3, "contractcostmodifier": 1}])"}})) {
        LoadScenes();
    }

    // The auction's GUID travels as the context's ID, which is where the controller looks for it.
    // Settling lets the popup's requests answer before a test reads any text.
    void Open(const std::string& auction) {
        screens.transitions.OpenPopup(SceneType::PLACE_BID, std::make_shared<DataContext>(auction));
        Settle();
    }
    PlaceBidDataController& Popup() {
        return *test_kit::engine::FindComponent<PlaceBidDataController>(engine.Engine(), "PLACE_BID:Root");
    }
    // Reads the auction through the client's own request, so the expected values pass through the
    // same conversion as the values in the popup. A failed read marks the test as failed but still
    // returns, so the caller goes on with whatever was read.
    TransferPlayerDataContainer Read(const std::string& auction) {
        auto [status, read] = world.Answer<RequestStatus, TransferPlayerDataContainer>(
            [&](auto callback) { TransferRequests::RequestGetAuction(auction, callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return read;
    }
    // Asks the service each time, so a call after a bid gives the cash as it is then. Tests that
    // compare balances must mind when they call it.
    std::int64_t MyCash() {
        auto [status, cash] = world.Answer<RequestStatus, std::int64_t>(
            [](auto callback) { client_data::user::UserRequests::RequestGetMyCash(callback); });
        return cash;
    }
    std::int32_t DefaultLength() {
        auto [status, days] = world.Answer<RequestStatus, std::int32_t>(
            [](auto callback) { TransferRequests::RequestGetConfigDefaultTransferContractLength(callback); });
        return days;
    }
    std::vector<std::string> OptionLabels() {
        std::vector<std::string> labels;
        for (const auto& option : Popup().bidOptions->options) labels.push_back(option.text);
        return labels;
    }
    // One entry per option in row order, so comparing the whole vector also shows that no second
    // option is toggled.
    std::vector<bool> OptionStates() {
        std::vector<bool> states;
        for (const auto* toggle : Popup().bidOptions->OptionToggles()) states.push_back(toggle->IsToggled());
        return states;
    }
    // Counts active children only, because a pool may keep unused previews as inactive children. A
    // container that cannot be found counts as no previews.
    std::size_t Previews() {
        std::size_t shown = 0;
        const engine::SceneObject* container = Find(std::string(kPlaceBidPanel) + "ContractPreview");
        for (std::size_t i = 0; container != nullptr && i < container->ChildCount(); ++i) {
            shown += container->Child(i).IsActiveInHierarchy() ? 1 : 0;
        }
        return shown;
    }
    // The button counts as armed when it holds at least one callback; its look is not examined.
    bool Armed() { return Popup().placeBidButton->buttonCallback.Count() > 0; }
};

// Opens the popup without touching an option, so it checks the state that comes from index 0
// alone. Expected texts are worked out from the auction as read and not from fixed amounts.
TEST_F(PlaceBidTest, ABidAuctionShowsItsOptionsTheFirstSelectedWithItsBalanceAndPreview) {
    const TransferPlayerDataContainer auction = Read(kAuction);
    const auto& prices = auction.Auction().NextBidCashPrices();
    // At least two options are required: with a single one, "only the first is toggled" and "all
    // are toggled" would be the same result.
    ASSERT_TRUE(prices && prices->size() > 1U);
    std::vector<std::string> labels;
    for (const auto& price : *prices) {
        labels.push_back("+" + std::to_string(client_data::values::ValueConverter::ToIntRange100Round(price.IncreaseAmount())) +
                         "%");
    }
    Open(kAuction);
    EXPECT_THAT(OptionLabels(), ElementsAreArray(labels));
    std::vector<bool> firstOnly(prices->size(), false);
    firstOnly.front() = true;
    EXPECT_EQ(OptionStates(), firstOnly);
    const std::int64_t bid = prices->front().CashPrice();
    EXPECT_EQ(TextAt(std::string(kPlaceBidPanel) + "PriceText"), Cash(bid));
    // The balance is the cash minus the selected bid: with 1000 in cash and a first option of 300,
    // the popup shows 700. Opening the popup spends nothing, so reading the cash afterwards gives
    // the same figure.
    EXPECT_EQ(TextAt(std::string(kPlaceBidPanel) + "RemainingBalanceAmountText"), Cash(MyCash() - bid));
    EXPECT_EQ(TextAt(std::string(kPlaceBidPanel) + "RemainingBalanceLabel"),
              StringExtensions::InsertParameters(LocalizationManager::Term("transfer/remaining_balance"), std::string_view()));
    // The lengths are optional, and an auction without them expects zero previews.
    const auto& lengths = auction.PlayerDetails().ContractExtendOptions();
    EXPECT_EQ(Previews(), lengths ? lengths->size() : 0U);
    // A search from the end that may only match at position 0 tests whether the text begins with
    // the contract sentence. A warning may follow it, depending on the balance, and is not judged
    // here.
    EXPECT_EQ(TextAt(std::string(kPlaceBidPanel) + "ContractInfoText").rfind(Included(DefaultLength()), 0), 0U);
    EXPECT_TRUE(Armed());
    EXPECT_EQ(TextAt(std::string(kPlaceBidPanel) + "PlaceBidButton/Label"),
              LocalizationManager::Term("transfer/place_bid") + " " +
                  shell::text::StringUtilities::GetCurrencyString(GameCurrencyType::COIN,
                                                                  auction.Auction().NextBidCoinPrice()));
}

// Drives the controller directly to leave a request open while the selection moves on, which taps
// followed by settling could not do.
TEST_F(PlaceBidTest, TheLatestSelectionWinsOverALateAnswerAndTheButtonBidsIt) {
    const TransferPlayerDataContainer auction = Read(kAuction);
    Open(kAuction);
    const auto& prices = *auction.Auction().NextBidCashPrices();
    // Option 2 asked, then option 1 chosen while its answer is still out:
    // option 2's answer writes nothing.
    Popup().ToggleBidAmount(2);
    // Writing the index without calling ToggleBidAmount sends no new requests. The only answer
    // that arrives is the one for option 2, which finds index 1 and drops out, so the text still
    // shows option 0 from the opening.
    Popup().currentBidIndex = 1;
    Settle();
    EXPECT_EQ(TextAt(std::string(kPlaceBidPanel) + "PriceText"), Cash(prices.front().CashPrice()));
    // A regular selection of the same index now loads it, which shows that the dropped answer did
    // not block later ones.
    Popup().ToggleBidAmount(1);
    Settle();
    EXPECT_EQ(Popup().currentBidIndex, 1);
    EXPECT_EQ(TextAt(std::string(kPlaceBidPanel) + "PriceText"), Cash((*auction.Auction().NextBidCashPrices())[1].CashPrice()));

    pointer.Tap(std::string(kPlaceBidPanel) + "PlaceBidButton");
    Settle();
    // The bid of option 1 landed, and the user is on the market.
    const auto stored = test_kit::local_service::Stored<AuctionRecord>(world, kAuction);
    // The stored amount is compared with the price last shown, so text and button are proved to
    // use the same option.
    ASSERT_TRUE(stored && stored->LastBid);
    EXPECT_EQ(stored->LastBid->BidAmount, (*auction.Auction().NextBidCashPrices())[1].CashPrice());
    EXPECT_EQ(screens.Stack().back(), "TRANSFER_FACILITY");
}

// Takes the balances from the stored account before the bid, as the checks at the end compare
// against them.
TEST_F(PlaceBidTest, AnAcceptedBidLandsOnTheMarketWithoutAPopupAndTheServiceHoldsIt) {
    const TransferPlayerDataContainer auction = Read(kAuction);
    const std::int64_t bid = auction.Auction().NextBidCashPrices()->front().CashPrice();
    const auto account = test_kit::local_service::Stored<AccountRecord>(world, world.Account());
    ASSERT_TRUE(account);
    // The bid must be affordable, or the service could refuse it for a reason this test is not
    // about.
    ASSERT_GE(account->Cash, bid);
    const std::int64_t cash = account->Cash;
    const std::int64_t reserved = account->ReservedCash;
    Open(kAuction);
    ASSERT_TRUE(Armed());
    // Refusals are compared with their count just before the tap, so anything counted during
    // opening does not matter.
    const std::size_t refusals = Refusals();
    pointer.Tap(std::string(kPlaceBidPanel) + "PlaceBidButton");
    Settle();
    EXPECT_EQ(screens.Stack().back(), "TRANSFER_FACILITY");
    EXPECT_THAT(screens.Stack(), Not(Contains("GENERIC_POPUP")));
    EXPECT_THAT(screens.Stack(), Not(Contains("PLACE_BID")));
    EXPECT_EQ(Refusals(), refusals);
    // The user leads with the first option, its cash held back until the auction ends.
    const auto stored = test_kit::local_service::Stored<AuctionRecord>(world, kAuction);
    // The auction starts without bids, so the front entry of the history can only be the bid
    // placed here.
    ASSERT_TRUE(stored && stored->BidHistory && !stored->BidHistory->empty());
    EXPECT_EQ(stored->BidHistory->front()->UserId, world.Account());
    EXPECT_EQ(stored->BidHistory->front()->BidAmount, bid);
    EXPECT_FALSE(stored->Finished);
    const auto after = test_kit::local_service::Stored<AccountRecord>(world, world.Account());
    // The bid moves from free to reserved cash and the sum stays the same: 1000 free and 0
    // reserved with a bid of 300 become 700 and 300.
    EXPECT_EQ(after->ReservedCash, reserved + bid);
    EXPECT_EQ(after->Cash, cash - bid);
}

// The popup is opened first and the record is changed afterwards, so the button still holds the
// auction as it was when it could be bid on.
TEST_F(PlaceBidTest, ABidOnAnAuctionEndedMeanwhileLandsOnTheMarketWithTheEndedPopup) {
    Open(kAuction);
    ASSERT_TRUE(Armed());
    ASSERT_TRUE(test_kit::local_service::Reshape<AuctionRecord>(world, kAuction,
                                                                [](AuctionRecord& record) { record.Finished = true; }));
    pointer.Tap(std::string(kPlaceBidPanel) + "PlaceBidButton");
    Settle();
    const auto stored = test_kit::local_service::Stored<AuctionRecord>(world, kAuction);
    ASSERT_TRUE(stored);
    // The missing last bid shows that the service turned the bid down and did not merely report an
    // ended auction after storing it.
    EXPECT_FALSE(stored->LastBid);
    // The check below reads the second entry from the top, which needs a stack of at least two.
    // The market must lie directly beneath the message, with the bid popup gone.
    ASSERT_GE(screens.Stack().size(), 2U);
    EXPECT_EQ(screens.Stack()[screens.Stack().size() - 2], "TRANSFER_FACILITY");
    EXPECT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    EXPECT_EQ(screens.TopSettings().Top.Title, "transfer/auction_ended_header");
}

// The popup is opened normally first, so the empty texts show that earlier content is cleared and
// not just that nothing was ever written.
TEST_F(PlaceBidTest, NoOptionAtTheSelectedIndexShowsNothingAndBidsNothing) {
    Open(kAuction);
    // Index 7 lies past the options of this auction. The call must survive it, empty the row and
    // take the callback off the button.
    Popup().ToggleBidAmount(7);
    Settle();
    EXPECT_TRUE(OptionLabels().empty());
    EXPECT_EQ(TextAt(std::string(kPlaceBidPanel) + "PriceText"), "");
    EXPECT_EQ(TextAt(std::string(kPlaceBidPanel) + "RemainingBalanceAmountText"), "");
    EXPECT_EQ(Previews(), 0U);
    EXPECT_FALSE(Armed());
}

// The sample auction is turned into a buy-now auction before both the read and the opening, so the
// expected price and the popup see the same type.
TEST_F(PlaceBidTest, ABuyNowAuctionShowsItsPriceAndPreviewAndTheButtonDoesNothing) {
    ASSERT_TRUE(test_kit::local_service::Reshape<AuctionRecord>(world, kAuction,
                                                                [](AuctionRecord& record) { record.Type = AuctionType::BUY_NOW; }));
    const TransferPlayerDataContainer auction = Read(kAuction);
    Open(kAuction);
    EXPECT_EQ(TextAt(std::string(kPlaceBidPanel) + "PriceText"), Cash(auction.Price()));
    EXPECT_TRUE(OptionLabels().empty());
    const auto& lengths = auction.PlayerDetails().ContractExtendOptions();
    EXPECT_EQ(Previews(), lengths ? lengths->size() : 0U);
    EXPECT_FALSE(Armed());
    // Tapping without a callback must leave the popup on top. Settling first makes sure that a
    // request sent by mistake would have had time to change the stack.
    pointer.Tap(std::string(kPlaceBidPanel) + "PlaceBidButton");
    Settle();
    EXPECT_EQ(screens.Stack().back(), "PLACE_BID");
}

// Only the route of the user's own club is made to fail; one failing answer is enough to keep the
// whole popup empty.
TEST_F(PlaceBidTest, AFailedOpeningGoesToThePolicyAndShowsNothing) {
    world.Service().Replace("GET", "/api/club/getclub/" + world.Account(), [](const tools::local_service::Request&) {
        return tools::local_service::Answer{.status = 500, .headers = {}, .body = {}};
    });
    // An answer cached while the scenes loaded could otherwise serve the popup without reaching
    // the replaced route, and the failure would never happen.
    network::cache::registry::CacheManager::ClearAllCaches();
    Open(kAuction);
    EXPECT_GT(Refusals(), 0U);
    EXPECT_EQ(screens.Stack().back(), "PLACE_BID");
    EXPECT_EQ(TextAt(std::string(kPlaceBidPanel) + "PriceText"), "");
    EXPECT_FALSE(Armed());
}

// Here the opening succeeds and only the later selection fails, so there is content on display
// that must survive.
TEST_F(PlaceBidTest, AFailedSelectionGoesToThePolicyAndKeepsWhatThePopupShowed) {
    const TransferPlayerDataContainer auction = Read(kAuction);
    Open(kAuction);
    const std::string shown = TextAt(std::string(kPlaceBidPanel) + "PriceText");
    ASSERT_EQ(shown, Cash(auction.Auction().NextBidCashPrices()->front().CashPrice()));
    world.Service().Replace("GET", "/api/club/getclub/" + world.Account(), [](const tools::local_service::Request&) {
        return tools::local_service::Answer{.status = 500, .headers = {}, .body = {}};
    });
    // The opening has just filled the caches, so they are emptied to make the selection ask the
    // service again.
    network::cache::registry::CacheManager::ClearAllCaches();
    const std::size_t before = Refusals();
    // Taps the toggle itself, which also covers the way from the option row to the controller.
    pointer.Tap(Popup().bidOptions->OptionToggles()[1]->Object());
    Settle();
    // The index moves at the time of the tap, before any answer. It is therefore 1 while the price
    // text still belongs to option 0.
    EXPECT_EQ(Popup().currentBidIndex, 1);
    EXPECT_GT(Refusals(), before);
    EXPECT_EQ(TextAt(std::string(kPlaceBidPanel) + "PriceText"), shown);
    EXPECT_TRUE(Armed());
}

// ---- the contract preview ---------------------------------------------------------

class ContractPreviewTest : public PlaceBidTest {
public:
    // Calls SetupContractPreview directly on a pool of its own, without opening the popup, so a
    // test can choose any balance. The order of these members matters: the template is created as
    // a child of the holder.
    engine::SceneObject& holder = engine.BaseScene().CreateObject("Previews");
    engine::SceneObject& previewTemplate = holder.CreateChild("Template");
    toolkit::pools::ObjectPool pool;

    ContractPreviewTest() {
        // The template is a child of the holder too, and being inactive keeps it from showing as a
        // preview.
        previewTemplate.SetActive(false);
        auto* preview = previewTemplate.AddComponent<views::transfer::ContractPreviewObject>();
        preview->costText = previewTemplate.CreateChild("Cost").AddComponent<engine::TextLabel>();
        // The two text colours have to differ, because the colour of the cost is what Affordable
        // reads.
        preview->unaffordableTextColor = {1.0F, 0.0F, 0.0F, 1.0F};
        preview->normalTextColor = {1.0F, 1.0F, 1.0F, 1.0F};
        pool = toolkit::pools::ObjectPool(&previewTemplate, &holder);
    }
    // Gives one entry per visible preview in the pool's order, true where the cost has the normal
    // colour. Pooled objects left inactive by an earlier pass are skipped, so the size of the
    // result is also the number of previews shown.
    std::vector<bool> Affordable() {
        std::vector<bool> affordable;
        for (const auto& object : pool.PooledObjects()) {
            if (!object || !object->IsActiveInHierarchy()) continue;
            const auto* preview = object->GetComponent<views::transfer::ContractPreviewObject>();
            affordable.push_back(preview->costText->GetColor() == preview->normalTextColor);
        }
        return affordable;
    }
};

TEST_F(ContractPreviewTest, TheWarningNamesTheLongestAffordableLengthOrWarnsFullyAndNoLengthsWarnNothing) {
    const TransferPlayerDataContainer auction = Read(kAuction);
    const auto& lengths = auction.PlayerDetails().ContractExtendOptions();
    // The three lengths come from the configuration changed in the fixture; the expected vectors
    // below take their size from them.
    ASSERT_TRUE(lengths && lengths->size() == 3U);
    const auto& first = lengths->front();
    const auto& last = lengths->back();
    ASSERT_LT(first.Cost(), last.Cost());
    const std::string contract = Included(14);
    const std::string some =
        StringExtensions::InsertParameters(LocalizationManager::Term("transfer/contract_warning"), first.Seasons());
    const std::string none = LocalizationManager::Term("transfer/contract_warning_full");
    std::vector<bool> all(lengths->size(), true);
    std::vector<bool> onlyFirst(lengths->size(), false);
    onlyFirst.front() = true;
    const std::vector<bool> nothing(lengths->size(), false);
    // The balances sit on the edges. One equal to a cost still covers it, so last.Cost() affords
    // all three lengths and first.Cost() just the first, while one less affords none. A negative
    // balance gives the same full warning as one that is merely too small.
    const struct {
        const char* name;
        std::int64_t balance;
        std::vector<bool> affordable;
        std::optional<std::string> warning;
    } cases[] = {
        {"covers all", last.Cost(), all, std::nullopt},
        {"covers the first only", first.Cost(), onlyFirst, some},
        {"covers none", first.Cost() - 1, nothing, none},
        {"below zero", -1, nothing, none},
    };
    // The cases share one pool, so each pass must also replace the colours and previews of the
    // pass before it.
    for (const auto& c : cases) {
        const auto texts = views::transfer::SetupContractPreview(auction, c.balance, 14, pool);
        EXPECT_EQ(texts.contractText, contract) << c.name;
        EXPECT_EQ(texts.warning, c.warning) << c.name;
        EXPECT_EQ(Affordable(), c.affordable) << c.name;
    }
    // A default container has no renewal lengths. Even a balance of -5 gives no warning then, as
    // there is nothing that could be unaffordable, and the previews of the previous cases must be
    // gone.
    const auto bare = views::transfer::SetupContractPreview(TransferPlayerDataContainer(), -5, 14, pool);
    EXPECT_EQ(bare.contractText, contract);
    EXPECT_EQ(bare.warning, std::nullopt) << "no lengths, no warning";
    EXPECT_TRUE(Affordable().empty());
}

}  // namespace
}  // namespace game::screens::facilities_transfers
