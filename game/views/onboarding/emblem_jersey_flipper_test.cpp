// The start page's flipping shield and jersey as built, over the
// registration palette: the pairs and their colour draws (scripted), an
// empty palette, a single pair, the shield's width and the flip frame by
// frame on the headless engine.

#include "game/views/onboarding/emblem_jersey_flipper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client_data/onboarding/requests/team_creation_data.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "testing/engine/engine_fixture.h"
#include "testing/logging/log_capture.h"
#include "testing/random/scripted_draws.h"
#include "game/views/team/jersey/view_colors.h"

namespace game::views::onboarding {
namespace {

using engine::SceneObject;
using platform::time::TimeSpan;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::Pair;
using JerseyPattern = team::JerseyPattern;

// Setup takes a vector of strings, so the shared colour list is copied into one. The draw ranges
// checked below count on it holding 28 colours.
std::vector<std::string> Palette() {
    const auto& colors = client_data::onboarding::TeamCreationData::SelectableColors;
    return {colors.begin(), colors.end()};
}

// Builds flippers on one canvas from two switched-off templates. Members are initialised in the
// order they are declared, so the canvas has to stay above the templates, whose makers create
// children on it.
class EmblemJerseyFlipperTest : public test_kit::engine::EngineTest {
public:
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    SceneObject& canvas = scene.CreateObject("Canvas");
    SceneObject& emblemTemplate = MakeEmblemTemplate();
    SceneObject& jerseyTemplate = MakeJerseyTemplate();

    EmblemJerseyFlipperTest() {
        canvas.AddComponent<engine::Canvas>();
        // The capture is one shared instance, and the empty palette test compares the whole list
        // of warnings, so earlier messages must go first.
        log.Clear();
    }

