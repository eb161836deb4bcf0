/*
 * Builds shop records and the headless stage on which shop views are tested. The two free
 * functions make one offer and one player pack from a few chosen values and fix the rest. The
 * fixture keeps its whole stage in a single Parts object, and empties the process-wide callback
 * queue before making it and after dropping it, so queued callbacks do not cross from one test to
 * the next. The accessors hand out references into that object, which end with the fixture.
 */
#include "testing/game/shop_views_fixture.h"

#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/services/oauth/oauth_manager.h"
#include "game/toolkit/extensions/image_source.h"
#include "game/views/cards/card_views_fixture.h"
#include "network/core/messages/shared.h"
#include "platform/time/clock.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/scoped_binding.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/player_data/player_config.h"

namespace test_kit::shop_views {

::client_data::shop::ShopItemDataContainer OfferItem(test_kit::shop::Price price, std::optional<std::string> colorStart,
                                                   std::optional<std::string> colorEnd,
                                                   std::optional<double> endsInSeconds, bool promoted) {
    // Stays null when no end is given, so the offer then carries no duration at all, not even a
    // start.
    std::shared_ptr<::Message::Shared::DateTimeDuration> duration;
    if (endsInSeconds) {
        // One reading of the clock serves both ends. With 60 the sale runs from 3600 s ago to 60 s
        // ahead; with -60 it ended a minute ago, still after its start. Below -3600 the end would
        // come before the start.
        const platform::time::DateTime now = platform::time::CurrentClock().UtcNow();
        duration = test_kit::shop::During(now - platform::time::TimeSpan::FromSeconds(3600.0),
                                          now + platform::time::TimeSpan::FromSeconds(*endsInSeconds));
    }
    auto offer = test_kit::shop::Offer("offer-1", std::move(price), "pack-1", duration);
    // One colour is enough for a gradient; the other then stays unset in the message.
    if (colorStart || colorEnd) {
        auto gradient = std::make_shared<::Message::Shared::ColorGradientRotated>();
        gradient->ColorStart = std::move(colorStart);
        gradient->ColorEnd = std::move(colorEnd);
        offer->BackgroundGradient = gradient;
    }
    offer->Promoted = promoted;
    // The container is built last, from the finished message.
    return ::client_data::shop::ShopItemDataContainer(*offer);
}

::client_data::inventory::CardPackDataContainer PlayersPack(
    const std::vector<std::shared_ptr<::Message::Services::InventoryItem::PackPlayer>>& players) {
    using ::client_data::inventory::CardPackDataContainer;
    const CardPackDataContainer::Configs configs{test_kit::inventory::PackDocument(),
                                                 test_kit::player_data::ContainerPlayerConfig(),
                                                 test_kit::player_data::TranslationMap({})};
    CardPackDataContainer::PackPlayerList list;
    // No players leaves the list null instead of pointing to an empty vector. Otherwise the vector
    // is copied, but the players in it are shared with the caller.
    if (!players.empty()) list = std::make_shared<std::vector<std::shared_ptr<::Message::Services::InventoryItem::PackPlayer>>>(players);
    return CardPackDataContainer(configs, "players", "Player pack", "One player", {}, {}, {}, {}, {},
                                 CardPackDataContainer::PackBackgroundPattern::NONE,
                                 CardPackDataContainer::PackDecoration::NONE, std::nullopt, 0, 0, nullptr, {}, {},
                                 nullptr, nullptr, list, 50, 60, CardPackDataContainer::Nationality::ENGLAND, false,
                                 {});
}

// The order of the members matters: the engine is built on the loop, the views on the engine, and
// the managers are components on the views' object. Destruction runs the other way, so the
// bindings go first and the loop last.
struct ShopViewsTest::Parts {
    test_kit::client_data::HeadlessLoop loop;
    test_kit::engine::HeadlessEngine engine{loop};
    ::game::views::cards::test::CardViews views{engine, {{::engine::SystemLanguage::ENGLISH, R"({"general/free": "Free"})"}}};
    ::game::framework::core::app_events::EventManager& events =
        *views.managers.AddComponent<::game::framework::core::app_events::EventManager>();
    ::game::services::oauth::OAuthManager& oauth = *views.managers.AddComponent<::game::services::oauth::OAuthManager>(
        ::game::services::oauth::OAuthManager::Settings{GAME_PATH});
    test_kit::engine::ScopedBinding<::game::toolkit::extensions::ImageSource, test_kit::game::ScriptedImageSource> images{
        engine.Engine()};
    test_kit::engine::ScopedLinkOpener links;
    test_kit::game::ScopedRewardedVideo video{false};
};

ShopViewsTest::ShopViewsTest() {
    ::client_data::callbacks::CallbackQueue::ClearQueuedCallbacks();
    parts_ = std::make_unique<Parts>();
}

// The parts are dropped by hand because a member would otherwise outlive this body, and callbacks
// queued while the stage comes down would be left behind by the clear.
ShopViewsTest::~ShopViewsTest() {
    parts_.reset();
    ::client_data::callbacks::CallbackQueue::ClearQueuedCallbacks();
}

test_kit::engine::HeadlessEngine& ShopViewsTest::Engine() const { return parts_->engine; }
::engine::SceneObject& ShopViewsTest::Canvas() const { return parts_->views.canvas; }
test_kit::game::ScriptedImageSource& ShopViewsTest::Images() const { return *parts_->images; }
test_kit::engine::RecordingLinkOpener& ShopViewsTest::Links() const { return *parts_->links; }
test_kit::game::ScriptedRewardedVideo& ShopViewsTest::Video() const { return *parts_->video; }
void ShopViewsTest::Frame() const { parts_->engine.Frame(); }
void ShopViewsTest::AddCardTemplates(
    const std::vector<::game::framework::utilities::enums::VKDExtensions::InventoryCardType>& kinds) const {
    parts_->views.AddTemplates(kinds, ::game::views::cards::TemplateType::PREVIEW);
}

}  // namespace test_kit::shop_views
