#pragma once
// NativeFunctions: the device's two-button alert and mail composer.
//
// The alert does not block: a press of the positive button calls back true,
// of the negative one false, on the main thread; an alert closed any other
// way calls nothing. A missing callback is allowed.

#include <functional>
#include <string>

namespace game::framework::utilities::scene_objects {

struct NativeFunctions {
    static void ShowAlert(std::string title, std::string message, std::string positive, std::string negative,
                          std::function<void(bool)> callback);
    // Opens the mail composer addressed to `recipient`, with the title as
    // subject and the message as body.
    static void SendEmail(const std::string& title, const std::string& message, const std::string& recipient);
};

}  // namespace game::framework::utilities::scene_objects
