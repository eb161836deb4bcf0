#pragma once
// A test fixture over a headless engine with a hook recorder.

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/hook_recorder.h"

namespace test_kit::engine {

// Members are public so that tables of cases can act on the fixture.
class EngineTest : public ::testing::Test {
public:
    using Texts = std::vector<std::string>;

    HeadlessEngine engine;
    std::shared_ptr<HookRecorder> recorder = std::make_shared<HookRecorder>(engine.Loop());
    ::engine::Scene& scene = engine.BaseScene();

    // Adds a recording component (labelled with the object's path unless a
    // label is given).
    RecordingComponent* Record(::engine::SceneObject& object, std::string label = {}) {
        return object.AddComponent<RecordingComponent>(recorder, std::move(label));
    }
    void Note(std::string text) { recorder->Record(std::move(text)); }
};

}  // namespace test_kit::engine
