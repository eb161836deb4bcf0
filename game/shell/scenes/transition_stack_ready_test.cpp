// The network manager's server status checks wait for the transition stack's
// first screen.

#include <gtest/gtest.h>

#include <memory>

#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/services/network/network_manager_test_fixture.h"
#include "testing/engine/hook_recorder.h"
#include "testing/game/screen_scene.h"

namespace game::shell::scenes {
namespace {

class TransitionStackReadyTest : public services::network::NetworkManagerFixture {};

// The home scene is loaded before anything is checked, because the transition to HOME needs a
// scene root to show.
TEST_F(TransitionStackReadyTest, StatusChecksStartOnlyOnceTheStackHasItsFirstScreen) {
    Start();
    SettleStartUp();
    auto& handling = *managers.AddComponent<SceneHandlingManager>();
    auto& transitions = *managers.AddComponent<TransitionManager>();
    const auto recorder = std::make_shared<test_kit::engine::HookRecorder>(engine.Loop());
    engine.Engine().RegisterScene("HOME", [recorder](engine::Scene& scene) {
        test_kit::game::BuildScreenScene(scene, recorder, {"home"});
    });
    const auto load = engine.Engine().LoadSceneAdditive("HOME");
    ASSERT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
    ASSERT_TRUE(handling.GetSceneRoot(SceneType::HOME));

    int answers = 0;
    const auto count = [&](bool) { ++answers; };
    // Counting pool jobs tells at once whether a call started work, without waiting for an answer
    // that should not come.
    const std::size_t jobsBefore = loop.Environment().Pool().PendingCount();
    // HOME is loaded by now but no transition has been asked for, so this call must leave the job
    // count as it was.
    network->RefreshServerStatus(count);
    EXPECT_EQ(loop.Environment().Pool().PendingCount(), jobsBefore);

    transitions.TransitionToScene(SceneType::HOME);
    // The same call right after the transition is asked for must add exactly one job.
    network->RefreshServerStatus(count);
    EXPECT_EQ(loop.Environment().Pool().PendingCount(), jobsBefore + 1);
    ASSERT_TRUE(loop.WaitUntil([&] { return answers > 0; }));
    ASSERT_TRUE(engine.RunUntil([&] { return !transitions.IsInTransition(); }));
    // Both calls share one counter, so a total of 1 means the early call was not kept and answered
    // later.
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace game::shell::scenes
