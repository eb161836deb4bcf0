/*
 * Drives ToggleButtons through real pointer taps on a laid-out row and checks the selection, the
 * toggles' states and the values raised. The fixture builds one option template with a label and a
 * lock, and writes the value of each raised option to `chosen`. Tests call Setup with a list of
 * options, then tap by index and compare `chosen`, which keeps growing through a test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/toolkit/toggles/toggle_buttons.h"
#include "game/toolkit/toggles/toggle_fixture.h"
#include "testing/engine/scoped_binding.h"

namespace game::toolkit::toggles {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Option = ToggleBase::Option;

// The level can be changed while bound, so a test can raise it between two builds.
struct FixedLevel final : ManagerLevelSource {
    explicit FixedLevel(int level) : level(level) {}
    int CurrentManagerLevel() const override { return level; }
    int level;
};

class ToggleButtonsTest : public ToggleTest {
public:
    ToggleButtons* buttons = nullptr;
    std::vector<int> chosen;

    ToggleButtonsTest() {
        // The template hangs under the canvas and not under the row, so row.Child(index) counts
        // pooled copies alone.
        engine::SceneObject& optionTemplate = ButtonObject(root, "Option");
        optionTemplate.SetActive(false);
        auto* toggle = optionTemplate.AddComponent<PressReleasableAnimatedToggle>();
        toggle->toggleGraphic = optionTemplate.GetComponent<engine::Image>();
        auto* view = optionTemplate.AddComponent<ToggleOptionView>();
        view->label = optionTemplate.CreateChild("Label").AddComponent<engine::TextLabel>();
        engine::SceneObject& lock = optionTemplate.CreateChild("Lock");
        view->lockRoot = lock;
        view->lockLabel = lock.AddComponent<engine::TextLabel>();

        // No container is set, so the copies go under the row object itself, where the fixture's
        // stack places them.
        buttons = row.AddComponent<ToggleButtons>();
        buttons->optionTemplate = optionTemplate;
        buttons->OnSelectionChanged.Add([this](Option option) { chosen.push_back(std::any_cast<int>(option.value)); });
    }

    // Values are ten times the index, so that `chosen` shows the option's value was raised and not
    // its position: option 2 gives 20. `flagged` holds indexes below `count`.
    static std::vector<Option> Options(int count, std::vector<int> flagged = {}) {
        std::vector<Option> options;
        for (int i = 0; i < count; ++i) options.push_back({i * 10, "+" + std::to_string(i) + "%", std::nullopt, false});
        for (int i : flagged) options[std::size_t(i)].selected = true;
        return options;
    }
    void Setup(std::vector<Option> options) {
        buttons->options = std::move(options);
        buttons->Setup();
        // The frame lets the layout place the copies; TapOption reads their world rectangles.
        engine.Frame();
    }
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (const auto* toggle : buttons->OptionToggles()) states.push_back(toggle->IsToggled());
        return states;
    }
    std::string Label(std::size_t index) const {
        return row.Child(index).GetComponent<ToggleOptionView>()->label->Text();
    }
    // Pooled copies share their template's name: tapped by place.
    void TapOption(std::size_t index) {
        pointer.PressAt(row.Child(index).GetComponent<engine::LayoutRect>()->WorldRect().Center());
        pointer.Release();
    }
};

TEST_F(ToggleButtonsTest, ExactlyOneOptionIsSelectedTheFirstFlaggedElseTheFirstAndSetupRaisesNothing) {
    const struct {
        const char* name;
        std::vector<int> flagged;
        int selected;
    } cases[] = {
        {"none flagged", {}, 0},
        {"the third flagged", {2}, 2},
        {"two flagged", {1, 2}, 1},
    };
    // The same row is built again for each case, so the third one also has to move the selection
    // back from index 2 to 1.
    for (const auto& c : cases) {
        Setup(Options(3, c.flagged));
        EXPECT_EQ(buttons->SelectedIndex(), c.selected) << c.name;
        std::vector<bool> states(3, false);
        states[std::size_t(c.selected)] = true;
        EXPECT_EQ(States(), states) << c.name;
        EXPECT_EQ(std::any_cast<int>(buttons->SelectedOption()->value), c.selected * 10) << c.name;
    }
    EXPECT_EQ(Label(1), "+1%");
    EXPECT_THAT(chosen, IsEmpty());

    // Emptying a row that had a selection must clear it, not leave the old index behind.
    Setup({});
    EXPECT_EQ(buttons->SelectedIndex(), -1);
    EXPECT_EQ(buttons->SelectedOption(), nullptr);
}

TEST_F(ToggleButtonsTest, ChoosingAnotherOptionRaisesItOnceAndTheSelectedOneNothing) {
    Setup(Options(3));
    TapOption(2);
    EXPECT_THAT(chosen, ElementsAre(20));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The row's group requires an active toggle, so the second press changes no state and no
    // callback runs.
    TapOption(2);
    EXPECT_THAT(chosen, ElementsAre(20));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The toggle of option 2 goes off with a false callback here, which the row ignores: just the
    // 0 is added.
    TapOption(0);
    EXPECT_THAT(chosen, ElementsAre(20, 0));
}

TEST_F(ToggleButtonsTest, ALockedOptionShowsItsLevelAndCannotBeChosen) {
    // At level 4, option 1 (from level 5) is locked, while option 2 (from level 4) sits exactly on
    // the limit and is open.
    test_kit::engine::ScopedBinding<ManagerLevelSource, FixedLevel> level(4);
    std::vector<Option> options = Options(3);
    options[1].unlockLevel = 5;
    options[2].unlockLevel = 4;
    Setup(options);
    // Kept across the second Setup below: the pooled copy is reused, so the same view shows the
    // option unlocked.
    const auto* locked = row.Child(1).GetComponent<ToggleOptionView>();
    EXPECT_TRUE(locked->lockRoot->IsActiveSelf());
    EXPECT_EQ(locked->lockLabel->Text(), "5");
    EXPECT_FALSE(row.Child(2).GetComponent<ToggleOptionView>()->lockRoot->IsActiveSelf()) << "reached level";
    EXPECT_FALSE(row.Child(0).GetComponent<ToggleOptionView>()->lockRoot->IsActiveSelf());
    TapOption(1);
    EXPECT_THAT(chosen, IsEmpty());
    TapOption(2);
    EXPECT_THAT(chosen, ElementsAre(20));

    // Changing the level does not touch the built row; locks are worked out again in Setup.
    level->level = 5;
    Setup(options);
    EXPECT_FALSE(locked->lockRoot->IsActiveSelf()) << "unlocked on the rebuild";
    TapOption(1);
    EXPECT_THAT(chosen, ElementsAre(20, 10));
}

TEST_F(ToggleButtonsTest, ARebuildReusesThePooledButtonsWithOneListenerEach) {
    Setup(Options(3));
    // One option fewer, so the third copy goes unused and is hidden while the first two are filled
    // again.
    Setup(Options(2, {1}));
    EXPECT_EQ(row.ChildCount(), 3U) << "pooled, none made anew";
    EXPECT_FALSE(row.Child(2).IsActiveSelf());
    EXPECT_EQ(States(), (std::vector<bool>{false, true}));
    TapOption(0);
    // After two builds, a listener left from the first would have raised the option a second time
    // and given 0, 0.
    EXPECT_THAT(chosen, ElementsAre(0));
    // Growing back to three brings the hidden copy into use again, and the selection returns to
    // option 0, so pressing option 1 is a change.
    Setup(Options(3));
    TapOption(1);
    EXPECT_THAT(chosen, ElementsAre(0, 10));
}

}  // namespace
}  // namespace game::toolkit::toggles
