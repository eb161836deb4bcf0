// The tactics panel over pooled categories and option toggles on a headless
// canvas; taps through the test kit's pointer.

#include "game/views/team/tactics/tactics_panel.h"
#include "game/views/team/tactics/tactics_panel_test_kit.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"

namespace game::views::team::tactics {
namespace {

namespace team = ::Enum::Services::Team;
using test::Mentality;
using test::Tactics;
using engine::SceneObject;
using toolkit::toggles::PressReleasableAnimatedToggle;

// Gives each test a canvas with both managers, because titles come out of the localization table
// and option names out of the reference manager. The members are built in declaration order, so
// the scene objects and the pointer exist before the constructor body adds components. `chosen`
// collects what the callbacks from Record() receive, so a test can check the number of calls,
// their order and the boxed type.
class TacticsPanelTest : public test_kit::engine::EngineTest {
public:
    SceneObject& managers = scene.CreateObject("Managers");
    SceneObject& root = scene.CreateObject("Canvas");
    TacticsPanel* panel = nullptr;
    test_kit::engine::Pointer pointer{engine};
    std::vector<std::any> chosen;

    TacticsPanelTest() {
        // Added before any category is set up, since Setup resolves its terms at once. `{[level]}`
        // is the placeholder that InsertParameters fills, so a value locked until 7 reads
        // "Requires level 7".
        managers.AddComponent<shell::localization::LocalizationManager>(std::vector<shell::localization::TermSource>{
            {engine::SystemLanguage::ENGLISH,
             R"({"team/tactics/mentality": "Mentality", "team/tactics/attacking": "Passing direction",
                 "manager_level/requires_manager_level": "Requires level {[level]}",
                 "strategymentality/very_defensive": "Very defensive", "strategymentality/defensive": "Defensive",
                 "strategymentality/balanced": "Balanced", "strategymentality/offensive": "Offensive",
                 "strategymentality/very_offensive": "Very offensive", "strategypass/mixed": "Mixed",
                 "strategypass/both_sides": "Both sides", "strategypass/right_side": "Right",
                 "strategypass/left_side": "Left", "strategypass/center": "Center"})"}});
        managers.AddComponent<shell::references::TranslationReferenceManager>();
        root.AddComponent<engine::Canvas>();
        engine::LayoutRect::On(root).SetSizeDelta({360.0F, 640.0F});
        panel = &test::AddTacticsPanel(root);
    }

    // The callback captures the fixture, so it must not be called after the test ends. Callbacks
    // given to several categories write to the same vector.
    SelectionChangedCallback Record() {
        return [this](std::any value) { chosen.push_back(std::move(value)); };
    }

    // The toggles in the order of Options(), which is the shown order after SortList. Fetch them
    // again after another Setup on the category, because that clears and refills the options.
    static std::vector<PressReleasableAnimatedToggle*> Toggles(const TacticsCategory& category) {
        std::vector<PressReleasableAnimatedToggle*> toggles;
        for (const auto& option : category.Options()) toggles.push_back(option.toggle.Get());
        return toggles;
    }
    // Dereferences without checks: it relies on the kit's option template, which carries a
    // TacticsToggle with two name texts.
    static std::string Name(const PressReleasableAnimatedToggle& toggle) {
        return toggle.Object().GetComponent<TacticsToggle>()->nameTexts[0]->Text();
    }
    static std::string UnlockText(const PressReleasableAnimatedToggle& toggle) {
        return toggle.Object().GetComponent<TacticsToggle>()->unlockText->Text();
    }
    // Asks the button, not the toggle's on state. The two are independent: a locked value can be
    // on and disabled at once.
    static bool Enabled(const PressReleasableAnimatedToggle& toggle) { return toggle.Button()->Active(); }

    // The first frame lets the layout place toggles that were only just set up, so that the
    // pointer aims at their final position. The second lets the engine finish handling the tap
    // before the test reads the result.
    void Tap(const PressReleasableAnimatedToggle& toggle) {
        engine.Frame();
        pointer.Tap(toggle.Object());
        engine.Frame();
    }
};

// The second round takes its objects from pools that have already been used, so a category or
// spacer that came back in the wrong place would break the alternation there.
TEST_F(TacticsPanelTest, SpacersStandBetweenCategoriesOnly) {
    for (int round = 0; round < 2; ++round) {
        panel->ResetCategories();
        for (int i = 0; i < 7; ++i) ASSERT_NE(panel->SetupCategory(Mentality(), Record()), nullptr);
        EXPECT_EQ(panel->Categories().size(), 7U);
        EXPECT_EQ(panel->Spacers().size(), 6U);
        // The stack alternates, a category first.
        std::vector<bool> isCategory;
        for (std::size_t i = 0; i < panel->Object().ChildCount(); ++i) {
            const SceneObject& child = panel->Object().Child(i);
            // Pooled objects that are not in use may stay under the panel inactive, so only active
            // children count.
            if (child.IsActiveSelf()) isCategory.push_back(child.GetComponent<TacticsCategory>() != nullptr);
        }
        ASSERT_EQ(isCategory.size(), 13U);
        // Positions 0, 2, up to 12 are the seven categories and the odd ones between them the six
        // spacers, 13 in all.
        for (std::size_t i = 0; i < isCategory.size(); ++i) EXPECT_EQ(isCategory[i], i % 2 == 0) << i;
    }
    // A spacer left in use from the thirteen objects of the last round would show up here, since a
    // single category needs none.
    panel->ResetCategories();
    panel->SetupCategory(Mentality(), Record());
    EXPECT_TRUE(panel->Spacers().empty());
}

TEST_F(TacticsPanelTest, CategoryShowsTitleNamesAndSelection) {
    TacticsCategory* category = panel->SetupCategory(Mentality(), Record());
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->title->Text(), "Mentality");
    const auto toggles = Toggles(*category);
    ASSERT_EQ(toggles.size(), 5U);
    EXPECT_EQ(Name(*toggles[3]), "Offensive");
    // Setup writes the name to each of the template's name texts, not just the first.
    EXPECT_EQ(toggles[3]->Object().GetComponent<TacticsToggle>()->nameTexts[1]->Text(), "Offensive");
    // A value without a table keeps its enumeration name.
    EXPECT_EQ(TacticsToggle::TacticToString(team::TeamFormation::FORMATION_442),
              ::network::core::enums::EnumExtensions::MemberName(team::TeamFormation::FORMATION_442));
    // Mentality() selects the value at index 2 by default and locks none, so each option is
    // enabled and its unlock text is empty.
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        EXPECT_EQ(toggles[i]->IsToggled(), i == 2) << i;
        EXPECT_TRUE(Enabled(*toggles[i])) << i;
        EXPECT_EQ(UnlockText(*toggles[i]), "") << i;
    }
}

// An entry such as {3, true, 7} is value 3, selected, locked until level 7. Unlocking the panel
// has to bring back the state from before the lock, in which such values were disabled, and not
// enable everything.
TEST_F(TacticsPanelTest, LockedValuesStayDisabledThroughLockAndUnlock) {
    TacticsCategory* category =
        panel->SetupCategory(Mentality({{0}, {1}, {2}, {3, true, 7}, {4, false, 9}}), Record());
    ASSERT_NE(category, nullptr);
    const auto toggles = Toggles(*category);
    ASSERT_EQ(toggles.size(), 5U);
    // The selected value is locked: on, disabled, with its level.
    EXPECT_TRUE(toggles[3]->IsToggled());
    EXPECT_FALSE(Enabled(*toggles[3]));
    EXPECT_EQ(UnlockText(*toggles[3]), "Requires level 7");
    EXPECT_EQ(UnlockText(*toggles[4]), "Requires level 9");
    EXPECT_TRUE(category->Options()[3].isLocked);

    panel->LockCategories();
    for (auto* toggle : toggles) EXPECT_FALSE(Enabled(*toggle));
    panel->UnlockCategories();
    const std::vector<bool> enabled = {true, true, true, false, false};
    for (std::size_t i = 0; i < toggles.size(); ++i) EXPECT_EQ(Enabled(*toggles[i]), enabled[i]) << i;
}

// Sets up the same category twice with no reset between. Setup clears its records first; without
// that there would be 5 + 3 = 8 of them.
TEST_F(TacticsPanelTest, SecondSetupKeepsOneRecordPerValue) {
    TacticsCategory* first = panel->SetupCategory(Mentality(), Record());
    ASSERT_NE(first, nullptr);
    // Called on the category itself, so the panel takes no second category and no spacer.
    first->Setup(Mentality({{0, true}, {1}, {2}}), Record());
    ASSERT_EQ(first->Options().size(), 3U);
    EXPECT_TRUE(Toggles(*first)[0]->IsToggled());
    // Only the second set-up's toggles are shown and in the group.
    std::size_t shown = 0;
    // Copies from the first set-up may remain under the parent inactive, hence the check for
    // active ones.
    for (std::size_t i = 0; i < first->optionParent->ChildCount(); ++i) {
        if (first->optionParent->Child(i).IsActiveSelf()) ++shown;
    }
    EXPECT_EQ(shown, 3U);
    // A tap after the second set-up reaches the callback once.
    Tap(*Toggles(*first)[1]);
    // Both set-ups record into `chosen`, so a listener left over from the first would make this
    // two.
    ASSERT_EQ(chosen.size(), 1U);
    EXPECT_EQ(std::any_cast<team::StrategyMentality>(chosen[0]), team::StrategyMentality::DEFENSIVE);
}

// SortList reorders only StrategyPass, by the rank that GetStrategyPassOptionValue gives. The
// mentality case is listed out of numeric order to show that other tactics keep the order they
// came in.
TEST_F(TacticsPanelTest, OptionOrder) {
    using P = team::StrategyPass;
    struct Case {
        const char* name;
        // A function, so that the category is made inside the loop after the reset and not while
        // the table is being built.
        std::function<TacticsCategory*()> setup;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"passing direction",
         [this] {
             return panel->SetupCategory(
                 Tactics<P>(team::TacticsType::PASS,
                            {{int(P::MIXED), true}, {int(P::BOTH_SIDES)}, {int(P::RIGHT_SIDE)}, {int(P::LEFT_SIDE)},
                             {int(P::CENTER)}}),
                 Record());
         },
         {"Left", "Center", "Right", "Both sides", "Mixed"}},
        {"mentality keeps its listed order",
         [this] { return panel->SetupCategory(Mentality({{4}, {0, true}, {2}}), Record()); },
         {"Very offensive", "Very defensive", "Balanced"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->ResetCategories();
        TacticsCategory* category = c.setup();
        ASSERT_NE(category, nullptr);
        std::vector<std::string> names;
        for (auto* toggle : Toggles(*category)) names.push_back(Name(*toggle));
        EXPECT_EQ(names, c.expected);
    }
    // A number that is none of the named values still gets a rank, so the sort has a defined place
    // for it.
    EXPECT_EQ(TacticsCategory::GetStrategyPassOptionValue(static_cast<P>(99)), 5);
}

TEST_F(TacticsPanelTest, CallbackOncePerSwitchOnNotAtSetup) {
    TacticsCategory* category = panel->SetupCategory(Mentality(), Record());
    ASSERT_NE(category, nullptr);
    // A frame passes before the check, so a call that set-up merely postponed would be caught too.
    engine.Frame();
    EXPECT_TRUE(chosen.empty());
    const auto toggles = Toggles(*category);
    Tap(*toggles[3]);
    ASSERT_EQ(chosen.size(), 1U);
    // any_cast throws if the box holds another type, so this also proves that the callback gets
    // the enumeration itself and not an integer.
    EXPECT_EQ(std::any_cast<team::StrategyMentality>(chosen[0]), team::StrategyMentality::OFFENSIVE);
    EXPECT_TRUE(toggles[3]->IsToggled());
    EXPECT_FALSE(toggles[2]->IsToggled());
    // The option already on stays on and calls nothing; switching back calls once more.
    Tap(*toggles[3]);
    EXPECT_EQ(chosen.size(), 1U);
    Tap(*toggles[2]);
    ASSERT_EQ(chosen.size(), 2U);
    EXPECT_EQ(std::any_cast<team::StrategyMentality>(chosen[1]), team::StrategyMentality::BALANCED);
}

}  // namespace
}  // namespace game::views::team::tactics
