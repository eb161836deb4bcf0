#pragma once
// The device's push messaging: the system's prompt for the permission to
// show notifications, and the messaging service's token and message events.
//
// The desktop form has no system permission, token or messages: it grants
// at once and never raises an event. A phone build binds its platform's;
// tests bind a scriptable one.

#include <functional>
#include <memory>
#include <string>

#include "common/singleton/binding.h"

namespace engine {

class PushPermission {
public:
    using Answer = std::function<void(bool granted)>;
    using TokenListener = std::function<void(const std::string& token)>;
    using MessageListener = std::function<void(const std::string& message)>;

    virtual ~PushPermission() = default;

    // Asks for the permission; `answered` runs once, on any thread.
    virtual void RequestPermission(Answer answered) = 0;
    // The listeners of the token and message events, in place of those set
    // before; they may be called on any thread.
    virtual void SetListeners(TokenListener tokenReceived, MessageListener messageReceived) = 0;
    // The device's current push token; empty while there is none.
    virtual std::string Token() const = 0;

    // The bound form, else the desktop one.
    static std::shared_ptr<PushPermission> Current();
};
using PushPermissionBinding = common::singleton::Binding<PushPermission>;

class DesktopPushPermission final : public PushPermission {
public:
    void RequestPermission(Answer answered) override;
    void SetListeners(TokenListener, MessageListener) override {}
    std::string Token() const override { return {}; }
};

}  // namespace engine
