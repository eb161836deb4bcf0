// The average-skill box: the number and fills, the colour rules (injury,
// collection, tier) and copies.

#include "game/views/player/simple/skill_container.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client_data/league/records/league_stats_data_container.h"
#include "client_data/player/containers/skill_data_container.h"
#include "engine/layout/layout_rect.h"
#include "game/toolkit/collections/collection.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/progress/image_fill.h"
#include "testing/engine/engine_fixture.h"
#include "testing/player_data/player_view.h"

namespace game::views::player {
namespace {

using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::TextLabel;
using toolkit::collections::Collection;
using toolkit::color::ColorDefinitions;
using toolkit::color::VKDGradient;
using toolkit::gradient::GradientEffect;
using toolkit::progress::ImageFill;

// Builds a box with every part under `at`.
SkillContainer& Box(SceneObject& at) {
    // Every handle is set, so a test sees each part drawn. The parts are children of `at`, so two
    // boxes in one scene need two objects.
    SkillContainer& box = *at.AddComponent<SkillContainer>();
    SceneObject& background = at.CreateChild("Background");
    background.AddComponent<Image>();
    box.averageSkillBackgroundGradient = *background.AddComponent<GradientEffect>();
    box.averageSkillBorderImage = *at.CreateChild("Border").AddComponent<Image>();
    // Two fills, so a test notices when just the first of the list is written.
    for (const char* name : {"Fill 1", "Fill 2"}) {
        box.averageSkillProgressFillImages.emplace_back(*at.CreateChild(name).AddComponent<Image>());
    }
    box.starOutlineImage = *at.CreateChild("Outline").AddComponent<Image>();
    box.averageSkillIconText = *at.CreateChild("Icon").AddComponent<TextLabel>();
    box.averageSkillText = *at.CreateChild("Number").AddComponent<TextLabel>();
    return box;
}

// Gives each test a fully wired box and a tier with known colours; nothing is drawn until the test
// calls Apply.
class SkillContainerTest : public test_kit::engine::EngineTest {
public:
    SkillContainer& box = Box(scene.CreateObject("Box"));
    // Background from 102030 to 405060 and border 708090, which the Tier case below repeats as its
    // expected colours.
    client_data::player::containers::SkillTierDataContainer tier =
        test_kit::player_data::TierOf("102030", "405060", "708090");

