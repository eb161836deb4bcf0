// Tutorial objects in a small scene over the headless engine, reading the
// active loop from a fake source.

#include "game/screens/guided_content/tutorial/tutorial_object.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/screens/guided_content/tutorial/active_tutorial_source.h"
#include "game/screens/guided_content/tutorial/tutorial_state.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/image.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/logging/log_capture.h"

namespace game::screens::guided_content::tutorial {
namespace {

using framework::core::identifiers::TutorialStateIdentifiers;
using framework::core::app_events::EventManager;
using engine::GroupState;
using engine::GroupVisibility;
using engine::SceneObject;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using T = TutorialLoopType;
using S = TutorialLoopState;
using Prep = TutorialStateIdentifiers::ExplainTeamPreparation;
using M = ObjectModifier;

// The active loop as a test sets it; current while it lives.
class FakeActiveTutorialSource final : public ActiveTutorialSource {
public:
    // Installs itself as the current source and keeps the one it replaced, which the destructor
    // puts back. Nested sources therefore have to end in the reverse order of their creation.
    FakeActiveTutorialSource() : previous_(SetCurrent(this)) {}
    ~FakeActiveTutorialSource() { SetCurrent(previous_); }
    // A copy would put `previous_` back a second time when it ends, so copying is ruled out.
    FakeActiveTutorialSource(const FakeActiveTutorialSource&) = delete;
    FakeActiveTutorialSource& operator=(const FakeActiveTutorialSource&) = delete;

    // The pointer handed out leads into `active` itself: it holds until a test resets the
    // optional, and edits made through `source.active` are seen without another call. Without a
    // loop, `state` is set to null along with the false result.
    bool TryGetActiveTutorialState(const TutorialState*& state) const override {
        state = active ? &*active : nullptr;
        return state != nullptr;
    }

    std::optional<TutorialState> active;

private:
    ActiveTutorialSource* previous_;
};

class TutorialObjectTest : public test_kit::engine::EngineTest {
public:
    // The preparation loop, active at `index`.
    void ActivatePreparation(int index) {
        TutorialState state;
        state.Type = T::EXPLAIN_TEAM_PREPARATION;
        const CatalogueClass* identifiers = TutorialLoopClasses::Find(state.Type);
        state.OptionalSubStates = TutorialLoopClasses::OptionalSubStates(*identifiers);
        state.RequiredSubStates = TutorialLoopClasses::RequiredSubStates(*identifiers);
        // Both calls are needed for TutorialState::IsActive(): a new state starts INACTIVE and not
        // activated.
        state.SetAvailability(S::ACTIVE);
        state.Activate();
        // The position is written directly instead of finishing steps, so no analytics event or
        // finish request arises here.
        state.SubStateIndex = index;
        source.active = state;
    }
    // A drawn element with a tutorial object of `settings`, shown.
    TutorialObject& Element(DictionaryTutorialStateSettings settings) {
        SceneObject& element = root.CreateChild("Element");
        // Kept inactive until the settings are in place, because they are applied at the moment
        // the element is shown. Set later, they would wait for the next refresh.
        element.SetActive(false);
        // Gives the element something to draw; DrawnAlpha could not tell a hidden element from an
        // empty one without it.
        element.AddComponent<engine::Image>();
        auto* object = element.AddComponent<TutorialObject>();
        object->connectedStates = std::move(settings);
        element.SetActive(true);
        return *object;
    }
    void Refresh() { events.OnTutorialRefresh.Trigger(); }
    static GroupVisibility* Group(const TutorialObject& object) { return object.GetComponent<GroupVisibility>(); }
    static GroupState Effective(const TutorialObject& object) { return GroupVisibility::Effective(object.Object()); }
    // The alpha the element drew with in a new frame; none when it drew nothing.
    std::optional<float> DrawnAlpha(const TutorialObject& object) {
        // A new frame is drawn first, since the last draw list would still show the state before
        // the latest refresh.
        engine.Frame();
        const auto color = test_kit::engine::ColorOf(engine.LastDrawList(), object.Object());
        return color ? std::optional<float>(color->a) : std::nullopt;
    }

