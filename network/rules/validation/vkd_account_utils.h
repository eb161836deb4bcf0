#pragma once
// The checks of an account name and an e-mail address before they are sent,
// with the rules the services apply: a maximum length (UTF-16 code units,
// counted before any change of case), a pattern, and, for names, the account
// service's profanity check. Each check first obtains the public
// configuration document; a document not obtained gives Fail, and the first
// refusal is the result. The patterns are ConfigUtils' rules, so what they
// decide (Fail with one ERROR line for an unusable pattern, Unicode
// lower-casing) holds here. No check logs or keeps the user's text.

#include <string>

#include "network/core/status/request_status_code.h"
#include "platform/async/task.h"

namespace network::rules {

class VKDAccountUtils {
public:
    using RequestStatusCode = core::status::RequestStatusCode;

    VKDAccountUtils() = delete;

    // Configuration, length, pattern, profanity.
    static platform::async::Task<RequestStatusCode> ValidateAccountName(std::string accountName);
    // Configuration, length.
    static platform::async::Task<RequestStatusCode> ValidateAccountNameLength(std::string accountName);
    // The account service's profanity check alone (also for club names):
    // ProfanityFilterViolation when it answers 403, another failure's own
    // code, HttpOK for any success.
    static platform::async::Task<RequestStatusCode> ValidateAccountNameProfanitycheck(std::string accountName);
    // Configuration, length, e-mail form.
    static platform::async::Task<RequestStatusCode> ValidateAccountEmail(std::string accountEmail);
};

}  // namespace network::rules