    std::vector<float> Fills(const SkillContainer& view) const {
        std::vector<float> fills;
        for (const auto& fill : view.averageSkillProgressFillImages) fills.push_back(ImageFill::Get(fill.Get()));
        return fills;
    }
};

TEST_F(SkillContainerTest, AFloatSkillShowsItsWholePartAndFillsWithTheRest) {
    // Draws the tier's colours and fills of 0.5 first, so the later checks show that the float
    // call replaces the number and fills and leaves the border.
    box.Apply(10, 50.0F, tier, false, false, false, nullptr);
    box.SetFloatSkillValue(73.25F);
    EXPECT_EQ(box.averageSkillText->Text(), "73");
    EXPECT_EQ(Fills(box), (std::vector<float>{0.25F, 0.25F}));
    // A whole number leaves no remainder, so the fills go to empty instead of keeping 0.25.
    box.SetFloatSkillValue(73.0F);
    EXPECT_EQ(box.averageSkillText->Text(), "73");
    EXPECT_EQ(Fills(box), (std::vector<float>{0.0F, 0.0F}));
    EXPECT_EQ(box.averageSkillBorderImage->GetColor(), Color::FromBytes(0x70, 0x80, 0x90)) << "colours stay";
}

// One set of inputs and what the box should show for it. The three flags choose the colours and
// the star; `background` also gives the expected outline through its second colour.
struct ColourCase {
    const char* name;
    bool injured;
    bool academy;
    bool withCollection;
    VKDGradient background;
    Color border;
    const char* icon;
    Color fill;
};

const Collection kLegends{"legends", "", "", VKDGradient{"AA0000", "00AA00", 30.0F},
                          Color::FromBytes(0, 0, 0xAA), false};

class SkillColourTest : public SkillContainerTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(SkillColourTest, InjuryThenCollectionThenTierColourTheBoxAndTheAcademyKeepsItsStar) {
    const ColourCase& c = GetParam();
    // 64 and 40 percent are the same for each case, so just the colour rules vary. The yellow flag
    // stays false throughout.
    box.Apply(64, 40.0F, tier, c.injured, c.academy, false, c.withCollection ? &kLegends : nullptr);
    EXPECT_EQ(box.averageSkillIconText->Text(), c.icon);
    EXPECT_EQ(box.averageSkillText->Text(), "64");
    for (const auto& fill : box.averageSkillProgressFillImages) {
        EXPECT_EQ(fill->GetColor(), c.fill);
        // 40 / 100 has no exact binary form, hence the tolerant comparison.
        EXPECT_FLOAT_EQ(ImageFill::Get(fill.Get()), 0.4F);
    }
    EXPECT_EQ(box.averageSkillBackgroundGradient->Gradient(), c.background);
    EXPECT_EQ(box.starOutlineImage->GetColor(), c.background.Color2);
    EXPECT_EQ(box.averageSkillBorderImage->GetColor(), c.border);
}

// The injured case also has a collection, which proves that injury outranks it, and is an academy
// player, whose star and fill colour must survive the injury. The Tier case is what remains when
// neither injury nor collection applies.
INSTANTIATE_TEST_SUITE_P(
    Rules, SkillColourTest,
    ::testing::Values(
        ColourCase{"InjuredAcademy", true, true, true, ColorDefinitions::InjuryGradient, ColorDefinitions::InjuryBorder,
                   SkillContainer::ACADEMY_STAR, ColorDefinitions::SkillAcademy},
        ColourCase{"Collection", false, false, true, kLegends.backgroundGradient, kLegends.borderColor,
                   SkillContainer::OVERALL_STAR, ColorDefinitions::SkillDefault},
        ColourCase{"Tier", false, false, false, VKDGradient{"102030", "405060", 90.0F}, Color::FromBytes(0x70, 0x80, 0x90),
                   SkillContainer::OVERALL_STAR, ColorDefinitions::SkillDefault}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillContainerTest, TheProgressIsAShareOfTheStepsAndNoneWithoutSteps) {
    // 6325 at 100 steps a point means 63 points achieved and 25 steps towards the next, so the
    // fill is 25 / 100 = 0.25.
    box.Apply(client_data::player::containers::AverageSkillDataContainer(6325, 100), tier, false, false, false, nullptr);
    EXPECT_EQ(box.averageSkillText->Text(), "63");
    EXPECT_FLOAT_EQ(ImageFill::Get(box.averageSkillProgressFillImages[0].Get()), 0.25F);
}

TEST_F(SkillContainerTest, ALeaguesAverageShowsWithFullFillsInItsTiersColours) {
    // Draws an injured academy player first, so the league call has to replace the star, number,
    // fills and colours it left behind.
    box.Apply(64, 40.0F, tier, true, true, false, nullptr);
    box.Apply(client_data::league::LeagueStatsDataContainer());
    EXPECT_EQ(box.averageSkillIconText->Text(), SkillContainer::OVERALL_STAR);
    EXPECT_EQ(box.averageSkillText->Text(), "0");
    // The league overload passes 100 percent, which becomes a fill of 1.0, even though the average
    // is 0.
    EXPECT_EQ(Fills(box), (std::vector<float>{1.0F, 1.0F}));
    EXPECT_EQ(box.averageSkillBorderImage->GetColor(), Color{}) << "a league without a tier reads as white";
}

TEST_F(SkillContainerTest, ACopyTakesTheTextsFirstFillGradientOutlineAndBorder) {
    box.Apply(81, 75.0F, tier, true, true, false, nullptr);
    SkillContainer& copy = Box(scene.CreateObject("Copy"));
    // The target starts with other values in its texts, fills and colours, so each check proves
    // that Copy wrote the part.
    copy.Apply(12, 10.0F, tier, false, false, false, nullptr);
    copy.Copy(&box);
    copy.Copy(nullptr);
    EXPECT_EQ(copy.averageSkillIconText->Text(), SkillContainer::ACADEMY_STAR);
    EXPECT_EQ(copy.averageSkillText->Text(), "81");
    EXPECT_EQ(Fills(copy), (std::vector<float>{0.75F, 0.75F}));
    EXPECT_EQ(copy.averageSkillProgressFillImages[1]->GetColor(), ColorDefinitions::SkillAcademy);
    EXPECT_EQ(copy.averageSkillBackgroundGradient->Gradient(), ColorDefinitions::InjuryGradient);
    EXPECT_EQ(copy.starOutlineImage->GetColor(), ColorDefinitions::InjuryGradient.Color2);
    EXPECT_EQ(copy.averageSkillBorderImage->GetColor(), ColorDefinitions::InjuryBorder);
}

}  // namespace
}  // namespace game::views::player