    FakeActiveTutorialSource source;
    SceneObject& managers = scene.CreateObject("Managers");
    // Initialized from `managers`, so it has to stay declared after it.
    EventManager& events = *managers.AddComponent<EventManager>();
    SceneObject& root = scene.CreateObject("Root");
};

TEST_F(TutorialObjectTest, WithoutAnActiveLoopTheElementShowsNormallyAndTheGroupGoes) {
    DictionaryTutorialStateSettings settings;
    settings.Set("TutorialStateIdentifiers.DEFAULT", M::HIDE_OBJECT);
    TutorialObject& object = Element(settings);
    // The DEFAULT entry counts only while a loop is active, and the source has none yet.
    EXPECT_EQ(Group(object), nullptr);
    EXPECT_EQ(DrawnAlpha(object), 1.0F);

    ActivatePreparation(0);
    Refresh();
    ASSERT_NE(Group(object), nullptr);
    // HIDE_OBJECT sets opacity 0, and the element then leaves no entry in the draw list: the
    // result is no value, not 0.
    EXPECT_EQ(DrawnAlpha(object), std::nullopt);

    source.active.reset();
    Refresh();
    EXPECT_EQ(Group(object), nullptr);
    EXPECT_EQ(DrawnAlpha(object), 1.0F);
    // False although the element shows normally: IsInteractible() asks for a group, and the group
    // has just been removed.
    EXPECT_FALSE(object.IsInteractible());
}

TEST_F(TutorialObjectTest, ASettingForALaterStepWaitsForItAndHoldsForTheRestOfTheLoop) {
    DictionaryTutorialStateSettings settings;
    // PREPARATION_GENERIC is at index 1 of this loop, between GO_TO_PREPARATION at 0 and
    // GO_TO_TRAINING at 2.
    settings.Set("TutorialStateIdentifiers.ExplainTeamPreparation.PREPARATION_GENERIC", M::FADE_OUT);
    ActivatePreparation(0);
    TutorialObject& object = Element(settings);
    EXPECT_EQ(Group(object), nullptr) << "untouched before its step";
    // Index 1 is the step itself and 2 the one after it. Index 3 is past the end, where
    // Availability() reads FINISHED; the fake source still reports the loop, and the setting is
    // expected to hold there too.
    for (int index : {1, 2, 3}) {
        SCOPED_TRACE(index);
        ActivatePreparation(index);
        Refresh();
        ASSERT_NE(Group(object), nullptr);
        EXPECT_EQ(DrawnAlpha(object), 0.5F);
    }
    // Another loop without a setting: the former one no longer applies.
    source.active->Type = T::PERFORM_TEAM_TRAINING;
    // The state is edited in place, so it stays activated and ACTIVE; only the type, steps and
    // position change. Its single step has no setting and there is no DEFAULT entry to fall back
    // on.
    source.active->OptionalSubStates = {TutorialStateIdentifiers::PerformTeamTraining::Optional::GO_TO_CLUB()};
    source.active->RequiredSubStates = {};
    source.active->SubStateIndex = 0;
    Refresh();
    EXPECT_EQ(Group(object), nullptr);
    EXPECT_EQ(DrawnAlpha(object), 1.0F);
}

TEST_F(TutorialObjectTest, TheDefaultKeyServesAnyActiveLoopAndAStepSettingComesFirst) {
    DictionaryTutorialStateSettings settings;
    settings.Set("TutorialStateIdentifiers.DEFAULT", M::DISABLE_INTERACTION);
    settings[Prep::GO_TO_TRAINING()] = M::HIDE_OBJECT;
    // At index 1 neither that step nor the one before it has a setting, so the DEFAULT entry
    // decides: no interaction, but full opacity.
    ActivatePreparation(1);
    TutorialObject& object = Element(settings);
    EXPECT_FALSE(Effective(object).interactable);
    EXPECT_EQ(DrawnAlpha(object), 1.0F);
    // Index 2 is GO_TO_TRAINING, whose own entry now wins over DEFAULT.
    ActivatePreparation(2);
    Refresh();
    EXPECT_EQ(DrawnAlpha(object), std::nullopt);
}

TEST_F(TutorialObjectTest, EachModifierSetsTheGroupAsTheTableSays) {
    struct Row {
        M modifier;
        GroupState expected;
    };
    ActivatePreparation(0);
    for (const Row& row : {Row{M::DEFAULT, {1.0F, true, true}}, Row{M::HIDE_OBJECT, {0.0F, false, false}},
                           Row{M::FADE_OUT, {0.5F, false, false}}, Row{M::DISABLE_INTERACTION, {1.0F, false, false}}}) {
        SCOPED_TRACE(static_cast<int>(row.modifier));
        DictionaryTutorialStateSettings settings;
        // Set on step 0, the current one, so it applies as soon as Element() shows the object,
        // with no refresh.
        settings[Prep::Optional::GO_TO_PREPARATION()] = row.modifier;
        TutorialObject& object = Element(settings);
        const GroupVisibility* group = Group(object);
        // Holds for M::DEFAULT as well: a setting with that modifier still adds a group, unlike
        // having no setting at all.
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Opacity(), row.expected.opacity);
        EXPECT_EQ(group->IsInteractable(), row.expected.interactable);
        EXPECT_EQ(group->BlocksInput(), row.expected.blocksInput);
        EXPECT_EQ(object.IsInteractible(), row.expected.interactable);
        // Removes this row's element at once, so that each row runs with a single tutorial object.
        engine::DestroyNow(object.Object());
    }
}

TEST_F(TutorialObjectTest, AnElementWithItsOwnGroupStaysInertWithOneError) {
    LogCapture& log = LogCapture::Instance();
    DictionaryTutorialStateSettings settings;
    settings[Prep::Optional::GO_TO_PREPARATION()] = M::HIDE_OBJECT;
    ActivatePreparation(0);
    SceneObject& element = root.CreateChild("Owned");
    element.SetActive(false);
    // Added before the element is first shown, so the group is already there when the tutorial
    // object wakes.
    auto* own = element.AddComponent<GroupVisibility>();
    own->SetOpacity(0.8F);
    auto* object = element.AddComponent<TutorialObject>();
    object->connectedStates = settings;
    element.SetActive(true);
    // Tries the ways a setting could be applied after waking: the event, a direct call, and hiding
    // and showing again.
    Refresh();
    object->RefreshObject();
    element.SetActive(false);
    element.SetActive(true);
    // HIDE_OBJECT would have given 0 here, so 0.8 shows that the element's own group was left
    // alone.
    EXPECT_EQ(own->Opacity(), 0.8F);
    EXPECT_TRUE(own->IsInteractable());
    EXPECT_EQ(element.GetComponents<GroupVisibility>().size(), 1U);
    const auto errors = log.At(LogLevel::ERROR);
    // One error in total, although the object was asked to refresh several times.
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors.front().find("Root/Owned"), std::string::npos) << errors.front();
}

TEST_F(TutorialObjectTest, TheRefreshEventReappliesWhileShownAndDoesNothingWhileHidden) {
    DictionaryTutorialStateSettings settings;
    settings[Prep::PREPARATION_GENERIC()] = M::HIDE_OBJECT;
    ActivatePreparation(0);
    TutorialObject& object = Element(settings);
    // Moves the loop to PREPARATION_GENERIC, the step with the setting; at index 0 nothing applied
    // yet.
    ActivatePreparation(1);
    Refresh();
    EXPECT_NE(Group(object), nullptr);

    object.Object().SetActive(false);
    // With the loop gone a refresh would remove the group, so a group that remains shows that the
    // event did not reach the hidden object.
    source.active.reset();
    Refresh();
    EXPECT_NE(Group(object), nullptr) << "hidden: not refreshed";
    // Shown again, it refreshes at once.
    object.Object().SetActive(true);
    EXPECT_EQ(Group(object), nullptr);
}

}  // namespace
}  // namespace game::screens::guided_content::tutorial
