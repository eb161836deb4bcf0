// The scene-object utilities, the native functions and the link opener
// component on a headless engine.

#include "game/framework/utilities/scene_objects/scene_object_utilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/utilities/scene_objects/native_functions.h"
#include "game/framework/utilities/scene_objects/url_opener.h"
#include "engine/device/link_opener.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "platform/time/time_span.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/recording_alert.h"

namespace game::framework::utilities::scene_objects {
namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::LayoutSize;
using engine::Vector2;
using engine::VerticalStack;
using platform::time::TimeSpan;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A component kind to look for up the tree.
class Marker final : public engine::CopyableComponent<Marker> {
public:
    // The default id lets GetOrCreateComponent add a Marker without arguments.
    explicit Marker(int id = 0) : id(id) {}
    // Tells apart several markers on one object, and shows which of them a copy was made from.
    int id;
};

// Gives each test a fresh engine and a root object to hang its own tree on.
class SceneObjectUtilitiesTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Root");
};

// Counts the children from inside a running routine, because the state between the call and the
// end of the frame cannot be seen from outside engine.Frame().
TEST_F(SceneObjectUtilitiesTest, DeferredDestructionOfChildrenKeepsThemAllUntilTheEndOfTheFrame) {
    SceneObject& parent = root.CreateChild("List");
    std::vector<Handle<SceneObject>> children;
    // Handles, not raw pointers: they can still be asked after the objects are gone, and then read
    // as empty.
    for (const char* name : {"A", "B", "C"}) children.emplace_back(parent.CreateChild(name));
    std::vector<std::size_t> countsInFrame;
    auto* host = Record(root);
    // The lambda captures nothing and takes its references as parameters. The lambda object is a
    // temporary that is gone when the routine resumes, so captures would dangle, while parameters
    // live in the routine's own frame.
    host->StartRoutine([](SceneObject& list, std::vector<std::size_t>& counts) -> engine::Routine {
        SceneObjectUtilities::DestroyChildren(&list, false);
        counts.push_back(list.ChildCount());
        // The single engine.Frame() below resumes the routine and then ends the frame. The second
        // count is therefore taken before the deferred destruction happens and must still be 3.
        co_await engine::NextFrame{};
        counts.push_back(list.ChildCount());
    }(parent, countsInFrame));

    engine.Frame();
    // Still there after the call and after the frame's updates, gone after its end.
    EXPECT_THAT(countsInFrame, ElementsAre(3U, 3U));
    EXPECT_EQ(parent.ChildCount(), 0U);
    for (const auto& child : children) EXPECT_TRUE(child.IsEmpty());
}

// Immediate destruction has to show without any engine.Frame() in between. The second half feeds
// in null and empty inputs, where several calls have nothing to compare and pass simply by
// returning.
TEST_F(SceneObjectUtilitiesTest, ImmediateDestructionAndMissingInputs) {
    SceneObject& parent = root.CreateChild("List");
    parent.CreateChild("A");
    parent.CreateChild("B");
    SceneObjectUtilities::DestroyChildren(&parent, true);
    EXPECT_EQ(parent.ChildCount(), 0U);

    Handle<SceneObject> one(parent.CreateChild("One"));
    Handle<SceneObject> two(parent.CreateChild("Two"));
    // The null sits between two live objects, so the loop has to skip it and still reach the last
    // one.
    SceneObject* objects[] = {one.Get(), nullptr, two.Get()};
    SceneObjectUtilities::DestroyObjects(objects, true);
    EXPECT_TRUE(one.IsEmpty());
    EXPECT_TRUE(two.IsEmpty());

    SceneObjectUtilities::DestroyChildren(nullptr, true);
    SceneObjectUtilities::DestroyObject(nullptr, false);
    SceneObjectUtilities::DestroyObjects({}, false);
    EXPECT_EQ(SceneObjectUtilities::InstantiateTemplate(static_cast<const SceneObject*>(nullptr), root), nullptr);
    // The cast is needed to choose the component form, because T cannot be deduced from a bare
    // nullptr.
    EXPECT_EQ(SceneObjectUtilities::InstantiateTemplate(static_cast<const Marker*>(nullptr), root), nullptr);
    SceneObjectUtilities::RefreshLayoutGroupHierarchy(nullptr);
}

// The template carries two markers, so the component form has to find the one at the same index.
// For `second` that is index 1, and the copy's marker must have id 2; taking the first marker
// found would give 1.
TEST_F(SceneObjectUtilitiesTest, InstantiateTemplateCopiesUnderTheParent) {
    SceneObject& original = root.CreateChild("Row");
    original.AddComponent<Marker>(1);
    auto* second = original.AddComponent<Marker>(2);
    SceneObject& list = root.CreateChild("List");

    SceneObject* copy = SceneObjectUtilities::InstantiateTemplate(&original, list);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), &list);
    EXPECT_EQ(copy->Name(), "Row");

    // The component form answers the copy's matching component.
    Marker* copied = SceneObjectUtilities::InstantiateTemplate(second, list);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->id, 2);
    // The earlier copy is child 0 of the list, so this one, appended after it, is child 1.
    EXPECT_EQ(&copied->Object(), &list.Child(1));
}

