// The shop in a real window (under Xvfb in tools/check.sh), with sample
// groups served by scripted requests, saved as "shop_screen.png" in the
// test's working folder: the first offer's name is drawn where the screen
// put it, on the offers' background.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/layout/layout_rect.h"
#include "engine/scene/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/screens/rewards_shop_inventory/shop_data_controller.h"
#include "game/screens/rewards_shop_inventory/shop_scene.h"
#include "game/screens/rewards_shop_inventory/shop_screen_requests.h"
#include "game/shell/localization/localization_manager.h"
#include "game/views/shop/shop_list_offer.h"
#include "network/core/messages/shared.h"
#include "platform/time/clock.h"
#include "testing/engine/place.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"
#include "testing/inventory/pack_display_records.h"
#include "testing/sdl/screenshot.h"
#include "testing/sdl/window_test.h"
#include "testing/shop/shop_records.h"

namespace game::screens::rewards {
namespace {

namespace shop_kit = test_kit::shop;
using client_data::inventory::CardPackDataContainer;
using client_data::shop::ShopItemDataContainer;
using engine::SceneObject;
using network::core::status::RequestStatus;
using test_kit::game::ScriptedRequest;
using Items = std::vector<ShopItemDataContainer>;
using State = client_data::shop::ShopState;

constexpr engine::Color WHITE{1, 1, 1, 1};

class ShopWindowTest : public test_kit::sdl::WindowTest {
protected:
    ShopWindowTest() : WindowTest("shop screen") {}
};

// The two offers differ only in id; price, pack and gradient are the same. Both gradient ends are
// light colours, so that the dark pixels counted at the end of the test come from the name and not
// from what lies behind it.
Items Offers() {
    Items items;
    for (const char* id : {"offer-a", "offer-b"}) {
        auto offer = shop_kit::Offer(id, shop_kit::Coins(250), "pack-1");
        auto gradient = std::make_shared<::Message::Shared::ColorGradientRotated>();
        gradient->ColorStart = "f4e9c8";
        gradient->ColorEnd = "e8d9a8";
        offer->BackgroundGradient = gradient;
        items.emplace_back(*offer);
    }
    return items;
}
// Ids count up from zero and prices rise in tens: "coin-" with a count of 3 makes coin-0 at 10
// coins, coin-1 at 20 and coin-2 at 30. A count of zero gives an empty group.
Items Sample(const std::string& prefix, int count, shop_kit::GameCurrencyType gives) {
    Items items;
    for (int i = 0; i < count; ++i) {
        items.emplace_back(*shop_kit::Exchange(prefix + std::to_string(i), shop_kit::Coins(10 * (i + 1)), gives, 500));
    }
    return items;
}

TEST_F(ShopWindowTest, AScreenshotShowsTheShopsGroups) {
    ScriptedRequest<std::string> oauth;
    // This one is bound below but gets no answer, so the counts checked later must be reached
    // without any store products.
    ScriptedRequest<ShopScreenRequests::Accounts::Items> products;
    ScriptedRequest<Items> offers, deals, packs, coins, cash;
    ScriptedRequest<State> state;
    ScriptedRequest<platform::time::DateTime> nextChange;
    ScriptedRequest<CardPackDataContainer, std::string> packInformation;
    // The answers are set before the screen is built, so they are ready when loading starts to ask
    // for them.
    oauth.AnswerInsideCall(RequestStatus::SUCCESS, "");
    offers.AnswerInsideCall(RequestStatus::SUCCESS, Offers());
    // One deal is priced in coins and the other by an ad, so the group holds both kinds of price.
    deals.AnswerInsideCall(RequestStatus::SUCCESS, {ShopItemDataContainer(*shop_kit::Deal("deal-0", shop_kit::Coins(40), "pack-1")),
                                                    ShopItemDataContainer(*shop_kit::Deal("deal-1", shop_kit::Ad(), "pack-1"))});
    packs.AnswerInsideCall(RequestStatus::SUCCESS,
                           {ShopItemDataContainer(*shop_kit::Pack("box-0", shop_kit::Cash(5), "pack-1"), nullptr)});
    coins.AnswerInsideCall(RequestStatus::SUCCESS, Sample("coin-", 3, shop_kit::GameCurrencyType::COIN));
    cash.AnswerInsideCall(RequestStatus::SUCCESS, Sample("cash-", 3, shop_kit::GameCurrencyType::CASH));
    // One script answers the state request of all five groups, so none of them can be enabled or
    // disabled on its own here.
    state.AnswerInsideCall(RequestStatus::SUCCESS, State::ENABLED);
    // Counted from the current clock instead of a fixed date, so the next change lies ahead
    // whenever the test runs.
    nextChange.AnswerInsideCall(RequestStatus::SUCCESS,
                                platform::time::CurrentClock().UtcNow() + platform::time::TimeSpan::FromHours(5));
    packInformation.AnswerInsideCall(RequestStatus::SUCCESS, test_kit::inventory::DisplayPack("pack-1"));

    ShopScreenRequests requests;
    requests.RequestOAuthIdentifier = oauth;
    requests.RequestGetStoreProducts = products;
    requests.RequestGetOffers = offers;
    requests.RequestGetDeals = deals;
    requests.RequestGetPacks = packs;
    requests.RequestGetCoinExchanges = coins;
    requests.RequestGetCashExchanges = cash;
    requests.RequestGetOfferState = state;
    requests.RequestGetDailyState = state;
    requests.RequestGetPackState = state;
    requests.RequestGetCoinState = state;
    requests.RequestGetCashState = state;
    requests.RequestGetNextDealsChange = nextChange;
    requests.RequestGetCardPackInformation = packInformation;
    // Does nothing, but gives the screen a callable target for purchases.
    requests.BuyShopItem = [](const ShopItemDataContainer&) {};
    // Bound before the scene is built, so the screen finds the scripted requests from the start.
    // The binding it replaces is kept to be put back at the end.
    const auto previous = ShopScreenRequestsBinding::Bind(std::make_shared<const ShopScreenRequests>(std::move(requests)));
    test_kit::game::FakeStatusPolicy policy;
    {
        // The inner block ends the engine's life, and with it the scene's, while the scripted
        // requests are still bound and the status policy still exists.
        engine::Engine engine(Backend());
        SceneObject& managers = engine.BaseScene().CreateObject("Managers");
        managers.AddComponent<shell::localization::LocalizationManager>();
        managers.AddComponent<framework::core::app_events::EventManager>();
        BuildShopScene(engine.BaseScene());
        SceneObject& root = *engine.BaseScene().Find("Root");
        // Larger than the window and moved to index 0, ahead of Root's other children, so that it
        // lies behind the screen's own content.
        SceneObject& backdrop = test_kit::engine::AddImage(root, "Backdrop", WHITE, {0, 0, 4000, 4000}).Object();
        backdrop.SetIndexInParent(0);
        auto& screen = *root.GetComponent<ShopDataController>();
        root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
        engine.Loop().RunFrame();

        // The screen is driven by hand through its steps: data context first, since loading can
        // read from it, then the state change, the load and the end of the transition.
        screen.SetDataContext(std::make_shared<framework::core::identifiers::DataContext>());
        screen.TriggerSceneStateChanged(true);
        screen.TriggerLoadContent(nullptr);
        screen.TriggerTransitionedTo();
        // Work the screen leaves for later frames has these twenty to finish in; nothing is
        // checked before that.
        for (int i = 0; i < 20; ++i) engine.Loop().RunFrame();

        for (const auto& call : policy.Calls()) EXPECT_TRUE(call.status.IsSuccess()) << call.status.ToString();
        // Asserted, not just expected, because the next lines take item 0 of this group.
        ASSERT_EQ(screen.GroupOf(ShopDataController::Group::OFFERS)->Count(), 2);
        EXPECT_EQ(screen.GroupOf(ShopDataController::Group::COINS)->Count(), 3);
        auto* offer = dynamic_cast<views::shop::ShopListOffer*>(screen.GroupOf(ShopDataController::Group::OFFERS)->Item(0));
        ASSERT_NE(offer, nullptr);
        engine::TextLabel& name = *offer->offerNameText.Get();
        ASSERT_FALSE(name.Text().empty());

        const auto image = test_kit::sdl::SaveScreenshot(Backend(), std::filesystem::current_path() / "shop_screen.png");
        ASSERT_TRUE(image);
        const engine::Rect screenRect = engine::LayoutRect::On(root).WorldRect();
        // Pixels per world unit, taken from the height and used for both axes. An image 1080
        // pixels high over a root 540 units high gives 2.
        const float scale = float(image->height) / screenRect.height;
        const engine::Rect rect = engine::LayoutRect::On(name.Object()).WorldRect();
        // World y grows upward while image rows count down from the top, so the label's upper edge
        // gives the first row. With a root from 0 to 540, a label from 400 to 440 and a scale of
        // 2, the rows run from (540 - 440) * 2 = 200 to (540 - 400) * 2 = 280.
        const int inked = test_kit::sdl::DarkPixels(*image, int((rect.x - screenRect.x) * scale),
                                                    int((screenRect.YMax() - rect.YMax()) * scale),
                                                    int((rect.XMax() - screenRect.x) * scale),
                                                    int((screenRect.YMax() - rect.y) * scale));
        // A threshold above zero keeps a few stray dark pixels from passing as a drawn name.
        EXPECT_GT(inked, 20) << name.Text();
    }
    ShopScreenRequestsBinding::Bind(previous);
}

}  // namespace
}  // namespace game::screens::rewards
