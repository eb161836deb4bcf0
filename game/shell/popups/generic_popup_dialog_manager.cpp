#include "game/shell/popups/generic_popup_dialog_manager.h"

#include <utility>

#include "common/logging/logger.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/services/network/status_policy_hooks.h"
#include "engine/scene/handle.h"

namespace game::shell::popups {

namespace {

using common::logging::Logger;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using scenes::TransitionManager;
using services::network::RequestStatus;
using services::network::StatusPolicyHooks;

GenericPopupSettings::TextContent TextOf(const std::string& text) {
    GenericPopupSettings::TextContent content;
    content.Text = text;
    return content;
}

// Closes the top popup or every popup as `option` says, then opens the
// popup; the transition manager runs the two in that order.
void Open(GenericPopupSettings settings, GenericTransitionOption option) {
    const auto transitions = TransitionManager::Instance();
    if (!transitions) {
        Logger::LogError("Generic Popup - No transition manager to open \"{0}\"", settings.Top.Title);
        return;
    }
    const bool popupOpen = transitions->Stack().size() > 1;
    if (popupOpen && option == GenericTransitionOption::CLOSE_SINGLE) transitions->ClosePopup();
    if (popupOpen && option == GenericTransitionOption::CLOSE_ALL) transitions->CloseAllPopups();
    auto context = std::make_shared<DataContext>();
    context->Add(DataContextIdentifiers::GenericPopup::SETTINGS(), std::move(settings));
    transitions->OpenPopup(SceneType::GENERIC_POPUP, std::move(context));
}

}  // namespace

// The manager's popups for the status policy; the rest stays with the hooks
// bound before.
class GenericPopupDialogManager::Hooks final : public StatusPolicyHooks {
public:
    Hooks(GenericPopupDialogManager& manager, std::shared_ptr<StatusPolicyHooks> next)
        : manager_(manager), next_(std::move(next)) {}

    void UnlockTopBar() override { next_->UnlockTopBar(); }
    void ResetActiveTutorials() override { next_->ResetActiveTutorials(); }
    void OpenCurrencyPopup(const RequestStatus& status, std::function<void()> retry) override {
        next_->OpenCurrencyPopup(status, std::move(retry));
    }
    void OpenErrorPopup(std::string_view header, std::string_view content) override {
        if (const auto manager = manager_) {
            manager->OpenErrorPopup(std::string(header), std::string(content));
        } else {
            next_->OpenErrorPopup(header, content);
        }
    }
    void OpenReloadPopup() override {
        if (const auto manager = manager_) {
            manager->OpenReloadPopup();
        } else {
            next_->OpenReloadPopup();
        }
    }

private:
    engine::Handle<GenericPopupDialogManager> manager_;
    std::shared_ptr<StatusPolicyHooks> next_;
};

void GenericPopupDialogManager::Initiated() {
    hooks_ = std::make_shared<Hooks>(*this, services::network::CurrentStatusPolicyHooks());
    previousHooks_ = services::network::StatusPolicyHooksBinding::Bind(hooks_);
}

void GenericPopupDialogManager::OnDestroyed() {
    // Another binder may have come since: then its binding stays.
    if (services::network::StatusPolicyHooksBinding::Get() == hooks_) {
        services::network::StatusPolicyHooksBinding::Bind(std::move(previousHooks_));
    }
    hooks_.reset();
    previousHooks_.reset();
    SceneSingleton::OnDestroyed();
}

GenericPopupSettings::ButtonOption GenericPopupDialogManager::CloseButton(const std::string& text) {
    return {text, VKDGradient(), [] {
                if (const auto transitions = TransitionManager::Instance()) transitions->ClosePopup();
            }};
}

bool GenericPopupDialogManager::IsNonOverridablePopupShown() const {
    const auto transitions = TransitionManager::Instance();
    if (!transitions) return false;
    for (const TransitionManager::StackEntry& entry : transitions->Stack()) {
        if (entry.sceneType != SceneType::GENERIC_POPUP || entry.dataContext == nullptr) continue;
        GenericPopupSettings settings;
        if (entry.dataContext->TryGet(DataContextIdentifiers::GenericPopup::SETTINGS(), settings) &&
            !settings.Overridable) {
            return true;
        }
    }
    return false;
}

void GenericPopupDialogManager::OpenErrorPopup(const std::string& title, const std::string& text,
                                               GenericTransitionOption option) {
    if (IsNonOverridablePopupShown()) {
        Logger::LogInfo("Generic Popup - Error popup \"{0}\" / \"{1}\" dropped: a popup that may not be overridden shows",
                        title, text);
        return;
    }
    GenericPopupSettings settings;
    settings.Top.Title = title;
    settings.Top.Gradient = toolkit::color::ColorDefinitions::GenericPopupErrorGradient;
    settings.Content.emplace_back(TextOf(text));
    settings.Buttons.push_back(CloseButton(OK_TERM));
    Open(std::move(settings), option);
}

void GenericPopupDialogManager::OpenDefaultErrorPopup() {
    OpenErrorPopup(DEFAULT_ERROR_TITLE, DEFAULT_ERROR_TEXT);
}

void GenericPopupDialogManager::OpenGenericPopup(const std::string& title, const std::string& text,
                                                 std::vector<GenericPopupSettings::ButtonOption> buttons,
                                                 GenericTransitionOption option) {
    GenericPopupSettings settings;
    settings.Top.Title = title;
    settings.Content.emplace_back(TextOf(text));
    settings.Buttons = std::move(buttons);
    // A plain popup still has a way out.
    if (settings.Buttons.empty()) settings.Buttons.push_back(CloseButton(OK_TERM));
    Open(std::move(settings), option);
}

void GenericPopupDialogManager::OpenGenericPopupWithCustomSettings(const std::string& title, const std::string& text,
                                                                   GenericPopupSettings settings,
                                                                   GenericTransitionOption option) {
    settings.Top.Title = title;
    settings.Content = {TextOf(text)};
    if (settings.Buttons.empty()) settings.Buttons.push_back(CloseButton(OK_TERM));
    Open(std::move(settings), option);
}

void GenericPopupDialogManager::OpenGenericPopupWithCustomTextAndSettings(GenericPopupSettings settings,
                                                                          GenericTransitionOption option) {
    Open(std::move(settings), option);
}

void GenericPopupDialogManager::OpenReloadPopup() {
    GenericPopupSettings::ButtonOption reload{RELOAD_TERM, VKDGradient(), [] {
                                                  const auto transitions = TransitionManager::Instance();
                                                  if (!transitions) return;
                                                  // The popup goes first, so the reload reaches the scene beneath.
                                                  transitions->ClosePopup();
                                                  transitions->ReloadScene(false);
                                              }};
    OpenGenericPopup(DEFAULT_ERROR_TITLE, DEFAULT_ERROR_TEXT, {std::move(reload)}, GenericTransitionOption::CLOSE_ALL);
}

}  // namespace game::shell::popups
