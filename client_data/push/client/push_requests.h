#pragma once
// The two requests that write the push service's record of this device: its
// push token with the signed-in user and the language of its notifications.

#include <functional>
#include <string>

#include "network/core/enums/shared.h"
#include "network/core/status/request_status.h"

namespace client_data::push {

class PushRequests {
public:
    using Callback = std::function<void(network::core::status::RequestStatus)>;

    PushRequests() = delete;

    // Sets "userid" to the signed-in user and "pushlanguage" to the language
    // the app shows; signed out, the callback gets 401 and nothing is sent.
    static void RequestRefreshPushIdentifiers(std::string deviceToken, Callback callback);
    // Sets "pushlanguage" only, whoever is signed in.
    static void RequestUpdatePushLanguage(std::string deviceToken, Enum::Shared::TranslationLanguage pushLanguage,
                                          Callback callback);
};

}  // namespace client_data::push
