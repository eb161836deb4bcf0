#pragma once
// The requests about the client's own configuration: the version that the
// access token is fetched with, the environment (service cluster) that the
// config service assigns to that version, and the settings of the client and
// public documents that the screens use: the notification reminder days and
// the name, e-mail and chat patterns. The network manager records the
// version and updates the environment at start-up.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "network/core/status/request_status.h"

namespace client_data::account {

using common::settings::SettingsEnvironment;
using network::core::status::RequestStatus;

class ConfigRequests {
public:
    ConfigRequests() = delete;

    // At once, on the calling thread, without a callback: every access-token
    // fetch that starts afterwards sends this version.
    static void RequestSetClientVersion(std::string clientVersion);

    // In PRODUCTION or TEST, asks RequestEnvironment; a successful answer
    // switches the environment on the main thread, before `callback` gets
    // the status (a failure leaves it as it is). In DEVELOPMENT: SUCCESS,
    // and nothing is sent.
    static void RequestUpdateEnvironment(std::string clientVersion, std::function<void(RequestStatus)> callback);

    // The environment that the config service names for the version, asked
    // without an access token; PRODUCTION with the failure when the query
    // fails. Only TEST and PRODUCTION are taken from an answer: the writer
    // leaves DEVELOPMENT (0) out of its text, so an answer naming it reads
    // like an empty one. Anything else gives BadResponse with PRODUCTION and
    // one WARNING line.
    static void RequestEnvironment(std::string clientVersion,
                                   std::function<void(RequestStatus, SettingsEnvironment)> callback);

    // The client configuration's EnableNotificationsReminderDays in their
    // order; reported to the loading indicator as discrete.
    static void RequestGetConfigEnableNotificationsReminderDaysAsync(
        std::function<void(RequestStatus, std::vector<std::uint32_t>)> callback);

    // The public configuration's name pattern (what a name must not hold).
    static void RequestGetConfigNameRegexString(std::function<void(RequestStatus, std::string)> callback);
    // RegexViolation when the name pattern matches the lower-cased name.
    static void RequestRegexValidateName(std::string validationTarget, std::function<void(RequestStatus)> callback);
    // RegexViolation unless the e-mail pattern matches the lower-cased address.
    static void RequestRegexValidateEmail(std::string validationTarget, std::function<void(RequestStatus)> callback);
    // The text without the chat pattern's matches; "" for a missing or empty text.
    static void RequestRegexTrimChatString(std::optional<std::string> validationTarget,
                                           std::function<void(RequestStatus, std::string)> callback);
};

}  // namespace client_data::account
