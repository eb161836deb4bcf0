/*
 * Drives an option bar through pointer presses and checks which toggles it shows, which option is
 * selected and what it raises. The fixture builds a canvas, the bar and an inactive toggle
 * template, then subscribes once to record raised options in toggled. Setup also runs a frame and
 * has to come before Tap, because a tap aims at the toggle's laid-out rectangle. toggled is never
 * cleared, so later expectations include what earlier taps raised.
 */
#include "game/toolkit/option_toggle_bar/option_toggle_bar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"

namespace game::toolkit::option_toggle_bar {
namespace {

using engine::Color;
using engine::SceneObject;
using toggles::PressReleasableAnimatedToggle;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

enum class Role { ATTACKER, MIDFIELDER, DEFENDER, GOALKEEPER };

const char* Name(Role role) {
    switch (role) {
        case Role::ATTACKER: return "Attackers";
        case Role::MIDFIELDER: return "Midfielders";
        case Role::DEFENDER: return "Defenders";
        case Role::GOALKEEPER: return "Goalkeepers";
    }
    // Reached only by a value outside the four enumerators, which the switch covers completely.
    return "";
}

class OptionToggleBarTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& barObject = root.CreateChild("Bar");
    test_kit::engine::Pointer pointer{engine};
    OptionToggleBar<Role>* bar = nullptr;
    std::vector<Role> toggled;

    OptionToggleBarTest() {
        root.AddComponent<engine::Canvas>();
        barObject.AddComponent<engine::HorizontalStack>();
        engine::LayoutRect::On(barObject).SetSizeDelta({340.0F, 40.0F});

        // The template hangs under the canvas rather than the bar, so barObject.ChildCount()
        // counts copies only.
        SceneObject& toggleTemplate = root.CreateChild("Toggle");
        toggleTemplate.SetActive(false);
        auto* image = toggleTemplate.AddComponent<engine::Image>();
        auto* size = toggleTemplate.AddComponent<engine::LayoutSize>();
        size->SetPreferredWidth(80.0F);
        size->SetPreferredHeight(40.0F);
        toggleTemplate.AddComponent<engine::Button>();
        toggleTemplate.AddComponent<buttons::PressReleasableAnimatedButton>();
        auto* toggle = toggleTemplate.AddComponent<PressReleasableAnimatedToggle>();
        toggle->toggleGraphic = image;
        // Labels() finds this child by its name. It is no hit target, so the text does not catch a
        // press at the toggle's centre.
        toggleTemplate.CreateChild("Label").AddComponent<engine::TextLabel>()->SetHitTarget(false);

        bar = barObject.AddComponent<OptionToggleBar<Role>>();
        bar->toggleTemplate = toggleTemplate;
        bar->OnToggled.Add([this](Role role) { toggled.push_back(role); });
    }

    // The value is the enumerator plus one, so DEFENDER (2) maps to 3; only GOALKEEPER gets a
    // colour of its own, green.
    void Setup(std::vector<Role> options, Role selected) {
        bar->Setup(
            std::move(options), selected, [](const Role& role) { return std::string(Name(role)); },
            [](const Role& role) { return std::any(static_cast<int>(role) + 1); },
            [](const Role& role) { return role == Role::GOALKEEPER ? Color{0.0F, 1.0F, 0.0F, 1.0F} : Color{}; });
        engine.Frame();
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (auto* toggle : bar->OptionToggles()) {
            labels.push_back(toggle->Object().Find("Label")->GetComponent<engine::TextLabel>()->Text());
        }
        return labels;
    }
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (auto* toggle : bar->OptionToggles()) states.push_back(toggle->IsToggled());
        return states;
    }
    // Pooled copies share their template's name: tapped by place.
    void Tap(std::size_t index) {
        // The index counts the bar's children, hidden ones included, and the tests use it as the
        // option's position in the list.
        pointer.PressAt(barObject.Child(index).GetComponent<engine::LayoutRect>()->WorldRect().Center());
        pointer.Release();
    }
};

const std::vector<Role> kRoles{Role::ATTACKER, Role::MIDFIELDER, Role::DEFENDER, Role::GOALKEEPER};

TEST_F(OptionToggleBarTest, EachOptionGetsALabelledColouredToggleAndTheGivenSelection) {
    Setup(kRoles, Role::DEFENDER);
    EXPECT_THAT(Labels(), ElementsAre("Attackers", "Midfielders", "Defenders", "Goalkeepers"));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(bar->SelectedOption(), Role::DEFENDER);
    EXPECT_EQ(bar->SelectedOptionAs<int>(), 3) << "the value selector's value";
    // The selector stored an int; asking for another type gives nullopt rather than a conversion.
    EXPECT_EQ(bar->SelectedOptionAs<std::string>(), std::nullopt);
    EXPECT_EQ(bar->OptionToggles()[3]->onColor, (Color{0.0F, 1.0F, 0.0F, 1.0F}));
    // The selection made by Setup itself raises nothing.
    EXPECT_THAT(toggled, IsEmpty());
}

TEST_F(OptionToggleBarTest, ASelectionMissingFromTheListSelectsTheFirstAndNoOptionsSelectNone) {
    Setup({Role::MIDFIELDER, Role::DEFENDER}, Role::GOALKEEPER);
    EXPECT_EQ(bar->SelectedOption(), Role::MIDFIELDER);
    EXPECT_EQ(States(), (std::vector<bool>{true, false}));
    // The earlier selection, MIDFIELDER, must not survive an empty list.
    Setup({}, Role::GOALKEEPER);
    EXPECT_EQ(bar->SelectedOption(), std::nullopt);
    EXPECT_TRUE(bar->OptionToggles().empty());
    EXPECT_EQ(bar->SelectedOptionAs<int>(), std::nullopt);
}

TEST_F(OptionToggleBarTest, ATapOnAnotherOptionRaisesItAndOnTheSelectedOneNothing) {
    Setup(kRoles, Role::ATTACKER);
    Tap(1);
    // This tap lands on the option the first one selected, so toggled must still hold a single
    // entry.
    Tap(1);
    EXPECT_THAT(toggled, ElementsAre(Role::MIDFIELDER));
    EXPECT_EQ(bar->SelectedOption(), Role::MIDFIELDER);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(OptionToggleBarTest, ASecondSetupReusesTheTogglesWithOneListenerEachAndKeepsTheSubscribers) {
    Setup(kRoles, Role::ATTACKER);
    Setup({Role::GOALKEEPER, Role::DEFENDER}, Role::DEFENDER);
    EXPECT_EQ(barObject.ChildCount(), 4U) << "pooled, none made anew";
    EXPECT_THAT(Labels(), ElementsAre("Goalkeepers", "Defenders"));
    // A listener left from the first Setup would add a second entry here, such as ATTACKER, which
    // this place stood for then.
    Tap(0);
    EXPECT_THAT(toggled, ElementsAre(Role::GOALKEEPER));
    Setup(kRoles, Role::ATTACKER);
    // The third Setup put Goalkeepers back in fourth place; the earlier entry is still in toggled,
    // hence two.
    Tap(3);
    EXPECT_THAT(toggled, ElementsAre(Role::GOALKEEPER, Role::GOALKEEPER));
}

}  // namespace
}  // namespace game::toolkit::option_toggle_bar
