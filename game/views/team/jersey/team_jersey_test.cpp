// The shirt: materials shared by equal records and kept apart from later
// edits, the external picture, the goalkeeper shirt and copies.

#include "game/views/team/jersey/team_jersey.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/player/containers/player_data_container.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/sprite_registry.h"
#include "game/toolkit/extensions/image_source.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/scoped_binding.h"
#include "testing/game/scripted_image_source.h"
#include "testing/logging/log_capture.h"

namespace game::views::team {
namespace {

using client_data::team::containers::TeamJerseyDataContainer;
using engine::Color;
using engine::Image;
using engine::SceneObject;
using JerseyData = TeamJersey::JerseyData;

// One pixel per layer: primary, secondary, tertiary, and a transparent one.
constexpr const char* kMask = "kit mask";
// Every pixel on the tertiary layer.
constexpr const char* kStripes = "stripes";

// Builds a one-row sprite from RGBA bytes, so the length should be a multiple of four: 16 bytes
// make a width of 4.
std::shared_ptr<engine::SpriteImage> Sprite(std::vector<std::uint8_t> pixels) {
    auto image = std::make_shared<engine::SpriteImage>();
    image->width = int(pixels.size() / 4);
    image->height = 1;
    image->pixels = std::move(pixels);
    return image;
}

// Sets up a shirt with three image parts under a canvas. Members are initialised in declaration
// order, so `object` has to stay above the parts that Part() creates beneath it. The material
// cache outlives each test in the process, which is why tests compare its size with an earlier
// reading instead of a fixed number.
class TeamJerseyTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& object = root.CreateChild("Jersey");
    TeamJersey& jersey = *object.AddComponent<TeamJersey>();
    Image& kit = *Part("Kit");
    Image& mannequin = *Part("Mannequin");
    Image& external = *Part("External");

    TeamJerseyTest() {
        root.AddComponent<engine::Canvas>();
        engine::SpriteRegistry& sprites = engine::SpriteRegistry::Of(engine.Engine());
        sprites.Add(kMask, Sprite({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0}));
        sprites.Add(kStripes, Sprite({0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255}));
        jersey.kitImage = kit;
        jersey.mannequinImage = mannequin;
        jersey.externalImage = external;
        jersey.baseJerseyMaterial.maskSprite = kMask;
        // PATTERN_1 has a texture, PATTERN_2 has a resource without one, and the other patterns
        // have no resource at all, which covers each outcome of the lookup.
        jersey.patternResources = {{JerseyPattern::PATTERN_1, kStripes}, {JerseyPattern::PATTERN_2, ""}};
        // Drops whatever was logged during setup, so that a test counts its own messages only.
        test_kit::logging::LogCapture::Instance().Clear();
    }

    Image* Part(const std::string& name) {
        SceneObject& part = object.CreateChild(name);
        engine::LayoutRect::On(part).SetSizeDelta({40.0F, 40.0F});
        return part.AddComponent<Image>();
    }

