#pragma once
// What the badge tests over the data layer share: the base scene's event
// manager and badge manager on a headless engine that shares a fixture's
// headless loop, a memory preference store, the recording status policy,
// badges made in the scene, and a wait until every request has answered.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/guided_content/badges/notification_object.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_status_policy.h"

namespace game::screens::guided_content::badges::test {

using framework::core::identifiers::UniqueIdentifier;
using N = framework::core::identifiers::NotificationIdentifiers;
using Texts = std::vector<std::string>;

class BadgeScene {
public:
    explicit BadgeScene(test_kit::client_data::HeadlessLoop& loop) : loop_(loop), engine(loop) {
        engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
        events = managers.AddComponent<framework::core::app_events::EventManager>();
        manager = managers.AddComponent<NotificationManager>();
        // The manager subscribes when it starts.
        engine.Frame();
    }

    // A started badge of the identifier at `path` ("TopBar.INVENTORY") for `instance`.
    NotificationObject* Badge(const std::string& path, std::string instance = {}) {
        engine::SceneObject& object = engine.BaseScene().CreateObject(path + " " + instance);
        auto* badge = object.AddComponent<NotificationObject>();
        badge->identifier = UniqueIdentifier<>::FromSceneData("NotificationIdentifiers." + path);
        badge->instance = std::move(instance);
        badge->notificationText = object.CreateChild("Text").AddComponent<engine::TextLabel>();
        engine.Frame();
        return badge;
    }
    // "hidden", or what the badge shows.
    static std::string Shown(const NotificationObject& badge) {
        return badge.Object().IsActiveSelf() ? badge.notificationText->Text() : "hidden";
    }

    // The instances `identifier` is on for itself, in order.
    Texts On(const UniqueIdentifier<>& identifier) const {
        const NotificationConnection* connection = manager->FindConnection(identifier);
        if (!connection) return {"<no node>"};
        return Texts(connection->SelfActives().begin(), connection->SelfActives().end());
    }
    // Every identifier that is on somewhere.
    std::size_t ActiveNodes() const {
        std::size_t active = 0;
        for (const auto& [identifier, connection] : manager->Connections()) active += connection->IsActive() ? 1 : 0;
        return active;
    }

    // Runs the loop until no request is tracked, no answer waits for the
    // pump and no job for the workers: what a refresh or a pushed event
    // started, and what its answers started in turn, has run. Request bodies
    // start on the workers, so a round counts as quiet only when they ran
    // nothing after the pump's tick.
    void Settle() {
        const auto limit = std::chrono::steady_clock::now() + test_kit::client_data::kWaitLimit;
        for (;;) {
            // Answers and pushed events queued for the main thread first.
            loop_.Pump().Tick();
            const std::size_t ran = loop_.RunWorkers();
            for (const std::string& line : tracking_.Deliver()) busy_ = line.rfind("triggered", 0) == 0;
            const bool waiting = !client_data::callbacks::CallbackQueue::GetRequestStatuses().empty();
            if (ran == 0 && !busy_ && !waiting) return;
            if (std::chrono::steady_clock::now() > limit) {
                ADD_FAILURE() << "the requests did not settle";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    test_kit::client_data::HeadlessLoop& loop_;
    test_kit::client_data::FrameEventRecorder tracking_;
    bool busy_ = false;

public:
    test_kit::engine::HeadlessEngine engine;
    test_kit::engine::ScopedPreferenceStore preferences;
    test_kit::game::FakeStatusPolicy policy;
    framework::core::app_events::EventManager* events = nullptr;
    NotificationManager* manager = nullptr;
};

}  // namespace game::screens::guided_content::badges::test