// Starts from a position and a scale that differ from the reset values on both axes, so a value
// left untouched shows up.
TEST_F(SceneObjectUtilitiesTest, SetParentAndResetLocalResetsPositionAndScale) {
    SceneObject& panel = root.CreateChild("Panel");
    SceneObject& item = root.CreateChild("Item");
    // The reset applies only to an object with a rectangle, so the item gets one first. The
    // reference is used again after the move, which keeps the same rectangle.
    LayoutRect& rect = LayoutRect::On(item);
    rect.SetAnchoredPosition({12.0F, -7.0F});
    rect.SetLocalScale({2.0F, 0.5F});

    SceneObjectUtilities::SetParentAndResetLocal(item, &panel);
    EXPECT_EQ(item.Parent(), &panel);
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0.0F, 0.0F}));
    EXPECT_EQ(rect.LocalScale(), (Vector2{1.0F, 1.0F}));
}

// Builds the chain Root, Parent, Child, Leaf with a marker on each but the leaf. The expected
// lists run from the nearest object up to the root.
TEST_F(SceneObjectUtilitiesTest, ComponentsUpTheTree) {
    SceneObject& parent = root.CreateChild("Parent");
    SceneObject& child = parent.CreateChild("Child");
    SceneObject& leaf = child.CreateChild("Leaf");
    auto* rootMarker = root.AddComponent<Marker>(1);
    auto* parentMarker = parent.AddComponent<Marker>(2);
    auto* childMarker = child.AddComponent<Marker>(3);

    EXPECT_THAT(SceneObjectUtilities::GetComponentsInParents<Marker>(&child),
                ElementsAre(childMarker, parentMarker, rootMarker));
    // A plain object between them adds nothing.
    EXPECT_THAT(SceneObjectUtilities::GetComponentsInParents<Marker>(&leaf),
                ElementsAre(childMarker, parentMarker, rootMarker));
    // The leaf has no marker of its own, so the search goes one step up and stops at the nearest.
    EXPECT_EQ(SceneObjectUtilities::GetComponentInParents<Marker>(&leaf), childMarker);
    // For a component kind found nowhere on the way up, the single form answers null and the list
    // form an empty list.
    EXPECT_EQ(SceneObjectUtilities::GetComponentInParents<LayoutSize>(&leaf), nullptr);
    EXPECT_THAT(SceneObjectUtilities::GetComponentsInParents<LayoutSize>(&leaf), IsEmpty());
}

TEST_F(SceneObjectUtilitiesTest, GetOrCreateAndTryRemoveComponent) {
    SceneObject& item = root.CreateChild("Item");
    auto* made = SceneObjectUtilities::GetOrCreateComponent<Marker>(item);
    ASSERT_NE(made, nullptr);
    // The second call must find the first marker and not add another.
    EXPECT_EQ(SceneObjectUtilities::GetOrCreateComponent<Marker>(item), made);

    SceneObject& plain = root.CreateChild("Plain");
    EXPECT_FALSE(SceneObjectUtilities::TryRemoveComponent<Marker>(plain));
    // A failed removal reports false and leaves the object as it was, with no component created on
    // the way.
    EXPECT_TRUE(plain.Components().empty());

    // The raw pointer must not be used once the component is destroyed; the handle can still be
    // asked.
    Handle<Marker> marker(made);
    EXPECT_TRUE(SceneObjectUtilities::TryRemoveComponent<Marker>(item));
    // Scheduled: gone at the end of the frame.
    engine.Frame();
    EXPECT_TRUE(marker.IsEmpty());
    EXPECT_EQ(item.GetComponent<Marker>(), nullptr);
}

// Follows the climb on a nested layout. From Entry it goes to Row and on to List, since each of
// their parents has a stack, and ends there because Outer has none.
TEST_F(SceneObjectUtilitiesTest, RefreshLayoutGroupHierarchyRebuildsTheTopmostObjectUnderAGroup) {
    root.AddComponent<engine::Canvas>();
    LayoutRect::On(root);
    // Root (canvas) > Outer (no group) > List (stack) > Row (stack) > Entry.
    SceneObject& outer = root.CreateChild("Outer");
    LayoutRect::On(outer);
    SceneObject& list = outer.CreateChild("List");
    LayoutRect::On(list).SetSizeDelta({100.0F, 0.0F});
    list.AddComponent<VerticalStack>();
    SceneObject& row = list.CreateChild("Row");
    LayoutRect::On(row);
    row.AddComponent<VerticalStack>();
    SceneObject& entry = row.CreateChild("Entry");
    LayoutRect::On(entry);
    auto* size = entry.AddComponent<LayoutSize>();
    // Lets a frame pass with the starting layout before the height is changed.
    engine.Frame();

    // A change below the groups: the climb stops at List (its parent has no
    // group), whose subtree is resolved in the same frame.
    size->SetMinHeight(40.0F);
    SceneObjectUtilities::RefreshLayoutGroupHierarchy(&entry);
    // Read without another engine.Frame(), so the entry's new minimum height of 40 can have
    // reached the row only through the rebuild in the call above.
    EXPECT_FLOAT_EQ(LayoutRect::On(row).Height(), 40.0F);
    EXPECT_FALSE(LayoutRect::On(entry).IsDirty());

    // An object whose parent has no group rebuilds itself.
    SceneObject& lone = outer.CreateChild("Lone");
    LayoutRect& loneRect = LayoutRect::On(lone);
    loneRect.SetSizeDelta({30.0F, 20.0F});
    SceneObjectUtilities::RefreshLayoutGroupHierarchy(&lone);
    // Outer has no stack, so the climb ends where it began and the rebuild covers this rectangle
    // alone.
    EXPECT_FALSE(loneRect.IsDirty());
    EXPECT_FLOAT_EQ(loneRect.Width(), 30.0F);
}