    // The kit's sprite as drawn this frame; null when it drew none.
    const engine::DrawEntry* KitDrawn() {
        // Runs a whole frame, so the result reflects the sprite name and active state at this
        // moment. The pointer comes from the last draw list and should be used before another
        // frame is run.
        engine.Frame();
        const auto entries = test_kit::engine::EntriesOf(engine.LastDrawList(), kit.Object());
        return entries.empty() ? nullptr : entries.front();
    }
    // The drawn kit's pixel `index` as a colour.
    Color KitPixel(std::size_t index) {
        const engine::DrawEntry* entry = KitDrawn();
        // Transparent black stands for "nothing drawn", so a comparison with an opaque colour
        // fails cleanly instead of dereferencing null.
        if (entry == nullptr || entry->image == nullptr) return Color{0.0F, 0.0F, 0.0F, 0.0F};
        const auto& p = entry->image->pixels;
        return Color::FromBytes(p.at(index * 4), p.at(index * 4 + 1), p.at(index * 4 + 2), p.at(index * 4 + 3));
    }
};

std::shared_ptr<JerseyData> Jersey(std::string primary, std::string secondary, std::string tertiary,
                                   JerseyPattern pattern = JerseyPattern::DEFAULT) {
    return std::make_shared<JerseyData>(std::move(primary), std::move(secondary), std::move(tertiary), pattern);
}

TEST_F(TeamJerseyTest, TheKitDrawsTheThreeColoursOnTheirLayersOfTheMask) {
    // The three texts also cover the accepted spellings: bare, with "#", and with "0x" plus an
    // alpha pair, where 80 is 128.
    jersey.ApplyJersey(TeamJerseyDataContainer(JerseyPattern::DEFAULT, "FF0000", "#00FF00", "0x0000FF80"));
    EXPECT_EQ(KitPixel(0), Color::FromBytes(255, 0, 0));
    EXPECT_EQ(KitPixel(1), Color::FromBytes(0, 255, 0));
    EXPECT_EQ(KitPixel(2), Color::FromBytes(0, 0, 255, 128)) << "alpha from the text";
    EXPECT_EQ(KitPixel(3).a, 0.0F) << "the mask's transparent pixel stays transparent";
    const auto& material = *jersey.Material();
    EXPECT_EQ(material.GetFloat(JerseyMaterial::USE_PATTERN), 0.0F);
    EXPECT_EQ(material.GetTexture(JerseyMaterial::PATTERN), "");
}

// Materials by record: each case draws `first` on one shirt and `second` on
// another and says whether they share one cache entry.
struct SharingCase {
    const char* name;
    std::function<std::shared_ptr<JerseyData>()> first;
    std::function<std::shared_ptr<JerseyData>()> second;
    bool shared;
};

// Inherits the fixture and adds the parameter, so each case starts with a newly built shirt.
class MaterialSharingTest : public TeamJerseyTest, public ::testing::WithParamInterface<SharingCase> {};

TEST_P(MaterialSharingTest, EqualTextsAndPatternShareOneMaterial) {
    const SharingCase& c = GetParam();
    TeamJersey& other = *root.CreateChild("Other").AddComponent<TeamJersey>();
    // Both shirts name the same kit and equal base materials, leaving the record as the difference
    // under test.
    other.kitImage = kit;
    other.baseJerseyMaterial = jersey.baseJerseyMaterial;
    jersey.ApplyJersey(c.first());
    // Read after the first draw, because that record may already be cached by an earlier case.
    // Only the second draw can then change the count: by none when shared, by one otherwise.
    const std::size_t entries = TeamJersey::Cache().size();
    other.ApplyJersey(c.second());
    EXPECT_EQ(jersey.Material() == other.Material(), c.shared);
    EXPECT_EQ(TeamJersey::Cache().size(), entries + (c.shared ? 0U : 1U));
}

// Every case builds two separate record objects, so sharing has to come from equal contents and
// not from the same pointer.
INSTANTIATE_TEST_SUITE_P(
    Records, MaterialSharingTest,
    ::testing::Values(
        SharingCase{"SameTexts", [] { return Jersey("a1b2c3", "112233", "445566"); },
                    [] { return Jersey("a1b2c3", "112233", "445566"); }, true},
        SharingCase{"LetterCase", [] { return Jersey("d1e2f3", "112233", "445566"); },
                    [] { return Jersey("D1E2F3", "112233", "445566"); }, false},
        SharingCase{"Pattern", [] { return Jersey("a1b2c3", "112233", "445566"); },
                    [] { return Jersey("a1b2c3", "112233", "445566", JerseyPattern::PATTERN_3); }, false},
        SharingCase{"EmptyRecords",
                    [] { return std::make_shared<JerseyData>(TeamJerseyDataContainer()); },
                    [] { return std::make_shared<JerseyData>(TeamJerseyDataContainer()); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeamJerseyTest, ATeamWithoutJerseyDataDrawsWhite) {
    jersey.ApplyJersey(TeamJerseyDataContainer());
    EXPECT_EQ(KitPixel(0), Color{});
    EXPECT_EQ(KitPixel(2), Color{});
}

// Uses colours found in no other test, so the first draw is sure to add a new entry at the end of
// the cache.
TEST_F(TeamJerseyTest, EditingARecordAfterDrawingLeavesTheCachedEntryAsItWas) {
    const auto record = Jersey("0a0b0c", "0d0e0f", "101112");
    jersey.ApplyJersey(record);
    const auto drawn = jersey.Material();
    const std::size_t entries = TeamJersey::Cache().size();

    record->primaryColor = "131415";
    // Writes to the same object as `record`, replacing the "131415" set just above; without a
    // refresh no material is looked up.
    jersey.ApplyPrimaryColor(std::string("161718"), false);
    // Making another entry can move the vector's elements, so this reference must not be used
    // after the refresh below.
    const auto& entry = TeamJersey::Cache().back();
    EXPECT_EQ(entry.material, drawn);
    EXPECT_EQ(entry.data.primaryColor, "0a0b0c") << "the entry keeps its own copy of the key";

    // The edited record gets a material of its own; the old texts still find the old one.
    jersey.RefreshJersey();
    EXPECT_NE(jersey.Material(), drawn);
    EXPECT_EQ(jersey.Material()->GetColor(JerseyMaterial::PRIMARY_COLOR), Color::FromBytes(0x16, 0x17, 0x18));
    jersey.ApplyJersey(Jersey("0a0b0c", "0d0e0f", "101112"));
    EXPECT_EQ(jersey.Material(), drawn);
    // Two draws follow the first reading, but only the edited record adds an entry; the old texts
    // are found again.
    EXPECT_EQ(TeamJersey::Cache().size(), entries + 1);
}

// Checks the two sides of the pattern lookup: a resource texture replaces the base's input, and
// without one the base's input remains while the pattern flag is still 1.
TEST_F(TeamJerseyTest, APatternWithATextureRecoloursItsLayersAndAMissingOneKeepsTheBase) {
    jersey.ApplyJersey(Jersey("FF0000", "00FF00", "0000FF", JerseyPattern::PATTERN_1));
    EXPECT_EQ(jersey.Material()->GetFloat(JerseyMaterial::USE_PATTERN), 1.0F);
    EXPECT_EQ(jersey.Material()->GetTexture(JerseyMaterial::PATTERN), kStripes);
    // The first pixel is red on the plain mask and blue on the stripes, so it tells which sprite
    // served as the mask.
    EXPECT_EQ(KitPixel(0), Color::FromBytes(0, 0, 255)) << "the stripes' tertiary layer";

    // This name is never registered as a sprite, so Register() has to fall back to the base mask.
    jersey.baseJerseyMaterial.SetTexture(JerseyMaterial::PATTERN, "base pattern");
    // PATTERN_2 has a resource with an empty texture and PATTERN_4 has none; both must end the
    // same way.
    for (const JerseyPattern pattern : {JerseyPattern::PATTERN_2, JerseyPattern::PATTERN_4}) {
        jersey.ApplyJersey(Jersey("FF0000", "00FF00", "0000FF", pattern));
        EXPECT_EQ(jersey.Material()->GetFloat(JerseyMaterial::USE_PATTERN), 1.0F);
        EXPECT_EQ(jersey.Material()->GetTexture(JerseyMaterial::PATTERN), "base pattern");
        EXPECT_EQ(KitPixel(0), Color::FromBytes(255, 0, 0)) << "an unregistered pattern draws on the mask";
    }
}

TEST_F(TeamJerseyTest, AMalformedColourDrawsWhiteWithOneWarningNamingIt) {
    // Warnings appear only while a material is being made, so these bad texts must not already be
    // cached by another test with the same record.
    jersey.ApplyJersey(Jersey("zz0000", "00FF00", "12", JerseyPattern::DEFAULT));
    EXPECT_EQ(KitPixel(0), Color{});
    EXPECT_EQ(KitPixel(1), Color::FromBytes(0, 255, 0));
    EXPECT_EQ(KitPixel(2), Color{});
    const auto warnings = test_kit::logging::LogCapture::Instance().At(test_kit::logging::LogLevel::WARNING);
    // One warning for each bad text, in the order the colours are read: primary first, then
    // tertiary. The valid secondary adds none.
    ASSERT_EQ(warnings.size(), 2U);
    EXPECT_NE(warnings[0].find("\"zz0000\""), std::string::npos);
    EXPECT_NE(warnings[1].find("\"12\""), std::string::npos);
}

TEST_F(TeamJerseyTest, TheGoalkeeperJerseyPaintsEveryColourAndDropsThePattern) {
    const auto record = Jersey("FF0000", "00FF00", "0000FF", JerseyPattern::PATTERN_1);
    jersey.ApplyJersey(record);
    jersey.ApplyDefaultGoalkeeperJersey();
    // Read through the caller's own pointer, which shows that the goalkeeper colours are written
    // into the shared record and not into a copy.
    EXPECT_EQ(record->primaryColor, "ADFB4F");
    EXPECT_EQ(record->tertiaryColor, "ADFB4F");
    EXPECT_EQ(record->pattern, JerseyPattern::DEFAULT);
    EXPECT_EQ(KitPixel(1), Color::FromBytes(0xAD, 0xFB, 0x4F));
}

TEST_F(TeamJerseyTest, ColourValuesAreWrittenAsUpperCaseHexAndDrawnOnlyWhenRefreshed) {
    jersey.ApplyJersey(Jersey("000000", "000000", "000000"));
    // The alpha of 0x10 is there to be lost: the text keeps six digits, and the refreshed pixel
    // below is opaque.
    jersey.ApplySecondaryColor(Color::FromBytes(0xab, 0xcd, 0xef, 0x10), false);
    EXPECT_EQ(jersey.Data()->secondaryColor, "ABCDEF");
    EXPECT_EQ(KitPixel(1), Color::FromBytes(0, 0, 0));
    // The pattern does not change; the refresh redraws the whole record and so brings out the
    // secondary colour still waiting from above.
    jersey.ApplyJerseyPattern(JerseyPattern::DEFAULT, true);
    EXPECT_EQ(KitPixel(1), Color::FromBytes(0xab, 0xcd, 0xef));
}

// Binds a scripted image source to the engine, so picture requests are recorded and answered by
// the test. As a derived member it is built after the fixture's engine and destroyed before it.
class ExternalJerseyTest : public TeamJerseyTest {
public:
    test_kit::engine::ScopedBinding<toolkit::extensions::ImageSource, test_kit::game::ScriptedImageSource> source{
        engine.Engine()};
};

TEST_F(ExternalJerseyTest, TheExternalPictureStaysWhileColoursAndRegularCopiesChangeTheMaterialOnly) {
    jersey.ApplyJersey(TeamJerseyDataContainer(JerseyPattern::DEFAULT, "FF0000", "FF0000", "FF0000"));
    jersey.ApplyExternalImage("https://example.com/star.png");
    ASSERT_EQ(source->requests.size(), 1U);
    source->Reply(0);
    EXPECT_TRUE(jersey.isExternal());
    EXPECT_EQ(external.SpriteName(), "picture:https://example.com/star.png");
    EXPECT_TRUE(external.Object().IsActiveSelf());
    EXPECT_FALSE(mannequin.Object().IsActiveSelf());
    EXPECT_EQ(KitDrawn(), nullptr) << "the kit is hidden for an external player";

    const auto before = jersey.Material();
    // The kit is hidden, yet the refresh still picks a material for the new colours, since
    // ApplyJersey does not look at visibility.
    jersey.ApplyPrimaryColor(std::string("00FF00"), true);
    EXPECT_NE(jersey.Material(), before);
    // This shirt has no images set, which shows that a record and material are handled without any
    // part to draw on.
    TeamJersey& regular = *root.CreateChild("Regular").AddComponent<TeamJersey>();
    regular.ApplyJersey(Jersey("0000FF", "0000FF", "0000FF"));
    jersey.Copy(&regular);
    // Compares pointers, not contents: both shirts now hold one record, and so they also find the
    // same cached material.
    EXPECT_EQ(jersey.Data(), regular.Data()) << "a copy takes over the source's record";
    EXPECT_EQ(jersey.Material(), regular.Material());
    EXPECT_TRUE(external.Object().IsActiveSelf());
    EXPECT_FALSE(mannequin.Object().IsActiveSelf());
    // The remaining path is what makes the next copy, taken from this shirt, an external one.
    EXPECT_EQ(jersey.ExternalImagePath(), "https://example.com/star.png");

    // A copy of an external jersey asks for the same picture.
    regular.externalImage = mannequin;
    regular.Copy(&jersey);
    EXPECT_TRUE(regular.isExternal());
    ASSERT_EQ(source->requests.size(), 2U);
    EXPECT_EQ(source->requests[1].path, "https://example.com/star.png");
}

// Calls SetPlayerType directly, with no path or jersey applied, to check visibility on its own.
// The flag matters only for the external type: a regular shirt shows its kit either way.
TEST_F(ExternalJerseyTest, TheKitShowsForAnExternalPlayerOnlyWhenEnabled) {
    struct Case {
        TeamJersey::PlayerType type;
        bool enableKit;
        bool kitShown, mannequinShown, externalShown;
    };
    for (const Case& c : {Case{TeamJersey::PlayerType::REGULAR, false, true, true, false},
                          Case{TeamJersey::PlayerType::REGULAR, true, true, true, false},
                          Case{TeamJersey::PlayerType::EXTERNAL, false, false, false, true},
                          Case{TeamJersey::PlayerType::EXTERNAL, true, true, false, true}}) {
        jersey.EnableKitForExternal = c.enableKit;
        jersey.SetPlayerType(c.type);
        // The streamed type and flag identify the failing row, as all four share one loop.
        EXPECT_EQ(kit.Object().IsActiveSelf(), c.kitShown) << int(c.type) << c.enableKit;
        EXPECT_EQ(mannequin.Object().IsActiveSelf(), c.mannequinShown) << int(c.type) << c.enableKit;
        EXPECT_EQ(external.Object().IsActiveSelf(), c.externalShown) << int(c.type) << c.enableKit;
    }
}

}  // namespace
}  // namespace game::views::team
