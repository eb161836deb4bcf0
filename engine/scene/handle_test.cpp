/*
 * Checks that handles notice the end of their target, however they were made and wherever they are
 * kept. Each test makes handles, destroys the target at once with DestroyNow, then looks at what
 * the handles report.
 */
#include "engine/scene/handle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/loop/timed_actions.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/engine_fixture.h"

namespace engine {
namespace {

using test_kit::engine::RecordingComponent;

class HandleTest : public test_kit::engine::EngineTest {};

TEST_F(HandleTest, CopiesGoEmptyTogether) {
    SceneObject& object = scene.CreateObject("Obj");
    RecordingComponent* component = Record(object);
    Handle<SceneObject> first(object);
    Handle<SceneObject> copy = first;
    Handle<SceneObject> source(first);
    Handle<SceneObject> moved(std::move(source));
    Handle<RecordingComponent> componentHandle(component);
    // Converting to a handle of the base type shares the same ownership, so this one must go empty
    // with the others.
    Handle<Component> asBase = componentHandle;
    EXPECT_EQ(first.Get(), &object);
    EXPECT_EQ(asBase.Get(), component);

    DestroyNow(object);
    // A component of a destroyed object goes with it.
    for (bool empty : {first.IsEmpty(), copy.IsEmpty(), moved.IsEmpty(), componentHandle.IsEmpty(), asBase.IsEmpty()}) {
        EXPECT_TRUE(empty);
    }
    // Dereferencing an empty handle throws instead of giving a bad reference; Get is the way to
    // ask without an exception.
    EXPECT_THROW(*first, platform::errors::InvalidOperationError);
    EXPECT_THROW(componentHandle->Recorder(), platform::errors::InvalidOperationError);
}

TEST_F(HandleTest, HandlesToOneTargetCompareEqualAlsoAfterItIsGone) {
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B");
    Handle<SceneObject> toA(a);
    Handle<SceneObject> againA(&a);
    Handle<SceneObject> toB(b);
    EXPECT_TRUE(toA == againA);
    EXPECT_FALSE(toA == toB);
    DestroyNow(a);
    // Equality compares the owners of the weak pointers, not the addresses, so it still holds once
    // the target has gone. An expired handle is therefore not equal to one that never had a
    // target.
    EXPECT_TRUE(toA == againA);
    EXPECT_FALSE(toA == Handle<SceneObject>());
    EXPECT_TRUE(Handle<SceneObject>(static_cast<SceneObject*>(nullptr)) == Handle<SceneObject>());
}

// Work that outlives its targets: run under AddressSanitizer, nothing may
// touch freed memory.
TEST_F(HandleTest, LateWorkHoldingHandlesFindsNothingAfterTheTargetsAreGone) {
    SceneObject& object = scene.CreateObject("Obj");
    RecordingComponent* component = Record(object);
    Handle<SceneObject> objectHandle(object);
    Handle<RecordingComponent> componentHandle(component);
    int reached = 0;
    std::vector<std::function<void()>> late;
    late.push_back([objectHandle, &reached] {
        // The added 1 makes reaching a live object count even when it has no children.
        if (SceneObject* alive = objectHandle.Get()) reached += int(alive->ChildCount()) + 1;
    });
    late.push_back([componentHandle, &reached] {
        if (RecordingComponent* alive = componentHandle.Get()) reached += int(alive->IsEnabled()) + 1;
    });
    // The same work is tried by three routes: as a queued job, as a timed action already due, and
    // by direct call.
    engine.Loop().Queue().Post(late[0]);
    TimedActions actions;
    actions.Add(FrameLoop::UtcNow(), late[1]);
    DestroyNow(object);
    engine.Frame();
    actions.RunDue(FrameLoop::UtcNow());
    for (const auto& work : late) work();
    EXPECT_EQ(reached, 0);
}

}  // namespace
}  // namespace engine