    SceneObject& MakeEmblemTemplate() {
        SceneObject& made = team::BuildTeamEmblem(canvas, "EmblemTemplate")->Object();
        made.SetActive(false);
        return made;
    }
    // Only the kit image is wired up, as the tests read the jersey's data and not its drawing.
    SceneObject& MakeJerseyTemplate() {
        SceneObject& made = canvas.CreateChild("JerseyTemplate");
        made.SetActive(false);
        engine::LayoutRect::On(made);
        auto* jersey = made.AddComponent<team::TeamJersey>();
        jersey->kitImage = made.CreateChild("Kit").AddComponent<engine::Image>();
        return made;
    }
    // The defaults suit frames of 0.2 s: one frame of delay, then eight steps of flip. The braces
    // follow the settings struct's field order, with startOnEnable last, not this function's
    // parameter order.
    EmblemJerseyFlipper& Build(int count, bool startOnEnable = false, float duration = 1.6F, float delay = 0.2F) {
        return *BuildEmblemJerseyFlipper(canvas, "Flipper", {count, duration, delay, startOnEnable}, emblemTemplate,
                                         jerseyTemplate);
    }
    // Reads the jersey's data, so the pair must have been through Setup. Index 0 is the primary
    // colour, 1 the secondary and 2 the tertiary.
    static std::vector<std::string> ColorsOf(const EmblemJerseyFlipper::Pair& pair) {
        const auto& data = *pair.jersey->Data();
        return {data.primaryColor, data.secondaryColor, data.tertiaryColor};
    }
    // A pair counts as shown only when both halves are. The objects' own flags are read, so the
    // answer doesn't depend on whether the flipper above them is active.
    static bool Shown(const EmblemJerseyFlipper::Pair& pair) {
        return pair.emblem->Object().IsActiveSelf() && pair.jersey->Object().IsActiveSelf();
    }
    static std::vector<bool> ShownPairs(const EmblemJerseyFlipper& flipper) {
        std::vector<bool> shown;
        for (const auto& pair : flipper.activePairs()) shown.push_back(Shown(pair));
        return shown;
    }
    static float Width(const EmblemJerseyFlipper& flipper) {
        return flipper.emblemPool.Parent()->GetComponent<engine::LayoutRect>()->LocalScale().x;
    }
};

TEST_F(EmblemJerseyFlipperTest, NoPairsShowNothingAndResetLeavesTheShieldAlone) {
    EmblemJerseyFlipper& flipper = Build(0);
    flipper.Setup(Palette());
    EXPECT_TRUE(flipper.activePairs().empty());
    EXPECT_EQ(flipper.emblemPool.Parent()->ChildCount(), 0u);
    EXPECT_EQ(flipper.jerseyPool.Parent()->ChildCount(), 0u);
    // A quarter of the way gives cos(pi / 2) / 2 + 1/2 = 0.5, a width that a Reset which did act
    // would put back to 1.
    flipper.SetEmblemScale(0.25F);
    flipper.Reset();
    flipper.Flip();
    EXPECT_NEAR(Width(flipper), 0.5F, 1e-6F) << "Reset does nothing without pairs";
}

// Five pairs need 15 of the 28 colours, few enough for each drawn colour to be taken out of the
// working copy.
TEST_F(EmblemJerseyFlipperTest, FewPairsOnALargePaletteUseDistinctColoursAndLeaveTheCallersListAlone) {
    EmblemJerseyFlipper& flipper = Build(5);
    const std::vector<std::string> palette = Palette();
    const std::vector<std::string> before = palette;
    // Always the first colour left: without removal every draw would repeat it.
    test_kit::random::ScriptedDraws draws({}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    flipper.Setup(palette);

    EXPECT_EQ(palette, before);
    ASSERT_EQ(flipper.activePairs().size(), 5u);
    std::set<std::string> used;
    const JerseyPattern patterns[] = {JerseyPattern::DEFAULT, JerseyPattern::PATTERN_1, JerseyPattern::PATTERN_2,
                                      JerseyPattern::PATTERN_3, JerseyPattern::PATTERN_4};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& pair = flipper.activePairs()[i];
        const auto colors = ColorsOf(pair);
        used.insert(colors.begin(), colors.end());
        // Pair i wears pattern i, and five pairs don't yet reach the wrap-around.
        EXPECT_EQ(pair.jersey->Data()->pattern, patterns[i]);
        // The shield shares the jersey's first two colours. The jersey keeps them as strings, so
        // they are converted before comparing.
        EXPECT_EQ(pair.emblem->PrimaryColor(), team::ReadViewColor(colors[0]));
        EXPECT_EQ(pair.emblem->SecondaryColor(), team::ReadViewColor(colors[1]));
    }
    EXPECT_EQ(used.size(), 15u) << "no colour repeated";
    EXPECT_EQ(draws.Ranges().front(), std::make_pair(std::int64_t{0}, std::int64_t{28}));
    // The upper bound is exclusive and falls by one per draw: 28 for the first, 28 - 14 = 14 for
    // the fifteenth.
    EXPECT_EQ(draws.Ranges().back(), std::make_pair(std::int64_t{0}, std::int64_t{14}));
    EXPECT_THAT(ShownPairs(flipper), ElementsAre(true, false, false, false, false));
    EXPECT_EQ(flipper.fieldTint->GetColor(), flipper.activePairs()[0].emblem->PrimaryColor());
}

// The third is a whole-number division: 28 / 3 = 9, 2 / 3 = 0 and 3 / 3 = 1. None of the counts 9,
// 1 and 2 is below its third, so all three cases draw with repeats.
TEST_F(EmblemJerseyFlipperTest, AsManyPairsAsAThirdOfThePaletteOrMoreDrawWithRepeats) {
    const struct {
        const char* name;
        std::vector<std::string> palette;
        int count;
    } cases[] = {
        {"nine pairs over 28 colours", Palette(), 9},
        {"two colours, one pair", {"ff0000", "00ff00"}, 1},
        {"three colours, two pairs", {"ff0000", "00ff00", "0000ff"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmblemJerseyFlipper& flipper = Build(c.count);
        test_kit::random::ScriptedDraws draws;
        // Three draws a pair, each picking index 1. If colours were removed, the second draw would
        // find a different colour there, or run out in the palette of two.
        for (int i = 0; i < 3 * c.count; ++i) draws.Ints({1});
        flipper.Setup(c.palette);
        ASSERT_EQ(flipper.activePairs().size(), std::size_t(c.count));
        for (const auto& pair : flipper.activePairs()) {
            EXPECT_THAT(ColorsOf(pair), ElementsAre(c.palette[1], c.palette[1], c.palette[1]));
        }
        // The upper bound stays at the full palette size from the first draw to the last, so
        // nothing was taken out.
        for (const auto& range : draws.Ranges()) EXPECT_EQ(range.second, std::int64_t(c.palette.size()));
        Destroy(flipper.Object());
        engine.Frame();
    }
}

TEST_F(EmblemJerseyFlipperTest, AnEmptyPaletteMakesNoPairsWithOneWarning) {
    EmblemJerseyFlipper& flipper = Build(3);
    flipper.Setup({});
    EXPECT_TRUE(flipper.activePairs().empty());
    // Comparing the whole list checks that there is exactly one warning, not one for each of the
    // three pairs asked for.
    EXPECT_EQ(log.At(LogLevel::WARNING), std::vector<std::string>{EmblemJerseyFlipper::EMPTY_PALETTE_WARNING});
    flipper.Flip();
    flipper.Reset();
}

// The next index is (0 + 1) modulo 1 = 0, so the pair hidden and the pair shown are the same one.
// Hiding has to come before showing, or nothing would be left visible.
TEST_F(EmblemJerseyFlipperTest, OnePairFlipsToItself) {
    EmblemJerseyFlipper& flipper = Build(1);
    flipper.Setup(Palette());
    flipper.Flip();
    EXPECT_EQ(flipper.currentIndex(), 0);
    EXPECT_THAT(ShownPairs(flipper), ElementsAre(true));
}

TEST_F(EmblemJerseyFlipperTest, TheShieldsWidthFollowsACosineOfTheProgress) {
    EmblemJerseyFlipper& flipper = Build(1);
    // A height other than 1 tells a scale that leaves y alone from one that resets it.
    flipper.emblemPool.Parent()->GetComponent<engine::LayoutRect>()->SetLocalScale({1.0F, 0.8F});
    const std::pair<float, float> cases[] = {{0.0F, 1.0F}, {0.25F, 0.5F}, {0.5F, 0.0F}, {0.75F, 0.5F}, {1.0F, 1.0F}};
    for (const auto& [progress, width] : cases) {
        SCOPED_TRACE(progress);
        flipper.SetEmblemScale(progress);
        EXPECT_NEAR(Width(flipper), width, 1e-6F);
        EXPECT_EQ(flipper.emblemPool.Parent()->GetComponent<engine::LayoutRect>()->LocalScale().y, 0.8F);
    }
}

// The flipper is switched off while its pairs are made and then on again, so that enabling starts
// the flip with the pairs already there.
TEST_F(EmblemJerseyFlipperTest, FrameByFrameTheShieldNarrowsThePairChangesAtHalfAndTheShieldWidensAgain) {
    EmblemJerseyFlipper& flipper = Build(3, true);
    flipper.Object().SetActive(false);
    flipper.Setup(Palette());
    flipper.Object().SetActive(true);
    ASSERT_TRUE(flipper.IsFlipping());
    EXPECT_EQ(flipper.currentIndex(), 0);

    // Frames of 0.2 s over a flip of 1.6 s: an eighth of the flip each.
    std::vector<std::pair<float, int>> frames;
    for (int i = 0; i < 12; ++i) {
        engine.Frame(TimeSpan::FromMilliseconds(200));
        // Rounding to three decimals lets the cosine's results be compared exactly with the
        // literals below.
        frames.emplace_back(std::round(Width(flipper) * 1000.0F) / 1000.0F, flipper.currentIndex());
    }
    // Frame 1 is the delay. Frame 2 stands at 1/8 of the flip: cos(pi / 4) / 2 + 1/2 = 0.854.
    // Frame 5 reaches one half, where the width is 0 and the index moves on. Frame 6 still has no
    // width, as the widening begins there. Frame 10 is back at full width, frame 11 waits and
    // frame 12 narrows again.
    const std::vector<std::pair<float, int>> expected = {
        {1.0F, 0},   {0.854F, 0}, {0.5F, 0},   {0.146F, 0}, {0.0F, 1},   {0.0F, 1},
        {0.146F, 1}, {0.5F, 1},   {0.854F, 1}, {1.0F, 1},   {1.0F, 1},   {0.854F, 1},
    };
    EXPECT_EQ(frames, expected);
    EXPECT_THAT(ShownPairs(flipper), ElementsAre(false, true, false));
    EXPECT_EQ(flipper.fieldTint->GetColor(), flipper.activePairs()[1].emblem->PrimaryColor());

    // Enabled again: back to the first pair, flipping once, not twice.
    flipper.Object().SetActive(false);
    EXPECT_FALSE(flipper.IsFlipping());
    flipper.Object().SetActive(true);
    EXPECT_EQ(flipper.currentIndex(), 0);
    EXPECT_THAT(ShownPairs(flipper), ElementsAre(true, false, false));
    // The flip was cut off at a width of 0.854, so full width here comes from the reset and not
    // from the flip running out.
    EXPECT_EQ(Width(flipper), 1.0F);
    EXPECT_EQ(flipper.fieldTint->GetColor(), flipper.activePairs()[0].emblem->PrimaryColor());
    // Enabling has already started a flip, so this is a second start. Five frames are the delay
    // and four steps, just up to the change of pair; two routines side by side would have moved
    // the index to 2.
    flipper.StartFlip();
    for (int i = 0; i < 5; ++i) engine.Frame(TimeSpan::FromMilliseconds(200));
    EXPECT_EQ(flipper.currentIndex(), 1) << "one flip, not one per start";

    // Switched off, the routine ends at its next check.
    flipper.SetEnabled(false);
    for (int i = 0; i < 8; ++i) engine.Frame(TimeSpan::FromMilliseconds(200));
    EXPECT_FALSE(flipper.IsFlipping());
    EXPECT_EQ(flipper.currentIndex(), 1);
}

}  // namespace
}  // namespace game::views::onboarding
