// The shop list items and the shop-item halves of the stylers over a
// headless canvas: the buy button's scheme, text and state from the item
// (the rewarded video scripted), the timer, the daily deal's card, the
// currency pack's reward and the account-platform product's store page.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/shell/text/string_utilities.h"
#include "game/views/shop/shop_item_styling.h"
#include "game/views/shop/shop_templates.h"
#include "testing/game/shop_views_fixture.h"
#include "network/messages/vkd_account/account.h"
#include "platform/time/time_span.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/inventory/pack_display_records.h"
#include "testing/engine/view_parts.h"

namespace game::views::shop {

namespace test = ::test_kit::shop_views;
namespace {

namespace kit = test_kit::inventory;
namespace shop_kit = test_kit::shop;
using client_data::shop::ShopItemDataContainer;
using platform::time::TimeSpan;
using test::OfferItem;
using Booster = ::Enum::Services::InventoryItem::BoosterCardType;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;

using test_kit::engine::Shown;

// A styler without a scheme reads as "none", so a failed comparison prints a name instead of
// dereferencing null.
std::string SchemeOf(const toolkit::styling::ButtonStyler& styler) {
    return styler.CurrentScheme() != nullptr ? styler.CurrentScheme()->name : std::string("none");
}

using ShopItemsTest = test::ShopViewsTest;

// ---------------------------------------------------------------------------
// The stylers' shop halves.

TEST_F(ShopItemsTest, TheBuyButtonTakesItsSchemeTextAndStateFromTheItem) {
    // The expected price comes from the same formatter the view uses, so the test does not depend
    // on the number format. The assertion below keeps an empty string from matching an empty
    // label.
    const std::string coins = shell::text::StringUtilities::GetCurrencyString(GameCurrencyType::COIN, 250);
    ASSERT_FALSE(coins.empty());
    struct Row {
        const char* name;
        ShopItemDataContainer item;
        bool videoReady;
        const char* scheme;
        std::string text;
        bool interactable;
    };
    // The last number of OfferItem is the item's end in seconds from now, so -10 gives an item
    // that is already over. A light gradient expects the Black scheme and a dark one White. The
    // free row and the first ad row have a dark gradient and still expect Mountain_Meadow, which
    // shows that the free scheme wins over the gradient.
    const std::vector<Row> rows = {
        {"active, priced, light gradient", OfferItem(shop_kit::Coins(250), "FFFFFF", "EEEEEE", 600.0), false, "Black",
         coins, true},
        {"priced, dark gradient", OfferItem(shop_kit::Coins(250), "000000", "FFFFFF"), false, "White", coins, true},
        {"no gradient reads white", OfferItem(shop_kit::Coins(250)), false, "Black", coins, true},
        {"inactive", OfferItem(shop_kit::Coins(250), "FFFFFF", "FFFFFF", -10.0), false, "Black", coins, false},
        {"free", OfferItem(shop_kit::Coins(0), "000000", "000000"), false, "Mountain_Meadow", "Free", true},
        {"watch ad, video ready", OfferItem(shop_kit::Ad(), "000000", "000000"), true, "Mountain_Meadow", "Free", true},
        {"watch ad, no video", OfferItem(shop_kit::Ad()), false, "Mountain_Meadow", "Free", false},
        {"watch ad, inactive", OfferItem(shop_kit::Ad(), std::nullopt, std::nullopt, -10.0), true, "Mountain_Meadow",
         "Free", false},
    };
    // One view takes all rows in turn, so a scheme, text or state left over from the row before
    // would fail the next.
    ShopListCardBox& view = BuildShopListCardBox(Canvas(), "CardBox");
    toolkit::styling::ButtonStyler& styler = *view.buyButtonStyler.Get();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Availability is scripted before the set-up, which reads it to decide whether the button
        // takes clicks.
        Video().available = row.videoReady;
        view.SetupShopItem(row.item);
        EXPECT_EQ(SchemeOf(styler), row.scheme);
        EXPECT_EQ(view.buyButtonText->Text(), row.text);
        EXPECT_EQ(styler.IsInteractable(), row.interactable);
        // The styler's own state and that of the button it drives have to agree.
        EXPECT_EQ(styler.button->IsInteractable(), row.interactable);
        // The label keeps the alpha of the scheme's text colour while clickable and half of it
        // otherwise: 1.0 becomes 0.5.
        const float alpha = styler.CurrentScheme()->text.a * (row.interactable ? 1.0F : 0.5F);
        EXPECT_FLOAT_EQ(view.buyButtonText->GetColor().a, alpha);
    }
}

TEST_F(ShopItemsTest, AWatchAdButtonLooksForAVideoAgainLater) {
    ShopListCardBox& view = BuildShopListCardBox(Canvas(), "CardBox");
    toolkit::styling::ButtonStyler& styler = *view.buyButtonStyler.Get();
    // The item is set up twice on purpose: if the second set-up added a timed look instead of
    // replacing the first, the count below would rise by two.
    view.SetupShopItem(OfferItem(shop_kit::Ad()));
    view.SetupShopItem(OfferItem(shop_kit::Ad()));
    ASSERT_FALSE(styler.IsInteractable());
    // Taken after both set-ups, so the looks they made themselves are not counted.
    const int checks = Video().checks;

    // The video is ready before any time passes, so only the interval can keep the button off in
    // the next frame.
    Video().available = true;
    // With an interval of 2 seconds this frame stops at 1 second; the next one adds 2 and reaches
    // 3, past the due time.
    Engine().Frame(TimeSpan::FromSeconds(ShopItemStyling::REWARDED_VIDEO_RECHECK_SECONDS / 2));
    EXPECT_FALSE(styler.IsInteractable()) << "not before the interval";
    Engine().Frame(TimeSpan::FromSeconds(ShopItemStyling::REWARDED_VIDEO_RECHECK_SECONDS));
    EXPECT_TRUE(styler.IsInteractable());
    EXPECT_EQ(Video().checks, checks + 1) << "one pending look per button";
    // Six more seconds would leave room for three looks if the timed action were still repeating.
    Engine().RunFrames(3, TimeSpan::FromSeconds(ShopItemStyling::REWARDED_VIDEO_RECHECK_SECONDS));
    EXPECT_EQ(Video().checks, checks + 1) << "a ready video ends the looking";
}

TEST_F(ShopItemsTest, TheTimerCountsToTheItemsEndOrHides) {
    ShopListDaily& daily = BuildShopListDaily(Canvas(), "Daily");
    toolkit::timer_display::TimerDisplay& timer = *daily.timerDisplay.Get();
    // The item ends in 90 seconds, which the display writes as 00:01:30 once a frame has run.
    daily.SetupShopItem(OfferItem(shop_kit::Coins(10), std::nullopt, std::nullopt, 90.0));
    EXPECT_TRUE(timer.Object().IsActiveSelf());
    EXPECT_TRUE(timer.IsCounting());
    Frame();
    EXPECT_EQ(timer.TextElement->Text(), "00:01:30");

    // The same slot now gets an item without an end: the timer must stop as well as hide, or the
    // earlier countdown would go on unseen.
    daily.SetupShopItem(OfferItem(shop_kit::Coins(10)));
    EXPECT_FALSE(timer.Object().IsActiveSelf());
    EXPECT_FALSE(timer.IsCounting());

    // A daily item without a timer shows the rest all the same.
    ShopListDaily& untimed = BuildShopListDaily(Canvas(), "Untimed", false);
    // The item does have an end, so the timer step would have work to do; its null handle is
    // skipped and the price still arrives.
    untimed.SetupShopItem(OfferItem(shop_kit::Coins(10), std::nullopt, std::nullopt, 90.0));
    EXPECT_EQ(untimed.buyButtonText->Text(),
              shell::text::StringUtilities::GetCurrencyString(GameCurrencyType::COIN, 10));
}

// ---------------------------------------------------------------------------
// The list items.

TEST_F(ShopItemsTest, AWatchAdDailyItemShowsTheAdObjectInPlaceOfThePrice) {
    struct Row {
        const char* name;
        shop_kit::Price price;
        bool adShown;
    };
    // The order matters: the slot goes into the ad state, out of it, back in and out again. The
    // free row expects the text label, because only the watch-ad currency brings in the ad object,
    // not a price of zero.
    const std::vector<Row> rows = {{"watch ad", shop_kit::Ad(), true},
                                   {"coins", shop_kit::Coins(30), false},
                                   {"cash", shop_kit::Cash(3), false},
                                   {"watch ad again", shop_kit::Ad(), true},
                                   {"free", shop_kit::Coins(0), false}};
    ShopListDaily& daily = BuildShopListDaily(Canvas(), "Daily");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        daily.SetupShopItem(OfferItem(row.price));
        EXPECT_EQ(Shown(daily.adObject), row.adShown);
        EXPECT_EQ(Shown(daily.buyButtonText), !row.adShown);
    }
}

