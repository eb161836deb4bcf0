#pragma once
// PushMessagingManager: the device's push messaging for the client, over the
// device seam engine::PushPermission. A SceneSingleton of the base scene's
// managers.
//
// ActivatePushNotifications hooks the seam's token and message events once
// and then hands the current token, when there is one, to the push service
// (PushRequests::RequestRefreshPushIdentifiers, which links it to the
// signed-in user); every later token goes the same way. A message is only
// noted in the log: the push channel of the signed-in user carries the
// game's own updates. Tokens are never logged.
//
// RequestPushNotificationPermission asks the seam and calls back without the
// answer, on the main thread in a later frame, whatever the platform said.
//
// The seam may raise its events and answers on any thread; they reach the
// manager through the engine's main-thread queue. Main thread otherwise.

#include <functional>
#include <memory>
#include <string>

#include "game/framework/core/singleton/scene_singleton.h"

namespace game::services::push_messaging {

class PushMessagingManager final : public framework::core::singleton::SceneSingleton<PushMessagingManager> {
public:
    using Callback = std::function<void()>;

    void ActivatePushNotifications();
    void RequestPushNotificationPermission(Callback callback);

    bool IsActivated() const noexcept { return activated_; }

protected:
    void Initiated() override;
    void OnDestroyed() override;

private:
    struct Relay;

    void OnTokenReceived(const std::string& token);
    void SetUpPushClient(const std::string& token);

    bool activated_ = false;
    std::shared_ptr<Relay> relay_;
};

}  // namespace game::services::push_messaging
