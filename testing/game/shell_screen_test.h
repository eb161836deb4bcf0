#pragma once
// A screen's or popup's own scene over the shell's scene handling,
// transition and popup managers (HOME open beneath, other scenes recording
// placeholders), with the data loop, a recording central status policy,
// preferences in memory and a pointer. Frames run on the manual clock; the
// data loop's pump runs the queued answers after each frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/top_bar/top_bar_data_controller.h"
#include "network/core/status/request_status.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/logging/log_capture.h"

namespace test_kit::game {

class ShellScreenTest : public ::testing::Test {
public:
    using SceneObject = ::engine::SceneObject;
    using SceneType = ::game::framework::core::scene_type::SceneType;
    using RequestStatus = ::network::core::status::RequestStatus;
    using Texts = std::vector<std::string>;

protected:
    // `own`: the scene types the test loads itself (no placeholder);
    // `more`: further placeholder scenes.
    explicit ShellScreenTest(const std::vector<SceneType>& own, const std::vector<SceneType>& more = {})
        : screens(engine, managers, more, {}, own) {}

    // Registers and loads the scene `name` built by `build`.
    void LoadScene(const std::string& name, std::function<void(::engine::Scene&)> build) {
        engine.Engine().RegisterScene(name, std::move(build));
        const auto load = engine.Engine().LoadSceneAdditive(name);
        EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
    }
    // The same, and the `Controller` on the scene's root.
    template <class Controller>
    Controller* LoadScene(const std::string& name, std::function<void(::engine::Scene&)> build) {
        LoadScene(name, std::move(build));
        return test_kit::engine::FindComponent<Controller>(engine.Engine(), name + ":Root");
    }

    // The overlay canvas filling the screen, with the top bar on it.
    ::game::shell::top_bar::TopBarDataController& AddTopBar() {
        overlay = &engine.BaseScene().CreateObject("Overlay");
        overlay->AddComponent<::engine::Canvas>();
        ::engine::LayoutRect::On(*overlay).FillParent();
        return *overlay->CreateChild("TopBar").AddComponent<::game::shell::top_bar::TopBarDataController>();
    }

    // A few frames, each with the data loop's pump after it.
    void Deliver() {
        for (int i = 0; i < 3; ++i) {
            engine.Frame();
            loop.Pump().Tick();
        }
    }
    // Frames (with the pump) until no transition runs.
    virtual void Settle() {
        ASSERT_TRUE(engine.RunUntil([&] {
            loop.Pump().Tick();
            return !screens.transitions.IsInTransition();
        }));
    }
    // Answers the last call of `request` and delivers the answer.
    template <class Request>
    void AnswerLast(const Request& request, RequestStatus status, typename Request::Result result = {}) {
        ASSERT_GT(request.CallCount(), 0U);
        request.Answer(request.CallCount() - 1, std::move(status), std::move(result));
        Deliver();
    }
    void Tap(const std::string& path) {
        Settle();
        pointer.Tap(path);
        Deliver();
    }
    // The screens open once transitions have ended, bottom first.
    Texts Stack() {
        Settle();
        return screens.Stack();
    }

    // Paths below `pathRoot`.
    SceneObject* Object(const std::string& path) { return test_kit::engine::Find(engine.Engine(), pathRoot + path); }
    // By the object's own flag.
    bool Shown(const std::string& path) {
        const SceneObject* object = Object(path);
        return object != nullptr && object->IsActiveSelf();
    }
    std::string TextOf(const std::string& path) {
        const SceneObject* object = Object(path);
        const auto* label = object != nullptr ? object->GetComponent<::engine::TextLabel>() : nullptr;
        return label != nullptr ? label->Text() : "<none>";
    }

    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    test_kit::engine::ScopedPreferenceStore preferences;
    test_kit::client_data::HeadlessLoop loop;
    test_kit::engine::HeadlessEngine engine{loop};
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    ::game::framework::core::app_events::EventManager& events =
        *managers.AddComponent<::game::framework::core::app_events::EventManager>();
    ::game::shell::popups::PopupScreens screens;
    FakeStatusPolicy policy;
    test_kit::engine::Pointer pointer{engine};
    SceneObject* overlay = nullptr;
    std::string pathRoot;
};

}  // namespace test_kit::game