TEST_F(ShopItemsTest, TheDailyItemShowsTheOneCardOfItsPacksKind) {
    // Builds a pack whose single group holds just what `add` puts in, so the pack has one kind of
    // card.
    const auto one = [](auto add) {
        auto group = kit::Group(1, 1);
        add(*group);
        return kit::DisplayPack("card", std::make_shared<std::vector<std::shared_ptr<kit::PackCards>>>(
                                            std::vector<std::shared_ptr<kit::PackCards>>{group}));
    };
    // Two kinds in one group make the pack count as PACK, which is shown by the pack front instead
    // of a single card.
    auto mixed = kit::Group(3, 3);
    kit::AddBooster(*mixed, Booster::ENERGY, 1);
    kit::AddUpgrade(*mixed, 2);
    struct Row {
        const char* name;
        client_data::inventory::CardPackDataContainer pack;
        const char* shown;  // null: none
    };
    // The draft row expects the booster widget, so GetInventoryType has to answer it with one of
    // the kinds that share that case. The last two packs hold currency and no cards, and must
    // leave every widget hidden.
    const std::vector<Row> rows = {
        {"energy", one([](kit::PackCards& g) { kit::AddBooster(g, Booster::ENERGY, 1); }), "boosterCard"},
        {"healing", one([](kit::PackCards& g) { kit::AddBooster(g, Booster::HEALING, 1); }), "boosterCard"},
        {"training", one([](kit::PackCards& g) { kit::AddTraining(g, {}, 1); }), "trainingCard"},
        {"match", one([](kit::PackCards& g) { kit::AddMatch(g, {}, 1); }), "matchCard"},
        {"assign", one([](kit::PackCards& g) { kit::AddAssign(g, {}, 1); }), "specialAbilityAssignCard"},
        {"upgrade", one([](kit::PackCards& g) { kit::AddUpgrade(g, 1); }), "specialAbilityUpgradeCard"},
        {"a kind the table does not name", one([](kit::PackCards& g) { kit::AddDraft(g, 1); }), "boosterCard"},
        {"several kinds", kit::DisplayPack("mixed", std::make_shared<std::vector<std::shared_ptr<kit::PackCards>>>(
                                                        std::vector<std::shared_ptr<kit::PackCards>>{mixed})),
         "packCard"},
        {"cash", kit::DisplayPack("cash", nullptr, {10, 20}, {}), nullptr},
        {"coins", kit::DisplayPack("coins", nullptr, {}, {5, 9}), nullptr},
    };
    ShopListDaily& daily = BuildShopListDaily(Canvas(), "Daily");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows without a widget must return before the card handle is dereferenced.
        ASSERT_NO_THROW(daily.SetupDesign(row.pack, 1));
        // All active widgets are collected and the whole list is compared, so one left on from the
        // previous row fails just as a missing one does.
        std::vector<std::string> shown;
        for (const char* name : {"boosterCard", "matchCard", "trainingCard", "specialAbilityAssignCard",
                                 "specialAbilityUpgradeCard", "packCard"}) {
            // The widgets are looked up by name under "cards/", independently of the handles, so a
            // handle bound to the wrong widget would show up too.
            if (daily.Object().Find(std::string("cards/") + name)->IsActiveSelf()) shown.emplace_back(name);
        }
        EXPECT_EQ(shown, row.shown != nullptr ? std::vector<std::string>{row.shown} : std::vector<std::string>{});
    }
}

