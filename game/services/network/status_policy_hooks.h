#pragma once
// What the central status policy does to screens and managers that come
// later: the top bar, the tutorials and the popups. Each of those binds its
// part here when it arrives (a binder that takes over only some calls keeps
// the implementation it replaced and hands the others on to it); until then
// the defaults below write what they would show to the log.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/singleton/binding.h"
#include "network/core/status/request_status.h"

namespace client_data::inventory {
class ICardDataContainer;
}

namespace game::services::network {

using ::network::core::status::RequestStatus;

class StatusPolicyHooks {
public:
    using OpenedCards = std::vector<std::shared_ptr<const client_data::inventory::ICardDataContainer>>;

    virtual ~StatusPolicyHooks() = default;

    // Unfreezes the top bar's controls that a request froze. Default: nothing.
    virtual void UnlockTopBar();
    // Freezes the top bar's shown counters until the screen that follows
    // unfreezes them. Default: nothing.
    virtual void LockTopBar();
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
    // The error popup in place of the top popup, which closes first.
    // Default: the error popup above.
    virtual void OpenErrorPopupInPlace(std::string_view header, std::string_view content);
    // In place of the top popup, the error popup that names the player
    // being analysed now, who may not be listed meanwhile. Default: logged
    // as the error popup "error/header/something_went_wrong" /
    // "error/content/transfer_player_in_analysis".
    virtual void OpenPlayerInAnalysisPopup();
    // The cards a claimed reward's opened pack gave, in the pack opening
    // popup (context id `packGuid`); `noPack`: a pack without a design.
    // Default: "Claim popup: PACK_OPENING / <packGuid>".
    virtual void OpenPackOpening(const std::string& packGuid, OpenedCards cards, bool noPack);
    // The same cards in the season pass details' reward claim window.
    // Default: "Claim popup: SEASON_PASS_DETAILS / <packGuid>".
    virtual void OpenSeasonPassRewardClaim(const std::string& packGuid, OpenedCards cards, bool noPack);
};

// Unbound, the policy uses a StatusPolicyHooks of the defaults.
using StatusPolicyHooksBinding = common::singleton::Binding<StatusPolicyHooks>;

// The bound hooks, or the process's default ones.
std::shared_ptr<StatusPolicyHooks> CurrentStatusPolicyHooks();

// The hooks of a binder that takes over some calls: every call it does not
// override goes on to the hooks bound when it was made.
class ForwardingStatusPolicyHooks : public StatusPolicyHooks {
public:
    void UnlockTopBar() override { next_->UnlockTopBar(); }
    void ResetActiveTutorials() override { next_->ResetActiveTutorials(); }
    void OpenCurrencyPopup(const RequestStatus& status, std::function<void()> retry) override {
        next_->OpenCurrencyPopup(status, std::move(retry));
    }
    void OpenErrorPopup(std::string_view header, std::string_view content) override {
        next_->OpenErrorPopup(header, content);
    }
    void OpenReloadPopup() override { next_->OpenReloadPopup(); }
    void OpenErrorPopupInPlace(std::string_view header, std::string_view content) override {
        next_->OpenErrorPopupInPlace(header, content);
    }
    void OpenPlayerInAnalysisPopup() override { next_->OpenPlayerInAnalysisPopup(); }
    void LockTopBar() override { next_->LockTopBar(); }
    void OpenPackOpening(const std::string& packGuid, OpenedCards cards, bool noPack) override {
        next_->OpenPackOpening(packGuid, std::move(cards), noPack);
    }
    void OpenSeasonPassRewardClaim(const std::string& packGuid, OpenedCards cards, bool noPack) override {
        next_->OpenSeasonPassRewardClaim(packGuid, std::move(cards), noPack);
    }

protected:
    ForwardingStatusPolicyHooks() : next_(CurrentStatusPolicyHooks()) {}
    StatusPolicyHooks& Next() const noexcept { return *next_; }

private:
    std::shared_ptr<StatusPolicyHooks> next_;
};

// One binder's binding: Bind binds its hooks; Unbind, or the end, binds back
// what they replaced, unless another binder came since (then its binding
// stays, and hands on to these hooks).
class StatusPolicyHooksScope {
public:
    StatusPolicyHooksScope() = default;
    StatusPolicyHooksScope(const StatusPolicyHooksScope&) = delete;
    StatusPolicyHooksScope& operator=(const StatusPolicyHooksScope&) = delete;
    ~StatusPolicyHooksScope() { Unbind(); }

    // Unbinds what the scope bound before.
    void Bind(std::shared_ptr<StatusPolicyHooks> hooks);
    void Unbind();

private:
    std::shared_ptr<StatusPolicyHooks> hooks_;
    std::shared_ptr<StatusPolicyHooks> previous_;
};

}  // namespace game::services::network