// Two frames of 0.25 seconds add up to exactly the 0.5 that the wait asks for. The note must be
// absent after the first and present after the second, so reaching the time is enough and it need
// not be exceeded.
TEST_F(SceneObjectUtilitiesTest, TheWaitsCallBackOnTheHostTheCallerChose) {
    auto* host = Record(root, "Host");
    host->StartRoutine(SceneObjectUtilities::WaitForSeconds(0.5, [this] { Note("waited"); }));
    host->StartRoutine(SceneObjectUtilities::EndOfFrame([this] { Note("end of frame"); }));
    // Missing callbacks are allowed.
    host->StartRoutine(SceneObjectUtilities::EndOfFrame(nullptr));
    // Its 0.1 seconds are over within the first 0.25-second frame, so the missing callback is
    // really reached.
    host->StartRoutine(SceneObjectUtilities::WaitForSeconds(0.1, nullptr));

    engine.Frame(TimeSpan::FromSeconds(0.25));
    EXPECT_THAT(recorder->TextsInFrame(1), ::testing::Contains("end of frame"));
    EXPECT_THAT(recorder->TextsInFrame(1), ::testing::Not(::testing::Contains("waited")));
    engine.Frame(TimeSpan::FromSeconds(0.25));
    EXPECT_THAT(recorder->TextsInFrame(2), ::testing::Contains("waited"));
}

// The alerts are answered in the order they were shown. The positive press goes to "Quit?", the
// negative one to "Again?", the dismissal to "Third" and the last press to the alert without a
// callback. Only the first two add an answer.
TEST(NativeFunctionsTest, TheAlertAnswersOnlyForAPress) {
    test_kit::engine::ScopedAlert alert;
    std::vector<std::string> answers;
    auto record = [&answers](bool positive) { answers.push_back(positive ? "positive" : "negative"); };
    NativeFunctions::ShowAlert("Quit?", "The match is lost.", "Yes", "No", record);
    NativeFunctions::ShowAlert("Again?", "", "Ok", "Cancel", record);
    NativeFunctions::ShowAlert("Third", "", "Ok", "Cancel", record);
    NativeFunctions::ShowAlert("Without callback", "", "Ok", "Cancel", nullptr);
    EXPECT_EQ(alert->Shown().front(), (engine::AlertRequest{"Quit?", "The match is lost.", "Yes", "No"}));

    alert->PressPositive();
    alert->PressNegative();
    alert->Dismiss();
    alert->PressPositive();
    EXPECT_THAT(answers, ElementsAre("positive", "negative"));
}

// The subject and body have to be percent-encoded: a raw "&" or "=" in the text would read as part
// of the address's own field syntax. Here "&" becomes %26, "=" becomes %3D, a space %20 and the
// line break %0A.
TEST(NativeFunctionsTest, SendEmailHandsTheOpenerAnEncodedMailtoAddress) {
    std::vector<std::string> opened;
    // Records the finished address in place of opening it, and reports success.
    auto opener = std::make_shared<engine::PlatformLinkOpener>([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Bind answers the opener that was bound before; it is put back ahead of the check, so later
    // tests do not meet this one, which refers to a local vector.
    auto previous = engine::LinkOpenerBinding::Bind(opener);
    NativeFunctions::SendEmail("Bug & report", "Line one\nsubject=x", "support@example.com");
    engine::LinkOpenerBinding::Bind(previous);
    EXPECT_THAT(opened,
                ElementsAre("mailto:support@example.com?subject=Bug%20%26%20report&body=Line%20one%0Asubject%3Dx"));
}

// The first press comes before a URL is set and must not reach the opener. The second must open
// the address exactly once and unchanged.
TEST_F(SceneObjectUtilitiesTest, UrlOpenerOpensItsUrlAndNothingWhenEmpty) {
    test_kit::engine::ScopedLinkOpener opener;
    auto* button = root.AddComponent<UrlOpener>();
    button->GoToUrl();
    EXPECT_THAT(opener->Urls(), IsEmpty());
    button->url = "https://example.com/terms";
    button->GoToUrl();
    EXPECT_THAT(opener->Urls(), ElementsAre("https://example.com/terms"));
}

}  // namespace
}  // namespace game::framework::utilities::scene_objects
