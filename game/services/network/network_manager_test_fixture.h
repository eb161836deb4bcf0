#pragma once
// The base scene's managers (event, login and network manager) on a headless
// engine that shares the data layer's loop, with memory stores, against the
// sign-in services double. The network manager drives the loop's pump.
// NetworkServicesFixture is the same without the managers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/tracker/request_tracker.h"
#include "common/settings/settings.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/services/login/login_manager.h"
#include "game/services/network/network_manager.h"
#include "engine/scene/scene_object.h"
#include "testing/client_data/event_counter.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/routing_conformance.h"
#include "testing/session/sign_in_services.h"

namespace game::services::network {

inline constexpr const char* kVersion = "1.4.2";
inline constexpr const char* kEnvironmentPath = "/api/config/getsettingsenvironment/1.4.2";
inline constexpr const char* kStatusPath = "/api/config/status";

// The sign-in services double with the config service's environment and
// status answers, the data layer's loop and the headless engine over it,
// memory stores; the process settings the managers change are put back.
class NetworkServicesFixture : public ::testing::Test {
protected:
    NetworkServicesFixture() {
        client_data::callbacks::CallbackQueue::ClearQueuedCallbacks();
        services.Cluster().Route(kEnvironmentPath, EnvironmentAnswer("PRODUCTION"));
        services.Cluster().Route(kStatusPath, test_kit::http::Reply{.body = R"({"c":[{}],"v":null})"});
    }
    ~NetworkServicesFixture() override {
        client_data::callbacks::CallbackQueue::ClearQueuedCallbacks();
        common::settings::Settings::SetEnvironment(common::settings::SettingsEnvironment::PRODUCTION);
        client_data::tracker::RequestTracker::SetTimeoutSeconds(
            client_data::tracker::RequestTracker::DEFAULT_TIMEOUT_SECONDS);
    }

    // "/getsettingsenvironment/" naming `environment` ("TEST" or "PRODUCTION").
    static test_kit::http::Reply EnvironmentAnswer(const std::string& environment) {
        const std::string value = environment == "TEST" ? "1" : "2";
        return test_kit::routing::Envelope(R"([{"settingsenvironment":)" + value + "}]");
    }

    test_kit::client_data::HeadlessLoop loop{test_kit::session::kStart};
    test_kit::session::SignInServices services{test_kit::session::kStart};
    test_kit::engine::HeadlessEngine engine{loop};
    test_kit::engine::ScopedPreferenceStore store;
    test_kit::engine::ScopedSecureStore secure;
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
};

// With the base scene's event and login managers; Start wakes the network
// manager over the loop's pump.
class NetworkManagerFixture : public NetworkServicesFixture {
protected:
    NetworkManagerFixture() {
        client_data::events::SubscribableEventManager::OnRequestFinished().Subscribe(finishes, &Finishes::On);
    }
    ~NetworkManagerFixture() override {
        client_data::events::SubscribableEventManager::OnRequestFinished().Desubscribe(finishes, &Finishes::On);
    }

    // Wakes a network manager; a previous one is destroyed first.
    NetworkManager& Start(NetworkManagerSettings settings = {}) {
        if (network != nullptr) engine::DestroyNow(*network);
        if (settings.clientVersion.empty()) settings.clientVersion = kVersion;
        settings.pump = &loop.Pump();
        finishesAtStart = finishes->count;
        network = managers.AddComponent<NetworkManager>(std::move(settings));
        return *network;
    }
    // Frames until the start-up's environment requests have finished (the
    // tracker's OnRequestFinished delivered) and nothing is left queued.
    void SettleStartUp() {
        ASSERT_TRUE(engine.RunUntil([&] {
            return finishes->count > finishesAtStart && client_data::callbacks::CallbackQueue::GetRequestStatuses().empty() &&
                   loop.Environment().Pool().PendingCount() == 0;
        }));
    }
    // Deliveries of OnRequestFinished so far (the tracker's last request done).
    int RequestFinishes() const { return finishes->count; }
    // Queues a callback for each code, then runs one tick of the pump;
    // whether the tick went on past the status step (a queued global event
    // was delivered).
    bool TickWith(const std::vector<int>& codes) {
        for (const int code : codes) {
            client_data::callbacks::CallbackQueue::Enqueue(std::function<void(RequestStatus)>([](RequestStatus) {}),
                                                           "Test", RequestStatus(static_cast<RequestStatusCode>(code)));
        }
        const test_kit::client_data::EventCounter probe(client_data::events::SubscribableEventManager::OnUserUpdated());
        client_data::events::SubscribableEventManager::OnUserUpdated().TriggerEvent();
        loop.Pump().Tick();
        const bool wentOn = probe.Count() > 0;
        // The probe's delivery is not left for a later tick.
        client_data::events::SubscribableEventManager::OnUserUpdated().RemoveUntriggeredEvents();
        return wentOn;
    }

    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager* events = managers.AddComponent<framework::core::app_events::EventManager>();
    login::LoginManager* login = managers.AddComponent<login::LoginManager>();
    NetworkManager* network = nullptr;

private:
    // Deliveries of OnRequestFinished (main thread).
    struct Finishes {
        void On(bool) { ++count; }
        int count = 0;
    };
    std::shared_ptr<Finishes> finishes = std::make_shared<Finishes>();
    int finishesAtStart = 0;
};

}  // namespace game::services::network
