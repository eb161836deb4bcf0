#pragma once
// What the central status policy does to screens and managers that come
// later: the top bar, the tutorials and the popups. Each of those binds its
// part here when it arrives (a binder that takes over only some calls keeps
// the implementation it replaced and hands the others on to it); until then
// the defaults below write what they would show to the log.

#include <functional>
#include <memory>
#include <string_view>

#include "common/singleton/binding.h"
#include "network/core/status/request_status.h"

namespace game::services::network {

using ::network::core::status::RequestStatus;

class StatusPolicyHooks {
public:
    virtual ~StatusPolicyHooks() = default;

    // Unfreezes the top bar's controls that a request froze. Default: nothing.
    virtual void UnlockTopBar();
    // Ends the tutorials running now, whose step waited for the request.
    // Default: nothing.
    virtual void ResetActiveTutorials();
    // The currency popup for InsufficientCash and InsufficientCoins; `retry`
    // (may be empty) is repeated after an instant currency exchange.
    // Default: "Status popup: currency / <code name>" at INFORMATION.
    virtual void OpenCurrencyPopup(const RequestStatus& status, std::function<void()> retry);
    // An error popup with the terms `header` and `content` and one button
    // that closes it. Default: "Status popup: <header> / <content>".
    virtual void OpenErrorPopup(std::string_view header, std::string_view content);
    // The popup "error/header/something_went_wrong" with
    // "error/content/please_try_again" and one "error/reload" button, opened
    // so that it closes every other popup. Default: logged as an error popup.
    virtual void OpenReloadPopup();
};

// Unbound, the policy uses a StatusPolicyHooks of the defaults.
using StatusPolicyHooksBinding = common::singleton::Binding<StatusPolicyHooks>;

// The bound hooks, or the process's default ones.
std::shared_ptr<StatusPolicyHooks> CurrentStatusPolicyHooks();

}  // namespace game::services::network
