/*
 * Serves sign-in requests from a kept response or from the bound authenticator, and sends both
 * kinds of answer through the main-thread queue. A new sign-in makes two hops: the authenticator's
 * thread posts to the queue, then the queued task stores a success and calls back. The logout
 * event, subscribed at start and released at destruction, empties the kept response.
 */
#include "game/services/oauth/oauth_manager.h"

#include <memory>
#include <utility>

#include "common/logging/logger.h"
#include "engine/loop/frame_loop.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/scene/handle.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/events/base_event_handler.h"

namespace game::services::oauth {
namespace {

using framework::core::app_events::EventManager;
using framework::core::events::Handler;

}  // namespace

std::string OAuthManager::GAME_PATH() {
    const auto manager = Instance();
    return manager ? manager->settings_.gamePath : std::string();
}

void OAuthManager::Initiated() {
    if (const auto events = EventManager::Instance()) {
        events->OnLogOut.Subscribe(Handler<>::Of(*this, &OAuthManager::OnLogOut));
    }
}

void OAuthManager::OnDestroyed() {
    if (const auto events = EventManager::Instance()) {
        // Names the same object and method as the subscription in Initiated, which is how the
        // event finds the handler to drop.
        events->OnLogOut.Unsubscribe(Handler<>::Of(*this, &OAuthManager::OnLogOut));
    }
    SceneSingleton::OnDestroyed();
}

void OAuthManager::OnLogOut() { cached_.reset(); }

void OAuthManager::Authenticate(Callback callback, bool force) {
    if (cached_ && !force) {
        Answer(std::move(callback), AuthenticationResult{cached_, {}});
        return;
    }
    const auto authenticator = OAuthAuthenticatorBinding::Get();
    if (!authenticator) {
        common::logging::Logger::LogWarning(std::string("OAuth - ") + UNAVAILABLE_MESSAGE);
        Answer(std::move(callback), AuthenticationResult{std::nullopt, UNAVAILABLE_MESSAGE});
        return;
    }
    // The answer may come from any thread: it is handed to the main thread.
    authenticator->Authenticate([queue = std::weak_ptr<engine::MainThreadQueue>(Loop().SharedQueue()),
                                 self = engine::Handle<OAuthManager>(*this),
                                 callback = std::move(callback)](AuthenticationResult result) mutable {
        // The queue is held weakly, so an answer that outlives it is dropped here instead of
        // keeping it alive.
        const auto live = queue.lock();
        if (!live) return;
        live->Post([self = std::move(self), callback = std::move(callback), result = std::move(result)]() mutable {
            OAuthManager* manager = self.Get();
            if (manager == nullptr) return;
            // Stored before the callback runs, so a callback that asks HasCachedResponse already
            // sees the new answer. A failure leaves the field alone: after a refused forced
            // sign-in the earlier response is still kept.
            if (result.Succeeded()) manager->cached_ = result.response;
            if (callback) callback(result);
        });
    });
}

void OAuthManager::Answer(Callback callback, AuthenticationResult result) {
    // The queue is drained early in each frame, so this runs in the next one.
    Loop().SharedQueue()->Post([self = engine::Handle<OAuthManager>(*this), callback = std::move(callback),
                                result = std::move(result)] {
        // An empty callback is allowed and simply gets no answer.
        if (self && callback) callback(result);
    });
}

}  // namespace game::services::oauth
