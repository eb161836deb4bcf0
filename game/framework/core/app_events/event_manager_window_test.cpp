// The event manager on the window backend: SDL's focus events, pushed as the
// platform would send them, reach the app-wide focus and pause events. On
// the display when there is one, else on SDL's offscreen driver.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "game/framework/core/app_events/event_manager.h"
#include "engine/scene/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "testing/sdl/window_settings.h"

namespace game::framework::core::app_events {
namespace {

using engine::sdl::BackendError;
using engine::sdl::SdlBackend;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

void PushWindowEvent(Uint8 change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

class EventManagerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            backend.emplace(test_kit::sdl::WindowTestSettings("event manager test"));
        } catch (const BackendError& error) {
            GTEST_SKIP() << "no window: " << error.what();
        }
        engine.emplace(*backend);
        events = engine->BaseScene().CreateObject("Managers").AddComponent<EventManager>();
        // The display's own events (the window shown, perhaps focused) first.
        engine->Loop().RunFrame();
        events->OnSuccessfullFocus.Subscribe([this] { seen.push_back("focus"); });
        events->OnAppPause.Subscribe([this](bool paused) { seen.push_back(paused ? "paused" : "resumed"); });
    }

    std::optional<SdlBackend> backend;
    std::optional<engine::Engine> engine;
    EventManager* events = nullptr;
    std::vector<std::string> seen;
};

TEST_F(EventManagerWindowTest, FocusGainedAndLostRaiseTheFocusAndPauseEvents) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine->Loop().RunFrame();

    EXPECT_THAT(seen, ElementsAre("paused", "focus", "resumed"));
}

TEST_F(EventManagerWindowTest, AGoneManagerHearsNoMoreFocusChanges) {
    engine::DestroyNow(*events);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine->Loop().RunFrame();

    EXPECT_THAT(seen, IsEmpty());
    EXPECT_EQ(backend->FocusChanged().Count(), 0U);
}

}  // namespace
}  // namespace game::framework::core::app_events