TEST_F(ShopItemsTest, TheCurrencyItemShowsItsRewardAndIcon) {
    ShopListCurrency& item = BuildShopListCurrency(Canvas(), "Currency");
    // Price and reward differ in both currency and amount, so showing one in place of the other
    // would fail.
    item.SetupShopItem(ShopItemDataContainer(
        *shop_kit::Exchange("exchange-1", shop_kit::Cash(5), GameCurrencyType::COIN, 1500, "icons/coins-big")));
    EXPECT_EQ(item.currencyReward->Text(),
              shell::text::StringUtilities::GetCurrencyString(GameCurrencyType::COIN, 1500));
    // A check that does not lean on the formatter alone: the text for 1500 has to contain its
    // leading digit.
    EXPECT_NE(item.currencyReward->Text().find("1"), std::string::npos);
    ASSERT_EQ(Images().requests.size(), 1U);
    EXPECT_EQ(Images().requests[0].path, "icons/coins-big");
    EXPECT_EQ(Images().requests[0].priority, 0);
    EXPECT_EQ(item.buyButtonText->Text(),
              shell::text::StringUtilities::GetCurrencyString(GameCurrencyType::CASH, 5));

    // No data: an item without an image hides the icon and asks for none.
    item.SetupShopItem(ShopItemDataContainer(
        *shop_kit::Exchange("exchange-2", shop_kit::Cash(5), GameCurrencyType::CASH, 20)));
    // Either way of hiding passes: the image disabled or its object not shown. The request count
    // stays at one, so no empty path was asked for.
    EXPECT_FALSE(item.iconImage->IsEnabled() && Shown(item.iconImage));
    EXPECT_EQ(Images().requests.size(), 1U);
}

