#pragma once
// GenericPopupDialogManager: opens the generic popup scene (GENERIC_POPUP)
// with a title, texts and buttons. A SceneSingleton of the base scene's
// managers. Each form builds GenericPopupSettings, puts them in a new
// DataContext under DataContextIdentifiers::GenericPopup::SETTINGS() and
// opens the popup through the transition manager, after closing the top
// popup or every popup as the transition option says.
//
// While it is the instance it binds the status policy's popups: the error
// popup with the policy's two terms, and for any other refused code the
// reload popup ("error/reload", opened closing every other popup, reloading
// the scene beneath when pressed). The policy's other hooks stay with the
// binding it found.
//
// Main thread only, like every manager.

#include <memory>
#include <string>
#include <vector>

#include "game/framework/core/singleton/scene_singleton.h"
#include "game/shell/popups/generic_popup_settings.h"

namespace game::services::network {
class StatusPolicyHooks;
}

namespace game::shell::popups {

class GenericPopupDialogManager final : public framework::core::singleton::SceneSingleton<GenericPopupDialogManager> {
public:
    // The terms the forms below show of their own.
    static constexpr const char* OK_TERM = "ok";
    static constexpr const char* RELOAD_TERM = "error/reload";
    static constexpr const char* DEFAULT_ERROR_TITLE = "error/header/something_went_wrong";
    static constexpr const char* DEFAULT_ERROR_TEXT = "error/content/please_try_again";

    // The error popup: the title, the text, one "ok" button that closes it
    // and the error colour. Nothing, logged at INFORMATION, while a generic
    // popup that may not be overridden shows.
    void OpenErrorPopup(const std::string& title, const std::string& text,
                        GenericTransitionOption option = GenericTransitionOption::DEFAULT);
    // The error popup with the default terms.
    void OpenDefaultErrorPopup();
    // The popup with these buttons, in order; a button only runs its
    // callback, so the popup stays open until a callback closes it. Without
    // buttons the popup gets an "ok" button that closes it.
    void OpenGenericPopup(const std::string& title, const std::string& text,
                          std::vector<GenericPopupSettings::ButtonOption> buttons,
                          GenericTransitionOption option = GenericTransitionOption::DEFAULT);
    // The caller's settings with this title and text (in place of the
    // settings' own header title and content); without buttons of its own
    // the popup gets an "ok" button that closes it.
    void OpenGenericPopupWithCustomSettings(const std::string& title, const std::string& text,
                                            GenericPopupSettings settings,
                                            GenericTransitionOption option = GenericTransitionOption::DEFAULT);
    // The header, content and buttons of the settings alone.
    void OpenGenericPopupWithCustomTextAndSettings(GenericPopupSettings settings,
                                                   GenericTransitionOption option = GenericTransitionOption::DEFAULT);
    // The status policy's popup for a refused code without a popup of its
    // own: "error/reload" reloads the scene beneath.
    void OpenReloadPopup();

    // Whether a generic popup that may not be overridden is on the stack.
    bool IsNonOverridablePopupShown() const;

protected:
    void Initiated() override;
    void OnDestroyed() override;

private:
    class Hooks;

    static GenericPopupSettings::ButtonOption CloseButton(const std::string& text);

    std::shared_ptr<Hooks> hooks_;
    std::shared_ptr<services::network::StatusPolicyHooks> previousHooks_;
};

}  // namespace game::shell::popups
