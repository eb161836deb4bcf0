// The colour-selection popup over HOME, with the shell's managers and the
// club-creation requests on the headless loop: the swatches against the
// palette, the marked colour, the slot a tap edits, the refusals.

#include "game/screens/account/color_selection/color_selection_data_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/onboarding/requests/team_creation_data.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/screens/account/color_selection/color_selection_scene.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/toolkit/color/color_utilities.h"
#include "testing/engine/find.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"

namespace game::screens::account::color_selection {
namespace {

using client_data::onboarding::ColorSelectionMode;
using client_data::onboarding::OnboardingManager;
using client_data::onboarding::TeamCreationData;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using toolkit::color::ColorUtilities;

// Scene name, a colon and the object path down to the grid; a test appends "Swatch<i>" to name its
// tap target.
const std::string kGrid = "COLOR_SELECTION:Root/Panel/ColorRoot/";
const auto& kPalette = TeamCreationData::SelectableColors;

// Runs the popup on the shell's shared popup fixture. A test calls Load once, which sets
// `controller`, and then Open as often as it needs; Store goes before Open when the popup has to
// find a certain colour.
class ColorSelectionPopupTest : public shell::popups::PopupStatusPolicyTest {
protected:
    void SetUp() override {
        // The onboarding data is static and outlives a test, so it is reset on both sides; a
        // colour stored by one test would otherwise be the current colour of the next.
        OnboardingManager::Reset();
        events->OnColorSelected.Subscribe([this] { ++colorEvents; });
    }
    void TearDown() override { OnboardingManager::Reset(); }

    // Loads the popup's scene with `swatches` swatches.
    void Load(int swatches = DEFAULT_SWATCH_COUNT) {
        engine.Engine().RegisterScene("COLOR_SELECTION",
                                      [swatches](engine::Scene& scene) { BuildColorSelectionScene(scene, swatches); });
        const auto load = engine.Engine().LoadSceneAdditive("COLOR_SELECTION");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<ColorSelectionDataController>(engine.Engine(), "COLOR_SELECTION:Root");
        ASSERT_NE(controller, nullptr);
    }
    void Open(std::optional<ColorSelectionMode> mode = std::nullopt) {
        // Without a mode the popup gets a null context, not an empty one, which is the case where
        // the controller falls back to PRIMARY.
        std::shared_ptr<DataContext> context;
        if (mode) {
            context = std::make_shared<DataContext>();
            context->Add(DataContextIdentifiers::ColorPicker::COLOR_SELECTION_MODE(), *mode);
        }
        screens.transitions.OpenPopup(SceneType::COLOR_SELECTION, std::move(context));
        Settle();
    }
    // The pump ticks ten times a second: frames of 100 ms answer the requests.
    void Settle() {
        screens.Settle();
        // Five frames make half a second of engine time. The Settle after them takes up what the
        // answers started, such as closing the popup or opening the error popup.
        engine.RunFrames(5, platform::time::TimeSpan::FromMilliseconds(100));
        screens.Settle();
    }
    // Changes the model directly, without the request a tap sends, so `colorEvents` does not move.
    static void Store(ColorSelectionMode mode, std::string color) {
        OnboardingManager::Change([&](TeamCreationData& data) { data.SetColor(mode, color); });
    }
    static std::string Stored(ColorSelectionMode mode) { return OnboardingManager::TeamCreationData().GetColor(mode); }

    int Shown() const {
        int shown = 0;
        // Reads each swatch's own flag, the one SetupSelectableColors sets, and not the state of
        // the grid above it.
        for (const auto& swatch : controller->selectableColorReferences) shown += swatch->Object().IsActiveSelf() ? 1 : 0;
        return shown;
    }
    // The swatch the marker covers; -1 when it is hidden.
    int Marked() const {
        const engine::LayoutRect& marker = *controller->selectedColorMarker;
        if (!marker.Object().IsActiveSelf()) return -1;
        for (std::size_t i = 0; i < controller->selectableColorReferences.size(); ++i) {
            const auto& cell = engine::LayoutRect::On(controller->selectableColorReferences[i]->Object());
            // Exact float comparison works here because the controller copies the cell's anchors
            // to the marker unchanged.
            if (cell.AnchorMin() == marker.AnchorMin() && cell.AnchorMax() == marker.AnchorMax()) return int(i);
        }
        // The marker is shown but covers no cell. A value apart from -1 keeps a misplaced marker
        // from passing for a hidden one.
        return -2;
    }

