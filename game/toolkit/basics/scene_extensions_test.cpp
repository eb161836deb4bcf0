/*
 * Exercises refreshing a listener on a button click and on an event with arguments, then the child
 * list taken from a parent. Listeners append to a local list of texts, so a check sees which of
 * them ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/toolkit/basics/transform_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "testing/engine/engine_fixture.h"

namespace game::toolkit::basics {
namespace {

using engine::Button;
using engine::SceneObject;
using Texts = std::vector<std::string>;

class SceneExtensionsTest : public test_kit::engine::EngineTest {};

TEST_F(SceneExtensionsTest, RefreshListenerKeepsOnlyTheLastOfItsListeners) {
    auto* button = scene.CreateObject("Button").AddComponent<Button>();
    Texts calls;
    button->OnClick().Add([&] { calls.push_back("added"); });
    for (const char* name : {"first", "second", "third"}) {
        // The name is captured by value because the loop variable is gone by the time of the
        // click.
        UiEventExtensions::RefreshListener(button->OnClick(), [&calls, name] { calls.push_back(name); });
    }
    // The directly added listener plus the latest refreshed one: a refresh replaces its own
    // predecessor and leaves the others.
    EXPECT_EQ(button->OnClick().Count(), 2U);
    button->Click();
    EXPECT_EQ(calls, (Texts{"added", "third"}));

    calls.clear();
    // A null listener removes the refreshed one and puts nothing in its place.
    UiEventExtensions::RefreshListener(button->OnClick(), nullptr);
    button->Click();
    EXPECT_EQ(calls, Texts{"added"});
}

TEST_F(SceneExtensionsTest, RefreshListenerOnAnEventWithArguments) {
    engine::UiEvent<int, const std::string&> event;
    Texts calls;
    UiEventExtensions::RefreshListener(event, [&](int, const std::string& text) { calls.push_back("old " + text); });
    // This lambda has a different type from the one above, yet still replaces it.
    UiEventExtensions::RefreshListener(event, [&](int n, const std::string& text) {
        calls.push_back(text + " " + std::to_string(n));
    });
    event.Raise(2, "new");
    EXPECT_EQ(calls, Texts{"new 2"});
}

TEST_F(SceneExtensionsTest, GetChildArrayIsTheChildrenAtTheTimeOfTheCall) {
    SceneObject& parent = scene.CreateObject("Parent");
    SceneObject& first = parent.CreateChild("First");
    SceneObject& second = parent.CreateChild("Second");
    const auto children = TransformExtensions::GetChildArray(parent);
    parent.CreateChild("Later");
    // Adding, reordering and destroying all happen after the list was taken; a live view would
    // show them.
    second.SetIndexInParent(0);
    engine::DestroyNow(first);

    ASSERT_EQ(children.size(), 2U);
    // The destroyed child keeps its slot as an empty handle, so the size stays 2 and users of the
    // list must check each handle.
    EXPECT_TRUE(children[0].IsEmpty());
    EXPECT_EQ(children[1].Get(), &second);
    EXPECT_TRUE(TransformExtensions::GetChildArray(scene.CreateObject("Leaf")).empty());
}

}  // namespace
}  // namespace game::toolkit::basics
