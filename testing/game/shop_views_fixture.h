#pragma once
// Headless shop views for their tests: the card views' managers and canvas
// (with the "general/free" term reading "Free"), the event manager, the
// account-platform manager with a game address, a scripted image source, a
// recording link opener and a scripted rewarded-video source (no video
// ready until a test says so). The members live in the fixture's own unit.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "game/framework/utilities/enums/inventory_type.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/scripted_image_source.h"
#include "testing/game/scripted_rewarded_video.h"
#include "testing/shop/shop_records.h"

namespace test_kit::shop_views {

inline constexpr const char* GAME_PATH = "https://talvik.test/games/zbm";

// An offer of pack "pack-1" paid with `price`, with a background gradient
// of the two hex colours when given; `endsInSeconds`: on sale from an hour
// ago until then (negative: already over), none for no end.
::client_data::shop::ShopItemDataContainer OfferItem(test_kit::shop::Price price,
                                                   std::optional<std::string> colorStart = std::nullopt,
                                                   std::optional<std::string> colorEnd = std::nullopt,
                                                   std::optional<double> endsInSeconds = std::nullopt,
                                                   bool promoted = false);

// A pack "Player pack" of these pack players (team skill 50, league skill 60,
// English buyers), no cards and no currencies.
::client_data::inventory::CardPackDataContainer PlayersPack(
    const std::vector<std::shared_ptr<::Message::Services::InventoryItem::PackPlayer>>& players);

class ShopViewsTest : public ::testing::Test {
protected:
    ShopViewsTest();
    ~ShopViewsTest() override;

    test_kit::engine::HeadlessEngine& Engine() const;
    ::engine::SceneObject& Canvas() const;
    test_kit::game::ScriptedImageSource& Images() const;
    test_kit::engine::RecordingLinkOpener& Links() const;
    test_kit::game::ScriptedRewardedVideo& Video() const;
    void Frame() const;
    // Preview-size templates of these card kinds for the views that copy them.
    void AddCardTemplates(const std::vector<::game::framework::utilities::enums::VKDExtensions::InventoryCardType>& kinds) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace test_kit::shop_views
