/*
 * Checks what an image shows before, after and without an answer from its picture source, and how
 * price texts read. The scripted source collects requests in order, and a test answers them by
 * index with Reply or ReplyNotFound, so it decides when and in which order answers arrive.
 * BoundImageTest binds such a source, while ImageTest leaves none bound. The image starts with the
 * sprite "placeholder", so an untouched image can be told from an updated one.
 */
#include "game/toolkit/extensions/vkd_extensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/scoped_binding.h"
#include "testing/game/scripted_image_source.h"

namespace game::toolkit::extensions {
namespace {

using client_data::asset_links::AssetLinkDataContainer;
using engine::Color;
using engine::LayoutRect;
using test_kit::game::ScriptedImageSource;

// Builds a 50 by 40 icon on a canvas and runs a frame, so its layout is settled before a test
// starts.
class ImageTest : public test_kit::engine::EngineTest {
public:
    engine::SceneObject& root = scene.CreateObject("Canvas");
    engine::Image* image = nullptr;

    ImageTest() {
        root.AddComponent<engine::Canvas>();
        engine::SceneObject& object = root.CreateChild("Icon");
        LayoutRect::On(object).SetSizeDelta({50.0F, 40.0F});
        image = object.AddComponent<engine::Image>();
        image->SetSpriteName("placeholder");
        engine.Frame();
    }
    static AssetLinkDataContainer Link(std::optional<std::string> path) { return AssetLinkDataContainer(path); }
};

class BoundImageTest : public ImageTest {
public:
    // Being a member, the binding lasts as long as the fixture, so each test starts with a fresh
    // source and an empty request list.
    test_kit::engine::ScopedBinding<ImageSource, ScriptedImageSource> source{engine.Engine()};
};

TEST_F(BoundImageTest, AnAssetPictureArrivesAtItsPriority) {
    VKDExtensions::UpdateImage(Link("cards/star.png"), image, 3, true, false);
    ASSERT_EQ(source->requests.size(), 1U);
    EXPECT_EQ(source->requests[0].path, "cards/star.png");
    EXPECT_EQ(source->requests[0].priority, 3);
    EXPECT_EQ(image->SpriteName(), "placeholder") << "until it arrives";
    source->Reply(0);
    // The scripted source names its sprite "picture:" followed by the path, which shows which
    // request was applied.
    EXPECT_EQ(image->SpriteName(), "picture:cards/star.png");
    EXPECT_TRUE(image->IsEnabled());
}

TEST_F(BoundImageTest, WithoutAPathOrAPictureTheImageHidesOnlyWhenAsked) {
    const struct {
        const char* name;
        std::optional<std::string> path;
        bool disableIfNotFound;
        bool enabled;
    } cases[] = {
        {"no path, hidden", std::nullopt, true, false},
        {"empty path, hidden", "", true, false},
        {"no path, left alone", std::nullopt, false, true},
        {"not found, hidden", "gone.png", true, false},
        {"not found, left alone", "gone.png", false, true},
    };
    for (const auto& c : cases) {
        // An earlier case may have disabled the image or left a request behind, so both are reset.
        image->SetEnabled(true);
        source->requests.clear();
        VKDExtensions::UpdateImage(Link(c.path), image, 0, c.disableIfNotFound, false);
        // Cases without a usable path make no request, so there is nothing to answer.
        if (!source->requests.empty()) source->ReplyNotFound(0);
        // A missing or empty path must not reach the source at all; "gone.png" must reach it
        // exactly once.
        EXPECT_EQ(source->requests.size(), c.path && !c.path->empty() ? 1U : 0U) << c.name;
        EXPECT_EQ(image->IsEnabled(), c.enabled) << c.name;
        EXPECT_EQ(image->SpriteName(), "placeholder") << c.name;
    }
    VKDExtensions::UpdateImage(Link("back.png"), image, 0, true, false);
    source->Reply(0);
    EXPECT_TRUE(image->IsEnabled()) << "a picture shows the image again";
    // A null image is accepted and ignored.
    VKDExtensions::UpdateImage(Link("x.png"), nullptr, 0, true, false);
}

TEST_F(BoundImageTest, AnAnswerForAnEarlierPathOrADestroyedImageIsDropped) {
    VKDExtensions::UpdateImage(Link("first.png"), image, 0, false, false);
    VKDExtensions::UpdateImage(Link("second.png"), image, 0, false, false);
    // The answers come in reverse: the second request is served first, then the first, which must
    // not overwrite it.
    source->Reply(1);
    source->Reply(0);
    EXPECT_EQ(image->SpriteName(), "picture:second.png");

    VKDExtensions::UpdateExternalImage(image, "https://example.com/a.png");
    VKDExtensions::UpdateImage(Link("third.png"), image, 0, false, false);
    // Indexes count all requests of the test: 0 and 1 were the sprites above, 2 is the external
    // picture and 3 is "third.png", which stays unanswered.
    source->Reply(2);
    EXPECT_EQ(image->SpriteName(), "picture:second.png") << "the external answer came after another ask";

    VKDExtensions::UpdateImage(Link("fourth.png"), image, 0, false, false);
    // The image goes while request 4 is still open. No expectation follows; the test passes if the
    // late answer does not touch the destroyed image.
    engine::DestroyNow(image->Object());
    source->Reply(4);
}

TEST_F(BoundImageTest, TheWidthFollowsTheHeightAndThePicturesAspect) {
    VKDExtensions::UpdateImage(Link("wide.png"), image, 0, false, true);
    // The picture is 30 by 10, so a height of 40 gives a width of 40 * 30 / 10 = 120 in place of
    // the initial 50.
    source->Reply(0, 30, 10);
    engine.Frame();
    EXPECT_FLOAT_EQ(image->Object().GetComponent<LayoutRect>()->Width(), 120.0F);
    EXPECT_FLOAT_EQ(image->Object().GetComponent<LayoutRect>()->Height(), 40.0F);
}

TEST_F(BoundImageTest, AnExternalPictureStaysTransparentUntilItArrivesAndThenShowsInWhite) {
    // Starts red, so the final check proves that the tint was replaced and not just the alpha
    // restored.
    image->SetColor(Color{1.0F, 0.0F, 0.0F, 1.0F});
    VKDExtensions::UpdateExternalImage(image, "https://example.com/jersey.png");
    EXPECT_EQ(image->GetColor().a, 0.0F);
    ASSERT_EQ(source->requests.size(), 1U);
    EXPECT_TRUE(source->requests[0].external);
    source->Reply(0);
    EXPECT_EQ(image->SpriteName(), "picture:https://example.com/jersey.png");
    EXPECT_EQ(image->GetColor(), Color{});

    VKDExtensions::UpdateExternalImage(image, "https://example.com/none.png");
    source->ReplyNotFound(1);
    EXPECT_EQ(image->GetColor().a, 0.0F) << "a missing picture leaves it transparent";

    VKDExtensions::UpdateExternalImage(image, "");
    EXPECT_EQ(source->requests.size(), 2U) << "nothing asked for an empty path";
    EXPECT_EQ(image->GetColor().a, 0.0F);
}

TEST_F(ImageTest, WithoutABoundSourceAPathReadsAsNotFound) {
    VKDExtensions::UpdateImage(Link("cards/star.png"), image, 0, true, false);
    EXPECT_FALSE(image->IsEnabled());
    // The call above disabled the image; it must be enabled again for the next check to show that
    // it is left alone.
    image->SetEnabled(true);
    VKDExtensions::UpdateImage(Link("cards/star.png"), image, 0, false, false);
    EXPECT_TRUE(image->IsEnabled());
    VKDExtensions::UpdateExternalImage(image, "https://example.com/a.png");
    EXPECT_EQ(image->GetColor().a, 0.0F);
    EXPECT_EQ(image->SpriteName(), "placeholder");
}

TEST(PriceTextTest, CashAndCoinsReadAsShortNumbersAfterTheirIcon) {
    // Amounts below a thousand stay whole, 1234 keeps two decimals, and 2500000 reads 2.5M without
    // a trailing zero.
    EXPECT_EQ(VKDExtensions::ToCash(1234), "<sprite name=\"Cash\"> 1.23K");
    EXPECT_EQ(VKDExtensions::ToCoin(999), "<sprite name=\"Coin\"> 999");
    EXPECT_EQ(VKDExtensions::ToCoin(2500000), "<sprite name=\"Coin\"> 2.5M");
}

}  // namespace
}  // namespace game::toolkit::extensions