    test_kit::engine::Pointer pointer{engine};
    // Belongs to the loaded scene; null until Load has run.
    ColorSelectionDataController* controller = nullptr;
    int colorEvents = 0;
};

struct LayoutCase {
    const char* name;
    int swatches;
    // The primary colour before the popup opens.
    std::string current;
    // The smaller of the swatch count and the palette's 28 colours.
    int shown;
    // The swatch marked; -1 for none.
    int marked;
};

class ColorSelectionLayoutTest : public ColorSelectionPopupTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ColorSelectionLayoutTest, TheSwatchesShowThePaletteAndMarkTheCurrentColourExactly) {
    const LayoutCase& c = GetParam();
    Load(c.swatches);
    // Stored ahead of Open because the popup asks for the current colour while it loads its
    // content.
    Store(ColorSelectionMode::PRIMARY, c.current);
    Open();
    EXPECT_TRUE(controller->colorRoot->Object().IsActiveSelf());
    ASSERT_EQ(int(controller->selectableColorReferences.size()), c.swatches);
    EXPECT_EQ(Shown(), c.shown);
    // Swatch i must carry palette entry i, so a palette shown in another order fails even when the
    // count is right.
    for (int i = 0; i < c.shown; ++i) {
        EXPECT_EQ(controller->selectableColorReferences[std::size_t(i)]->GetColor(),
                  ColorUtilities::HexToColor(kPalette[std::size_t(i)]));
    }
    EXPECT_EQ(Marked(), c.marked);
    // A hidden marker was never painted for this colour, so its centre is compared only when a
    // swatch is marked.
    if (c.marked >= 0) {
        EXPECT_EQ(controller->selectedColorMarkerCenter->GetColor(), ColorUtilities::HexToColor(c.current));
    }
}

// The indexes sit on the edges. With 10 swatches, kPalette[9] falls on the last one and is marked,
// while kPalette[12] would need a thirteenth swatch and leaves the marker hidden. With 30
// swatches, kPalette[27] is on the last one shown.
INSTANTIATE_TEST_SUITE_P(
    Palettes, ColorSelectionLayoutTest,
    ::testing::Values(LayoutCase{"AsManySwatchesAsColours", 28, std::string(kPalette[3]), 28, 3},
                      LayoutCase{"APaletteLongerThanTheSwatches", 10, std::string(kPalette[9]), 10, 9},
                      LayoutCase{"APaletteShorterThanTheSwatches", 30, std::string(kPalette[27]), 28, 27},
                      LayoutCase{"AColourBeyondTheSwatches", 10, std::string(kPalette[12]), 10, -1},
                      LayoutCase{"AnotherLetterCaseIsAnotherColour", 28, "ad1415", 28, -1},
                      LayoutCase{"AColourOutsideThePalette", 28, "123456", 28, -1}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The first load puts the marker on swatch 5. After the reload no swatch equals the stored text,
// so SetupSelectedColor is not called, and both the marker's place and its centre's colour remain
// from the first load.
TEST_F(ColorSelectionPopupTest, AColourOutsideThePaletteLeavesTheMarkerWhereItWas) {
    Load();
    Store(ColorSelectionMode::SECONDARY, std::string(kPalette[5]));
    Open(ColorSelectionMode::SECONDARY);
    ASSERT_EQ(Marked(), 5);
    Store(ColorSelectionMode::SECONDARY, "0586c9");
    screens.transitions.ReloadScene(false);
    Settle();
    EXPECT_EQ(Marked(), 5);
    EXPECT_EQ(controller->selectedColorMarkerCenter->GetColor(), ColorUtilities::HexToColor(kPalette[5]));
}

TEST_F(ColorSelectionPopupTest, ATapStoresTheColourForTheContextsSlotRaisesTheEventAndCloses) {
    const struct {
        const char* name;
        std::optional<ColorSelectionMode> context;
        ColorSelectionMode edited;
    } cases[] = {
        {"no context", std::nullopt, ColorSelectionMode::PRIMARY},
        {"secondary", ColorSelectionMode::SECONDARY, ColorSelectionMode::SECONDARY},
        {"tertiary", ColorSelectionMode::TERTIARY, ColorSelectionMode::TERTIARY},
    };
    Load();
    // Raised before each tap, so the cases tap swatches 1, 2 and 3. Each stores a colour of its
    // own, and a write to the wrong slot shows up in the comparison with `before`.
    int tapped = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, since the tap changes the shared data and the old colours are needed afterwards.
        const TeamCreationData before = OnboardingManager::TeamCreationData();
        const int events = colorEvents;
        Open(c.context);
        ++tapped;
        pointer.Tap(kGrid + "Swatch" + std::to_string(tapped));
        Settle();
        EXPECT_EQ(Stored(c.edited), kPalette[std::size_t(tapped)]);
        for (const ColorSelectionMode other :
             {ColorSelectionMode::PRIMARY, ColorSelectionMode::SECONDARY, ColorSelectionMode::TERTIARY}) {
            if (other != c.edited) {
                EXPECT_EQ(Stored(other), before.GetColor(other));
            }
        }
        EXPECT_EQ(colorEvents, events + 1);
        // HOME alone on the stack shows that the popup has closed, which also lets the next case
        // open it afresh.
        EXPECT_EQ(screens.Stack(), (shell::popups::PopupScreens::Texts{"HOME"}));
    }
}

TEST_F(ColorSelectionPopupTest, AReloadKeepsOneListenerPerSwatch) {
    Load();
    Open();
    // Open and two reloads set up the swatches three times. If listeners piled up, the single tap
    // below would raise the event three times instead of once.
    for (int i = 0; i < 2; ++i) {
        screens.transitions.ReloadScene(false);
        Settle();
    }
    pointer.Tap(kGrid + "Swatch0");
    Settle();
    EXPECT_EQ(colorEvents, 1);
    EXPECT_EQ(Stored(ColorSelectionMode::PRIMARY), kPalette[0]);
}

TEST_F(ColorSelectionPopupTest, ARefusedColourKeepsThePopupOpenUnderTheErrorPopup) {
    Load();
    Open(ColorSelectionMode::TERTIARY);
    const std::string before = Stored(ColorSelectionMode::TERTIARY);
    // Called directly, because no swatch offers this colour and a tap could not send it.
    controller->SetSelectedColor("123456");
    Settle();
    EXPECT_EQ(Stored(ColorSelectionMode::TERTIARY), before);
    EXPECT_EQ(colorEvents, 0);
    EXPECT_EQ(screens.Stack(), (shell::popups::PopupScreens::Texts{"HOME", "COLOR_SELECTION", "GENERIC_POPUP"}));
    const auto popup = screens.TopSettings();
    EXPECT_EQ(popup.Top.Title, "error/header/something_went_wrong");
    EXPECT_EQ(shell::popups::PopupScreens::TextsOf(popup),
              (shell::popups::PopupScreens::Texts{"error/content/please_try_again"}));
}

TEST_F(ColorSelectionPopupTest, ARefusedPaletteGoesToTheStatusPolicyAndLeavesTheSwatchesHidden) {
    Load();
    test_kit::game::FakeStatusPolicy policy;
    // Scripted before Open, as the requests go out while the popup loads.
    policy.ScriptAnswer(false);
    Open();
    EXPECT_FALSE(policy.Calls().empty());
    // LoadContent hides the area before it asks, and with no completed group nothing shows it
    // again. The marker is still as the scene builder left it.
    EXPECT_FALSE(controller->colorRoot->Object().IsActiveSelf());
    EXPECT_FALSE(controller->selectedColorMarker->Object().IsActiveSelf());
}

}  // namespace
}  // namespace game::screens::account::color_selection
