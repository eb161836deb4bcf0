/*
 * Gives each hook a default that writes a log line or does nothing, and keeps the bindings that
 * replace those defaults. The error popup defaults funnel through the virtual OpenErrorPopup, so a
 * subclass that overrides that one call also receives the reload, in-place and player-in-analysis
 * popups. CurrentStatusPolicyHooks looks up the binding at each call, while a scope remembers the
 * hooks it replaced and puts them back when it ends.
 */
#include "game/services/network/status_policy_hooks.h"

#include <string>
#include <utility>

#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"

namespace game::services::network {

namespace {
void LogPopup(std::string_view header, std::string_view content) {
    std::string line = "Status popup: ";
    line += header;
    line += " / ";
    line += content;
    common::logging::Logger::LogInfo(line);
}
}  // namespace

void StatusPolicyHooks::UnlockTopBar() {}

void StatusPolicyHooks::ResetActiveTutorials() {}

void StatusPolicyHooks::OpenCurrencyPopup(const RequestStatus& status, std::function<void()> /*retry*/) {
    LogPopup("currency", ::network::core::status::RequestStatusCodeExtensions::Name(status.Code()));
}

void StatusPolicyHooks::OpenErrorPopup(std::string_view header, std::string_view content) {
    LogPopup(header, content);
}

void StatusPolicyHooks::OpenReloadPopup() {
    OpenErrorPopup("error/header/something_went_wrong", "error/content/please_try_again");
}

void StatusPolicyHooks::OpenErrorPopupInPlace(std::string_view header, std::string_view content) {
    OpenErrorPopup(header, content);
}

void StatusPolicyHooks::OpenPlayerInAnalysisPopup() {
    OpenErrorPopupInPlace("error/header/something_went_wrong", "error/content/transfer_player_in_analysis");
}

void StatusPolicyHooks::LockTopBar() {}

void StatusPolicyHooks::OpenPackOpening(const std::string& packGuid, OpenedCards /*cards*/, bool /*noPack*/) {
    common::logging::Logger::LogInfo("Claim popup: PACK_OPENING / " + packGuid);
}

void StatusPolicyHooks::OpenSeasonPassRewardClaim(const std::string& packGuid, OpenedCards /*cards*/,
                                                  bool /*noPack*/) {
    common::logging::Logger::LogInfo("Claim popup: SEASON_PASS_DETAILS / " + packGuid);
}

std::shared_ptr<StatusPolicyHooks> CurrentStatusPolicyHooks() {
    if (auto bound = StatusPolicyHooksBinding::Get()) return bound;
    // Built on first use and shared from then on, so two calls with nothing bound return the same
    // object.
    static const auto defaults = std::make_shared<StatusPolicyHooks>();
    return defaults;
}

void StatusPolicyHooksScope::Bind(std::shared_ptr<StatusPolicyHooks> hooks) {
    // Comes first, or previous_ could become this scope's own earlier hooks and a later Unbind
    // would bring those back.
    Unbind();
    hooks_ = std::move(hooks);
    previous_ = StatusPolicyHooksBinding::Bind(hooks_);
}

void StatusPolicyHooksScope::Unbind() {
    // With a later binder in place Get() returns other hooks: the binding is left alone and only
    // this scope's references are dropped.
    if (hooks_ && StatusPolicyHooksBinding::Get() == hooks_) StatusPolicyHooksBinding::Bind(std::move(previous_));
    hooks_.reset();
    previous_.reset();
}

}  // namespace game::services::network
