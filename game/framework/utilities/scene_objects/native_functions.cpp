/*
 * Passes alert and mail requests on to the presenter and link opener that are current at the
 * moment of the call, and keeps no state of its own.
 */
#include "game/framework/utilities/scene_objects/native_functions.h"

#include <utility>

#include "engine/device/alert.h"
#include "engine/device/link_opener.h"

namespace game::framework::utilities::scene_objects {

void NativeFunctions::ShowAlert(std::string title, std::string message, std::string positive, std::string negative,
                                std::function<void(bool)> callback) {
    // A missing callback is handed on as it is, without a check here.
    engine::CurrentAlertPresenter()->ShowAlert(
        {std::move(title), std::move(message), std::move(positive), std::move(negative)}, std::move(callback));
}

void NativeFunctions::SendEmail(const std::string& title, const std::string& message, const std::string& recipient) {
    // The argument order changes here: the recipient goes first.
    engine::CurrentLinkOpener()->ComposeMail(recipient, title, message);
}

}  // namespace game::framework::utilities::scene_objects
