/*
 * Carries push events and permission answers from whatever thread the device seam uses to the main
 * thread. The listeners hold a shared Relay instead of the manager, and a posted job looks the
 * manager up only when it runs, so an event that arrives after destruction ends there. Both the
 * token read at activation and tokens raised later end in SetUpPushClient, which sends them to the
 * push service.
 */
#include "game/services/push_messaging/push_messaging_manager.h"

#include <utility>

#include "client_data/push/client/push_requests.h"
#include "common/logging/logger.h"
#include "engine/device/push_permission.h"
#include "engine/loop/frame_loop.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/scene/handle.h"

namespace game::services::push_messaging {

using client_data::push::PushRequests;
using common::logging::Logger;
using network::core::status::RequestStatus;

// What the seam's threads hold: the main thread's queue, and the manager,
// read (and its handle copied) only there.
struct PushMessagingManager::Relay {
    std::shared_ptr<engine::MainThreadQueue> queue;
    engine::Handle<PushMessagingManager> manager;

    // Any thread.
    static void Post(const std::shared_ptr<const Relay>& relay, std::function<void(PushMessagingManager&)> job) {
        // The job captures the relay itself, so queue and handle stay alive until it has run, even
        // if OnDestroyed has released relay_.
        relay->queue->Post([relay, job = std::move(job)] {
            if (PushMessagingManager* live = relay->manager.Get()) job(*live);
        });
    }
};

void PushMessagingManager::Initiated() {
    relay_ = std::make_shared<Relay>(Relay{Loop().SharedQueue(), engine::Handle<PushMessagingManager>(*this)});
}

void PushMessagingManager::OnDestroyed() {
    // The seam keeps its listeners; they reach no manager any more.
    relay_.reset();
    SceneSingleton::OnDestroyed();
}

void PushMessagingManager::ActivatePushNotifications() {
    if (!relay_) return;
    const std::shared_ptr<engine::PushPermission> seam = engine::PushPermission::Current();
    if (!activated_) {
        activated_ = true;
        const std::shared_ptr<const Relay> relay = relay_;
        seam->SetListeners(
            [relay](const std::string& token) {
                Relay::Post(relay, [token](PushMessagingManager& manager) { manager.OnTokenReceived(token); });
            },
            [relay](const std::string&) {
                Relay::Post(relay, [](PushMessagingManager&) { Logger::LogInfo("Push Messaging - A message arrived"); });
            });
    }
    // Read after the listeners are set, so there is no gap in which a new token is neither read
    // nor listened for.
    const std::string token = seam->Token();
    if (!token.empty()) SetUpPushClient(token);
}

void PushMessagingManager::RequestPushNotificationPermission(Callback callback) {
    // Before Initiated and after OnDestroyed the request ends here and the callback is not called.
    if (!relay_) return;
    auto waiting = std::make_shared<Callback>(std::move(callback));
    // Only the queue is captured, not the manager, so an answer still reaches the callback after
    // the manager is destroyed. The callback must not count on the manager being alive.
    const std::shared_ptr<engine::MainThreadQueue> queue = relay_->queue;
    engine::PushPermission::Current()->RequestPermission([queue, waiting](bool granted) {
        queue->Post([waiting, granted] {
            Logger::LogInfo(granted ? "Push Messaging - Permission granted" : "Push Messaging - Permission refused");
            if (*waiting) (*waiting)();
        });
    });
}

void PushMessagingManager::OnTokenReceived(const std::string& token) {
    if (!token.empty()) SetUpPushClient(token);
}

void PushMessagingManager::SetUpPushClient(const std::string& token) {
    UnhandledDataRequest(
        &PushRequests::RequestRefreshPushIdentifiers,
        [](RequestStatus status) {
            if (!status.IsSuccess()) Logger::LogWarning("Push Messaging - The push token was not stored: {0}", status.ToString());
        },
        token);
}

}  // namespace game::services::push_messaging