TEST_F(ShopItemsTest, TheProductTileOpensTheEncodedStorePage) {
    using ::Message::Services::VKDAccount::ExternalItemResponse;
    using ::Message::Services::VKDAccount::ExternalItemType;
    struct Row {
        const char* name;
        std::optional<std::string> id;
        std::string address;
    };
    const std::string store = std::string(test::GAME_PATH) + "/store/";
    // The reserved characters come out as %2F, %3F and %23, and ".." as %2E%2E, so the id stays
    // one path segment. A missing id counts as empty and the address ends at "/store/".
    const std::vector<Row> rows = {
        {"plain", "gold-jersey_1", store + "gold-jersey_1"},
        {"slash, query and fragment", "a/b?c#d", store + "a%2Fb%3Fc%23d"},
        {"climbing", "..", store + "%2E%2E"},
        {"no id", std::nullopt, store},
    };
    TalvikProduct& product = BuildTalvikProduct(Canvas(), "Product");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto item = std::make_shared<ExternalItemResponse>();
        item->Id = row.id;
        item->ItemType = std::make_shared<ExternalItemType>();
        item->ItemType->Title = std::string("Title of ") + row.name;
        item->ItemType->Image = "https://img.test/" + std::string(row.name);
        product.Setup(item);
        EXPECT_EQ(product.title->Text(), std::string("Title of ") + row.name);
        ASSERT_FALSE(Images().requests.empty());
        EXPECT_TRUE(Images().requests.back().external);
        EXPECT_EQ(Images().requests.back().path, "https://img.test/" + std::string(row.name));
        // The tile is reused for each row, so a listener that was added rather than replaced would
        // open two or more addresses on one press.
        const std::size_t before = Links().Urls().size();
        product.button->buttonCallback.Raise();
        ASSERT_EQ(Links().Urls().size(), before + 1) << "the new callback replaced the old one";
        EXPECT_EQ(Links().Urls().back(), row.address);
    }

    // No data: a product without its type shows no title.
    auto bare = std::make_shared<ExternalItemResponse>();
    // ItemType stays null here: the title of the last row must be cleared, while the button opens
    // the new id.
    bare->Id = "bare";
    product.Setup(bare);
    EXPECT_EQ(product.title->Text(), "");
    product.button->buttonCallback.Raise();
    EXPECT_EQ(Links().Urls().back(), store + "bare");
    product.Setup(nullptr);
    EXPECT_EQ(product.title->Text(), "");
}

}  // namespace
}  // namespace game::views::shop
