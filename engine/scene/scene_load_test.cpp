/*
 * Loads and unloads scenes through the engine and checks when builders run, when a scene can be
 * found and what a failure leaves behind. The fixture registers a "Shop" scene whose builder,
 * components and loaded event write to one recorder, so their order can be compared as a list.
 * Requests only take effect as frames run, so the tests look at the state both before and after a
 * frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/find.h"
#include "testing/logging/log_capture.h"

namespace engine {
namespace {

using test_kit::engine::RecordingComponent;
using Texts = std::vector<std::string>;

class SceneLoadTest : public test_kit::engine::EngineTest {
public:
    SceneLoadTest() {
        // The builder creates an active object with a component, so Wake and Enable are recorded
        // while the scene is still being built.
        engine.Engine().RegisterScene("Shop", [this](Scene& shop) {
            Note("build");
            SceneObject& root = shop.CreateObject("ShopRoot");
            Record(root.CreateChild("Offer"), "Offer");
        });
        engine.Engine().SceneLoaded().Add([this](Scene& loaded) { Note("loaded " + loaded.Name()); });
    }
    Engine& Scenes() { return engine.Engine(); }
};

TEST_F(SceneLoadTest, BuilderRunsInALaterFrameThenTheLoadedEventFiresOnce) {
    std::shared_ptr<SceneLoad> load = Scenes().LoadSceneAdditive("Shop");
    // The request alone builds nothing: until a frame runs, the load is not done, no hook has
    // fired and the name is not found.
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(recorder->Texts().empty());
    EXPECT_EQ(Scenes().FindScene("Shop"), nullptr);
    engine.Frame();
    EXPECT_TRUE(load->Succeeded());
    ASSERT_NE(Scenes().FindScene("Shop"), nullptr);
    EXPECT_EQ(test_kit::engine::Find(Scenes(), "Shop:ShopRoot/Offer")->SceneName(), "Shop");
    engine.RunFrames(2);
    // The loaded event comes after the objects are awake but before their Start. The extra frames
    // show that it does not fire again.
    EXPECT_EQ(recorder->LifeCycleTexts(), (Texts{"build", "Offer.Wake", "Offer.Enable", "loaded Shop", "Offer.Start"}));
    // The base scene and Shop.
    EXPECT_EQ(Scenes().Scenes().size(), 2U);
}

TEST_F(SceneLoadTest, LoadAskedForInsideAFrameIsBuiltInTheNextOne) {
    SceneObject& object = scene.CreateObject("Asker");
    Record(object, "Asker")->On("Update", [this](RecordingComponent& self) {
        // Update runs in every frame, and asking for a scene that is loading or loaded throws, so
        // only frame 1 may ask.
        if (self.Loop().FrameCount() == 1) Scenes().LoadSceneAdditive("Shop");
    });
    engine.Frame();
    EXPECT_EQ(Scenes().FindScene("Shop"), nullptr);
    engine.Frame();
    EXPECT_NE(Scenes().FindScene("Shop"), nullptr);
    auto build = std::find_if(recorder->Entries().begin(), recorder->Entries().end(),
                              [](const auto& entry) { return entry.text == "build"; });
    ASSERT_NE(build, recorder->Entries().end());
    EXPECT_EQ(build->frame, 2);
}

TEST_F(SceneLoadTest, UnloadingDestroysAtTheEndOfTheFrame) {
    Scenes().LoadSceneAdditive("Shop");
    engine.Frame();
    Scene* shop = Scenes().FindScene("Shop");
    ASSERT_NE(shop, nullptr);
    // Drops the entries of the load, so the list below begins with the unload.
    recorder->Clear();
    Scenes().UnloadScene("Shop");
    EXPECT_TRUE(shop->IsUnloading());
    EXPECT_NE(shop->Find("ShopRoot/Offer"), nullptr);
    bool reachableInTheFrame = false;
    // LateUpdate comes before the end of the frame, so the unloading scene must still be found
    // from it.
    Record(scene.CreateObject("Looker"), "Looker")->On("LateUpdate", [&](RecordingComponent&) {
        reachableInTheFrame = Scenes().FindScene("Shop") != nullptr;
    });
    engine.Frame();
    EXPECT_TRUE(reachableInTheFrame);
    EXPECT_EQ(Scenes().FindScene("Shop"), nullptr);
    // Offer still gets its Start in the very frame that ends with its Disable and Destroy.
    EXPECT_EQ(recorder->LifeCycleTexts(),
              (Texts{"Looker.Wake", "Looker.Enable", "Offer.Start", "Looker.Start", "Offer.Disable", "Offer.Destroy"}));
    // It can be loaded again.
    Scenes().LoadSceneAdditive("Shop");
    engine.Frame();
    EXPECT_NE(Scenes().FindScene("Shop"), nullptr);
}

TEST_F(SceneLoadTest, RefusedRequestsNameTheScene) {
    try {
        Scenes().LoadSceneAdditive("Nowhere");
        ADD_FAILURE() << "an unknown scene loaded";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("'Nowhere'"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Scenes().UnloadScene("Nowhere"), platform::errors::ArgumentError);
    // The base scene exists but may not be unloaded, hence a different error type from the unknown
    // name above.
    EXPECT_THROW(Scenes().UnloadScene("Base"), platform::errors::InvalidOperationError);
    Scenes().LoadSceneAdditive("Shop");
    // A name that is still loading is refused just like one already loaded, which the same call
    // after the frame checks.
    EXPECT_THROW(Scenes().LoadSceneAdditive("Shop"), platform::errors::InvalidOperationError);
    EXPECT_THROW(Scenes().UnloadScene("Shop"), platform::errors::ArgumentError);  // still loading
    engine.Frame();
    EXPECT_THROW(Scenes().LoadSceneAdditive("Shop"), platform::errors::InvalidOperationError);
    // A scene name can be registered only once; the fixture has already taken "Shop".
    EXPECT_THROW(Scenes().RegisterScene("Shop", [](Scene&) {}), platform::errors::ArgumentError);
}

TEST_F(SceneLoadTest, FailingBuilderIsLoggedAndLeavesNoScene) {
    auto& log = test_kit::logging::LogCapture::Instance();
    log.Clear();
    Scenes().RegisterScene("Broken", [this](Scene& broken) {
        Record(broken.CreateObject("Half"), "Half");
        // Thrown after an object has been created and woken, so the engine has a half-built scene
        // to take down.
        throw std::runtime_error("no data");
    });
    std::shared_ptr<SceneLoad> load = Scenes().LoadSceneAdditive("Broken");
    engine.Frame();
    // A failed load is done too, so code that waits for IsDone must also ask Succeeded.
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Succeeded());
    EXPECT_EQ(Scenes().FindScene("Broken"), nullptr);
    // The object made before the throw is disabled and destroyed in the usual order, and no loaded
    // event follows.
    EXPECT_EQ(recorder->Texts(), (Texts{"Half.Wake", "Half.Enable", "Half.Disable", "Half.Destroy"}));
    const auto errors = log.At(test_kit::logging::LogLevel::ERROR);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("'Broken'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no data"), std::string::npos) << errors[0];
}

// The load is shared with the coroutine, but the recorder is only a reference and must outlive the
// routine.
Routine AwaitLoad(std::shared_ptr<SceneLoad> load, test_kit::engine::HookRecorder& recorder) {
    co_await load;
    recorder.Record(load->Succeeded() ? "awaited" : "failed");
}

TEST_F(SceneLoadTest, RoutineCanWaitForALoad) {
    RecordingComponent* host = Record(scene.CreateObject("Host"), "Host");
    host->StartRoutine(AwaitLoad(Scenes().LoadSceneAdditive("Shop"), *recorder));
    engine.RunFrames(2);
    // The routine resumes in the same frame that completes the load; a frame later would be too
    // late for this check.
    EXPECT_THAT(recorder->TextsInFrame(1), ::testing::Contains("awaited"));
}

}  // namespace
}  // namespace engine
